/*
 * Checks dialogs, property sheets, wizards and message boxes as a person would use them: text is
 * typed, buttons and tabs are clicked, Return and Esc end the window. The tests then look at the
 * values that were saved, the messages collected in prompts and where the focus went. Modal
 * windows block their caller, so the script that answers them is always set up before the call.
 * Page serves the sheet tests with an edit whose number decides whether applying succeeds, is
 * refused or throws.
 */
#include "kavina/error.h"
#include "support/files.h"
#include "widgets/dialogs/property_sheet.h"
#include "widgets/sample_windows.h"
#include "widgets/support/layout_check.h"
#include "widgets/support/windows.h"
#include "widgets/window_prompts.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QTabBar>
#include <QTreeView>

#include <gmock/gmock.h>

namespace kavina {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class Dialog : public test::WindowTest {
protected:
    test::SampleDialog dialog;
};

TEST_F(Dialog, IsTidyAtBothSizes) {
    test::CheckLayout(dialog, "sample-dialog");
}

TEST_F(Dialog, TheLayoutCheckFindsFaults) {
    // Four faults are made on purpose, one for each message expected below: a text too long for
    // its box, a control that Tab skips, one moved onto others and one pushed a pixel beyond the
    // left edge.
    dialog.boldBox.setText(QString(40, u'W'));
    dialog.countSpin.setFocusPolicy(Qt::ClickFocus);
    test::Show(dialog);
    dialog.nameEdit.move(0, 0);
    dialog.list.move(-1, dialog.list.y());
    EXPECT_THAT(test::LayoutFaults(dialog),
                testing::UnorderedElementsAre(HasSubstr("too narrow"), HasSubstr("Tab does not reach"),
                                              HasSubstr("overlaps"), HasSubstr("sticks out")));
}

TEST_F(Dialog, OkLeavesUntouchedValuesAsTheyWereThoughNoControlOffersThem) {
    const test::Dialogs script{[](QWidget& shown) { test::Press(shown, "Return"); }};
    ASSERT_TRUE(dialog.DoModal());
    const auto all = [](const test::SampleValues& v) {
        // The tuple holds references, so the temporary values in the comparison must live until it
        // is done, as they do within a single expression.
        return std::tie(v.name, v.count, v.height, v.alignment, v.bold, v.resolution, v.color, v.face,
                        v.note);
    };
    EXPECT_EQ(all(dialog.values), all(test::SampleValues()));
}

TEST_F(Dialog, OkSavesWhatWasEntered) {
    test::Show(dialog);
    // A letter that the control cannot keep becomes a question mark as soon as it is entered, not
    // first on saving.
    dialog.nameEdit.insert(QStringLiteral("Účet Ж"));
    EXPECT_EQ(dialog.nameEdit.text(), QStringLiteral("Účet ?"));
    test::Type(dialog, u8"Počet", "999");
    test::Type(dialog, u8"Výška", "63.5");
    test::Choose(dialog, "Kvalita", "600 DPI");
    test::Click(dialog, "Vpravo");
    test::Click(dialog, u8"Tučné");
    dialog.noteEdit.setPlainText(QStringLiteral("x\ny"));
    test::Click(dialog, "OK");

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const test::SampleValues& v = dialog.values;
    // The line break typed as a single newline is saved as a carriage return and a newline.
    EXPECT_EQ(std::tie(v.name, v.count, v.height, v.resolution, v.alignment, v.bold, v.note),
              std::tuple(CString(u8"Účet ?"), 999, 63.5, 600, 1, 1, CString("x\r\ny")));
}

TEST_F(Dialog, BadInputGetsItsMessageAndTheFocusAndChangesNothing) {
    struct Case {
        CString label, text, message;
    };
    test::Show(dialog);
    // Two kinds of fault take turns: text that is no number, and numbers just outside the limits,
    // such as 1000 for at most 999 and 1,4 for at least 1,5.
    for (const Case& c : {Case{u8"Počet", "12x", u8"Zadejte celé číslo."},
                          Case{u8"Počet", "1000", u8"Zadejte celé číslo od 1 do 999."},
                          Case{u8"Výška", "", u8"Zadejte číslo."},
                          Case{u8"Výška", "1,4", u8"Zadejte číslo od 1,5 do 300."}}) {
        prompts.messages.clear();
        // Puts the stored values back into the controls, so that the bad input of the previous
        // case does not disturb this one.
        dialog.UpdateData(Exchange::Load);
        test::Type(dialog, c.label, c.text);
        // SaveValid passes over the bad input without a message and still returns true; the one
        // message expected below comes from Return.
        EXPECT_TRUE(dialog.UpdateData(Exchange::SaveValid));
        // Moves the focus away, so that finding it on the faulty control afterwards shows that the
        // dialog put it there.
        dialog.nameEdit.setFocus();
        test::Press(dialog, "Return");
        EXPECT_THAT(prompts.messages, ElementsAre(c.message));
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(test::FindControl(dialog, c.label).hasFocus());
        // These are the values from before, so a failed save has stored nothing.
        EXPECT_EQ(std::tie(dialog.values.count, dialog.values.height), std::tuple(120, 38.1));
    }
}

TEST_F(Dialog, ArrowsKeepToTheSpinRangeAndKeepTheDecimals) {
    test::Show(dialog);
    dialog.countSpin.setFocus();
    test::Press(dialog, "Up");
    // The loaded 120 lies above the range of the arrows, though not above what may be typed. Up
    // therefore leaves it alone, and Down goes straight to the top of the range, 100, instead of
    // 119.
    EXPECT_EQ(dialog.countSpin.GetText(), "120");
    test::Press(dialog, "Down, Tab, Up");
    EXPECT_EQ(dialog.countSpin.GetText(), "100");
    EXPECT_EQ(dialog.heightSpin.GetText(), "39,1");
}

TEST_F(Dialog, LabelsLeadToTheirControlsAndFollowThem) {
    // Hiding a control takes its label along, so the label can no longer be found once the dialog
    // is shown.
    dialog.resolutionCombo.hide();
    test::Show(dialog);
    EXPECT_THROW(test::FindControl(dialog, "Kvalita"), std::runtime_error);
    test::Press(dialog, "Alt+K");
    EXPECT_TRUE(dialog.heightSpin.hasFocus());
    dialog.heightSpin.setEnabled(false);
    // The unit behind the edit is tied to it as well and turns grey with it.
    EXPECT_FALSE(test::FindControl(dialog, "mm").isEnabled());
}

// Logs each apply and cancel with its caption, so a test can see which pages were asked and in
// what order.
class Page : public CsPropertyPage {
public:
    Page(const CString& caption, CSize size, std::vector<CString>& log)
        : CsPropertyPage(caption, size), m_log(log) {
        // The edit starts at 40 and is cx - 47 wide, which leaves a margin of 7 on the right: a
        // page of 200 gives a width of 153, ending at 193.
        AddControls(
            {{Static::Label, u8"&Počet:", {7, 7, 30, 12}}, {edit, {40, 7, size.cx - 47, 12}, Anchor::Wide}});
    }

