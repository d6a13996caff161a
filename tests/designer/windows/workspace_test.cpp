#include "designer/status_texts.h"
#include "designer/support/editing_fixture.h"
#include "designer/windows/pane_grid.h"
#include "designer/windows/split_frame.h"
#include "designer/windows/view_pane.h"
#include "designer/windows/workspace.h"
#include "engine/data/data_binding.h"
#include "engine/files/file_state.h"
#include "engine/files/save_document.h"
#include "engine/model/host_settings.h"
#include "kavina/pdf_settings.h"
#include "objects/text/text.h"
#include "output/job/pdf_commands.h"
#include "output/support/pdf_judges.h"
#include "resources/strings.h"
#include "widgets/controls/font_combo.h"

#include <QApplication>
#include <QDropEvent>
#include <QMenuBar>
#include <QMimeData>
#include <QToolBar>
#include <QToolButton>

#include <set>

namespace kavina::test {
namespace {

using Command = DesignerCommand;
using testing::ElementsAre;
using testing::IsEmpty;

class DesignerWindow : public EditingTest {
protected:
    DesignerWindow() {
        EXPECT_TRUE(OnSaveDocument(document, path));
        document.File().lock.reset();
        window.resize(1200, 800);
        Show(window);
    }

    void Open() {
        ASSERT_TRUE(workspace.OpenLayout(path));
        Settle();
    }
    bool Execute(Command command) { return workspace.GetRouter().Execute(command); }
    CRpDoc& Opened() { return workspace.GetActiveFrame()->GetDocument(); }
    CsPaneGrid& Panes() { return workspace.GetActiveFrame()->GetPanes(); }
    CRpView& ActiveView() { return Panes().GetActivePane().GetView(); }
    CoObj& FirstObject() { return *Opened().Layout().GetObjects().at(0); }
    void Edit() {
        ActiveView().Select(&FirstObject());
        ASSERT_TRUE(Execute(Command::Bold));
    }

