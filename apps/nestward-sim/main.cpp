// nestward-sim: the real game on the headless backend, driven by a script.

#include <iostream>
#include <string>
#include <vector>

#include "SimMain.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    return nw::sim::RunSim(args, std::cin, std::cout, std::cerr);
}
