/*
 * Translates level data to and from an editable text form. When reading, the source is cut into
 * lines that are views of it, each statement line is split into tokens, and plain fields go
 * straight into the level under construction. A board header also consumes the row lines that
 * follow it, so the position in the line list is shared between the main loop and the board
 * reader. Egg and item lines are held back until the last line, because the slot counts that size
 * their lists may come after them. The first error ends the reading. Printing writes the same
 * syntax, with lists and fields spelled out in full, so its text can be read back.
 */
#include "level/LevelSource.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <charconv>
#include <cstdint>
#include <limits>
#include <map>
#include <variant>
#include <vector>

#include "level/BrushSymbols.h"
#include "level/TextEscape.h"

namespace nw {

namespace {

// Side of a board drawn with symbols. The column ruler in PrintBoard and several error messages
// spell out 10 or 9 themselves, so a change here has to be carried over to them.
constexpr int kPictureSize = 10;
// List length when the source gives no count and no line needs more. Lines for slots 0 and 1 still
// give 4 entries, while a line for slot 5 stretches the list to 6.
constexpr int kDefaultSlots = 4;
// Slots a source leaves out are filled in; beyond this many, every entry must be written out,
// so a short source can never ask for a huge list.
constexpr std::int64_t kMaxFilledSlots = 256;

// ---------------------------------------------------------------------------------------------
// Lines and tokens

struct Line {
    // Counted from 1. Zero is kept free to mean "no line" in SourceError and "slot not yet
    // written" in BuildList.
    int number = 0;
    // A view into the source without its line break, so the source text must stay alive as long as
    // the Line does.
    std::string_view text;
};

// Cuts at '\n' without copying any text. A final line break adds no empty line: "a\n" gives one
// line, "a\n\nb" gives three, and an empty source gives none. Empty lines in the middle are kept
// so that the numbers match what an editor shows.
std::vector<Line> SplitLines(std::string_view source) {
    std::vector<Line> lines;
    int number = 1;
    while (!source.empty()) {
        const std::size_t end = source.find('\n');
        std::string_view text = source.substr(0, end);
        // Files with CRLF endings leave a '\r' here. If it stayed, LexLine would refuse it as an
        // unexpected byte 0x0D. One is removed per line.
        if (!text.empty() && text.back() == '\r') {
            text.remove_suffix(1);
        }
        lines.push_back({number++, text});
        if (end == std::string_view::npos) {
            break;
        }
        source.remove_prefix(end + 1);
    }
    return lines;
}

// The same two characters are written as " \t" in IsBlank, RowCells and ReadCodesRow; these must
// agree on what counts as a space.
bool IsSpace(char c) {
    return c == ' ' || c == '\t';
}

// Explicit ranges keep the answer independent of the locale and well defined for negative char
// values. The sign and the dot are included so that -5 stays one word. '=' and ':' are not, so x=3
// splits into three tokens without spaces.
bool IsWordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '+' || c == '.';
}

// A line with nothing to read: empty, spaces, or only a comment.
bool IsBlank(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    return first == std::string_view::npos || text[first] == '#';
}

// Makes one character readable in an error message. Visible ASCII is quoted; anything else becomes
// hex, so the byte 0xC3 gives "byte 0xC3" from the digits 12 and 3. The cast to unsigned comes
// first because a negative char would give a negative index into kHex.
std::string Describe(char c) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x21u && byte < 0x7Fu) {
        return std::string("'") + c + "'";
    }
    static constexpr char kHex[] = "0123456789ABCDEF";
    return std::string("byte 0x") + kHex[byte >> 4] + kHex[byte & 0x0Fu];
}

// Owns its text, because decoding escapes can make a string differ from the bytes in the line.
// KeyValue points into these tokens. The kind keeps the word null apart from the quoted string
// "null".
struct Token {
    enum class Kind { kWord, kString, kColon, kEquals };
    Kind kind = Kind::kWord;
    std::string text;  // a word as written, or a string's decoded bytes
};

// Scans from left to right, choosing the kind of token by its first character. The error is only a
// message; the caller adds the line. The result is empty only for a blank line, which
// ParseStatement relies on.
Result<std::vector<Token>, std::string> LexLine(std::string_view text) {
    std::vector<Token> tokens;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const char c = text[pos];
        if (IsSpace(c)) {
            ++pos;
        } else if (c == '#') {
            // Ends the line only outside quotes: a '#' inside a string is passed over by the
            // string branch, which jumps to the position after the closing quote.
            break;
        } else if (c == ':' || c == '=') {
            tokens.push_back({c == ':' ? Token::Kind::kColon : Token::Kind::kEquals, {}});
            ++pos;
        } else if (c == '"') {
            // Gets the whole line and the position of the opening quote, so the column it reports
            // is relative to the line. Columns count from 0 inside and from 1 in messages.
            auto unquoted = UnquoteSourceString(text, pos);
            if (!unquoted) {
                return Fail(unquoted.error().what + " (column " +
                            std::to_string(unquoted.error().column + 1) + ")");
            }
            // Tested on the decoded bytes, so broken text is caught whether it was typed directly
            // or put together from \x escapes.
            if (!IsUtf8(unquoted->value)) {
                return Fail("the string at column " + std::to_string(pos + 1) +
                            " is not UTF-8 text (save the file as UTF-8; \\x escapes may "
                            "not make broken characters)");
            }
            tokens.push_back({Token::Kind::kString, std::move(unquoted->value)});
            pos = unquoted->end;
        } else if (IsWordChar(c)) {
            const std::size_t start = pos;
            while (pos < text.size() && IsWordChar(text[pos])) {
                ++pos;
            }
            tokens.push_back({Token::Kind::kWord, std::string(text.substr(start, pos - start))});
        } else {
            return Fail("unexpected " + Describe(c) + " (column " + std::to_string(pos + 1) + ")");
        }
    }
    return tokens;
}

