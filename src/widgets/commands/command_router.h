#pragma once

#include "widgets/commands/command.h"

#include <QObject>

#include <vector>

class QAction;
class QKeyEvent;
class QMenu;
class QToolBar;

namespace kavina {

/// An entry of a menu: a command, kSeparator, or a submenu.
struct MenuItem {
    /// A caption replaces that of the table in this menu.
    MenuItem(CommandId id, CString text = {}) : command(id), caption(std::move(text)) {}
    template <typename Enum>
        requires std::is_enum_v<Enum>
    MenuItem(Enum id, CString text = {}) : MenuItem(CommandId(id), std::move(text)) {}

    static MenuItem Submenu(CString caption, std::vector<MenuItem> items);

    CommandId command;
    CString caption;
    std::vector<MenuItem> items;
};

/// Joins a table of commands to their targets, and makes menus, toolbars and keys of it.
///
/// A command goes to the first target that knows it, and is disabled when none does. Menus and buttons
/// follow the states whenever the program is idle; work that pumps events without going idle calls Update.
/// The keys work while `scope` is visible in the active window, except those that an edit or a combo with
/// the focus needs for itself. The router must not outlive `scope`.
class CsCommandRouter : public QObject {
    Q_OBJECT

public:
    /// Asked anew each time, so it may follow the active view. Null targets are passed over.
    using Targets = std::function<std::vector<CsCommandMap*>()>;

    CsCommandRouter(QWidget& scope, const std::vector<CommandInfo>& table, Targets targets);
    ~CsCommandRouter() override;

    CommandState GetState(CommandId command) const;
    /// False when it is disabled, or throws a CsException, which is shown. It may destroy the router.
    bool Execute(CommandId command);
    void Update();

    /// Throws std::out_of_range for a command that the table lacks.
    QAction& GetAction(CommandId command) const;

    void FillMenu(QMenu& menu, const std::vector<MenuItem>& items);
    /// Appends, so that combos can go in between. The buttons of `withText` show their tooltip as a caption.
    void FillToolBar(QToolBar& bar, const std::vector<CommandId>& commands,
                     const std::vector<CommandId>& withText = {});

    /// Shows the menu at a point of the screen, with "Vlastnosti" in bold, and executes the choice once the
    /// menu has closed. An item with a caption need not be in the table.
    void ShowContextMenu(const std::vector<MenuItem>& items, QPoint point);

Q_SIGNALS:
    /// After each Update, for the combos and status panes that follow the same targets.
    void Updated();

private:
    struct Command {
        CommandInfo info;
        QAction* action;
    };

    bool eventFilter(QObject* watched, QEvent* event) override;
    /// A key of the keypad whose shortcut the platform did not match: X11's matching leaves the keypad
    /// out, so "Num++" would never come as a shortcut there, only as the key itself.
    bool ExecuteKeypadKey(QObject& receiver, const QKeyEvent& key);
    CsCommandMap* FindTarget(CommandId command) const;
    void FillContextMenu(QMenu& menu, const std::vector<MenuItem>& items) const;
    /// An item that looks like the command, and does nothing yet.
    QAction& AddCopy(QMenu& menu, const MenuItem& item) const;
    void AddRenamed(QMenu& menu, const MenuItem& item);

    QWidget& m_scope;
    Targets m_targets;
    std::map<CommandId, Command> m_commands;
    bool m_updating = false;
};

/// Shows the item of the command "Vlastnosti" as the menu's default one.
void SetPropertiesDefaultMenuItem(QMenu& menu);

} // namespace kavina
