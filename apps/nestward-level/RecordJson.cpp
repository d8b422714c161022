/*
 * Turns level and progress records into indented JSON text. Values are built from the inside out:
 * small helpers turn scalars into JSON text, entries become one-line objects, lists and the grid
 * become blocks, and a top-level function joins them in a fixed order. Nothing is re-indented
 * afterwards, so every block must be told the indent of the line it starts on.
 */
#include "RecordJson.h"

#include <cmath>
#include <vector>

#include "level/TextEscape.h"
#include "platform/core/NumberText.h"

namespace nw {

namespace {

// Builds one object's members, "key": value, in the order they are added.
class JsonObject {
  public:
    // The key is quoted here, but json must already be valid JSON text; a plain string has to pass
    // through String first. Returning *this allows chained calls on a temporary, which lives until
    // the final Inline or Block has returned its own string.
    JsonObject& Add(std::string_view key, const std::string& json) {
        members_.push_back(QuoteJsonString(key) + ": " + json);
        return *this;
    }

    // All members on one line: {"a": 1, "b": 2}.
    std::string Inline() const { return "{" + Join(", ") + "}"; }

    // One member per line, indented by indent spaces.
    std::string Block(std::size_t indent) const {
        if (members_.empty()) {
            return "{}";
        }
        // Members sit two spaces deeper than the closing brace. The first line gets no indent
        // because the text follows a key on the same line: Block(2) puts members at column 4 and
        // the brace at column 2.
        const std::string pad(indent + 2, ' ');
        return "{\n" + pad + Join(",\n" + pad) + "\n" + std::string(indent, ' ') + "}";
    }

  private:
    std::string Join(const std::string& separator) const {
        std::string out;
        for (std::size_t i = 0; i < members_.size(); ++i) {
            // The separator goes before each member but the first, so there is no trailing comma,
            // which JSON does not allow.
            out += (i == 0 ? "" : separator) + members_[i];
        }
        return out;
    }

