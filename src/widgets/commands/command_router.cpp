/*
 * Turns a table of commands into actions and keeps them in step with the targets that carry them
 * out. Shortcuts, menus, toolbars and keypad keys all end in Execute, which asks the state again
 * before it runs anything. Update copies the targets' answers to the actions and then emits
 * Updated for whatever else follows them. Menus share the action of the table where they can, and
 * use copies where the caption differs or the menu is short-lived. An event filter on the
 * application refreshes the states before a key is matched.
 */
#include "widgets/commands/command_router.h"

#include "objects/object_menu.h"
#include "platform/values/scope.h"
#include "widgets/application.h"
#include "widgets/icons.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QToolBar>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace kavina {

namespace {

constexpr QSize kToolIconSize(20, 20);

QString StatusTextOf(const CommandInfo& info) {
    return info.tip.ToQString().section(u'\n', 0, 0);
}

// Takes the second line of the tip, or else the caption without its key, mnemonic and dots:
// "Uložit &jako...\tF12" gives "Uložit jako".
QString ShortTipOf(const CommandInfo& info) {
    const QString tip = info.tip.ToQString().section(u'\n', 1, 1);
    return tip.isEmpty() ? info.caption.ToQString().section(u'\t', 0, 0).remove(u'&').remove(u"..."_s) : tip;
}

QAction* MakeAction(const CommandInfo& info, QObject& parent) {
    auto* action = new QAction(LoadIcon(info.icon), info.caption.ToQString(), &parent);
    action->setData(info.id.value);
    action->setStatusTip(StatusTextOf(info));
    // Set explicitly, because Qt would otherwise derive it from the text, which Update may change.
    // Tool buttons with text show this one.
    action->setIconText(ShortTipOf(info));
    action->setToolTip(ShortTipOf(info));
    // Stays disabled until the first Update has asked the targets.
    action->setEnabled(false);
    if (*info.shortcuts) {
        action->setShortcuts(QKeySequence::listFromString(QString::fromUtf8(info.shortcuts)));
        action->setToolTip(
            u"%1 (%2)"_s.arg(ShortTipOf(info), action->shortcut().toString(QKeySequence::NativeText)));
    }
    return action;
}

void ShowState(QAction& action, const CommandState& state) {
    action.setEnabled(state.enabled);
    // Comes before setChecked, since a tick only shows on a checkable action. A command that is no
    // switch loses both.
    action.setCheckable(state.checked.has_value());
    action.setChecked(state.checked.value_or(false));
}

/// An edit claims the keys that it needs by itself; a combo does not.
bool IsKeyForCombo(const QObject& receiver, const QKeyEvent& key) {
    const bool isFunctionKey = key.key() >= Qt::Key_F1 && key.key() <= Qt::Key_F35;
    // A combo keeps letters, digits, Delete and the arrows. F5, Escape and Ctrl+Z stay with the
    // shortcuts.
    return qobject_cast<const QComboBox*>(&receiver) && !isFunctionKey && key.key() != Qt::Key_Escape &&
           !key.modifiers().testAnyFlags(Qt::ControlModifier | Qt::AltModifier);
}

} // namespace

MenuItem MenuItem::Submenu(CString caption, std::vector<MenuItem> items) {
    // A submenu carries kSeparator as its command, so the code that fills menus has to look at
    // `items` first. With an empty list it ends up as a separator.
    MenuItem submenu(kSeparator, std::move(caption));
    submenu.items = std::move(items);
    return submenu;
}

CsCommandRouter::CsCommandRouter(QWidget& scope, const std::vector<CommandInfo>& table, Targets targets)
    : m_scope(scope), m_targets(std::move(targets)) {
    for (const CommandInfo& info : table) {
        QAction* action = MakeAction(info, *this);
        // Captures the number by value, since the caller's table need not outlive the constructor.
        connect(action, &QAction::triggered, this, [this, id = info.id] { Execute(id); });
        // The shortcuts work through the widget that holds the action, even if no menu shows it.
        scope.addAction(action);
        m_commands.emplace(info.id, Command{info, action});
    }
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this, [this] {
        // Under a dialog a command is half done, and its targets may not be fit to answer.
        if (m_scope.isVisible() && !QApplication::activeModalWidget())
            Update();
    });
    // Sees the events of all widgets of the application, so eventFilter has to sort out those of
    // other windows.
    qApp->installEventFilter(this);
}

