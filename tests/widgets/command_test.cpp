/*
 * Checks how commands travel from keys, tool bar buttons and a context menu through a
 * CsCommandRouter to the handlers in two command maps. The router gets its targets from a
 * callback, active first and then frame, so the tests steer it by changing active, selected and
 * bold. Handlers leave their traces in log or bold, and the state they report comes back as the
 * look of actions and menu items.
 */
#include "kavina/error.h"
#include "objects/object_menu.h"
#include "widgets/commands/command_router.h"
#include "widgets/support/layout_check.h"
#include "widgets/support/windows.h"

#include <QComboBox>
#include <QMenu>
#include <QTest>
#include <QToolBar>

#include <gmock/gmock.h>

namespace kavina {
namespace {

using testing::ElementsAre;

enum class Command { Bold = 1, Move, ZoomIn, Fail, Close };

class Router : public test::WindowTest {
protected:
    Router() {
        // The empty text stands for the command's own caption: the action reads Plain while bold
        // is set and &Bold again afterwards.
        view.On(
            Command::Bold, [this] { bold = !bold; },
            [this] { return CommandState(true, bold, bold ? "Plain" : ""); });
        view.On(
            Command::Move, [this] { log.push_back("move"); }, [this] { return selected; });
        frame.On(Command::Move, [this] { log.push_back("frame"); });
        frame.On(Command::ZoomIn, [this] { log.push_back("zoom"); });
        frame.On(Command::Fail, [] { throw CsException("failed"); });
        // Destroys the router while it is still executing this very handler.
        frame.On(Command::Close, [this] { router.reset(); });
        frame.On(ObjectCommand::Properties, [this] { log.push_back("properties"); });
        test::Show(window);
    }

    bool bold = false;
    bool selected = false;
    std::vector<CString> log;
    CsCommandMap view;
    CsCommandMap frame;
    CsCommandMap* active = &view;
    test::MainWindow window;
    // Declared last, so it is destroyed before the window and the maps that its callback hands
    // out.
    std::unique_ptr<CsCommandRouter> router = std::make_unique<CsCommandRouter>(
        window,
        std::vector<CommandInfo>{{Command::Bold, "&Bold", "Makes it bold.\nHeavy", "bold", "Ctrl+B"},
                                 {Command::Move, "&Move", "", "italic", "M; Alt+Backspace"},
                                 {Command::ZoomIn, "Zoom", "", "underline", "Alt+V; Num++"},
                                 {Command::Fail, "Fail", "", "font"},
                                 {Command::Close, "Close", "", "certificate", "Esc"}},
        [this] {
            return std::vector<CsCommandMap*>{active, &frame};
        });
};

TEST_F(Router, KeysGoToTheFirstTargetThatKnowsTheCommandByItsPresentState) {
    test::Press(window, "M");
    // The first M leaves no trace: view knows Move but has it disabled, and the key is not passed
    // on to frame.
    selected = true;
    test::Press(window, "M, Alt+Backspace, Num++");
    // Without view the same M reaches frame, while Ctrl+B finds no handler and bold stays false.
    active = nullptr;
    test::Press(window, "M, Ctrl+B");
    EXPECT_THAT(log, ElementsAre("move", "move", "zoom", "frame"));
    EXPECT_FALSE(bold);
}

TEST_F(Router, AComboWithTheFocusKeepsPlainKeys) {
    // With Move enabled, an empty log means that the combo kept M from the router.
    selected = true;
    QComboBox combo(&window);
    combo.show();
    combo.setFocus();
    test::Press(window, "M, Ctrl+B");
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(bold);
}

TEST_F(Router, ButtonsFollowTheStateWhenTheProgramGoesIdle) {
    QToolBar& bar = *window.addToolBar(QString());
    router->FillToolBar(
        bar, {Command::Bold, Command::Move, Command::ZoomIn, kSeparator, Command::Fail, Command::Close},
        {Command::Close});
    const QAction& action = router->GetAction(Command::Bold);
    // Changed without a command, so the action learns of it from the idle update that the loop
    // below waits for.
    bold = true;
    QEventLoop loop;
    QObject::connect(router.get(), &CsCommandRouter::Updated, &loop, &QEventLoop::quit);
    loop.exec();
    test::SaveGrab(bar, "toolbar");
    EXPECT_TRUE(action.isChecked());
    EXPECT_EQ(action.text(), u"Plain");
    // The tool tip takes the description after its line break and adds the shortcut.
    EXPECT_EQ(action.toolTip(), u"Heavy (Ctrl+B)");
    EXPECT_FALSE(router->GetAction(Command::Move).isEnabled());

    QTest::mouseClick(bar.widgetForAction(bar.actions().first()), Qt::LeftButton);
    EXPECT_FALSE(bold || action.isChecked());
    EXPECT_EQ(action.text(), u"&Bold");
}

TEST_F(Router, ACommandMayFailOrDestroyTheRouter) {
    // An exception from a handler becomes a message and a false result.
    EXPECT_FALSE(router->Execute(Command::Fail));
    EXPECT_THAT(prompts.messages, ElementsAre("failed"));
    test::Press(window, "Esc");
    EXPECT_EQ(router, nullptr);
}

TEST_F(Router, AContextMenuExecutesItsChoiceOnceItHasClosed) {
    const test::Dialogs script{[this](QWidget& shown) {
        auto& menu = dynamic_cast<QMenu&>(shown);
        test::SaveGrab(menu, "context-menu");
        EXPECT_EQ(menu.defaultAction()->text(), u"&Vlastnosti");
        // The last entry is Move, disabled because selected is false.
        EXPECT_FALSE(menu.actions().last()->isEnabled());
        test::ChooseMenuItem(menu, "Vlastnosti");
        EXPECT_TRUE(log.empty());
    }};
    router->ShowContextMenu(
        {{ObjectCommand::Properties, "&Vlastnosti"}, kSeparator, Command::Bold, Command::Move}, {50, 50});
    EXPECT_THAT(log, ElementsAre("properties"));
}

} // namespace
} // namespace kavina
