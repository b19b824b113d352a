/*
 * Hands the command-line arguments, without the program name, to runSfxgen and returns its result
 * as the exit status.
 */
#include <iostream>
#include <string>
#include <vector>

#include "cli.hpp"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return flipline::sfx::runSfxgen(args, std::cout, std::cerr);
}
