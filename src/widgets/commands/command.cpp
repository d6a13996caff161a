/*
 * Keeps the functions of each command in a map and looks them up by its number.
 */
#include "widgets/commands/command.h"

namespace kavina {

// Registering a command again replaces both of its functions.
void CsCommandMap::On(CommandId command, std::function<void()> execute, std::function<CommandState()> state) {
    m_handlers[command] = {std::move(execute), std::move(state)};
}

std::optional<CommandState> CsCommandMap::GetCommandState(CommandId command) const {
    const auto found = m_handlers.find(command);
    if (found == m_handlers.end())
        return std::nullopt;
    return found->second.state ? found->second.state() : CommandState();
}

// A command that was never registered throws std::out_of_range.
void CsCommandMap::ExecuteCommand(CommandId command) {
    // A copy, since the command may destroy the map.
    const std::function<void()> execute = m_handlers.at(command).execute;
    if (execute)
        execute();
}

} // namespace kavina