    const std::string path = root.Tisk("layout.rkv");
    MainWindow window;
    CsWorkspace workspace{window, {}, [this](CRpDoc& opened) {
                              opened.Host().rootFolder = root.Folder().Path().string();
                              opened.Data().SetHostDatabase(&root.Database());
                          }};
};

void ExpectUniqueMnemonics(const QList<QAction*>& actions) {
    std::set<QString> used;
    for (const QAction* action : actions) {
        const QString key = QKeySequence::mnemonic(action->text()).toString();
        EXPECT_TRUE(key.isEmpty() || used.insert(key).second) << action->text().toStdString();
        if (const QMenu* menu = action->menu())
            ExpectUniqueMnemonics(menu->actions());
    }
}

TEST_F(DesignerWindow, EveryButtonHasItsOwnIconAndTipAndEveryMenuItemItsOwnKey) {
    std::vector<QImage> icons;
    for (const QToolBar* bar : window.findChildren<QToolBar*>()) {
        for (const QAction* action : bar->actions()) {
            if (action->text().isEmpty())
                continue;
            const QImage icon = action->icon().pixmap(24).toImage();
            EXPECT_FALSE(icon.isNull() || std::ranges::count(icons, icon)) << action->text().toStdString();
            EXPECT_FALSE(action->statusTip().isEmpty());
            icons.push_back(icon);
        }
    }
    EXPECT_GT(icons.size(), 40);
    ExpectUniqueMnemonics(window.menuBar()->actions());

    Open();
    for (const CommandInfo& command : GetCommandTable()) {
        const bool known = Panes().GetActivePane().GetCommands().GetCommandState(command.id) ||
                           workspace.GetActiveFrame()->GetCommands().GetCommandState(command.id);
        const std::set<CommandId> others{Command::FocusFontName, Command::FocusFontSize, Command::History};
        EXPECT_TRUE(known || workspace.GetRouter().GetState(command.id).enabled ||
                    others.contains(command.id))
            << command.caption;
    }
}

TEST_F(DesignerWindow, FourPanesFollowEveryChange) {
    Open();
    ActiveView().Select(&FirstObject());
    Execute(Command::InsertSection);
    Execute(Command::Split);
    ASSERT_EQ(Panes().GetPanes().size(), 4);
    const std::vector<CoObj*> objects = Opened().Layout().GetObjects();
    std::vector<QImage> before;
    for (std::size_t index = 0; index < objects.size(); ++index) {
        ActiveView().Select(objects[index]);
        Execute(Command::NextPane);
    }
    ActiveView().Select(&Opened().Layout().Sections().GetHead());
    Settle();
    for (CsViewPane* pane : Panes().GetPanes())
        before.push_back(pane->grab().toImage());

    ASSERT_TRUE(Execute(Command::DeleteSection));
    for (std::size_t index = 0; index < before.size(); ++index)
        EXPECT_NE(Panes().GetPanes()[index]->grab().toImage(), before[index]);
    Execute(Command::Undo);
    Execute(Command::Redo);
    EXPECT_TRUE(Panes().GetPanes()[1]->GetView().Selected().IsEmpty());
    EXPECT_EQ(Panes().GetPanes()[3]->GetView().Selected().GetPrimary(), &FirstObject());

    Panes().Remove(Qt::Vertical, 0);
    Execute(Command::Undo);
    Execute(Command::NextPane);
    EXPECT_EQ(GetPositionText(ActiveView(), {}), "x=1.00   y=0.00   (4.00 x 0.50)");
    Execute(Command::Split);
    EXPECT_EQ(Panes().GetPanes().size(), 1);
    EXPECT_FALSE(ActiveView().Selected().IsEmpty());
}

TEST_F(DesignerWindow, TheKeypadsKeysArrangeObjects) {
    Open();
    const auto texts = [this] {
        std::string order;
        for (const CoObj* object : Opened().Layout().GetObjects())
            if (const auto* text = dynamic_cast<const CoText*>(object))
                order += text->TextSettings().source.ToUtf8();
        return order;
    };
    const auto text = [this](const char* shown) {
        for (CoObj* object : Opened().Layout().GetObjects())
            if (auto* found = dynamic_cast<CoText*>(object); found && found->TextSettings().source == shown)
                return found;
        throw std::runtime_error(shown);
    };
    Panes().GetActivePane().setFocus();
    ActiveView().Select(text("A"));
    for (const auto& [keys, xKeys, order] : {std::tuple{"Num++", "KP_Add", "BAC"},
                                             {"Ctrl+Num++", "ctrl+KP_Add", "BCA"},
                                             {"Num+-", "KP_Subtract", "BAC"},
                                             {"Ctrl+Num+-", "ctrl+KP_Subtract", "ABC"}}) {
        PressAsTheDesktopDoes(window, keys, xKeys);
        EXPECT_TRUE(WaitUntil([&] { return texts() == order; })) << keys << ": " << texts();
    }

    ActiveView().Select(text("A"));
    ActiveView().Select(text("C"), true);
    const int left = text("A")->Pos().left;
    PressAsTheDesktopDoes(window, "Ctrl+Num+*", "ctrl+KP_Multiply");
    EXPECT_TRUE(WaitUntil([&] { return text("A")->Pos().left != left; }));
}

TEST_F(DesignerWindow, AFontSizeThatIsNoNumberGivesWayToTheOldOne) {
    Open();
    ActiveView().Select(&FirstObject());
    workspace.GetRouter().Update();
    const auto type = [&](const CString& text) {
        ASSERT_TRUE(Execute(Command::FocusFontSize));
        QWidget& combo = *QApplication::focusWidget();
        Type(combo, text);
        test::Press(window, "Return");
        workspace.GetRouter().Update();
        EXPECT_EQ(TextOf(combo), "18");
    };
    type("18");
    type("abc");
    type("0");
    EXPECT_EQ(FirstObject().Pos(), CRect(100, -50, 700, -150));
}

TEST_F(DesignerWindow, ADroppedPictureReachesThePdf) {
    Open();
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString file = QString::fromStdString(root.Folder() / "red.png");
    ASSERT_TRUE(image.save(file));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(file)});

