#pragma once
// The whole of nestward-sim behind main(): arguments in, dumps out, an exit status back
// (0 after the last frame, 2 for bad arguments or a bad script, 1 if the game itself failed,
// 3 when another game is running on the data folder).

#include <iosfwd>
#include <string>
#include <vector>

namespace nw::sim {

inline constexpr int kFolderInUseStatus = 3;

int RunSim(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
           std::ostream& err);

}  // namespace nw::sim