// Gives a token as the user would recognise it in a message. Strings are quoted again, so control
// characters go back through the source escaping and "5" is visibly different from 5.
std::string Shown(const Token& token) {
    switch (token.kind) {
        case Token::Kind::kWord:
            return token.text;
        case Token::Kind::kString:
            return QuoteSourceString(token.text);
        case Token::Kind::kColon:
            return "':'";
        case Token::Kind::kEquals:
            return "'='";
    }
    return {};
}

// ---------------------------------------------------------------------------------------------
// Values

std::optional<int> ParseInt(std::string_view word) {
    int value = 0;
    const char* end = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), end, value);
    // The whole word has to be consumed. "12a" stops at the 'a', 99999999999 is out of range, an
    // empty word has no digits, and std::from_chars accepts no leading '+', so all four give no
    // value.
    if (ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

// The kind is tested before the text, so a quoted "60" is not taken as a number. A wrong kind, a
// malformed number and an overflow all fall through to the same message.
Result<int, std::string> IntValue(const Token& token) {
    if (token.kind == Token::Kind::kWord) {
        if (const auto value = ParseInt(token.text)) {
            return *value;
        }
    }
    return Fail("needs a whole number from -2147483648 to 2147483647, not " + Shown(token));
}

Result<bool, std::string> BoolValue(const Token& token) {
    if (token.kind == Token::Kind::kWord && (token.text == "true" || token.text == "false")) {
        return token.text == "true";
    }
    return Fail("needs true or false, not " + Shown(token));
}

// Two layers: the Result says whether the token was acceptable, and the optional inside says
// whether the text is null. An unquoted null therefore succeeds with an empty optional, while
// "null" in quotes is a four-letter string.
Result<std::optional<std::string>, std::string> StringValue(const Token& token) {
    if (token.kind == Token::Kind::kString) {
        return std::optional<std::string>(token.text);
    }
    if (token.kind == Token::Kind::kWord && token.text == "null") {
        return std::optional<std::string>();
    }
    return Fail("needs a quoted string (\"like this\") or null, not " + Shown(token));
}

// A slot count, or null for a missing list.
Result<std::optional<int>, std::string> CountValue(const Token& token) {
    if (token.kind == Token::Kind::kWord && token.text == "null") {
        return std::optional<int>();
    }
    auto value = IntValue(token);
    // The error from IntValue is dropped on purpose of range: its message would offer negative
    // numbers, which a count does not accept.
    if (!value || *value < 0) {
        return Fail("needs a count of 0 or more, or null, not " + Shown(token));
    }
    return std::optional<int>(*value);
}

// A name's position in kNames is the ID it returns, so apple gives 1; the order must match the IDs
// PrintItems explains. Plain numbers pass through without a range test here, so an ID outside the
// three names is kept as written.
Result<int, std::string> ItemIdValue(const Token& token) {
    static constexpr std::array<std::string_view, 3> kNames{"seeds", "apple", "crown"};
    for (std::size_t id = 0; id < kNames.size(); ++id) {
        if (token.kind == Token::Kind::kWord && token.text == kNames[id]) {
            return static_cast<int>(id);
        }
    }
    auto value = IntValue(token);
    if (!value) {
        return Fail("needs a number or seeds, apple or crown, not " + Shown(token));
    }
    return *value;
}

// ---------------------------------------------------------------------------------------------
// The fields of the record itself

using FieldTarget =
    std::variant<std::optional<std::string> LevelData::*, int LevelData::*, bool LevelData::*>;

// Ties a source name to a member of LevelData. The type held in the target also selects the value
// syntax, because SetField visits it.
struct FieldSpec {
    std::string_view name;
    FieldTarget target;
};

// ParseField and the unknown-field hint both work from this table, so a new entry is readable at
// once. PrintLevelSource has its own list and needs a matching line, and the array size must grow
// with the entries.
const std::array<FieldSpec, 12> kFields{{
    {"author", &LevelData::author},
    {"levelName", &LevelData::levelName},
    {"fileName", &LevelData::fileName},
    {"timeLimit", &LevelData::timeLimit},
    {"floorMatID", &LevelData::floorMatID},
    {"skinID", &LevelData::skinID},
    {"cameraZoom", &LevelData::cameraZoom},
    {"camRotation", &LevelData::camRotation},
    {"camNudgeX", &LevelData::camNudgeX},
    {"camNudgeZ", &LevelData::camNudgeZ},
    {"startRot", &LevelData::startRot},
    {"hasSeeds", &LevelData::hasSeeds},
}};

// The match is exact and case-sensitive. The pointer refers to the constant table and stays valid;
// null means there is no such field.
const FieldSpec* FindField(std::string_view name) {
    for (const FieldSpec& field : kFields) {
        if (field.name == name) {
            return &field;
        }
    }
    return nullptr;
}

// An empty optional means success here, and a value is the error text. std::visit picks the
// overload for the member's type, and the member is written only after its value has parsed, so a
// failed line leaves the level unchanged.
std::optional<std::string> SetField(LevelData& level, const FieldSpec& field, const Token& value) {
    struct Setter {
        LevelData& level;
        const Token& value;
        std::optional<std::string> operator()(std::optional<std::string> LevelData::*member) {
            auto parsed = StringValue(value);
            if (!parsed) {
                return parsed.error();
            }
            level.*member = std::move(*parsed);
            return std::nullopt;
        }
        std::optional<std::string> operator()(int LevelData::*member) {
            auto parsed = IntValue(value);
            if (!parsed) {
                return parsed.error();
            }
            level.*member = *parsed;
            return std::nullopt;
        }
        std::optional<std::string> operator()(bool LevelData::*member) {
            auto parsed = BoolValue(value);
            if (!parsed) {
                return parsed.error();
            }
            level.*member = *parsed;
            return std::nullopt;
        }
    };
    return std::visit(Setter{level, value}, field.target);
}

// The values a source starts from: the editor's blank level, less its grid.
LevelData SourceDefaults() {
    // floorMatID, skinID and camRotation keep what Blank() gives. Its grid does not survive, since
    // a source without a board statement is rejected in Finish.
    LevelData level = LevelData::Blank();
    level.author = "Pondo";
    level.levelName = "New Level";
    level.fileName = "Filename";
    level.timeLimit = 60;
    level.cameraZoom = 70;
    level.camNudgeX = 80;
    level.camNudgeZ = 80;
    level.startRot = 90;
    level.hasSeeds = true;
    return level;
}

// Stands in for a slot no line mentions, so it is inactive. An egg that is written starts from the
// same values but active, in ParseEggLine.
EggData FilledEgg(int slot) {
    return EggData{slot, 0, 0, false};
}

// Serves both as the filler for unwritten slots and as the starting value in ParseItemLine, which
// then turns active on. A changed default here affects both.
ItemData FilledItem() {
    return ItemData{"item", std::nullopt, 0, 0, 0, false, false};
}

// ---------------------------------------------------------------------------------------------
// Egg and item lines: "egg key=value ...", "item key=value ..."

template <class Entry>
struct EntryLine {
    // Kept because duplicates and slots past the end are found only in BuildList, long after the
    // line was read, and the message must still point at it.
    Line line;
    int slot = 0;
    Entry entry;
};

// Borrows from the token vector: the key is a view of a token's text and the value points at a
// token. The vector must outlive the pair and must not be changed meanwhile.
struct KeyValue {
    std::string_view key;
    const Token* value = nullptr;
};

// Starts at 1 to skip the leading egg or item and moves in steps of three. "egg x=3 y=4" has seven
// tokens, so keys are taken at 1 and 4 and values at 3 and 6. Neither the key's name nor the
// value's kind is judged here; the egg and item parsers do that.
Result<std::vector<KeyValue>, std::string> SplitKeyValues(const std::vector<Token>& tokens) {
    std::vector<KeyValue> pairs;
    for (std::size_t i = 1; i < tokens.size(); i += 3) {
        const Token& key = tokens[i];
        if (key.kind != Token::Kind::kWord) {
            return Fail("expected key=value, found " + Shown(key));
        }
        // The bounds test must come before the access, since a line may end right after a key.
        if (i + 1 >= tokens.size() || tokens[i + 1].kind != Token::Kind::kEquals) {
            return Fail("expected '=' after " + key.text);
        }
        if (i + 2 >= tokens.size()) {
            return Fail(key.text + "= needs a value");
        }
        // Refusing repeats lets SlotOf stop at its first match and spares the later loops from
        // deciding which value wins.
        for (const KeyValue& earlier : pairs) {
            if (earlier.key == key.text) {
                return Fail(key.text + " is given twice");
            }
        }
        pairs.push_back({key.text, &tokens[i + 2]});
    }
    return pairs;
}

// The line's slot: given, or the one after the previous line's.
Result<int, std::string> SlotOf(const std::vector<KeyValue>& pairs, int nextSlot) {
    // Runs ahead of the other keys, so slot may stand anywhere in the line and is still known when
    // the entry's starting values are built.
    for (const KeyValue& pair : pairs) {
        if (pair.key == "slot") {
            auto slot = IntValue(*pair.value);
            if (!slot || *slot < 0) {
                return Fail("slot needs a number of 0 or more, not " + Shown(*pair.value));
            }
            return *slot;
        }
    }
    return nextSlot;
}

// Joins a parsed value to its target. On failure the target is untouched and the key is put before
// the message, as in "x needs a whole number ...". T is deduced from both arguments, so the value
// parser must yield exactly the target's type.
template <class T>
std::optional<std::string> Assign(T& target, Result<T, std::string> parsed, std::string_view key) {
    if (!parsed) {
        return std::string(key) + " " + parsed.error();
    }
    target = std::move(*parsed);
    return std::nullopt;
}

// Splits the pairs, settles the slot, then applies the remaining keys over the defaults. The first
// problem is returned as text without a line, which ParseEgg adds.
Result<EntryLine<EggData>, std::string> ParseEggLine(const Line& line,
                                                     const std::vector<Token>& tokens,
                                                     int nextSlot) {
    auto pairs = SplitKeyValues(tokens);
    if (!pairs) {
        return Fail(pairs.error());
    }
    auto slot = SlotOf(*pairs, nextSlot);
    if (!slot) {
        return Fail(slot.error());
    }
    EntryLine<EggData> egg{line, *slot, EggData{*slot, 0, 0, true}};
    // Records that the key was present. The coordinate itself cannot show this, because 0 is both
    // the default and a valid position.
    bool hasX = false;
    bool hasY = false;
    for (const KeyValue& pair : *pairs) {
        std::optional<std::string> error;
        // Already handled by SlotOf; without this branch it would end up among the unknown keys.
        if (pair.key == "slot") {
            continue;
        } else if (pair.key == "x") {
            hasX = true;
            error = Assign(egg.entry.x, IntValue(*pair.value), pair.key);
        } else if (pair.key == "y") {
            hasY = true;
            error = Assign(egg.entry.y, IntValue(*pair.value), pair.key);
        } else if (pair.key == "matID") {
            error = Assign(egg.entry.matID, IntValue(*pair.value), pair.key);
        } else if (pair.key == "active") {
            error = Assign(egg.entry.active, BoolValue(*pair.value), pair.key);
        } else {
            return Fail("an egg has no key " + std::string(pair.key) +
                        " (keys: slot, x, y, matID, active)");
        }
        if (error) {
            return Fail(*error);
        }
    }
    if (!hasX || !hasY) {
        return Fail(std::string("an egg needs x= and y="));
    }
    return egg;
}

// Follows the same steps as ParseEggLine. The differences are that itemID also takes a name, and
// that name and description accept null.
Result<EntryLine<ItemData>, std::string> ParseItemLine(const Line& line,
                                                       const std::vector<Token>& tokens,
                                                       int nextSlot) {
    auto pairs = SplitKeyValues(tokens);
    if (!pairs) {
        return Fail(pairs.error());
    }
    auto slot = SlotOf(*pairs, nextSlot);
    if (!slot) {
        return Fail(slot.error());
    }
    EntryLine<ItemData> item{line, *slot, FilledItem()};
    item.entry.active = true;
    bool hasX = false;
    bool hasY = false;
    for (const KeyValue& pair : *pairs) {
        std::optional<std::string> error;
        if (pair.key == "slot") {
            continue;
        } else if (pair.key == "itemID") {
            error = Assign(item.entry.itemID, ItemIdValue(*pair.value), pair.key);
        } else if (pair.key == "x") {
            hasX = true;
            error = Assign(item.entry.x, IntValue(*pair.value), pair.key);
        } else if (pair.key == "y") {
            hasY = true;
            error = Assign(item.entry.y, IntValue(*pair.value), pair.key);
        } else if (pair.key == "name") {
            error = Assign(item.entry.itemName, StringValue(*pair.value), pair.key);
        } else if (pair.key == "description") {
            error = Assign(item.entry.itemDescription, StringValue(*pair.value), pair.key);
        } else if (pair.key == "found") {
            error = Assign(item.entry.found, BoolValue(*pair.value), pair.key);
        } else if (pair.key == "active") {
            error = Assign(item.entry.active, BoolValue(*pair.value), pair.key);
        } else {
            return Fail("an item has no key " + std::string(pair.key) +
                        " (keys: slot, itemID, x, y, name, description, found, active)");
        }
        if (error) {
            return Fail(*error);
        }
    }
    if (!hasX || !hasY) {
        return Fail(std::string("an item needs x= and y="));
    }
    return item;
}

// ---------------------------------------------------------------------------------------------
// The parser

struct CountField {
    // The count is checked against the slots only after the whole source is read, so messages
    // quote this line number.
    Line line;
    // Sits inside another optional in the parser: no CountField means the source was silent and
    // the length is worked out, while a CountField with a null count asks for no list.
    std::optional<int> count;  // null: no list at all
};

// Holds the state of one reading and is used once, since Parse moves its result or its error out.
// Helpers return nothing and signal failure by setting error_ through Report, which stops the main
// loop.
class SourceParser {
  public:
    explicit SourceParser(std::string_view source) : lines_(SplitLines(source)) {}

    Result<LevelData, SourceError> Parse() {
        // The loop has no increment of its own: next_ moves past a line before that line is
        // parsed, so that ReadBoardRows can continue from it and leave it after the last row. The
        // reference to the line stays valid because lines_ is not changed after construction.
        for (next_ = 0; next_ < lines_.size() && !error_;) {
            const Line& line = lines_[next_++];
            if (!IsBlank(line.text)) {
                ParseStatement(line);
            }
        }
        // The lists are built only from a source that parsed completely, so an error found earlier
        // is not followed by complaints about missing lines.
        if (!error_) {
            Finish();
        }
        if (error_) {
            return Fail(std::move(*error_));
        }
        return std::move(level_);
    }

  private:
    // Keeps the first error and ignores later ones, which are often consequences of it. The line's
    // text is copied, so the error no longer depends on the source.
    void Report(const Line& line, std::string what) {
        if (!error_) {
            error_ = SourceError{line.number, std::string(line.text), std::move(what)};
        }
    }

    void ParseStatement(const Line& line) {
        auto tokens = LexLine(line.text);
        if (!tokens) {
            Report(line, tokens.error());
            return;
        }
        const std::vector<Token>& t = *tokens;
        assert(!t.empty());  // blank lines never get here, and any other line has a token
        const bool startsWithWord = t[0].kind == Token::Kind::kWord;
        // A word followed by a colon is always treated as a field name, so "egg: 1" is reported as
        // an unknown field. A lone "egg" has no second token and goes to the egg parser, which
        // asks for x= and y=.
        if (startsWithWord && (t[0].text == "egg" || t[0].text == "item") &&
            (t.size() < 2 || t[1].kind != Token::Kind::kColon)) {
            t[0].text == "egg" ? ParseEgg(line, t) : ParseItem(line, t);
        } else if (startsWithWord && t.size() >= 2 && t[1].kind == Token::Kind::kColon) {
            ParseField(line, t);
        } else {
            Report(line,
                   "expected 'name: value', 'egg key=value ...', 'item key=value ...' or "
                   "'board:'");
        }
    }

    // Remembers where a field was first given; false (and an error) when it was given before.
    bool FirstTime(const Line& line, const std::string& name) {
        // emplace leaves an existing entry alone, so the number stored is that of the first use
        // and can be quoted in the message.
        const auto [it, inserted] = seen_.emplace(name, line.number);
        if (!inserted) {
            Report(line,
                   name + " is given twice (first on line " + std::to_string(it->second) + ")");
        }
        return inserted;
    }

    void ParseField(const Line& line, const std::vector<Token>& t) {
        const std::string& name = t[0].text;
        // Handled before the token count is tested, because a board header has two to four tokens.
        // Other fields have exactly three: the name, the colon and the value.
        if (name == "board") {
            if (FirstTime(line, name)) {
                ParseBoard(line, t);
            }
            return;
        }
        if (t.size() < 3) {
            Report(line, name + ": the value is missing");
            return;
        }
        if (t.size() > 3) {
            Report(line, "unexpected " + Shown(t[3]) + " after the value of " + name);
            return;
        }
        // These are not members of LevelData and so are not in kFields; the hint for unknown
        // fields adds them by hand.
        if (name == "eggSlots" || name == "itemSlots") {
            ParseCount(line, name, t[2]);
            return;
        }
        const FieldSpec* field = FindField(name);
        if (field == nullptr) {
            Report(line, "unknown field " + name + UnknownFieldHint());
            return;
        }
        // Asked before the value is set, so a repeated field cannot overwrite the first one.
        if (FirstTime(line, name)) {
            if (auto error = SetField(level_, *field, t[2])) {
                Report(line, name + " " + *error);
            }
        }
    }

    static std::string UnknownFieldHint() {
        std::string hint = " (fields: ";
        for (const FieldSpec& field : kFields) {
            hint += std::string(field.name) + ", ";
        }
        return hint + "eggSlots, itemSlots, board)";
    }

    // Only stores the count with its line. Nothing is sized yet, so eggSlots may stand before or
    // after the egg lines.
    void ParseCount(const Line& line, const std::string& name, const Token& value) {
        if (!FirstTime(line, name)) {
            return;
        }
        auto count = CountValue(value);
        if (!count) {
            Report(line, name + " " + count.error());
            return;
        }
        (name == "eggSlots" ? eggSlots_ : itemSlots_) = CountField{line, *count};
    }

    void ParseEgg(const Line& line, const std::vector<Token>& t) {
        // The next slot is worked out from the lines stored so far, so this line is added only
        // after it has parsed.
        auto egg = ParseEggLine(line, t, NextSlot(eggs_));
        if (!egg) {
            Report(line, egg.error());
            return;
        }
        eggs_.push_back(std::move(*egg));
    }

    void ParseItem(const Line& line, const std::vector<Token>& t) {
        auto item = ParseItemLine(line, t, NextSlot(items_));
        if (!item) {
            Report(line, item.error());
            return;
        }
        items_.push_back(std::move(*item));
    }

    template <class Entry>
    static int NextSlot(const std::vector<EntryLine<Entry>>& entries) {
        // Continues from the line before, not from the highest slot. After slot=5 an unnumbered
        // line gets 6; after a following slot=0 it gets 1.
        if (entries.empty()) {
            return 0;
        }
        // The largest slot has no successor; repeating it makes the next line a duplicate.
        const int last = entries.back().slot;
        return last == std::numeric_limits<int>::max() ? last : last + 1;
    }

    // --- the board ---

    void ParseBoard(const Line& header, const std::vector<Token>& t) {
        // The token count and the words together select the form. A size such as 10x10 counts as
        // one token, because its characters are all word characters.
        if (t.size() == 2) {
            ReadBoardRows(header, kPictureSize, kPictureSize, /*picture=*/true);
        } else if (t.size() == 3 && t[2].kind == Token::Kind::kWord && t[2].text == "null") {
            // Still counts as a board: FirstTime has recorded the name already, so Finish does not
            // complain that it is missing.
            level_.tileData.reset();
        } else if (t.size() == 4 && t[2].kind == Token::Kind::kWord && t[2].text == "codes" &&
                   t[3].kind == Token::Kind::kWord) {
            const auto size = ParseSize(t[3].text);
            if (!size) {
                Report(header, "board: codes needs a size like 10x10, not " + t[3].text);
                return;
            }
            ReadBoardRows(header, size->first, size->second, /*picture=*/false);
        } else {
            Report(header,
                   "expected 'board:' (a picture follows), 'board: null' or "
                   "'board: codes WIDTHxHEIGHT'");
        }
    }

    // Splits at the first 'x'. "10x" fails on the empty height and "10x10x10" on the remaining
    // "10x10". Zero is allowed on either side; with height 0 no row lines are read.
    static std::optional<std::pair<int, int>> ParseSize(std::string_view text) {
        const std::size_t cross = text.find('x');
        if (cross == std::string_view::npos) {
            return std::nullopt;
        }
        const auto width = ParseInt(text.substr(0, cross));
        const auto height = ParseInt(text.substr(cross + 1));
        if (!width || !height || *width < 0 || *height < 0) {
            return std::nullopt;
        }
        return std::pair{*width, *height};
    }

    // Reads the rows from the top (y = height - 1) down to y = 0; the grid is made only once
    // every row has been read, so its size is backed by text actually present.
    void ReadBoardRows(const Line& header, int width, int height, bool picture) {
        // Top row first, so rows[0] belongs to y = height - 1.
        std::vector<std::vector<int>> rows;
        for (int y = height - 1; y >= 0; --y) {
            // Comments and empty lines may stand between rows. The column ruler that PrintBoard
            // writes under "board:" is such a comment and is skipped here.
            while (next_ < lines_.size() && IsBlank(lines_[next_].text)) {
                ++next_;
            }
            if (next_ >= lines_.size()) {
                Report(header, "the board ends early: row y = " + std::to_string(y) +
                                   " is missing (the file ends first)");
                return;
            }
            const Line& line = lines_[next_++];
            // Both readers return exactly width codes or an error, which is what keeps the
            // indexing in the copy below within bounds.
            auto row = picture ? ReadPictureRow(line, y) : ReadCodesRow(line, y, width);
            if (!row) {
                Report(line, row.error());
                return;
            }
            rows.push_back(std::move(*row));
        }
        TileGrid grid(width, height);
        // r runs opposite to y. With height 10, y = 9 takes rows[0] and y = 0 takes rows[9].
        for (int y = height - 1, r = 0; y >= 0; --y, ++r) {
            for (int x = 0; x < width; ++x) {
                grid.at(x, y) = rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(x)];
            }
        }
        level_.tileData = std::move(grid);
    }

    // The part of a row between its two bars, after checking the optional row label.
    static Result<std::string_view, std::string> RowCells(std::string_view text, int y) {
        const std::size_t open = text.find('|');
        // A missing first bar is passed on as npos, so the one test that follows covers a row with
        // no bar and a row with a single bar. The second bar always ends the cells, so '|' cannot
        // serve as a tile symbol.
        const std::size_t close = open == std::string_view::npos ? open : text.find('|', open + 1);
        if (close == std::string_view::npos) {
            return Fail("expected board row y = " + std::to_string(y) + ", written as '" +
                        std::to_string(y) + " | ... |'");
        }
        std::string_view label = text.substr(0, open);
        // Trims the label on both sides. If it is all spaces, min limits npos to the size and
        // empties it; then find_last_not_of gives npos, adding 1 wraps to 0, and nothing more is
        // removed.
        label.remove_prefix(std::min(label.find_first_not_of(" \t"), label.size()));
        label.remove_suffix(label.size() - (label.find_last_not_of(" \t") + 1));
        // ParseInt gives no value for a label that is not a number, and an empty optional is
        // unequal to y, so such labels are refused by the same comparison.
        if (!label.empty() && ParseInt(label) != y) {
            return Fail("this row is labelled " + std::string(label) + " but should be row y = " +
                        std::to_string(y) + " (rows run from the top, y = 9, down to y = 0)");
        }
        // A comment may follow the closing bar, since IsBlank accepts one.
        const std::string_view rest = text.substr(close + 1);
        if (!IsBlank(rest)) {
            return Fail("unexpected text after the closing '|' of row y = " + std::to_string(y));
        }
        // For "9 | ~ |" the bars are at 2 and 6, so three characters starting at 3 are returned:
        // the tile with its spaces. The cells never pass through LexLine, so '#' and '"' have no
        // special meaning in them.
        return text.substr(open + 1, close - open - 1);
    }

    static Result<std::vector<int>, std::string> ReadPictureRow(const Line& line, int y) {
        auto cells = RowCells(line.text, y);
        if (!cells) {
            return Fail(cells.error());
        }
        std::vector<int> row;
        // Each character that is not a space is one tile, so the spaces between tiles are optional
        // and do not set the column.
        for (const char c : *cells) {
            if (IsSpace(c)) {
                continue;
            }
            const auto code = BrushOfSymbol(c);
            // The number of tiles stored so far is also the column of the current one, and reaches
            // kPictureSize when the row is already full.
            const int x = static_cast<int>(row.size());
            if (!code) {
                return Fail("tile (" + std::to_string(x) + ", " + std::to_string(y) +
                            "): " + Describe(c) + " is not a tile symbol (" + Legend() + ")");
            }
            if (x == kPictureSize) {
                return Fail("row y = " + std::to_string(y) + " has more than 10 tiles");
            }
            row.push_back(*code);
        }
        if (row.size() != kPictureSize) {
            return Fail("row y = " + std::to_string(y) + " has " + std::to_string(row.size()) +
                        " tiles, not 10");
        }
        return row;
    }

    // Built from kBrushSymbols, so the error message follows that table. The legend PrintBoard
    // writes is separate text and has to be updated by hand.
    static std::string Legend() {
        std::string legend;
        for (const BrushSymbol& brush : kBrushSymbols) {
            legend += std::string(legend.empty() ? "" : "; ") + brush.symbol + " " +
                      std::string(brush.tile);
        }
        return legend;
    }

    static Result<std::vector<int>, std::string> ReadCodesRow(const Line& line, int y, int width) {
        auto cells = RowCells(line.text, y);
        if (!cells) {
            return Fail(cells.error());
        }
        std::vector<int> row;
        std::string_view rest = *cells;
        while (true) {
            // Skips spaces. When only spaces are left the search gives npos, min turns that into
            // the full length, and the loop ends on an empty rest.
            rest.remove_prefix(std::min(rest.find_first_not_of(" \t"), rest.size()));
            if (rest.empty()) {
                break;
            }
            const std::string_view word = rest.substr(0, rest.find_first_of(" \t"));
            rest.remove_prefix(word.size());
            // Any int is taken as a code, negative ones included; no range is applied at this
            // point.
            const auto code = ParseInt(word);
            if (!code) {
                return Fail("row y = " + std::to_string(y) + ": " + std::string(word) +
                            " is not a brush code number");
            }
            // Tested before the code is stored, so a row with far too many codes stops at the
            // first extra one and the size stays comparable as an int.
            if (static_cast<int>(row.size()) == width) {
                return Fail("row y = " + std::to_string(y) + " has more than " +
                            std::to_string(width) + " codes");
            }
            row.push_back(*code);
        }
        if (static_cast<int>(row.size()) != width) {
            return Fail("row y = " + std::to_string(y) + " has " + std::to_string(row.size()) +
                        " codes, not " + std::to_string(width));
        }
        return row;
    }

    // --- after the last line ---

    void Finish() {
        if (!seen_.contains("board")) {
            error_ = SourceError{0, {}, "the level has no board: add 'board:' and its picture"};
            return;
        }
        level_.eggData = BuildList(eggs_, eggSlots_, "egg", "eggSlots", FilledEgg);
        // BuildList returns an empty optional both for a list set to null and for a failure, so
        // error_ is what tells them apart.
        if (!error_) {
            level_.itemData = BuildList(items_, itemSlots_, "item", "itemSlots",
                                        [](int) { return FilledItem(); });
        }
    }

    // The list: every slot filled in, then the written lines put in their slots.
    template <class Entry, class Filler>
    std::optional<std::vector<Entry>> BuildList(const std::vector<EntryLine<Entry>>& lines,
                                                const std::optional<CountField>& given,
                                                const std::string& kind,
                                                const std::string& countName, Filler fill) {
        // The source asked for no list at all. This differs from a count of 0, which goes on and
        // yields an empty list.
        if (given && !given->count) {
            if (!lines.empty()) {
                Report(lines.front().line, "an " + kind + " line, but " + countName +
                                               " is null (line " +
                                               std::to_string(given->line.number) + ")");
            }
            return std::nullopt;
        }
        const std::optional<int> length = ListLength(lines, given, kind, countName);
        if (!length) {
            return std::nullopt;
        }
        std::vector<Entry> list;
        // Holds the line number that wrote each slot. Zero can mean "not yet" because line numbers
        // start at 1.
        std::vector<int> givenOn(static_cast<std::size_t>(*length), 0);
        for (int slot = 0; slot < *length; ++slot) {
            list.push_back(fill(slot));
        }
        for (const EntryLine<Entry>& entry : lines) {
            // In range without a test here: SlotOf refuses negative slots, and ListLength has made
            // the list longer than the highest one.
            const auto slot = static_cast<std::size_t>(entry.slot);
            if (givenOn[slot] != 0) {
                Report(entry.line, kind + " slot " + std::to_string(entry.slot) +
                                       " is already given on line " +
                                       std::to_string(givenOn[slot]));
                return std::nullopt;
            }
            givenOn[slot] = entry.line.number;
            list[slot] = entry.entry;
        }
        return list;
    }

    // The given count, else 4 or one past the highest slot written; none (and an error) when a
    // slot lies past the given count or the list would be mostly made up.
    template <class Entry>
    std::optional<int> ListLength(const std::vector<EntryLine<Entry>>& lines,
                                  const std::optional<CountField>& given, const std::string& kind,
                                  const std::string& countName) {
        // Wider than int because a slot may be 2147483647, and one past it would overflow.
        std::int64_t length = given ? *given->count : kDefaultSlots;
        const auto highest =
            std::max_element(lines.begin(), lines.end(),
                             [](const auto& a, const auto& b) { return a.slot < b.slot; });
        // With no lines, highest is the end iterator and must not be read, so that comparison
        // comes first.
        if (highest != lines.end() && highest->slot >= length) {
            if (given) {
                Report(highest->line, kind + " slot " + std::to_string(highest->slot) +
                                          " is past the last slot of " + countName + ": " +
                                          std::to_string(length) + " (line " +
                                          std::to_string(given->line.number) + ")");
                return std::nullopt;
            }
            length = static_cast<std::int64_t>(highest->slot) + 1;
        }
        const auto written = static_cast<std::int64_t>(lines.size());
        // Compares with the number of lines written. 300 eggs in slots 0 to 299 pass, because
        // nothing is made up; a single egg at slot=300 needs 301 entries with 300 filled in, and
        // is refused.
        if (length > std::max(kMaxFilledSlots, written)) {
            // Without a given count, highest is a real line here: the default length of 4 is below
            // the limit, so only a written slot can have raised it.
            Report(given ? given->line : highest->line,
                   "a list of " + std::to_string(length) + " " + kind + "s would fill in " +
                       std::to_string(length - written) + " unwritten ones; past " +
                       std::to_string(kMaxFilledSlots) + " every " + kind + " must be written out");
            return std::nullopt;
        }
        return static_cast<int>(length);
    }

    std::vector<Line> lines_;
    // Index of the next unread line, advanced by both Parse and ReadBoardRows.
    std::size_t next_ = 0;
    std::optional<SourceError> error_;
    // Starts with the defaults, so a field the source leaves out keeps its default value.
    LevelData level_ = SourceDefaults();
    // Field name to the line it was first given on, including board and the two slot counts.
    // Finish also uses it to see whether there was a board.
    std::map<std::string, int> seen_;
    // In the order written, not sorted by slot; NextSlot depends on the last element being the
    // previous line.
    std::vector<EntryLine<EggData>> eggs_;
    std::vector<EntryLine<ItemData>> items_;
    std::optional<CountField> eggSlots_;
    std::optional<CountField> itemSlots_;
};

