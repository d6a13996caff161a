/*
 * Checks small controls one by one: colour, font and size combos, tree state, tool tip, icons,
 * toasts and the certificate list and dialog. Most tests drive a control through its own methods
 * or simulated input and read back its value, text or geometry; a few inspect the pixels that it
 * draws. Modal dialogs are answered by Dialogs scripts, whose functions are used up one per dialog
 * in the order given. The toasts share one manager for the whole process, so their fixture has to
 * undo what it changes there.
 */
#include "crypto/support/certificates.h"
#include "kavina/crypto/cert_store.h"
#include "support/desktop.h"
#include "support/files.h"
#include "widgets/certificates/cert_list.h"
#include "widgets/certificates/certificate_windows.h"
#include "widgets/controls/check_box_images.h"
#include "widgets/controls/color_combo.h"
#include "widgets/controls/font_combo.h"
#include "widgets/controls/tool_tip.h"
#include "widgets/controls/tree_state.h"
#include "widgets/icons.h"
#include "widgets/support/layout_check.h"
#include "widgets/support/windows.h"
#include "widgets/toast.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QColorDialog>
#include <QEnterEvent>
#include <QScreen>
#include <QTest>

#include <gmock/gmock.h>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace kavina {
namespace {

using Controls = test::WindowTest;

// Answers the colour dialog with a colour that neither combo holds beforehand.
void PickOrange(QWidget& dialog) {
    dynamic_cast<QColorDialog&>(dialog).setCurrentColor(QColor(255, 128, 0));
    test::Click(dialog, "OK");
}

void Cancel(QWidget& dialog) {
    test::Click(dialog, "Storno");
}

TEST_F(Controls, ColourComboKeepsTheNewestFiveOwnColoursBeforeItsLastEntry) {
    CsColorComboBox combo;
    combo.AddColor(kWhite);
    combo.AddCustomEntry(u8"Další barvy...");
    // Black is the answer while no colour has been chosen; the list itself holds just white and
    // the last entry.
    EXPECT_EQ(combo.GetSelectedColor(), kBlack);
    // Six colours compete for five places, so 1 drops out. White stays at 0, colours 2 to 6 fill
    // the places from 1 to 5, and the last entry ends up at 6.
    for (COLORREF color = 1; color <= 6; ++color)
        combo.SelectColor(color);
    // Adding a colour that is already listed returns its index and adds nothing.
    EXPECT_EQ(combo.AddColor(kWhite), 0);
    EXPECT_EQ(combo.AddColor(2), 1);
    EXPECT_EQ(combo.findText(u"Další barvy..."_s), 6);

    // The first choice of the last entry is cancelled and must leave colour 6 selected; the second
    // one picks orange.
    const test::Dialogs script{Cancel, PickOrange};
    test::Choose(combo, u8"Další barvy...");
    EXPECT_EQ(combo.GetSelectedColor(), 6U);
    test::Choose(combo, u8"Další barvy...");
    EXPECT_EQ(combo.GetSelectedColor(), RGB(255, 128, 0));
    // Orange pushed out an older colour, so there are still white, five own colours and the last
    // entry.
    EXPECT_EQ(combo.count(), 7);
}

TEST_F(Controls, DesignerColourComboNamesItsColoursAndKeepsAnyOther) {
    CCBColor combo;
    // A COLORREF keeps red in its lowest byte, so 0x000080 is a half-bright red.
    combo.SelectColor(0x000080);
    EXPECT_EQ(test::TextOf(combo), u8"kaštanová");
    // A colour without a name shows the text of the custom entry, yet its exact value is kept and
    // survives a cancelled dialog.
    combo.SelectColor(0x123456);
    EXPECT_EQ(test::TextOf(combo), u8"vlastní...");
    test::Show(combo);
    combo.showPopup();
    test::SaveGrab(*combo.view(), "colour-list");
    combo.hidePopup();

    const test::Dialogs script{Cancel, PickOrange};
    test::Choose(combo, u8"vlastní...");
    EXPECT_EQ(combo.GetSelectedColor(), 0x123456U);
    test::Choose(combo, u8"vlastní...");
    EXPECT_EQ(combo.GetSelectedColor(), RGB(255, 128, 0));
}

TEST_F(Controls, FontComboCompletesOnlyWhenItIsFilledAndKeepsAnUnknownFace) {
    CFontComboBox combo;
    for (const auto& [typed, shown] :
         {std::pair("times n", "Times New Roman"), {"No Such", "No Such"}, {"", ""}}) {
        // Before the list is filled the typed text stays as it is. Filling it completes "times n"
        // to a face that exists, but leaves an unknown face and an empty text alone.
        combo.SetTheText(typed);
        EXPECT_EQ(combo.GetTheText(), typed);
        combo.EnumFontFamiliesEx();
        EXPECT_EQ(combo.GetTheText(), shown);
    }
}

TEST_F(Controls, SizeComboConvertsBetweenPointsAndTwips) {
    CSizeComboBox combo;
    combo.EnumFontSizes("Arial");
    // A point is 20 twips, so 12.5 gives 250, with a dot or a comma alike. Blank text gives -1 and
    // text that is no number -2; a negative size becomes 0 and a huge one stops at INT_MAX.
    for (const auto& [text, twips] : {std::pair(" ", -1),
                                      {"12pt", -2},
                                      {" 12", 240},
                                      {"12.5", 250},
                                      {"12,5", 250},
                                      {"-3", 0},
                                      {"1", 20},
                                      {"1e99", INT_MAX}}) {
        test::Type(combo, text);
        EXPECT_EQ(combo.GetTwipSize(), twips) << text;
    }
    // The way back rounds to half points: 204 twips are 10.2 points and show as 10, while 205 are
    // 10.25 and already show as 10,5. The -1 that stands for blank text gives an empty text again.
    for (const auto& [twips, text] :
         {std::pair(200, "10"), {204, "10"}, {205, "10,5"}, {210, "10,5"}, {-1, ""}}) {
        combo.SetTwipSize(twips);
        EXPECT_EQ(combo.GetTheText(), text);
    }
}

TEST_F(Controls, TreeStateSurvivesARefillUnderItsOwnId) {
    QTreeWidget tree;
    // Clearing destroys the old items, so a saved state cannot rely on pointers to them.
    const auto fill = [&] {
        tree.clear();
        for (int root = 0; root < 40; ++root)
            new QTreeWidgetItem(new QTreeWidgetItem(&tree, {QString::number(root)}), {u"child"_s});
    };
    fill();
    test::Show(tree);
    tree.topLevelItem(30)->setExpanded(true);
    tree.setCurrentItem(tree.topLevelItem(12)->child(0));
    // Scrolls last, because making an item current can scroll the tree too.
    tree.scrollToItem(tree.topLevelItem(10), QAbstractItemView::PositionAtTop);
    CsTreeCtrlState state;
    state.Save(tree, 0);

    fill();
    // Nothing was saved under id 1, so the fresh tree stays collapsed.
    state.Restore(tree, 1);
    EXPECT_FALSE(tree.topLevelItem(30)->isExpanded());
    state.Restore(tree, 0);
    EXPECT_TRUE(tree.topLevelItem(30)->isExpanded());
    EXPECT_FALSE(tree.topLevelItem(31)->isExpanded());
    EXPECT_EQ(tree.currentItem(), tree.topLevelItem(12)->child(0));
    EXPECT_EQ(tree.itemAt(0, 0), tree.topLevelItem(10));
}

TEST_F(Controls, ToolTipWrapsAndStaysOnTheScreen) {
    QWidget parent;
    CsToolTip tip(parent, 120);
    tip.Show({30, 40}, "Short");
    const QRect line = tip.GetWindow()->geometry();
    EXPECT_EQ(line.topLeft(), QPoint(30, 40));
    const QRect screen = parent.screen()->geometry();
    // Starts in the corner of the screen, where the tip fits only if it is moved. The long text
    // has to wrap at 120 pixels, which makes the window taller than the one with a single line.
    tip.Show(screen.bottomRight(), "A text that is much too long for one line");
    EXPECT_EQ(tip.GetWindow()->width(), 120);
    EXPECT_GT(tip.GetWindow()->height(), line.height());
    EXPECT_TRUE(screen.contains(tip.GetWindow()->geometry()));
}

TEST_F(Controls, EveryIconDrawsSomethingAndEachCheckBoxStateLooksDifferent) {
    // Goes through the folder itself, so an icon added there is checked without a change here.
    for (const auto& file :
         std::filesystem::directory_iterator(test::SourceFolder() / "src/resources/files/icons")) {
        const QImage image = LoadIcon(file.path().stem().string()).pixmap(40, 40).toImage();
        ASSERT_EQ(image.size(), QSize(40, 40)) << file.path();
        // With std::identity this looks for a byte that is not zero; a picture with nothing drawn
        // has none.
        EXPECT_TRUE(std::any_of(image.bits(), image.bits() + image.sizeInBytes(), std::identity()))
            << file.path();
    }
    EXPECT_TRUE(LoadIcon("missing").isNull());
    EXPECT_NE(GetFileTypeIcon("a.pdf").pixmap(48).toImage(), GetFileTypeIcon("a.xls").pixmap(48).toImage());

    using enum CheckBoxState;
    const CImageList boxes = MakeCheckBoxImageList({20, 20}, {Unchecked, Checked, CheckedDisabled, Mixed});
    // Each picture may equal just itself, so a count of 2 would mean two states that look the
    // same.
    for (const QImage& box : boxes)
        EXPECT_EQ(std::ranges::count(boxes, box), 1);
}

class Toasts : public test::WindowTest {
protected:
    Toasts() { test::Show(host); }
    // The manager outlives the fixture, and the tests shorten its duration to a millisecond.
    ~Toasts() override { manager.SetDefaultDuration(5s); }

