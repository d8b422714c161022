#pragma once
// The level tool's verbs (dump, compile, decompile, check), kept apart from main so that tests
// can run them in-process with their own streams.
//
// Exit status: 0 done (check: no errors), 1 a file could not be read, decoded, parsed or
// written (check: the level has errors), 2 the command line was wrong.

#include <ostream>
#include <string>
#include <vector>

namespace nw {

inline constexpr int kExitOk = 0;
inline constexpr int kExitBadFile = 1;
inline constexpr int kExitUsage = 2;

// args are the words after the program's name.
int RunLevelTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace nw
