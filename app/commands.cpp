#include "commands.h"

namespace app {

const std::vector<Command>& Commands() {
    static const std::vector<Command> commands{};
    return commands;
}

}  // namespace app
