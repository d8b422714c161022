// nestward-soak: random play over every packaged level with the game's invariants checked
// after every frame (tests/soak/README.md).
//
//   nestward-soak [--packaged DIR] [--seed N] [--frames N] [--frames-per-run N]
//                 [--part P/N] [--normal | --mirror] [--out DIR]

#include <charconv>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "RunFolders.h"
#include "Soak.h"

namespace {

// The whole text must be the number: "12x", an empty text, a leading plus and a value too large
// for the type are all refused. After "12x" the value has already been set to 12, so callers must
// heed the result.
template <class Number>
bool ReadNumber(std::string_view text, Number& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

constexpr std::string_view kUsage =
    "usage: nestward-soak [--packaged DIR] [--seed N] [--frames N] [--frames-per-run N]\n"
    "                     [--part P/N] [--normal | --mirror] [--out DIR]\n";

}  // namespace

// Exits with 0 when RunSoak returns zero, 1 when it does not, and 2 for a bad argument, before any
// game is started.
int main(int argc, char** argv) {
    nw::soak::SoakOptions options;
    options.packaged = nw::sim::DefaultPackagedFolder();
    const std::vector<std::string> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // An option that needs a value but comes last matches no branch below and ends up as a bad
        // argument.
        const bool hasValue = i + 1 < args.size();
        bool good = true;
        if (arg == "--normal") {
            options.mirror = false;
        } else if (arg == "--mirror") {
            options.normal = false;
        } else if (arg == "--packaged" && hasValue) {
            options.packaged = args[++i];
        } else if (arg == "--out" && hasValue) {
            options.out = args[++i];
        } else if (arg == "--seed" && hasValue) {
            good = ReadNumber(args[++i], options.seed);
        } else if (arg == "--frames" && hasValue) {
            // Zero frames would play nothing and still pass.
            good = ReadNumber(args[++i], options.frames) && options.frames > 0;
        } else if (arg == "--part" && hasValue) {
            // P/N: this process plays part P of N (P from 0).
            const std::string& value = args[++i];
            const auto slash = value.find('/');
            // "0/4" to "3/4" are taken, "4/4" is not. The slash is tested first, since the pieces
            // are cut around it.
            good = slash != std::string::npos &&
                   ReadNumber(std::string_view(value).substr(0, slash), options.part) &&
                   ReadNumber(std::string_view(value).substr(slash + 1), options.parts) &&
                   options.parts > 0 && options.part >= 0 && options.part < options.parts;
        } else if (arg == "--frames-per-run" && hasValue) {
            // A run of no frames would never use up the budget, and the soak would not end.
            good = ReadNumber(args[++i], options.framesPerRun) && options.framesPerRun > 0;
        } else {
            good = false;
        }
        if (!good) {
            // The name printed is the option's, even when its value was at fault, because arg was
            // bound before the index moved on.
            std::cerr << "nestward-soak: bad argument " << arg << "\n" << kUsage;
            return 2;
        }
    }
    // The count is folded to 0 or 1, as a POSIX exit status keeps only eight bits and 256 breaks
    // would read as success.
    return nw::soak::RunSoak(options, std::cout, std::cerr) == 0 ? 0 : 1;
}
