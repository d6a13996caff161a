/*
 * Checks when a preview lets go of its print job: on closing during the fill, after a failed
 * start, after a lost page file and when the designer's document closes. Watch gives a weak
 * pointer to something the job's settings own, so the tests can see the job's end without
 * prolonging its life. A host's job is handed over to the preview, while the designer's stays with
 * its caller.
 */
#include "engine/files/save_document.h"
#include "platform/system/temporary.h"
#include "preview/preview.h"
#include "preview/support/previews.h"
#include "preview/view/preview_view.h"
#include "support/print_server.h"

namespace kavina {
namespace {

using test::HasText;
using testing::ElementsAre;
using testing::IsEmpty;

class PreviewLife : public test::PreviewTest {
protected:
    /// Expires with the job.
    static std::weak_ptr<void> Watch(const CsPrintJob& job) { return job.Settings().pdf; }

    /// Once, from the fill's own handling of events.
    void WhenPagesShow(int pages, std::function<void()> action) {
        QObject::connect(&m_poll, &QTimer::timeout, [this, pages, action = std::move(action)] {
            if (frame.preview && Window().View().GetPageCount() >= pages) {
                // Stopped before the action runs, because the action opens dialogs and handles
                // events, and a timer still running could start it a second time from there.
                m_poll.stop();
                action();
            }
        });
        m_poll.start(0);
    }

private:
    QTimer m_poll;
};

TEST_F(PreviewLife, FinishedPagesCanBePrintedAndClosedDuringTheFill) {
    test::PrintServer server;
    // Far more pages than the three waited for, so the action runs while the fill is still in
    // progress.
    MakeReport(20'000);
    auto job = MakeJob();
    const auto alive = Watch(*job);

    WhenPagesShow(3, [&] {
        EXPECT_THAT(frame.statusTexts.back().ToUtf8(), testing::MatchesRegex(R"(Strana 1 / [0-9]+\+ \(.*)"));
        using enum PreviewCommand;
        for (PreviewCommand command : {ExportPdf, SendPdf, Spreadsheet, Backup, Designer, ReportList})
            EXPECT_FALSE(Window().Router().GetState(command).enabled);

        // The first answer leaves the range at its default, which takes in pages not yet made and
        // accounts for the one expected message. The second asks for pages 1 to 2, which exist.
        test::AnswerNextDialog([](QWidget& dialog) {
            test::RangeChoice{}(dialog);
            test::AnswerNextDialog(test::RangeChoice{.from = "1", .to = "2"});
        });
        Execute(Print);
        Execute(Close);
        test::Settle();
        // Close was executed above, yet the fill is still on the call stack and needs the job. It
        // may expire only once Preview has returned.
        EXPECT_FALSE(alive.expired());
    });
    Preview(std::move(job));

    EXPECT_TRUE(alive.expired());
    EXPECT_FALSE(frame.preview);
    EXPECT_THAT(Shown().messages, ElementsAre(HasText(u8"Zatím nejsou vygenerovány")));
    EXPECT_EQ(Read(server.NextJob().file), "List1 List2");
}

TEST_F(PreviewLife, AFailedStartReleasesTheJobFromTheEventLoop) {
    MakeReport(1);
    auto job = MakeJob(ledger->root.MakeDocument(DocumentUse::HostRun));
    const auto alive = Watch(*job);

    // Ownership passes even when the start fails: the job is still alive on return and goes with
    // the next events. A caller that kept the pointer would delete it twice.
    EXPECT_FALSE(ShowPrintPreview(*job.release()));
    EXPECT_FALSE(alive.expired());
    test::Settle();
    EXPECT_TRUE(alive.expired());
    EXPECT_THAT(Shown().messages, ElementsAre(LoadResString(StringId::CommandFailed)));
}

TEST_F(PreviewLife, ALostPageIsToldOnceAndClosesThePreview) {
    MakeReport(12);
    auto job = MakeJob();
    const auto alive = Watch(*job);
    Preview(std::move(job));
    for (const auto& file : std::filesystem::directory_iterator(PrivateTempFolder()))
        remove_all(file.path());

    Window().View().SetPreviewZoom(30);
    Window().View().SetCurrentPage(6);
    Window().View().viewport()->repaint();
    // The paint that misses the page file must not show a message itself; the message and the
    // closing come later from the event loop.
    EXPECT_THAT(Shown().messages, IsEmpty());

    EXPECT_TRUE(test::WaitUntil([&] { return alive.expired(); }));
    EXPECT_THAT(Shown().messages, ElementsAre(HasText("TEMP")));
}

TEST_F(PreviewLife, TheDesignersPreviewEndsWhenItsDocumentIsToClose) {
    CRpDoc& document = MakeReport(1).Document();
    document.SetModifiedFlag(false);
    // A copy, not a reference, so that it can show whether the preview left the document's page
    // setup as it was.
    const CsPageSetup before = document.PageSetup();
    auto job = std::make_unique<CsPrintJob>(document);

    ASSERT_TRUE(ShowPrintPreview(*job));
    using enum PreviewCommand;
    for (PreviewCommand command : {ExportPdf, Backup, MorePages, LastPage})
        EXPECT_FALSE(Window().Router().GetState(command).enabled);

    EXPECT_TRUE(SaveModified(document));
    EXPECT_FALSE(HasPreview(*job));
    job.reset();
    test::Settle();
    EXPECT_EQ(document.PageSetup(), before);
    EXPECT_EQ(frame.statusTexts.back(), "OK");
}

} // namespace
} // namespace kavina