    CsToastWnd& Newest() { return *manager.GetToasts().back(); }

    test::MainWindow host;
    CsToastManager& manager = CsToastManager::GetInstance();
};

TEST_F(Toasts, StackUpwardsAndStartAgainWhenAllHaveEnded) {
    manager.SetDefaultDuration(1ms);
    manager.ShowFileToast(u8"Byl vytvořen PDF soubor", "faktura.pdf");
    const QRect first = Newest().geometry();
    // The first toast keeps 10 pixels from the right edge of the window frame and 60 from the
    // bottom.
    EXPECT_EQ(first.bottomRight(), host.frameGeometry().bottomRight() - QPoint(10, 60));
    EXPECT_EQ(first.height(), 70);
    test::SaveGrab(Newest(), "toast");

    manager.ShowBitmapToast("Hotovo", "");
    // QRect::bottom is the last row inside the rectangle, so a difference of 11 leaves a gap of 10
    // rows between the toasts.
    EXPECT_EQ(Newest().geometry().bottomRight(), first.topRight() - QPoint(0, 11));
    ASSERT_TRUE(
        test::WaitUntil([&] { return std::ranges::none_of(manager.GetToasts(), &CsToastWnd::isVisible); }));

    manager.ShowBitmapToast("Znovu", "certificate");
    // Toasts that have ended are dropped from the list when the next one is shown, which then
    // starts at the bottom again.
    EXPECT_EQ(manager.GetToasts().size(), 1U);
    EXPECT_EQ(Newest().geometry().bottomRight(), first.bottomRight());
}

TEST_F(Toasts, StayUnderTheMouse) {
    manager.SetDefaultDuration(1ms);
    manager.ShowBitmapToast("Held", "");
    CsToastWnd& held = Newest();
    QEnterEvent enter({}, {}, {});
    // The event is sent directly, so the test does not depend on where the real pointer is.
    QApplication::sendEvent(&held, &enter);
    manager.ShowBitmapToast("Later", "");
    // This toast was shown after the held one with the same duration. Once it has ended, the held
    // one would be gone as well if the mouse did not keep it.
    ASSERT_TRUE(test::WaitUntil([&] { return !Newest().IsShowing(); }));
    EXPECT_TRUE(held.isVisible());

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&held, &leave);
    EXPECT_TRUE(test::WaitUntil([&] { return !held.isVisible(); }));
}

