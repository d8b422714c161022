/*
 * Turns the argument list into a GameOptions, or into a message about the first problem met. The
 * arguments are walked once from left to right: a bare flag sets its field, while a valued flag
 * takes the next argument and passes it to ApplyValue. Rules that span several flags wait until
 * the walk is over, so the order of the flags does not matter.
 */
#include "GameOptions.h"

#include "platform/core/NumberText.h"

#include <set>

namespace nw::app {

namespace {

// Splits at the first 'x', so "640x480" gives 640 and 480. A bad height can leave width already
// overwritten; ParseGameOptions then returns only the error, so the half-changed options are
// dropped.
bool ParseSize(const std::string& word, int& width, int& height) {
    const std::size_t x = word.find('x');
    if (x == std::string::npos) {
        return false;
    }
    return ParseNumber(std::string_view(word).substr(0, x), width) &&
           ParseNumber(std::string_view(word).substr(x + 1), height) && width >= 1 && height >= 1 &&
           width <= kMaxScreenshotSide && height <= kMaxScreenshotSide;
}

const std::set<std::string> kValued = {"--packaged", "--data",   "--seed", "--screenshot",
                                       "--script",   "--frames", "--size"};
const std::set<std::string> kScreenshotOnly = {"--script", "--frames", "--size"};

// Returns the error message, or nullopt once the value is stored. The last branch treats whatever
// flag is left as --size, so a flag added to kValued needs its own branch before it.
std::optional<std::string> ApplyValue(GameOptions& options, const std::string& flag,
                                      const std::string& value) {
    if (flag == "--packaged") {
        options.packaged = value;
    } else if (flag == "--data") {
        options.data = value;
    } else if (flag == "--screenshot") {
        options.screenshot = value;
    } else if (flag == "--script") {
        options.script = value;
    } else if (flag == "--seed") {
        std::uint32_t seed = 0;
        if (!ParseNumber(value, seed)) {
            return "--seed takes a whole number from 0 to 4294967295, not \"" + value + "\"";
        }
        options.seed = seed;
    } else if (flag == "--frames") {
        std::int64_t frames = 0;
        if (!ParseNumber(value, frames) || frames < 1) {
            return "--frames takes a whole number from 1 up, not \"" + value + "\"";
        }
        options.frames = frames;
    } else if (!ParseSize(value, options.width, options.height)) {
        return "--size takes WIDTHxHEIGHT, each 1 to " + std::to_string(kMaxScreenshotSide) +
               ", not \"" + value + "\"";
    }
    return std::nullopt;
}

}  // namespace

Result<GameOptions, std::string> ParseGameOptions(const std::vector<std::string>& args) {
    GameOptions options;
    std::optional<std::string> screenshotOnly;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (flag == "--help" || flag == "-h") {
            // Parsing goes on after --help, so a bad argument later in the list still fails.
            options.help = true;
            continue;
        }
        if (flag == "--fullscreen") {
            options.fullscreen = true;
            continue;
        }
        if (!kValued.contains(flag)) {
            return Fail("unknown argument \"" + flag + "\"");
        }
        if (i + 1 >= args.size()) {
            return Fail(flag + " needs a value");
        }
        // The next argument is taken whatever it looks like: "--data --help" names a folder
        // "--help".
        if (auto error = ApplyValue(options, flag, args[++i])) {
            return Fail(std::move(*error));
        }
        if (kScreenshotOnly.contains(flag)) {
            screenshotOnly = flag;
        }
    }
    if (screenshotOnly && !options.screenshot) {
        return Fail(*screenshotOnly + " goes with --screenshot");
    }
    if (options.fullscreen && options.screenshot) {
        return Fail(std::string("--fullscreen does not go with --screenshot"));
    }
    return options;
}

}  // namespace nw::app
