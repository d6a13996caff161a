/*
 * Drives widgets from tests much as a user would, and starts the QApplication they share. Helpers
 * find a control by its caption and send it mouse and key events, and several throw when it is
 * missing or disabled. Since a modal dialog blocks the code that opened it, a Dialogs object is
 * set up first: its timer runs inside the dialog's own event loop and hands the window to the next
 * driver. Settle and WaitUntil let pending events run between steps.
 */
#include "widgets/support/windows.h"

#include "support/program.h"
#include "support/sandbox.h"
#include "widgets/application.h"
#include "widgets/toast.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QTabBar>
#include <QTest>

using namespace Qt::StringLiterals;

namespace kavina::test {

namespace {

// Waits end as soon as their condition holds, so a long limit costs time only when something
// fails.
constexpr int kPatienceMilliseconds = 60'000;

/// Made before the first test: one that paints text would else start an application without widgets.
class Application : public testing::Environment {
    void SetUp() override {
        // QApplication keeps references to the count and the arguments, so they must outlive
        // SetUp.
        static char program[] = "tests";
        static char* arguments[] = {program, nullptr};
        static int count = 1;
        m_application = std::make_unique<QApplication>(count, arguments);
        QApplication::setQuitOnLastWindowClosed(false);
        SetUpWindowLook();
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
            // A platform without a screen complains of every size hint and mask.
            if (!text.startsWith(u"This plugin does not support"))
                fprintf(stderr, "%s\n", qPrintable(text));
        });
    }

    void TearDown() override { m_application.reset(); }

    std::unique_ptr<QApplication> m_application;
};

// GoogleTest takes ownership, and the initialiser registers the environment before main runs the
// tests.
const testing::Environment* const g_application = testing::AddGlobalTestEnvironment(new Application);

/// The innermost is last, and it alone acts.
std::vector<const Dialogs*> g_dialogs;

QString Bare(QString caption) {
    caption.remove(u'&');
    return caption.endsWith(u':') ? caption.chopped(1) : caption;
}

// An open menu comes before a modal dialog; other popups, such as the list of a combo, are passed
// over.
QWidget* FrontWindow() {
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
        return menu;
    return QApplication::activeModalWidget();
}

// Without this, Choose would change a disabled combo that a user cannot touch.
void RequireEnabled(const QWidget& control) {
    if (!control.isEnabled())
        throw std::runtime_error("The control is disabled: " + TextOf(control).ToUtf8());
}

} // namespace

WindowTest::WindowTest() = default;

WindowTest::~WindowTest() {
    CsToastManager::GetInstance().RemoveAllToasts();
    Settle();
}

void Show(QWidget& window) {
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window, kPatienceMilliseconds));
    Settle();
}

void Settle() {
    QApplication::processEvents();
    // processEvents alone may leave deleteLater requests pending, so they are sent explicitly; the
    // second round handles what the deletions post.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

bool WaitUntil(const std::function<bool()>& condition) {
    return QTest::qWaitFor(condition, kPatienceMilliseconds);
}

QWidget& FindControl(QWidget& window, const CString& caption) {
    const QString wanted = Bare(caption.ToQString());
    QStringList captions;
    // A label without a buddy is a last resort: the search goes on for a control with the same
    // caption.
    QWidget* plainLabel = nullptr;
    for (QWidget* control : window.findChildren<QWidget*>()) {
        auto* label = qobject_cast<QLabel*>(control);
        const bool hasCaption = label || qobject_cast<QAbstractButton*>(control);
        const QString text = Bare(hasCaption ? TextOf(*control).ToQString() : QString());
        if (!control->isVisibleTo(&window) || control->window() != window.window())
            continue;
        if (text != wanted && Bare(control->accessibleName()) != wanted)
            captions.append(text.isEmpty() ? control->accessibleName() : text);
        else if (label && !label->buddy())
            plainLabel = label;
        else
            return label ? *label->buddy() : *control;
    }
    if (plainLabel)
        return *plainLabel;
    captions.removeAll(QString());
    throw std::runtime_error(
        u"No control \"%1\" among: %2"_s.arg(wanted, captions.join(u" | ")).toStdString());
}

void Click(QWidget& window, const CString& caption) {
    QAbstractButton& button = Control<QAbstractButton>(window, caption);
    // A check box is deaf beyond its caption, so aim near the left edge.
    QTest::mouseClick(&button, Qt::LeftButton, {},
                      QPoint(std::min(8, button.width() / 2), button.height() / 2));
}

void Type(QWidget& control, const CString& text) {
    RequireEnabled(control);
    control.setFocus();
    QTest::keyClick(&control, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&control, Qt::Key_Backspace);
    // Sent as text with an unknown key, so letters outside ASCII such as č need no key code of
    // their own.
    for (const QChar letter : text.ToQString()) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(letter));
        QApplication::sendEvent(&control, &press);
    }
}

void Type(QWidget& window, const CString& label, const CString& text) {
    Type(FindControl(window, label), text);
}