// ---------------------------------------------------------------------------------------------
// The printer

std::string Str(const std::optional<std::string>& value) {
    // The missing quotes are what let StringValue tell null from a text that happens to read
    // "null".
    return value ? QuoteSourceString(*value) : std::string("null");
}

std::string Bool(bool value) {
    return value ? "true" : "false";
}

// Never shortens: a text already at the width comes back as it is, with no space added.
std::string Padded(std::string text, std::size_t width) {
    if (text.size() < width) {
        text.append(width - text.size(), ' ');
    }
    return text;
}

void PrintField(std::string& out, std::string_view name, const std::string& value,
                std::string_view comment = {}) {
    // 13 leaves one space after camRotation:, the longest name printed. A short value such as
    // floorMatID 2 ends at 14 and is padded to 20 before its comment. A longer value runs straight
    // into the '#', which still lexes because '#' cannot be part of a word.
    std::string line = Padded(std::string(name) + ":", 13) + value;
    if (!comment.empty()) {
        line = Padded(std::move(line), 20) + "# " + std::string(comment);
    }
    out += line + "\n";
}

// Symbols are used only if they lose nothing: the size must be the one a bare "board:" implies,
// and each code needs a symbol. A single code without one switches the whole board to numbers.
bool IsPicture(const TileGrid& grid) {
    return grid.width == kPictureSize && grid.height == kPictureSize &&
           std::all_of(grid.cells.begin(), grid.cells.end(),
                       [](int code) { return SymbolOfBrush(code).has_value(); });
}