    QLineEdit edit;
    int count = 1;

private:
    void DoDataExchange(CDataExchange& dx) override { DDX_Int(dx, edit, count, 1, 9); }
    void OnCancel() override { m_log.push_back("cancel " + GetCaption()); }
    bool OnApply() override {
        // Logged before the decision, so refused and failed attempts appear in the log too. The
        // numbers 7 and 8 pass the range check from 1 to 9 and fail only here, which lets a test
        // leave the page first and meet the refusal later.
        m_log.push_back("apply " + GetCaption());
        if (count == 8)
            throw CsException("failed");
        return count != 7 || Refuse(edit, "refused");
    }

    // Refers to the log of the fixture, which is declared before the pages and so outlives them.
    std::vector<CString>& m_log;
};

class Sheet : public test::WindowTest {
protected:
    Sheet() {
        for (Page* page : {&one, &two, &three})
            sheet.AddPage(*page);
    }

    std::vector<CString> log;
    // One page outlives the sheet and the others do not.
    Page one{"One", {200, 60}, log};
    CsPropertySheet sheet{"Vlastnosti"};
    Page two{"Two", {120, 90}, log};
    Page three{"Three", {120, 60}, log};
};

TEST_F(Sheet, StretchesItsPagesToTheLargest) {
    QPushButton extra(QStringLiteral("Výchozí"));
    sheet.AddExtraButton(extra);
    sheet.SetResizable(true);
    test::CheckLayout(sheet, "sample-sheet");
    // Page One is the widest with 200 and page Two the tallest with 90, so each has to grow in one
    // direction. The edits end up equally wide because they are anchored to both sides of their
    // page.
    EXPECT_EQ(one.size(), two.size());
    EXPECT_GE(one.height(), two.minimumHeight());
    EXPECT_EQ(one.edit.width(), two.edit.width());
}

TEST_F(Sheet, APageWithBadInputCannotBeLeft) {
    sheet.SetActivePage(two);
    test::Show(sheet);
    EXPECT_TRUE(two.edit.hasFocus());
    // Below the range from 1 to 9, so the page's data exchange rejects it.
    test::Type(two.edit, "0");
    test::ChooseTab(sheet, "One");
    EXPECT_EQ(prompts.messages.size(), 1U);
    EXPECT_TRUE(two.isVisible() && two.edit.hasFocus());
    // The tab bar has to go back as well; otherwise it would mark One while Two is still shown.
    EXPECT_EQ(sheet.findChild<QTabBar*>()->currentIndex(), 1);

    test::Type(two.edit, "5");
    test::ChooseTab(sheet, "One");
    EXPECT_TRUE(one.isVisible());
    test::Press(sheet, "Esc");
    // Three was never shown and is not told. The others follow the order of the sheet, although
    // Two was shown first.
    EXPECT_THAT(log, ElementsAre("cancel One", "cancel Two"));
}

TEST_F(Sheet, EnterAppliesEveryPageThatWasShownAndReturnsToOneThatRefuses) {
    test::Show(sheet);
    // A valid number, so the page can be left; the refusal comes when the sheet applies its pages.
    test::Type(one.edit, "7");
    test::ChooseTab(sheet, "Three");
    test::Type(three.edit, "3");
    test::Press(sheet, "Return");
    EXPECT_TRUE(one.isVisible() && one.edit.hasFocus());

    test::Type(one.edit, "8");
    test::Press(sheet, "Return");
    // An exception while applying is reported like a refusal and keeps the sheet open too.
    EXPECT_THAT(prompts.messages, ElementsAre("refused", "failed"));

    log.clear();
    test::Type(one.edit, "2");
    // A disabled OK button must stop both Return and PressOk. The log below would hold more than
    // one round of applying if either had come through.
    sheet.OkButton().setEnabled(false);
    test::Press(sheet, "Return");
    sheet.PressOk();
    EXPECT_TRUE(sheet.isVisible());
    sheet.OkButton().setEnabled(true);
    test::Press(sheet, "Return");
    EXPECT_EQ(sheet.result(), QDialog::Accepted);
    // Page Two is missing because it was never shown.
    EXPECT_THAT(log, ElementsAre("apply One", "apply Three"));
    EXPECT_EQ(std::tie(one.count, three.count), std::tuple(2, 3));
}

using Wizard = test::WindowTest;

TEST_F(Wizard, WalksItsPagesAndFinishesOnlyWhenTheLastAgrees) {
    const test::MainWindow host;
    test::SampleWizard wizard;
    test::CheckLayout(wizard, "sample-wizard");
    // The wizard enters itself in the main window's list without being told about the window.
    EXPECT_THAT(host.wizards, ElementsAre(&wizard));
    EXPECT_FALSE(test::FindControl(wizard, u8"< Zpět").isEnabled());

    // Not a number, so the wizard stays on its first page.
    test::Type(wizard.first.edit, "x");
    test::Press(wizard, "Return");
    EXPECT_EQ(wizard.GetActiveIndex(), 0);
    test::Type(wizard.first.edit, "2");
    test::Press(wizard, "Return");
    // The empty last argument leaves the page's second line of text as it was, which is why the
    // old one is still found below.
    wizard.SetPageHeader(1, u8"Nový název", {});
    EXPECT_NO_THROW(test::FindControl(wizard, u8"Nový název"));
    EXPECT_NO_THROW(test::FindControl(wizard, u8"Poslední krok před tiskem"));

    // With 7 the last page does not agree, and the wizard stays open; 3 lets it finish.
    test::Type(wizard.last.edit, "7");
    test::Click(wizard, u8"Dokončit");
    EXPECT_TRUE(wizard.isVisible());
    test::Type(wizard.last.edit, "3");
    test::Press(wizard, "Return");
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
}

TEST_F(Wizard, RestoresOnlyASizeWithinItsLimits) {
    // A height of 50 is below the minimum. The saved size is then dropped as a whole, and the
    // width of 640 is not used either.
    for (const auto& [saved, restored] : {std::pair(CSize{640, 480}, true), {CSize{640, 50}, false}}) {
        test::SampleWizard wizard;
        wizard.savedSize = saved;
        test::Show(wizard);
        EXPECT_EQ(wizard.size(), restored ? QSize(saved.cx, saved.cy) : wizard.minimumSize());
        wizard.resize(700, 500);
        test::Press(wizard, "Esc");
        // The size is saved on Esc too, not just when the wizard is finished.
        EXPECT_EQ(wizard.savedSize, (CSize{700, 500}));
    }
}

using WindowPrompts = test::WindowTest;

TEST_F(WindowPrompts, AskInCzechAndTakeClosingForTheSafeAnswer) {
    CsWindowPrompts windows;
    const auto escape = [](QWidget& box) { test::Press(box, "Esc"); };
    const test::Dialogs script{[](QWidget& box) {
                                   // As plain text, the b tag in the question is shown literally
                                   // instead of making the rest bold.
                                   EXPECT_EQ(dynamic_cast<QMessageBox&>(box).textFormat(), Qt::PlainText);
                                   test::SaveGrab(box, "question");
                                   test::Click(box, "Ne");
                               },
                               escape, escape};
    const auto ask = [&](PromptButtons buttons) {
        return windows.Ask(u8"Uložit změny v sestavě <b>?", buttons, Answer::Yes, MessageIcon::Question);
    };
    EXPECT_EQ(ask(PromptButtons::YesNoCancel), Answer::No);
    // Esc gives Cancel where that button exists and No where it does not, even though Yes is
    // passed along as an answer.
    EXPECT_EQ(ask(PromptButtons::YesNoCancel), Answer::Cancel);
    EXPECT_EQ(ask(PromptButtons::YesNo), Answer::No);
}

TEST_F(WindowPrompts, AskAboutTheFileThatTheNameWithItsExtensionReplaces) {
    const test::TempFolder folder;
    test::WriteBytes(folder / "old.zkv", "");
    const test::Dialogs script{[](QWidget& dialog) {
        // Typed without its extension: the dialog has to add it before it can notice that old.zkv
        // already exists.
        test::Type(*dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")), "old");
        test::SaveGrab(dialog, "file-dialog");
        // Size, type and date are not cut short.
        auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
        // A failed ASSERT returns from this lambda only, not from the whole test.
        ASSERT_TRUE(details);
        const QModelIndex root = details->rootIndex();
        // The file model reads the folder in the background, so the rows appear after the dialog
        // does.
        EXPECT_TRUE(test::WaitUntil([&] { return details->model()->rowCount(root) > 0; }));
        for (int column = 1; column < details->header()->count(); ++column) {
            const QString text = details->model()->index(0, column, root).data().toString();
            EXPECT_GT(details->header()->sectionSize(column), details->fontMetrics().horizontalAdvance(text))
                << text.toStdString();
        }
        EXPECT_NO_THROW(test::FindControl(dialog, "Storno"));
        // Accepting opens the question about replacing the file while this script is still
        // running, so its answer has to be ready beforehand.
        const test::Dialogs question{[](QWidget& box) { test::Click(box, "Ano"); }};
        dynamic_cast<QDialog&>(dialog).accept();
    }};
    const auto choice = CsWindowPrompts().ChooseFile({FileRequest::Purpose::Save,
                                                      u8"Uložit",
                                                      folder / "",
                                                      "new.zkv",
                                                      {{u8"Vše", "*.*"}, {u8"Záloha (*.zkv)", "*.zkv"}}});
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->path, CString(folder / "old.zkv"));
    // Counted from zero, so 1 is the second filter, the one for zkv files.
    EXPECT_EQ(choice->filterIndex, 1);
}

} // namespace
} // namespace kavina
