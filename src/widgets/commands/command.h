#pragma once

#include "kavina/cstring.h"

#include <functional>
#include <map>
#include <optional>

namespace kavina {

/// The number of a command. Each layer names its commands in an enum, and any enum converts to this.
struct CommandId {
    constexpr CommandId() = default;
    template <typename Enum>
        requires std::is_enum_v<Enum>
    constexpr CommandId(Enum command) : value(static_cast<int>(command)) {}

    friend constexpr auto operator<=>(CommandId, CommandId) = default;

    int value = 0;
};

/// In the list of a menu or a toolbar.
inline constexpr CommandId kSeparator;

/// All that menus, toolbars and keys know of one command.
struct CommandInfo {
    CommandId id;
    CString caption;       ///< "&" marks the mnemonic.
    CString tip;           ///< "status text\ntooltip"; without the second the caption is the tooltip.
    const char* icon = ""; ///< A name for LoadIcon.
    const char* shortcuts =
        ""; ///< "Ctrl+Z; Alt+Backspace". Menus show the first. The keypad's plus is "Num++".
};

struct CommandState {
    /// A plain bool is "enabled".
    CommandState(bool isEnabled = true, std::optional<bool> isChecked = {}, CString text = {})
        : enabled(isEnabled), checked(isChecked), caption(std::move(text)) {}

    bool enabled;
    std::optional<bool> checked; ///< Nothing for a command that is no switch.
    CString caption;             ///< Empty keeps that of the table.
};

/// What carries out commands for a view, a document or a window, made of functions:
///
///     m_commands.On(Command::Cut, [this] { Cut(); }, [this] { return HasSelection(); });
///     m_commands.On(Command::Grid, [this] { ToggleGrid(); }, [this] { return CommandState(true, m_grid); });
class CsCommandMap final {
public:
    /// Without `state` the command is always enabled. A command may destroy the map.
    void On(CommandId command, std::function<void()> execute, std::function<CommandState()> state = {});

    /// Nothing leaves the command to the next map. It is asked whenever the program is idle: be quick,
    /// change nothing and do not throw.
    std::optional<CommandState> GetCommandState(CommandId command) const;
    /// Only for a command that it has just called enabled.
    void ExecuteCommand(CommandId command);

private:
    struct Handler {
        std::function<void()> execute;
        std::function<CommandState()> state;
    };

    std::map<CommandId, Handler> m_handlers;
};

} // namespace kavina