// Written out rather than generated so the three log heights share one entry.
constexpr std::string_view kPictureLegend =
    "# Tiles: ~ water  S start  N nest  \" grass  = rock  o lily pad  X stone block\n"
    "#        1 2 3 standing log of height 1, 2, 3  @ boulder  . sand\n"
    "# x (columns) runs left to right, y (rows) bottom to top: from the starting camera, UP\n"
    "# moves the bird up this picture and RIGHT moves it right.\n";

void PrintBoard(std::string& out, const std::optional<TileGrid>& grid) {
    if (!grid) {
        out += "board: null\n";
        return;
    }
    const bool picture = IsPicture(*grid);
    // Digits of the largest row label: height 12 has y = 11 at the top, so 2. The max keeps a grid
    // of height 0 from measuring "-1".
    const int labelWidth = static_cast<int>(std::to_string(std::max(grid->height - 1, 0)).size());
    if (picture) {
        out += kPictureLegend;
        out += "board:\n";
        // The first tile of a row comes after two spaces, the label, " |" and one space, at offset
        // labelWidth + 5. The '#' and labelWidth + 4 spaces put the 0 at the same offset.
        out += "#" + std::string(static_cast<std::size_t>(labelWidth) + 4, ' ') +
               "0 1 2 3 4 5 6 7 8 9\n";
    } else {
        out += "board: codes " + std::to_string(grid->width) + "x" + std::to_string(grid->height) +
               "\n";
    }
    // Top row first, the order in which ReadBoardRows expects them.
    for (int y = grid->height - 1; y >= 0; --y) {
        std::string label = std::to_string(y);
        std::string line = "  " + std::string(labelWidth - label.size(), ' ') + label + " |";
        for (int x = 0; x < grid->width; ++x) {
            const int code = grid->at(x, y);
            // Dereferencing the symbol is valid because IsPicture has confirmed that each code in
            // this grid has one.
            line += " " + (picture ? std::string(1, *SymbolOfBrush(code)) : std::to_string(code));
        }
        out += line + " |\n";
    }
}