void Choose(QWidget& combo, const CString& item) {
    auto& box = dynamic_cast<QComboBox&>(combo);
    RequireEnabled(box);
    const int index = box.findText(item.ToQString());
    if (index < 0)
        throw std::runtime_error("The combo has no item " + item.ToUtf8());
    box.setFocus();
    box.setCurrentIndex(index);
    // setCurrentIndex does not emit these two; Qt keeps them for choices made by the user.
    Q_EMIT box.activated(index);
    Q_EMIT box.textActivated(item.ToQString());
}

void Choose(QWidget& window, const CString& label, const CString& item) {
    Choose(FindControl(window, label), item);
}

void ChooseTab(QWidget& sheet, const CString& caption) {
    for (QTabBar* bar : sheet.findChildren<QTabBar*>()) {
        for (int index = 0; index < bar->count(); ++index) {
            if (bar->window() == sheet.window() && Bare(bar->tabText(index)) == caption.ToQString())
                return QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        }
    }
    throw std::runtime_error("No tab " + caption.ToUtf8());
}

void ChooseMenuItem(QWidget& menu, const CString& caption) {
    auto& popup = dynamic_cast<QMenu&>(menu);
    for (QAction* action : popup.actions()) {
        // The text after a tab is the shortcut, so "&Open\tCtrl+O" matches "Open".
        if (Bare(action->text().section(u'\t', 0, 0)) == Bare(caption.ToQString()) && action->isEnabled()) {
            popup.setActiveAction(action);
            return QTest::keyClick(&popup, Qt::Key_Return);
        }
    }
    throw std::runtime_error("No enabled menu item " + caption.ToUtf8());
}

void Press(QWidget& window, const char* keys) {
    const QKeySequence sequence(QString::fromUtf8(keys));
    for (int index = 0; index < sequence.count(); ++index) {
        QWidget* receiver = window.focusWidget() ? window.focusWidget() : &window;
        QTest::keyClick(receiver, sequence[index].key(), sequence[index].keyboardModifiers());
    }
}

void PressAsTheDesktopDoes(QWidget& window, const char* keys, const std::string& xKeys) {
    if (!std::getenv(Sandbox::kDesktopVariable))
        return Press(window, keys);
    const std::string id = std::to_string(window.window()->winId());
    // The keys go to whichever window is active, so this one must be activated first; the request
    // is repeated until it holds.
    if (!WaitUntil([&] {
            RunProgram({"xdotool", "windowactivate", id});
            return window.window()->isActiveWindow();
        }))
        throw std::runtime_error("The window does not become active.");
    std::vector<std::string> arguments{"xdotool", "key", "--clearmodifiers"};
    for (const QString& key : QString::fromStdString(xKeys).split(u' ', Qt::SkipEmptyParts))
        arguments.push_back(key.toStdString());
    OutputOf(arguments);
}

// Takes the first property that exists, even when its text is empty; a control with none of the
// three gives an empty string.
CString TextOf(const QWidget& control) {
    for (const char* name : {"currentText", "plainText", "text"}) {
        if (const QVariant text = control.property(name); text.isValid())
            return CString::FromQString(text.toString());
    }
    return {};
}

// m_outer is the window already in front, which Poll leaves alone, so a driver can set up its own
// Dialogs for a further dialog.
Dialogs::Dialogs(std::initializer_list<Driver> drivers) : m_drivers(drivers), m_outer(FrontWindow()) {
    g_dialogs.push_back(this);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
    m_timer.start(5);
}

Dialogs::~Dialogs() {
    std::erase(g_dialogs, this);
    EXPECT_EQ(m_drivers.size(), 0U) << "A dialog did not appear.";
}

void Dialogs::Poll() {
    const QPointer<QWidget> window = FrontWindow();
    if (g_dialogs.back() != this || !window || window == m_outer)
        return;

    if (m_drivers.empty()) {
        ADD_FAILURE() << "An unexpected dialog: " << window->windowTitle().toStdString();
    } else {
        const Driver driver = std::move(m_drivers.front());
        // Removed before it runs, so a driver that throws still counts as used and the destructor
        // does not report a missing dialog.
        m_drivers.pop_front();
        if (!qobject_cast<QMenu*>(window))
            Show(*window);
        // An exception must not pass through Qt's event loop, from which this slot is called.
        try {
            driver(*window);
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what();
        }
    }
    // The driver may have closed or deleted the window, hence the QPointer. One left open is
    // closed, or the code that opened it would go on waiting.
    if (window && window->isVisible())
        window->close();
}

MainWindow::MainWindow() : m_previous(SetMainWindow(this)) {
    resize(1000, 700);
}

// Puts back the main window that the constructor replaced, so nested ones must go in reverse
// order. The central widget is taken out because QMainWindow would otherwise delete it, though it
// belongs to the caller.
MainWindow::~MainWindow() {
    SetMainWindow(m_previous);
    takeCentralWidget();
}

void MainWindow::ShowPreview(QWidget& widget) {
    // setCentralWidget deletes the widget it replaces, so the old one is taken out first.
    takeCentralWidget();
    preview = &widget;
    setCentralWidget(preview);
    preview->show();
}

void MainWindow::HidePreview(QWidget& widget) {
    if (preview != &widget)
        return;
    takeCentralWidget();
    preview = nullptr;
}

} // namespace kavina::test