TEST_F(Controls, CertificateListShortensWithThreeDots) {
    const QFontMetrics metrics(QApplication::font());
    // Exactly as wide as the shortened text, so one pixel less would cost another letter.
    const int width = metrics.horizontalAdvance(u"Účetní..."_s);
    EXPECT_EQ(ShortenToWidth(u"Účetní kancelář"_s, metrics, width), u"Účetní...");
    EXPECT_EQ(ShortenToWidth(u"Účetní"_s, metrics, width), u"Účetní");
    // Two letters come back whole even though a width of 1 cannot hold them.
    EXPECT_EQ(ShortenToWidth(u"CZ"_s, metrics, 1), u"CZ");
}

TEST_F(Controls, CertificateListFramesItsFocusedRow) {
    CsCertListCtrl list;
    list.setColumnCount(2);
    list.resize(300, 120);
    for (const char* name : {"a", "b", "c"})
        list.addTopLevelItem(new QTreeWidgetItem(QStringList{QString::fromUtf8(name), u"2030"_s}));
    test::Show(list);
    // As a person picks a row: the click selects it and gives the list the focus.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                      list.visualItemRect(list.topLevelItem(1)).center());
    test::Settle();
    // Without the focus there would be no rectangle to look for, and the picture would prove
    // nothing.
    ASSERT_TRUE(list.hasFocus());
    ASSERT_EQ(list.currentItem(), list.topLevelItem(1));

    const QImage picture = list.viewport()->grab().toImage();
    // A focus rectangle is dotted: along its top edge, away from the text, every other pixel changes.
    const auto framed = [&](int row) {
        const QRect bounds = list.visualItemRect(list.topLevelItem(row));
        int changes = 0;
        // Starts a third of the way in to miss the text. In a row 280 pixels wide this makes 184
        // comparisons, and a dotted edge changes at nearly every one, far above the limit of 70.
        for (int x = bounds.left() + bounds.width() / 3; x < bounds.right() - 2; ++x)
            changes += picture.pixelColor(x, bounds.top()) != picture.pixelColor(x + 1, bounds.top()) ? 1 : 0;
        return changes > bounds.width() / 4;
    };
    EXPECT_TRUE(framed(1)) << "the focused row has a focus rectangle";
    // An ordinary row must stay below the limit, which shows that the measure tells the two apart.
    EXPECT_FALSE(framed(2));
    test::SaveScreenshot(picture, "certificate-list-focus");
}

