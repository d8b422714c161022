/*
 * Passes the arguments after the program name to the solver and returns its status.
 */
#include <iostream>
#include <string>
#include <vector>

#include "SolveMain.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return nw::solve::RunSolve(args, std::cout, std::cerr);
}
