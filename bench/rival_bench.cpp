// The ledger of scripts/bench as anyone would write it by hand, with QPainter and QPdfWriter.
// usage: rival_bench DATABASE OUTPUT

#include <QGuiApplication>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

// Tenths of a millimetre, as in bench/root/Tisk/ledger.xml.
constexpr int kRow = 45;
constexpr int kHeader = 100;
constexpr int kFooterTop = 2620;

class Ledger {
public:
    explicit Ledger(const QString& file) : m_pdf(file) {
        // At 254 dots per inch, one unit is a tenth of a millimetre, so the constants above serve
        // directly as coordinates.
        m_pdf.setResolution(254);
        m_pdf.setPageSize(QPageSize(QPageSize::A4));
        m_pdf.setPageMargins({15, 15, 15, 15}, QPageLayout::Millimeter);
        m_painter.begin(&m_pdf);
        BeginPage();
    }

    void Heading(const QString& account) {
        NextRow(m_bold);
        Cell(0, 1000, account);
    }

    void Entry(const QString& date, const QString& document, const QString& text, double amount) {
        NextRow(m_plain);
        Cell(0, 220, date);
        Cell(230, 250, document);
        Cell(490, 900, text);
        Amount(amount);
    }

    void Total(const QString& caption, double amount) {
        NextRow(m_bold);
        Cell(490, 900, caption);
        Amount(amount);
    }

    // To be called once, after the last row: it adds the last page's footer, which NextRow writes
    // only at a break, and completes the PDF.
    bool Finish() {
        EndPage();
        return m_painter.end();
    }

private:
    void Cell(int left, int width, const QString& text, Qt::Alignment alignment = Qt::AlignLeft) {
        m_painter.drawText(QRect(left, m_top, width, kRow), static_cast<int>(alignment), text);
    }

    void Amount(double amount) { Cell(1400, 400, m_czech.toString(amount, 'f', 2), Qt::AlignRight); }

    // Moves down, then breaks if the row would run into the footer. After a break the row sits at
    // kHeader itself, so the first page holds 55 rows and later ones 56.
    void NextRow(const QFont& font) {
        m_top += kRow;
        if (m_top + kRow > kFooterTop) {
            EndPage();
            m_pdf.newPage();
            BeginPage();
        }
        // Compared after the break, because BeginPage leaves the bold font set.
        if (m_painter.font() != font)
            m_painter.setFont(font);
    }

    void BeginPage() {
        m_top = 0;
        m_painter.setFont(m_bold);
        Cell(0, 1000, u"Hlavní kniha"_s);
        m_top = kHeader;
    }

    void EndPage() {
        m_top = kFooterTop;
        m_painter.setFont(m_plain);
        // Counted as a page is closed, so the first footer says 1.
        Cell(0, 1000, u"Strana %1"_s.arg(++m_pages));
    }

    // Declared before the painter, so that it is destroyed after it; a paint device must outlive
    // its active painter.
    QPdfWriter m_pdf;
    QPainter m_painter;
    QFont m_plain{u"Liberation Sans"_s, 9};
    QFont m_bold{u"Liberation Sans"_s, 9, QFont::Bold};
    QLocale m_czech{QLocale::Czech};
    int m_top = 0;
    int m_pages = 0;
};

} // namespace

int main(int argc, char** argv) {
    // Must precede the application object, which picks its platform when constructed; offscreen
    // needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);
    sqlite3* database = nullptr;
    sqlite3_stmt* rows = nullptr;
    if (argc != 3 || sqlite3_open_v2(argv[1], &database, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(
            database,
            "SELECT Ucet, strftime('%d.%m.%Y', Datum), Doklad, SText, Kc FROM Denik ORDER BY Ucet, ID", -1,
            &rows, nullptr) != SQLITE_OK)
        return 1;
    // Makes a copy, so the account read for a heading survives the steps that follow.
    const auto text = [&](int column) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(rows, column)));
    };

    Ledger ledger(QString::fromLocal8Bit(argv[2]));
    double total = 0;
    for (bool more = sqlite3_step(rows) == SQLITE_ROW; more;) {
        const QString account = text(0);
        ledger.Heading(account);
        double sum = 0;
        // Ends on the next account's first row and leaves it for the outer loop, so no row is
        // skipped. This needs the query's order by Ucet.
        for (; more && text(0) == account; more = sqlite3_step(rows) == SQLITE_ROW) {
            ledger.Entry(text(1), text(2), text(3), sqlite3_column_double(rows, 4));
            sum += sqlite3_column_double(rows, 4);
        }
        ledger.Total(u"Obrat"_s, sum);
        total += sum;
    }
    ledger.Total(u"Celkem"_s, total);
    sqlite3_finalize(rows);
    sqlite3_close(database);
    return ledger.Finish() ? 0 : 1;
}