    const CPoint client = ActiveView().GetGeometry().LayoutToClient(CPoint{1524, -25});
    const QPoint point(client.x, client.y);
    QWidget* viewport = Panes().GetActivePane().viewport();
    QDragEnterEvent enter(point, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &enter);
    QDropEvent drop(point, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(viewport, &drop);
    EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
    ASSERT_TRUE(Execute(Command::Save));

    CsPrintJob job(root.Open(path, DocumentUse::HostRun, "1"));
    const std::string pdf = root.Folder() / "out.pdf";
    job.Settings().pdf->FileName = pdf;
    job.Settings().pdf->AlwaysAsk = false;
    ASSERT_TRUE(ExportReportToPdf(job));
    const QImage page = RenderPdfPage(pdf);
    EXPECT_EQ(page.pixelColor(1640, 140).hue(), QColor(Qt::red).hue());
    EXPECT_EQ(page.pixelColor(1610, 140), QColor(Qt::white));
}

TEST_F(DesignerWindow, OnlyAnExportThatFailsGivesAMessage) {
    Open();
    const CRect before = FirstObject().Pos();
    const QString title = workspace.GetActiveFrame()->windowTitle();
    QString titleWhileChoosing;
    prompts.whileChoosing = [&] { titleWhileChoosing = workspace.GetActiveFrame()->windowTitle(); };
    ASSERT_TRUE(Execute(Command::ExportPdf));
    ASSERT_EQ(prompts.fileRequests.size(), 1);
    // The export names a report without a name by its whole path, but the designer by its file's name.
    EXPECT_EQ(titleWhileChoosing, title);
    prompts.whileChoosing = {};

    const std::string pdf = root.Folder() / "out.pdf";
    prompts.chosenFile = pdf;
    Execute(Command::ExportPdf);
    EXPECT_THAT(prompts.messages, IsEmpty());
    EXPECT_EQ(workspace.GetActiveFrame()->windowTitle(), title);
    {
        const FileSizeLimit fullDisk(std::filesystem::file_size(pdf) / 2);
        Execute(Command::ExportPdf);
    }
    EXPECT_THAT(prompts.messages, ElementsAre(LoadResString(StringId::PdfExportFailed)));
    ExpectSoundPdf(pdf);
    EXPECT_EQ(FirstObject().Pos(), before);
}

TEST_F(DesignerWindow, ClosingAsksFirstAndAFailedSaveKeepsTheLayoutOpen) {
    Open();
    Open();
    Edit();
    EXPECT_EQ(window.findChildren<CSplitFrame*>().size(), 1);
    prompts.answers = {Answer::Cancel, Answer::Yes, Answer::Yes};
    EXPECT_FALSE(workspace.CloseAll());
    {
        const FileSizeLimit fullDisk(100);
        EXPECT_FALSE(workspace.CloseAll());
    }
    EXPECT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(Opened().IsModified());

    EXPECT_TRUE(workspace.CloseAll());
    Settle();
    EXPECT_EQ(workspace.GetActiveFrame(), nullptr);
    Open();
    EXPECT_EQ(static_cast<CoText&>(FirstObject()).GetLogFont().lfWeight, FW_BOLD);
}

TEST_F(DesignerWindow, ASuppliedLayoutIsSavedAsAUserCopy) {
    namespace fs = std::filesystem;
    fs::permissions(path, fs::perms::owner_read);
    const std::string supplied = ReadBytes(path);
    Open();
    EXPECT_THAT(workspace.GetActiveFrame()->windowTitle().toStdString(),
                testing::EndsWith("(originální předloha)"));
    Edit();
    prompts.answers = {Answer::Yes};
    Execute(Command::Save);
    EXPECT_EQ(ReadBytes(path), supplied);
    EXPECT_TRUE(fs::exists(root.Tisk("Edit/layout.rkv")));
    EXPECT_THAT(prompts.messages, IsEmpty());
}

TEST_F(DesignerWindow, ALayoutThatIsDamagedOrInUseGivesAMessage) {
    WriteBytes(root.Tisk("damaged.rkv"), ReadBytes(path).substr(0, 700));
    EXPECT_FALSE(workspace.OpenLayout(root.Tisk("damaged.rkv")));
    EXPECT_EQ(std::exchange(prompts.messages, {}).size(), 1);

    const auto otherDesigner = root.Open(path, DocumentUse::Designer);
    Open();
    EXPECT_THAT(prompts.messages, ElementsAre(HasText(u8"již upravujete")));
}

} // namespace
} // namespace kavina::test