void PrintEggs(std::string& out, const std::optional<std::vector<EggData>>& eggs) {
    if (!eggs) {
        out += "eggSlots: null\n";
        return;
    }
    // The count is written even though the lines follow, so an empty list comes back as empty and
    // a list shorter than the default of 4 keeps its length. No slot is left out below, so long
    // lists also pass the limit on filled entries.
    out += Padded("eggSlots: " + std::to_string(eggs->size()), 20) +
           "# slots 0-3 are the eggs in delivery order; the game reads no others\n";
    for (std::size_t slot = 0; slot < eggs->size(); ++slot) {
        const EggData& egg = (*eggs)[slot];
        out += "egg slot=" + std::to_string(slot) + " x=" + std::to_string(egg.x) +
               " y=" + std::to_string(egg.y) + " matID=" + std::to_string(egg.matID) +
               " active=" + Bool(egg.active) + "\n";
    }
}

void PrintItems(std::string& out, const std::optional<std::vector<ItemData>>& items) {
    if (!items) {
        out += "itemSlots: null\n";
        return;
    }
    out += Padded("itemSlots: " + std::to_string(items->size()), 20) +
           "# itemID: 0 seeds (a seed bag), 1 apple, 2 crown\n";
    for (std::size_t slot = 0; slot < items->size(); ++slot) {
        const ItemData& item = (*items)[slot];
        // The ID is printed as a number, not as a name, so that values outside the three named
        // ones can be written too.
        out += "item slot=" + std::to_string(slot) + " itemID=" + std::to_string(item.itemID) +
               " x=" + std::to_string(item.x) + " y=" + std::to_string(item.y) +
               " name=" + Str(item.itemName) + " description=" + Str(item.itemDescription) +
               " found=" + Bool(item.found) + " active=" + Bool(item.active) + "\n";
    }
}

}  // namespace

