#include "designer/support/sheet_fixture.h"

#include "designer/pages/grid.h"
#include "designer/pages/object_sheets.h"
#include "engine/support/ledger.h"
#include "widgets/dialogs/paged_dialog.h"

#include <QListWidget>
#include <QTreeWidget>

namespace kavina::test {
namespace {

Dialogs::Driver ThenOk(const Dialogs::Driver& driver) {
    return [driver](QWidget& dialog) {
        driver(dialog);
        Click(dialog, "OK");
        EXPECT_FALSE(dialog.isVisible()) << "OK was refused in " << dialog.windowTitle().toStdString();
    };
}

} // namespace

SheetTest::SheetTest() {
    context.dialogs.editProperties = EditSelectionProperties;
    context.dialogs.editGroupField = EditGroupField;
}

CoField& SheetTest::AddCodeField() {
    return builder.AddField(Section(1), {600, 0, 900, -50}, "Faktura.RelTpFak");
}

bool SheetTest::Edit(std::initializer_list<CoObj*> objects, const Driver& driver) {
    view.Select(nullptr);
    // Each becomes the first of the selection.
    for (auto object = std::rbegin(objects); object != std::rend(objects); ++object)
        view.Select(*object, true);
    view.LastPropertyPage().reset();
    const Dialogs dialogs{driver};
    return view.EditObjectProperties(false);
}

void SheetTest::Apply(std::initializer_list<CoObj*> objects, const Driver& driver) {
    Edit(objects, ThenOk(driver));
}

std::string SheetTest::Print() {
    const auto report = root.OpenForRun(document, "1");
    const CsPrinting printing(*report, {});
    EXPECT_TRUE(FillPages(*report));
    return Outline(*report);
}

void Open(QWidget& window, const CString& button, const Dialogs::Driver& driver) {
    {
        const Dialogs nested{driver};
        Click(window, button);
    }
    Show(window);
}

void Confirm(QWidget& window, const CString& button, const Dialogs::Driver& driver) {
    Open(window, button, ThenOk(driver));
}

void Pick(QWidget& window, const CString& text) {
    for (QListWidget* list : window.findChildren<QListWidget*>())
        for (int row = 0; list->isVisible() && list->window() == &window && row < list->count(); ++row)
            if (list->item(row)->text().trimmed() == text.ToQString())
                return list->setCurrentRow(row);
    auto& tree = Shown<QTreeWidget>(window);
    const auto headings = tree.findItems(text.ToQString(), Qt::MatchExactly);
    if (headings.isEmpty())
        throw std::runtime_error("Nothing to pick: " + text.ToUtf8());
    tree.setCurrentItem(headings.front());
}

void TypeInCell(QWidget& window, int row, int column, const CString& text) {
    auto& grid = Shown<CHGrid>(window);
    grid.setFocus();
    grid.setCurrentCell(row, column);
    Press(window, "F2");
    Type(*window.focusWidget(), text);
}

std::string TabsOf(QWidget& sheet) {
    const auto& pages = dynamic_cast<CsPagedDialog&>(sheet);
    std::string tabs;
    for (int index = 0; index < pages.GetPageCount(); ++index)
        tabs += (index > 0 ? "|" : "") + pages.GetPage(index).GetCaption().ToUtf8();
    return tabs;
}

} // namespace kavina::test