CsCommandRouter::~CsCommandRouter() = default;

CommandState CsCommandRouter::GetState(CommandId command) const {
    const CsCommandMap* target = FindTarget(command);
    // The optional can be dereferenced: FindTarget gives only a target that has just answered for
    // this command.
    return target ? *target->GetCommandState(command) : CommandState(false);
}

bool CsCommandRouter::Execute(CommandId command) {
    // The command may close the window and destroy the router with it. After it has run, members
    // may be touched only while this pointer is set.
    const QPointer<CsCommandRouter> alive(this);
    const bool done =
        GetState(command).enabled && RunUserAction([&] { FindTarget(command)->ExecuteCommand(command); });
    if (alive)
        Update();
    return done;
}

void CsCommandRouter::Update() {
    // A state function or a slot of Updated may lead back here. The nested call does nothing, as
    // the outer one is still going through the map.
    if (m_updating)
        return;
    const CsScopedValue updating(m_updating, true);
    for (const auto& [id, command] : m_commands) {
        const CommandState state = GetState(id);
        ShowState(*command.action, state);
        // Falls back to the table each time, so a caption from an earlier state does not stick.
        command.action->setText((state.caption.IsEmpty() ? command.info.caption : state.caption).ToQString());
    }
    Q_EMIT Updated();
}

QAction& CsCommandRouter::GetAction(CommandId command) const {
    return *m_commands.at(command).action;
}

void CsCommandRouter::FillMenu(QMenu& menu, const std::vector<MenuItem>& items) {
    // Unique, so that filling the same menu in several steps still updates it once per opening.
    connect(&menu, &QMenu::aboutToShow, this, &CsCommandRouter::Update, Qt::UniqueConnection);
    for (const MenuItem& item : items) {
        if (!item.items.empty())
            FillMenu(*menu.addMenu(item.caption.ToQString()), item.items);
        else if (item.command == kSeparator)
            menu.addSeparator();
        else if (item.caption.IsEmpty())
            menu.addAction(&GetAction(item.command));
        else
            AddRenamed(menu, item);
    }
}