// The source has to live only for this call; the level and the error hold their own copies of the
// text.
Result<LevelData, SourceError> ParseLevelSource(std::string_view source) {
    return SourceParser(source).Parse();
}

std::string PrintLevelSource(const LevelData& level) {
    std::string out =
        "# A Nestward level source (docs/level-source.md); nestward-level compile makes the\n"
        "# level file.\n\n";
    // All twelve record fields are written, even those equal to a default, so the meaning of a
    // printed source does not shift if SourceDefaults changes.
    PrintField(out, "author", Str(level.author));
    PrintField(out, "levelName", Str(level.levelName));
    PrintField(out, "fileName", Str(level.fileName));
    PrintField(out, "timeLimit", std::to_string(level.timeLimit));
    PrintField(out, "hasSeeds", Bool(level.hasSeeds));
    PrintField(out, "floorMatID", std::to_string(level.floorMatID),
               "0 clear, 1 deep, 2 dusk, 3 moss pond");
    PrintField(out, "skinID", std::to_string(level.skinID));
    PrintField(out, "startRot", std::to_string(level.startRot),
               "bird faces 0 up, 90 right, 180 down, 270 left");
    PrintField(out, "cameraZoom", std::to_string(level.cameraZoom));
    PrintField(out, "camRotation", std::to_string(level.camRotation));
    PrintField(out, "camNudgeX", std::to_string(level.camNudgeX));
    PrintField(out, "camNudgeZ", std::to_string(level.camNudgeZ));
    out += "\n";
    PrintBoard(out, level.tileData);
    out += "\n";
    PrintEggs(out, level.eggData);
    out += "\n";
    PrintItems(out, level.itemData);
    return out;
}

std::string FormatSourceError(const SourceError& error, std::string_view sourceName) {
    std::string out(sourceName);
    if (error.line > 0) {
        out += ":" + std::to_string(error.line);
    }
    // The file may be anything (a binary file taken for a source): nothing of it reaches the
    // terminal unescaped.
    out += ": error: " + EscapeForTerminal(error.what) + "\n";
    if (error.line > 0) {
        out += "  " + std::to_string(error.line) + " | " + EscapeForTerminal(error.text) + "\n";
    }
    return out;
}

}  // namespace nw
