// How soon the preview shows the first page of a report, as a host sees it through the public API.
// usage: preview_bench ROOT LAYOUT DATABASE [PICTURE.png]
//
// Writes the seconds from the start until the layout was open, and until the first page had been drawn in
// the preview; the picture is the preview at that moment. Then it closes the preview, which stops the run.

#include "kavina/database.h"
#include "kavina/library.h"
#include "kavina/main_window.h"
#include "kavina/report.h"

#include <QApplication>
#include <QMainWindow>
#include <QStatusBar>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <regex>

using namespace kavina;

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

class BenchWindow final : public QMainWindow, public IMainWindow {
public:
    BenchWindow(Clock::time_point start, QString picture) : m_start(start), m_picture(std::move(picture)) {
        resize(1180, 940);
        SetMainWindow(this);
    }
    ~BenchWindow() override { SetMainWindow(nullptr); }

    QWidget& GetWidget() override { return *this; }

    void ShowPreview(QWidget& preview) override {
        m_preview = &preview;
        setCentralWidget(&preview);
        preview.show();
    }

    void HidePreview(QWidget& preview) override {
        takeCentralWidget();
        preview.setParent(this);
        m_preview = nullptr;
        QTimer::singleShot(0, qApp, &QApplication::quit);
    }

    /// "Strana 1 / 4+ …": the preview has pages to show once the count after the slash is above 0.
    void SetStatusText(const CString& text) override {
        statusBar()->showMessage(QString::fromUtf8(text.ToUtf8()));
        static const std::regex count(R"(/ (\d+))");
        std::smatch found;
        const std::string utf8 = text.ToUtf8();
        if (m_shown || !m_preview || !std::regex_search(utf8, found, count) || std::stoi(found[1]) == 0)
            return;
        m_shown = true;
        // Once the run is back in its pump.
        QTimer::singleShot(0, this, [this] { ShowFirstPage(); });
    }

    void OnCommand(HostCommand) override {}

    bool HasShown() const { return m_shown; }

private:
    void ShowFirstPage() {
        // Grabbing paints the window now, the first page with it.
        const QPixmap shot = grab();
        std::printf("first page in the preview  %.3f s\n", SecondsSince(m_start));
        if (!m_picture.isEmpty())
            shot.save(m_picture);
        m_preview->close();
    }

    Clock::time_point m_start;
    QString m_picture;
    QWidget* m_preview = nullptr;
    bool m_shown = false;
};

} // namespace

int main(int argc, char** argv) {
    const Clock::time_point start = Clock::now();
    if (argc < 4 || argc > 5) {
        std::fprintf(stderr, "usage: preview_bench ROOT LAYOUT DATABASE [PICTURE.png]\n");
        return 2;
    }
    QApplication application(argc, argv);
    SetUpApplication();
    BenchWindow window(start, argc == 5 ? QString::fromLocal8Bit(argv[4]) : QString());
    window.show();

    CsDaoDatabase database;
    database.Open(RpPathFromNative(argv[3]));
    CsPrintJob* view = nullptr;
    CRpDoc* document = nullptr;
    RpNewReportView(&view, &document, {.rootFolder = RpPathFromNative(argv[1]), .database = &database});
    if (!RpOpenReport(document, RpPathFromNative(argv[2]))) {
        RpReleaseReport(view);
        return 1;
    }
    std::printf("layout open                %.3f s\n", SecondsSince(start));
    std::fflush(stdout);
    QTimer::singleShot(0, [view] { RpSendCommand(view, ReportCommand::Preview); });
    QApplication::exec();
    return window.HasShown() ? 0 : 1;
}