    std::vector<std::string> members_;
};

// Elements one per line, indented one level below indent.
std::string ArrayBlock(const std::vector<std::string>& elements, std::size_t indent) {
    if (elements.empty()) {
        return "[]";
    }
    const std::string pad(indent + 2, ' ');
    std::string out = "[\n";
    for (std::size_t i = 0; i < elements.size(); ++i) {
        // The comma test uses i + 1 < size() rather than size() - 1; the last element gets only
        // the line break.
        out += pad + elements[i] + (i + 1 < elements.size() ? ",\n" : "\n");
    }
    return out + std::string(indent, ' ') + "]";
}

std::string Int(int value) {
    return std::to_string(value);
}
std::string Bool(bool value) {
    return value ? "true" : "false";
}
std::string Float(float value) {
    // These cases must be caught before the number is printed, since bare nan or inf would make
    // the whole document invalid JSON. The sign of an infinity is kept in the string.
    if (std::isnan(value)) {
        return "\"NaN\"";
    }
    if (std::isinf(value)) {
        return value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
    }
    return ShortestFloat(value);
}
// An absent string prints as null and a present but empty one as "", so the two stay distinct in
// the dump.
std::string String(const std::optional<std::string>& value) {
    return value ? QuoteJsonString(*value) : "null";
}

std::string EggJson(const EggData& egg) {
    return JsonObject()
        .Add("matID", Int(egg.matID))
        .Add("x", Int(egg.x))
        .Add("y", Int(egg.y))
        .Add("active", Bool(egg.active))
        .Inline();
}

std::string ItemJson(const ItemData& item) {
    return JsonObject()
        .Add("itemName", String(item.itemName))
        .Add("itemDescription", String(item.itemDescription))
        .Add("itemID", Int(item.itemID))
        .Add("x", Int(item.x))
        .Add("y", Int(item.y))
        .Add("found", Bool(item.found))
        .Add("active", Bool(item.active))
        .Inline();
}

// Prints one entry per line through toJson, which must return text without line breaks to keep
// that layout. A missing list gives null, a present list without entries gives [].
template <class Entry, class ToJson>
std::string ListJson(const std::optional<std::vector<Entry>>& list, ToJson toJson,
                     std::size_t indent) {
    if (!list) {
        return "null";
    }
    std::vector<std::string> elements;
    for (const Entry& entry : *list) {
        elements.push_back(toJson(entry));
    }
    return ArrayBlock(elements, indent);
}

std::string GridJson(const std::optional<TileGrid>& grid, std::size_t indent) {
    if (!grid) {
        return "null";
    }
    std::vector<std::string> rows;
    // The outer loop runs over y, so each printed line is one row of the grid. A grid of width 3
    // and height 2 gives two lines of three numbers each, and a height of 0 gives "rows": [].
    for (int y = 0; y < grid->height; ++y) {
        std::string row = "[";
        for (int x = 0; x < grid->width; ++x) {
            row += (x == 0 ? "" : ", ") + Int(grid->at(x, y));
        }
        rows.push_back(row + "]");
    }
    return JsonObject()
        .Add("width", Int(grid->width))
        .Add("height", Int(grid->height))
        .Add("rows", ArrayBlock(rows, indent + 2))
        .Block(indent);
}

std::string LevelInfoJson(const LevelInfo& info) {
    return JsonObject()
        .Add("done", Bool(info.done))
        .Add("tries", Int(info.tries))
        .Add("percent", Float(info.percent))
        .Add("plus", Bool(info.plus))
        .Add("bestTime", Float(info.bestTime))
        .Inline();
}

}  // namespace

std::string ShortestFloat(float value) {
    return ShortestText(value);
}

std::string LevelDataJson(const LevelData& level) {
    // Block(0) puts the members at column 2, so nested lists and the grid start on lines with that
    // indent. If the outer indent changes, this value must change with it.
    constexpr std::size_t kMemberIndent = 2;
    return JsonObject()
               .Add("record", "\"LevelData\"")
               .Add("author", String(level.author))
               .Add("levelName", String(level.levelName))
               .Add("fileName", String(level.fileName))
               .Add("timeLimit", Int(level.timeLimit))
               .Add("floorMatID", Int(level.floorMatID))
               .Add("skinID", Int(level.skinID))
               .Add("cameraZoom", Int(level.cameraZoom))
               .Add("camRotation", Int(level.camRotation))
               .Add("camNudgeX", Int(level.camNudgeX))
               .Add("camNudgeZ", Int(level.camNudgeZ))
               .Add("startRot", Int(level.startRot))
               .Add("eggData", ListJson(level.eggData, EggJson, kMemberIndent))
               .Add("itemData", ListJson(level.itemData, ItemJson, kMemberIndent))
               .Add("hasSeeds", Bool(level.hasSeeds))
               .Add("tileData", GridJson(level.tileData, kMemberIndent))
               .Block(0) +
           "\n";
}

std::string PlayerDataJson(const PlayerData& player) {
    // Has to match the member column that Block(0) produces below, as in LevelDataJson.
    constexpr std::size_t kMemberIndent = 2;
    return JsonObject()
               .Add("record", "\"PlayerData\"")
               .Add("visualQuality", Int(player.visualQuality))
               .Add("muteMusic", Bool(player.muteMusic))
               .Add("speedSliderPosition", Float(player.speedSliderPosition))
               .Add("volumeSliderPosition", Float(player.volumeSliderPosition))
               .Add("gameCompleted", Bool(player.gameCompleted))
               .Add("levelPack", Int(player.levelPack))
               .Add("currentLevel", Int(player.currentLevel))
               .Add("levelInfo", ListJson(player.levelInfo, LevelInfoJson, kMemberIndent))
               .Add("flipX", Bool(player.flipX))
               .Add("coins", Int(player.coins))
               .Block(0) +
           "\n";
}

}  // namespace nw
