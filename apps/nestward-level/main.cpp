// nestward-level: between level files and level sources, and checks for both.

#include <iostream>
#include <string>
#include <vector>

#include "LevelTool.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const int status = nw::RunLevelTool(args, std::cout, std::cerr);
    std::cout.flush();
    if (std::cout.fail()) {
        std::cerr << "nestward-level: cannot write to standard output\n";
        return status == nw::kExitOk ? nw::kExitBadFile : status;
    }
    return status;
}
