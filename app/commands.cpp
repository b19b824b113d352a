#include "commands.h"

#include "save_command.h"

namespace app {

const std::vector<Command>& Commands() {
    static const std::vector<Command> commands{
        {"save", "show or write the save file (save show [FILE] | save write JSON [FILE])",
         RunSaveCommand},
    };
    return commands;
}

}  // namespace app