TEST_F(Controls, CertificateDialogShowsTheDescriptionAndTheChain) {
    const auto authority = test::MakeCertificate(enCertStore::Root, "ca", "/C=CZ/CN=Autorita");
    test::MakeCertificate(enCertStore::My, "me", "/C=CZ/O=Firma/CN=Jiří Novák", {.issuer = &authority});
    const test::Dialogs script{[](QWidget& dialog) {
        test::CheckLayout(dialog, "certificate");
        // FindControl throws when nothing carries the text, so not throwing means that the dialog
        // shows it.
        EXPECT_NO_THROW(test::FindControl(dialog, u8"Certifikát je důvěryhodný."));
        EXPECT_THAT(test::TextOf(test::FindControl(dialog, "Podrobnosti")).ToUtf8(),
                    testing::HasSubstr("Organizace: Firma"));
        // The chain starts with the issuer at the top and has the certificate itself as its child.
        const QTreeWidgetItem& root =
            *test::Control<QTreeWidget>(dialog, u8"Cesta k certifikátu").topLevelItem(0);
        EXPECT_EQ(root.text(0), u"Autorita");
        EXPECT_EQ(root.child(0)->text(0), u"Jiří Novák");
    }};
    // An empty certificate must open no dialog, because the script's single answer is meant for
    // the next call.
    ShowCertificate(CsCertInfo());
    const CsCertInfo mine = EnumCertificateStore(enCertStore::My).at(0);
    ShowCertificate(mine);

    // Without its store the dialog names the folder where the certificate was looked for.
    const CString folder = GetCertStoreFolder(enCertStore::My);
    // The certificate was read into mine before, so the dialog still has something to show when
    // the folder is gone.
    std::filesystem::remove_all(folder.Bytes());
    const test::Dialogs missing{[&](QWidget& dialog) {
        EXPECT_NO_THROW(test::FindControl(dialog, u8"Úložiště certifikátu neexistuje."));
        EXPECT_THAT(test::TextOf(test::FindControl(dialog, "Podrobnosti")).ToUtf8(),
                    testing::StartsWith(folder.ToUtf8() + "\n"));
    }};
    ShowCertificate(mine);
}

} // namespace
} // namespace kavina