void CsCommandRouter::FillToolBar(QToolBar& bar, const std::vector<CommandId>& commands,
                                  const std::vector<CommandId>& withText) {
    bar.setIconSize(kToolIconSize);
    for (const CommandId command : commands) {
        if (command == kSeparator) {
            bar.addSeparator();
            continue;
        }
        QAction& action = GetAction(command);
        bar.addAction(&action);
        // The button exists only once the action has been added to the bar.
        if (std::ranges::find(withText, command) != withText.end())
            qobject_cast<QToolButton*>(bar.widgetForAction(&action))
                ->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
}

void CsCommandRouter::ShowContextMenu(const std::vector<MenuItem>& items, QPoint point) {
    const QPointer<CsCommandRouter> alive(this);
    // On the heap: the window may be closed, and take its menu along, while the menu is open.
    const QPointer<QMenu> menu = new QMenu(&m_scope);
    FillContextMenu(*menu, items);
    // Finds its item by the number that AddCopy has stored, so it must follow the filling.
    SetPropertiesDefaultMenuItem(*menu);
    const QAction* choice = menu->exec(point);
    CommandId command;
    // If the menu died while open, `choice` points to a dead action, so `menu` is tested first.
    // The number is read here because the delete below destroys the action too.
    command.value = menu && choice ? choice->data().toInt() : kSeparator.value;
    delete menu;
    // Runs after the menu is gone, and only if the router outlived it. Closing the menu without a
    // choice gives kSeparator and executes nothing.
    if (alive && command != kSeparator)
        Execute(command);
}

bool CsCommandRouter::eventFilter(QObject* watched, QEvent* event) {
    const bool isKey = event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress;
    if (!isKey || !m_scope.isVisible() || !watched->isWidgetType() ||
        static_cast<QWidget*>(watched)->window() != m_scope.window())
        return false;
    if (event->type() == QEvent::KeyPress)
        return ExecuteKeypadKey(*watched, *static_cast<QKeyEvent*>(event));
    // Accepting the override makes Qt deliver the key to the combo as an ordinary key press
    // instead of trying the shortcuts.
    if (IsKeyForCombo(*watched, *static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    // Keys may come faster than the program goes idle, and a disabled action would swallow its key.
    Update();
    return false;
}

bool CsCommandRouter::ExecuteKeypadKey(QObject& receiver, const QKeyEvent& key) {
    if (!key.modifiers().testFlag(Qt::KeypadModifier))
        return false;
    // Includes the keypad modifier, so the keypad's plus matches "Num++" but not the shortcut of
    // the main plus key.
    const QKeySequence pressed(key.keyCombination());
    const auto command = std::ranges::find_if(m_commands, [&pressed](const auto& entry) {
        return entry.second.action->shortcuts().contains(pressed);
    });
    if (command == m_commands.end())
        return false;
    // What the focus claims for itself, as an edit its text, stays its own.
    QKeyEvent claim(QEvent::ShortcutOverride, key.key(), key.modifiers(), key.text());
    // Key events start out accepted, so without this each key would look claimed. Sending the
    // event passes through eventFilter again, which accepts it on behalf of a combo.
    claim.ignore();
    QCoreApplication::sendEvent(&receiver, &claim);
    if (claim.isAccepted())
        return false;
    Execute(command->first);
    // The key is used up even if the command turned out to be disabled.
    return true;
}

// The first target that knows the command decides, even by calling it disabled; those after it are
// not asked.
CsCommandMap* CsCommandRouter::FindTarget(CommandId command) const {
    for (CsCommandMap* target : m_targets()) {
        if (target && target->GetCommandState(command))
            return target;
    }
    return nullptr;
}

void CsCommandRouter::FillContextMenu(QMenu& menu, const std::vector<MenuItem>& items) const {
    for (const MenuItem& item : items) {
        if (!item.items.empty())
            FillContextMenu(*menu.addMenu(item.caption.ToQString()), item.items);
        else if (item.command == kSeparator)
            menu.addSeparator();
        else
            AddCopy(menu, item);
    }
}

// The caption comes from the item, else from the state, else from the table. A command that the
// table lacks gets no icon or key, but its state still comes from the targets.
QAction& CsCommandRouter::AddCopy(QMenu& menu, const MenuItem& item) const {
    const CommandState state = GetState(item.command);
    QString text = (item.caption.IsEmpty() ? state.caption : item.caption).ToQString();
    QAction& copy = *menu.addAction(text);
    if (const auto found = m_commands.find(item.command); found != m_commands.end()) {
        const auto& [info, action] = found->second;
        if (text.isEmpty())
            text = info.caption.ToQString();
        // The key is only shown: it belongs to the command's own action.
        if (!action->shortcut().isEmpty())
            text += u'\t' + action->shortcut().toString(QKeySequence::NativeText);
        copy.setText(text);
        copy.setIcon(action->icon());
        copy.setStatusTip(action->statusTip());
    }
    copy.setData(item.command.value);
    ShowState(copy, state);
    return copy;
}

void CsCommandRouter::AddRenamed(QMenu& menu, const MenuItem& item) {
    QAction* copy = &AddCopy(menu, item);
    const CommandId command = item.command;
    connect(copy, &QAction::triggered, this, [this, command] { Execute(command); });
    // With the copy as context the connection ends when the menu deletes it. Only the enabled and
    // checked states follow; the caption stays as given.
    connect(this, &CsCommandRouter::Updated, copy,
            [this, copy, command] { ShowState(*copy, GetState(command)); });
}

void SetPropertiesDefaultMenuItem(QMenu& menu) {
    // Looks at the menu's own entries only, not into submenus.
    for (QAction* action : menu.actions()) {
        if (action->data() == CommandId(ObjectCommand::Properties).value)
            menu.setDefaultAction(action);
    }
}

} // namespace kavina
