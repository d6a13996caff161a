/*
 * Opens the field dialog of an ODT template through the template output and checks what it copies,
 * how it is sized and how it closes. EditTemplate builds a report, runs the output and returns the
 * dialog that this added, which goes on living after the job has been destroyed. The tests then
 * work on the dialog alone, so the fields it offers cannot depend on the report any more.
 */
#include "engine/files/open_document.h"
#include "engine/items/item_values.h"
#include "engine/model/host_settings.h"
#include "engine/support/odt.h"
#include "engine/support/report_root.h"
#include "output/job/print_job.h"
#include "output/job/template_output.h"
#include "preview/field_dialog.h"
#include "preview/preview_prompts.h"
#include "widgets/support/layout_check.h"
#include "widgets/support/windows.h"

#include <QApplication>
#include <QClipboard>
#include <QWindow>

namespace kavina {
namespace {

using namespace test;
using namespace Qt::StringLiterals;

class FieldDialog : public WindowTest {
protected:
    // Dialogs outlive EditTemplate, so one left open by a test would otherwise turn up in Open()
    // during the next test.
    ~FieldDialog() override { CadWord::CloseAll(); }

    /// The report is gone by the time this returns.
    CdWord& EditTemplate() {
        CsPrintJob job(root.MakeDocument(DocumentUse::HostRun));
        CRpDoc& document = job.GetDocument();
        document.Host().word = {.interactive = true, .doNotShow = true};
        SetPromValue(document, "ReportName", "Faktura");
        WriteOdt(path, "[:#Podpis:]");
        EXPECT_TRUE(OnOpenDocument(document, path));

        // Dialogs of earlier calls may still be open, so the new one is the difference between the
        // lists before and after; at(0) throws if none was added.
        const std::vector<CdWord*> before = Open();
        CsPreviewPrompts windows;
        const CsScopedPrompts installed(windows);
        EXPECT_TRUE(OutputTemplateReport(job, TemplateOutput::Print));
        std::vector<CdWord*> added = Open();
        std::erase_if(added, [&](CdWord* dialog) { return std::ranges::count(before, dialog) > 0; });
        return *added.at(0);
    }

    static std::vector<CdWord*> Open() {
        std::vector<CdWord*> dialogs;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* dialog = dynamic_cast<CdWord*>(window))
                dialogs.push_back(dialog);
        return dialogs;
    }

    ReportRoot root;
    // Initialised from root, so root has to stay declared above it.
    const std::string path = root.Tisk("letter.odt");
};

TEST_F(FieldDialog, CopiesThePlaceholderOfTheChosenItem) {
    CdWord& dialog = EditTemplate();
    Show(dialog);
    EXPECT_EQ(dialog.windowTitle().toStdString(), path);
    EXPECT_FALSE(FindControl(dialog, u8"Kopírovat").isEnabled());

    auto& list = *dialog.findChild<QListWidget*>();
    list.setCurrentItem(list.findItems(u"#Podpis"_s, Qt::MatchExactly).at(0));
    // FindControl throws when nothing matches, so the bare call checks that this text is shown for
    // the chosen item.
    FindControl(dialog, u8"Lokální proměnná");
    Click(dialog, u8"Kopírovat");
    EXPECT_EQ(QApplication::clipboard()->text(), u"[:#Podpis:]"_s);

    auto& tree = *dialog.findChild<QTreeWidget*>();
    EXPECT_EQ(tree.topLevelItemCount(), 3);
    tree.setCurrentItem(tree.topLevelItem(0)->child(1));
    // The signal is emitted directly, which makes the double click independent of where the row is
    // drawn.
    Q_EMIT tree.itemDoubleClicked(tree.currentItem(), 0);
    EXPECT_EQ(QApplication::clipboard()->text(), u"[:Faktura.Cislo:]"_s);

    Click(dialog, u8"Nahoře");
    EXPECT_TRUE(dialog.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
    CheckLayout(dialog, "template-fields");
}

TEST_F(FieldDialog, RemembersItsSizeAndClosesWithAllOthers) {
    CdWord& first = EditTemplate();
    const QSize size = first.size() + QSize(40, 30);
    first.resize(size);
    first.close();
    // The events that follow close() have to run before the list is read. After CloseAll below,
    // the list is read at once and has to be empty already.
    Settle();
    EXPECT_TRUE(Open().empty());

    EXPECT_EQ(EditTemplate().size(), size);
    EditTemplate();
    CadWord::CloseAll();
    EXPECT_TRUE(Open().empty());
}

} // namespace
} // namespace kavina
