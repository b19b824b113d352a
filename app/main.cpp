// The game binary: the game itself, or one of its tool commands.
#include <SDL.h>

#include <iostream>
#include <string>
#include <vector>

#include "app_options.h"
#include "game_launcher.h"

int main(int argc, char** argv) {
    // Skips argv[0], so the parser sees just the arguments.
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = app::ParseOptions(args, error);
    if (!options) {
        // A help request comes back through the error text: its usage goes to stdout with code 0,
        // while real mistakes go to stderr with 2.
        if (error == "help") {
            std::cout << app::UsageText();
            return 0;
        }
        std::cerr << "flipline: " << error << "\n" << app::UsageText();
        return 2;
    }
    if (!options->command.empty()) return app::RunCommand(*options, std::cout, std::cerr);
    return app::RunGame(*options);
}
