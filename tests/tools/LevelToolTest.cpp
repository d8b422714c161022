// Drives the real nestward-level binary (and, for the many-case tests, its verbs in-process)
// on good and bad files.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "LevelTool.h"
#include "RecordJson.h"
#include "SampleLevels.h"
#include "level/LevelFile.h"
#include "level/LevelSource.h"
#include "platform/core/Settings.h"
#include "progress/ProgressFile.h"

namespace nw {
namespace {

namespace fs = std::filesystem;

// What one run of the binary left behind. A status of -1 means that it did not exit normally,
// which no expected status matches.
struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Reads in binary, so that stored files compare byte for byte. A file that cannot be opened gives
// an empty string, which is why the tests look at the exit status as well.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, std::span<const std::byte> bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

void WriteText(const fs::path& path, std::string_view text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// Keeps spaces and other shell characters in a word from being interpreted. The word itself must
// not contain a single quote, which would end the quoting early.
std::string Quoted(const std::string& word) {
    return "'" + word + "'";
}

// Gives each test a new folder of its own and removes it afterwards, so a listing of the folder
// shows just what the test and the tool put there.
class LevelToolTest : public testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the six X's in place and creates the folder, so the pattern must end in
        // them and be a writable string, not a literal.
        std::string pattern = (fs::temp_directory_path() / "nestward-level-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path Path(const std::string& name) const { return dir_ / name; }

    // Runs the built binary with the words given (each quoted for the shell).
    ToolRun Run(const std::vector<std::string>& words) const {
        std::string command = Quoted(NESTWARD_LEVEL_TOOL);
        for (const std::string& word : words) {
            command += " " + Quoted(word);
        }
        const fs::path out = dir_ / ".stdout";
        const fs::path err = dir_ / ".stderr";
        // The streams go to separate files because the tests check which of the two a message was
        // sent to.
        command += " >" + Quoted(out.string()) + " 2>" + Quoted(err.string());
        const int raw = std::system(command.c_str());
        ToolRun run;
        // std::system returns a wait status, not the exit code: on Linux an exit code of 2 comes
        // back as 512, and WEXITSTATUS turns it into 2 again.
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        run.out = ReadText(out);
        run.err = ReadText(err);
        // The capture files lie in the test's own folder and must be gone before Listing is
        // called, or they would count as files the tool left behind.
        fs::remove(out);
        fs::remove(err);
        return run;
    }

    // Stores the level the way the game's files are stored and returns the path, ready to be
    // passed to Run.
    fs::path WriteLevelFile(const std::string& name, const LevelData& level) const {
        const fs::path path = Path(name);
        WriteBytes(path, WriteLevel(level, settings::kNrbfLibraryName));
        return path;
    }

    std::vector<std::string> Listing() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            names.push_back(entry.path().filename().string());
        }
        // A directory iterator gives no fixed order, so two listings can be compared only once
        // they are sorted.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir_;
};

TEST_F(LevelToolTest, DecompileThenCompileRebuildsTheFileByteForByte) {
    for (const auto& [name, level] : test::AllSampleLevels()) {
        SCOPED_TRACE(name);
        const fs::path original = WriteLevelFile(name + ".dat", level);
        const fs::path source = Path(name + ".level");
        const fs::path rebuilt = Path(name + "-rebuilt.dat");
        ToolRun run = Run({"decompile", original.string(), source.string()});
        // Stops here on failure: with no source written, the later steps would only report
        // follow-on errors.
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, "");
        run = Run({"compile", source.string(), rebuilt.string()});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(ReadText(rebuilt), ReadText(original));
        // Without OUT the source goes to standard output, the same text.
        EXPECT_EQ(Run({"decompile", original.string()}).out, ReadText(source));
    }
}

TEST_F(LevelToolTest, DumpPrintsLevelsAndProgressAsJson) {
    const LevelData level = test::TrickyStringsLevel();
    // The same dump command is given a stored level, a progress file and a level source in turn,
    // with no option to say which. It has to tell them apart by their content.
    ToolRun run = Run({"dump", WriteLevelFile("level.dat", level).string()});
    EXPECT_EQ(run.status, 0) << run.err;
    // The expected text comes from the JSON function called directly, so this tests what the
    // binary does around it, not the JSON format itself.
    EXPECT_EQ(run.out, LevelDataJson(level));

    PlayerData player;
    player.coins = 3;
    (*player.levelInfo)[63] = LevelInfo{true, 9, 50.25f, false, 7.125f};
    const fs::path save = Path("save.dat");
    WriteBytes(save, WritePlayerData(player, settings::kNrbfLibraryName));
    run = Run({"dump", save.string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, PlayerDataJson(player));

    // A level source dumps as the level it describes.
    const fs::path source = Path("level.level");
    WriteText(source, PrintLevelSource(level));
    EXPECT_EQ(Run({"dump", source.string()}).out, LevelDataJson(level));
}

TEST_F(LevelToolTest, CheckExitsOneOnlyWhenThereAreErrors) {
    // The path is kept as a string because the tool prints it, exactly as given, in front of each
    // finding.
    const std::string bad = WriteLevelFile("bad.dat", test::OutOfRangeCodeLevel()).string();
    ToolRun run = Run({"check", bad});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find(bad + ": error: tile (3, 7): brush code 14 is not 0-11\n"),
              std::string::npos)
        << run.out;

    const std::string random = WriteLevelFile("random.dat", test::RandomLevel(5)).string();
    run = Run({"check", random});
    // The surplus eggs draw warnings only, so the exit status stays 0 and the summary counts 0
    // errors.
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find(": warning: egg 7: ignored by the game"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(random + ": 0 errors, "), std::string::npos) << run.out;

    // A source is checked as the level it compiles to.
    const fs::path source = Path("bad.level");
    WriteText(source, PrintLevelSource(test::OddGridLevel()));
    run = Run({"check", source.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("error: tileData: the grid is 12 x 7, not 10 x 10"), std::string::npos);
}

// A file that is neither a stored file nor a source is taken for a source; the line it stumbles
// on is shown, but nothing in it may drive the terminal: escape sequences, a bell, C1 controls
// and bytes that are not UTF-8 come out as \xHH.
TEST_F(LevelToolTest, TheOffendingLineOfAForeignFileIsPrintedEscaped) {
    const fs::path foreign = Path("foreign.txt");
    // The literal is split before "31m" because a hex escape takes in every hex digit that
    // follows: \x9b31 would be read as one number too large for a char.
    WriteText(foreign,
              "name \x1b]0;owned\x07\x1b[2J caf\xc3\xa9 \xc2\x9b"
              "31m \xff\tend\n");
    for (const char* command : {"check", "dump"}) {
        SCOPED_TRACE(command);
        const ToolRun run = Run({command, foreign.string()});
        EXPECT_EQ(run.status, 1);
        // Joined because the two commands need not use the same stream, and neither stream may
        // carry a raw control byte.
        const std::string shown = run.out + run.err;
        // The accented letter is valid UTF-8 and stays as it is. The C1 control after it is valid
        // UTF-8 too, but is still escaped, byte by byte.
        EXPECT_NE(shown.find("1 | name \\x1B]0;owned\\x07\\x1B[2J caf\xc3\xa9 \\xC2\\x9B31m "
                             "\\xFF\\tend\n"),
                  std::string::npos)
            << shown;
        // The newline is missing from this list because the tool's own output needs it. On failure
        // the byte is shown as a number, so the test log does not carry it raw either.
        for (const char raw : {'\x1b', '\x07', '\t', '\xff', '\x9b'}) {
            EXPECT_EQ(shown.find(raw), std::string::npos) << static_cast<int>(raw);
        }
    }
}

struct BadCall {
    std::vector<std::string> words;  // "@" stands for the test's folder
    // 2 for a command line that makes no sense, 1 for a proper call whose file cannot be used.
    int status;
    std::string stderrFragment;
};

TEST_F(LevelToolTest, BadCallsSayWhatIsWrongAndExitNonZero) {
    const std::string good = WriteLevelFile("good.dat", LevelData()).string();
    std::vector<std::byte> cut = WriteLevel(LevelData(), settings::kNrbfLibraryName);
    // Half a stored file still begins like one, so it is reported as damaged rather than taken for
    // a source.
    cut.resize(cut.size() / 2);
    WriteBytes(Path("cut.dat"), cut);
    WriteBytes(Path("save.dat"), WritePlayerData(PlayerData(), settings::kNrbfLibraryName));
    WriteText(Path("good.level"), PrintLevelSource(LevelData()));
    WriteText(Path("bad.level"), "# a level\nauthor: \"Ann\"\ncameraZoom: far\n");

    // The last two cases name the input as the output. The second of them spells the path
    // differently, with "/./", so comparing the two words as text would not catch it.
    const std::vector<BadCall> cases{
        {{}, 2, "no command given"},
        {{"frobnicate"}, 2, "unknown command 'frobnicate'"},
        {{"dump"}, 2, "dump takes one file"},
        {{"check", "a", "b"}, 2, "check takes one file"},
        {{"compile", "a"}, 2, "compile takes a level source"},
        {{"decompile"}, 2, "decompile takes a level file"},
        {{"dump", "@/missing.dat"}, 1, "missing.dat: error: cannot read it: No such file"},
        {{"check", "@"}, 1, "is a folder"},
        {{"dump", "@/cut.dat"}, 1, "cut.dat: error: damaged stored file: byte "},
        {{"decompile", "@/cut.dat"}, 1, "cut.dat: error: damaged stored file: byte "},
        {{"decompile", "@/save.dat"}, 1, "this is a progress file (PlayerData), not a level"},
        {{"check", "@/save.dat"}, 1, "this is a progress file"},
        {{"compile", "@/bad.level", "@/out.dat"},
         1,
         "bad.level:3: error: cameraZoom needs a whole number from -2147483648 to 2147483647, "
         "not far\n  3 | cameraZoom: far\n"},
        {{"check", "@/bad.level"}, 1, "bad.level:3: error: cameraZoom needs"},
        {{"compile", "@/good.dat", "@/out.dat"}, 1, "this is a stored file, not a level source"},
        {{"decompile", "@/good.level"}, 1, "this is not a level file"},
        {{"compile", "@/good.level", "@/no/such/folder/out.dat"},
         1,
         "out.dat: error: cannot write it: cannot create a file in"},
        {{"decompile", "@/good.dat", "@"}, 1, "cannot write it"},
        {{"compile", "@/good.level", "@/good.level"}, 1, "is the input file"},
        {{"decompile", "@/good.dat", "@/./good.dat"}, 1, "is the input file"},
    };
    // Taken after all the inputs are written and compared after every call, so a partly written
    // output or a leftover temporary file shows up at the case that made it.
    const std::vector<std::string> before = Listing();
    for (const BadCall& bad : cases) {
        std::vector<std::string> words;
        for (std::string word : bad.words) {
            // Only a leading "@" is replaced: "@/cut.dat" becomes the cut file in the test's
            // folder, and "@" alone the folder itself.
            if (word.starts_with("@")) {
                word = dir_.string() + word.substr(1);
            }
            words.push_back(word);
        }
        SCOPED_TRACE(testing::PrintToString(words));
        const ToolRun run = Run(words);
        EXPECT_EQ(run.status, bad.status);
        EXPECT_NE(run.err.find(bad.stderrFragment), std::string::npos) << run.err;
        // Holds for each case, so a script that pipes the output never receives half a result
        // along with an error.
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(Listing(), before) << "a failed call left a file behind";
    }
    // The listing shows only names, so the contents of the two files that were also named as
    // outputs are compared here.
    const std::vector<std::byte> goodBytes = WriteLevel(LevelData(), settings::kNrbfLibraryName);
    EXPECT_EQ(ReadText(good),
              std::string(reinterpret_cast<const char*>(goodBytes.data()), goodBytes.size()));
    EXPECT_EQ(ReadText(Path("good.level")), PrintLevelSource(LevelData()));
}

TEST_F(LevelToolTest, AFailedCompileLeavesTheEarlierOutputAsItWas) {
    const fs::path out = WriteLevelFile("out.dat", LevelData());
    const std::string before = ReadText(out);
    // The first row has 2 tiles instead of 10, so the compile fails in the parser, with an output
    // file already in place.
    WriteText(Path("bad.level"), "board:\n  9 | ~ ~ |\n");
    const ToolRun run = Run({"compile", Path("bad.level").string(), out.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(ReadText(out), before);
    // An exact listing also rules out a temporary file left beside the output.
    EXPECT_EQ(Listing(), (std::vector<std::string>{"bad.level", "out.dat"}));
}

TEST_F(LevelToolTest, HelpGoesToStandardOutput) {
    const ToolRun run = Run({"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("usage: nestward-level dump FILE"), std::string::npos);
    EXPECT_EQ(run.err, "");
}

// Every prefix of a level file is refused with a byte offset, never a crash (in-process: the
// binary's start-up under the sanitizers would make 2000 runs slow).
TEST_F(LevelToolTest, EveryCutOfALevelFileIsRefusedWithItsOffset) {
    const std::vector<std::byte> file =
        WriteLevel(test::RandomLevel(2), settings::kNrbfLibraryName);
    const fs::path path = Path("cut.dat");
    // Covers 1 to size - 1 bytes, so the complete file, which would be accepted, is never tried.
    for (std::size_t length = 1; length < file.size(); ++length) {
        WriteBytes(path, std::span(file).first(length));
        // New streams for each length, so that an earlier message cannot satisfy the search for
        // the offset.
        std::ostringstream out;
        std::ostringstream err;
        // Stops at the first length that is not refused and prints it, instead of repeating the
        // failure for each one after it.
        ASSERT_EQ(RunLevelTool({"decompile", path.string()}, out, err), kExitBadFile) << length;
        // Without an output path the source would go to this stream, so it must be empty: nothing
        // may be printed before the whole file has been read.
        EXPECT_EQ(out.str(), "");
        EXPECT_NE(err.str().find(": byte "), std::string::npos) << err.str();
    }
}

}  // namespace
}  // namespace nw
