#pragma once
// nestward-solve's command line:
//   nestward-solve LEVEL.dat [--mirror] [--any-win] [--without MOVE]... [--pace HOPS]
// Exit status: 0 solved (the script on `out`), 1 no solution, 2 bad input, 3 the game refused
// every solution the search found.

#include <iosfwd>
#include <string>
#include <vector>

namespace nw::solve {

inline constexpr const char* kSolveUsage =
    "usage: nestward-solve LEVEL.dat [--mirror] [--any-win] [--without MOVE]... [--pace HOPS]\n"
    "  MOVE: dash, push, fall, swap or wait; HOPS: presses a second at most, 1 to 10\n";

int RunSolve(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace nw::solve
