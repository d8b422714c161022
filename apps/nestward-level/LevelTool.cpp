/*
 * Runs one command of the level tool and returns its exit status. The verb picks a handler, which
 * loads the file, tells stored streams from source text by the content, decodes or parses it, and
 * then prints, writes or checks the result. Helpers that can fail print their own message to err
 * and return an empty optional, so callers only pass on the bad-file status. An output file is
 * written as the last step, after the whole input has been decoded, so a bad input leaves an
 * earlier output untouched.
 */
#include "LevelTool.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <variant>

#include "RecordJson.h"
#include "ToolFiles.h"
#include "level/LevelCheck.h"
#include "level/LevelFile.h"
#include "level/LevelSource.h"
#include "platform/core/Settings.h"
#include "progress/ProgressFile.h"

namespace nw {

namespace {

constexpr std::string_view kUsage =
    "usage: nestward-level dump FILE                 print a level or progress file as JSON\n"
    "       nestward-level compile SOURCE OUT.dat    turn a level source into a level file\n"
    "       nestward-level decompile IN.dat [OUT]    turn a level file into a level source\n"
    "                                                (to standard output without OUT)\n"
    "       nestward-level check FILE                check a level file or level source\n"
    "The level source format is described in docs/level-source.md.\n";

// Puts the specific problem first and the full usage text after it, and returns the usage status
// so that callers can report and leave in one return statement.
int Usage(std::ostream& err, std::string_view problem) {
    err << "nestward-level: " << problem << "\n" << kUsage;
    return kExitUsage;
}

void FileError(std::ostream& err, const std::string& path, const std::string& what) {
    err << path << ": error: " << what << "\n";
}

// The view borrows the bytes without copying, so the buffer behind it has to stay alive until
// parsing is done.
std::string_view AsText(std::span<const std::byte> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

std::span<const std::byte> AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::byte*>(text.data()), text.size()};
}

// Looks at the last four characters in any case, so "LEVEL1.DAT" counts. The length test comes
// first because size() - 4 would wrap around for a shorter path.
bool HasDatExtension(const std::string& path) {
    if (path.size() < 4) {
        return false;
    }
    std::string extension = path.substr(path.size() - 4);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".dat";
}

// A stored stream starts with its header record, type 0; a level source is text and never
// starts with a zero byte. The extension decides for an empty file.
bool IsStored(const std::string& path, std::span<const std::byte> bytes) {
    // The empty test has to come first, since front() on an empty span is undefined. An empty
    // "a.dat" therefore goes to the stored decoder and an empty "a.level" to the source parser.
    return bytes.empty() ? HasDatExtension(path) : bytes.front() == std::byte{0};
}

// An empty result means the error has already been printed, so callers must not report it again.
std::optional<std::vector<std::byte>> Load(const std::string& path, std::ostream& err) {
    auto bytes = ReadWholeFile(path);
    if (!bytes) {
        FileError(err, path, "cannot read it: " + bytes.error());
        return std::nullopt;
    }
    return std::move(*bytes);
}

using StoredRecord = std::variant<LevelData, PlayerData>;

// Decodes a stored file of either kind; its root record decides which.
std::optional<StoredRecord> DecodeStored(const std::string& path, std::span<const std::byte> bytes,
                                         std::ostream& err) {
    const auto root = PeekRootClass(bytes);
    if (!root) {
        FileError(err, path, "damaged stored file: " + root.error().ToString());
        return std::nullopt;
    }
    // Only this exact class name selects the progress reader. Every other root goes to ReadLevel,
    // whose error then explains why the file is not a level.
    if (*root == "PlayerData") {
        auto player = ReadPlayerData(bytes);
        if (player) {
            return StoredRecord(std::move(*player));
        }
        FileError(err, path, "damaged progress file: " + player.error().ToString());
        return std::nullopt;
    }
    auto level = ReadLevel(bytes);
    if (level) {
        return StoredRecord(std::move(*level));
    }
    FileError(err, path, "not a readable level file: " + level.error().ToString());
    return std::nullopt;
}

// A level from a level file or a level source.
std::optional<LevelData> LoadLevel(const std::string& path, std::ostream& err) {
    // The bytes stay in this local for the whole function, because both the parser and the decoder
    // are given views of them.
    const auto bytes = Load(path, err);
    if (!bytes) {
        return std::nullopt;
    }
    if (!IsStored(path, *bytes)) {
        auto level = ParseLevelSource(AsText(*bytes));
        if (!level) {
            err << FormatSourceError(level.error(), path);
            return std::nullopt;
        }
        return std::move(*level);
    }
    auto record = DecodeStored(path, *bytes, err);
    if (!record) {
        return std::nullopt;
    }
    // Commands that need a level stop here on a progress file. After this test the variant can
    // only hold LevelData, so the std::get below cannot throw.
    if (std::holds_alternative<PlayerData>(*record)) {
        FileError(err, path, "this is a progress file (PlayerData), not a level");
        return std::nullopt;
    }
    return std::get<LevelData>(std::move(*record));
}

// The one command that accepts all three kinds of input: level file, progress file and level
// source. The JSON goes to out and errors go to err, so redirected output holds nothing but the
// record.
int Dump(const std::string& path, std::ostream& out, std::ostream& err) {
    const auto bytes = Load(path, err);
    if (!bytes) {
        return kExitBadFile;
    }
    if (!IsStored(path, *bytes)) {
        const auto level = LoadLevel(path, err);
        if (!level) {
            return kExitBadFile;
        }
        out << LevelDataJson(*level);
        return kExitOk;
    }
    const auto record = DecodeStored(path, *bytes, err);
    if (!record) {
        return kExitBadFile;
    }
    if (const auto* player = std::get_if<PlayerData>(&*record)) {
        out << PlayerDataJson(*player);
    } else {
        out << LevelDataJson(std::get<LevelData>(*record));
    }
    return kExitOk;
}

// Refuses to write over the file being read (compile a.level a.level would lose the source).
bool SameFile(const std::string& input, const std::string& output, std::ostream& err) {
    std::error_code error;
    // Compares the files themselves, not the spelling of the paths, so "a.level" and "./a.level"
    // match, as do links to one file. The error_code overload keeps a missing output from
    // throwing; it then counts as a different file and the write goes ahead.
    if (std::filesystem::equivalent(input, output, error)) {
        FileError(err, output, "is the input file; choose another output");
        return true;
    }
    return false;
}

int Write(const std::string& path, std::span<const std::byte> bytes, std::ostream& err) {
    // The optional holds an error message, so a filled one means failure and an empty one success.
    if (const auto error = WriteFileAtomically(path, bytes)) {
        FileError(err, path, "cannot write it: " + *error);
        return kExitBadFile;
    }
    return kExitOk;
}

int Compile(const std::string& source, const std::string& target, std::ostream& err) {
    const auto bytes = Load(source, err);
    // The short circuit keeps it to one message: when the source could not be loaded, the paths
    // are not compared.
    if (!bytes || SameFile(source, target, err)) {
        return kExitBadFile;
    }
    if (IsStored(source, *bytes)) {
        FileError(err, source,
                  "this is a stored file, not a level source (decompile turns a "
                  "level file into a source)");
        return kExitBadFile;
    }
    const auto level = ParseLevelSource(AsText(*bytes));
    if (!level) {
        err << FormatSourceError(level.error(), source);
        return kExitBadFile;
    }
    return Write(target, WriteLevel(*level, settings::kNrbfLibraryName), err);
}

int Decompile(const std::string& input, const std::optional<std::string>& target, std::ostream& out,
              std::ostream& err) {
    const auto bytes = Load(input, err);
    // Without a target the text goes to standard output and there is no second file to compare
    // with.
    if (!bytes || (target && SameFile(input, *target, err))) {
        return kExitBadFile;
    }
    if (!IsStored(input, *bytes)) {
        FileError(err, input,
                  "this is not a level file (it does not start with a stored "
                  "stream's header); compile turns a level source into one");
        return kExitBadFile;
    }
    // Goes through LoadLevel so that a progress file, which also begins with a zero byte, is
    // turned down with its own message.
    const auto level = LoadLevel(input, err);
    if (!level) {
        return kExitBadFile;
    }
    const std::string text = PrintLevelSource(*level);
    if (!target) {
        out << text;
        return kExitOk;
    }
    // AsBytes only views text, which lives until Write has returned.
    return Write(*target, AsBytes(text), err);
}

int Check(const std::string& path, std::ostream& out, std::ostream& err) {
    const auto level = LoadLevel(path, err);
    if (!level) {
        return kExitBadFile;
    }
    // Findings are the command's result, so they go to out; err is left for files that could not
    // be loaded. Only errors affect the status: three findings with one error among them end in "1
    // error, 2 warnings" and status 1, while warnings alone give 0.
    const std::vector<Finding> findings = CheckLevel(*level);
    std::size_t errors = 0;
    for (const Finding& finding : findings) {
        out << path << ": " << FormatFinding(finding) << "\n";
        errors += finding.severity == Severity::kError ? 1 : 0;
    }
    const std::size_t warnings = findings.size() - errors;
    out << path << ": " << errors << (errors == 1 ? " error, " : " errors, ") << warnings
        << (warnings == 1 ? " warning" : " warnings") << "\n";
    return errors == 0 ? kExitOk : kExitBadFile;
}

}  // namespace

int RunLevelTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        return Usage(err, "no command given");
    }
    const std::string& verb = args[0];
    // Counts the words after the verb; the empty case has returned above, so the subtraction
    // cannot wrap. Each branch checks this count before it reads args[1] or args[2]. For "compile
    // a.level a.dat" it is 2.
    const std::size_t operands = args.size() - 1;
    // Help that was asked for is a success and goes to out, whereas the same text after a mistake
    // goes to err with the usage status.
    if (verb == "help" || verb == "--help" || verb == "-h") {
        out << kUsage;
        return kExitOk;
    }
    if (verb == "dump" || verb == "check") {
        if (operands != 1) {
            return Usage(err, verb + " takes one file");
        }
        return verb == "dump" ? Dump(args[1], out, err) : Check(args[1], out, err);
    }
    if (verb == "compile") {
        if (operands != 2) {
            return Usage(err, "compile takes a level source and the level file to write");
        }
        return Compile(args[1], args[2], err);
    }
    if (verb == "decompile") {
        if (operands != 1 && operands != 2) {
            return Usage(err, "decompile takes a level file and, optionally, the source to write");
        }
        return Decompile(args[1], operands == 2 ? std::optional(args[2]) : std::nullopt, out, err);
    }
    return Usage(err, "unknown command '" + verb + "'");
}

}  // namespace nw
