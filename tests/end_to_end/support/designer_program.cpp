/*
 * Drives the report designer through the desktop's keys, mouse and screenshots, and reads back the
 * XML layouts it saves. The paper is found by its colour in a screenshot. Its corner and the zoom
 * are then kept, and ToScreen turns layout points into pixels with them, so clicks, drags and
 * CatchUp need the paper to have been located first. Save follows the asterisk in the window title
 * before it lets SavedLayout parse the file.
 */
#include "end_to_end/support/designer_program.h"

#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace kavina::test {
namespace {

// Layout points are tenths of a millimetre, and an inch has 254 of them. Being a double, it also
// keeps the division by it from being cut to an integer.
constexpr double kUnitsPerInch = 254;

std::string TitleOf(const std::string& layout) {
    return std::filesystem::path(layout).filename().string();
}

// Searches the raw bytes of each row for four such pixels in a line and unites the strips found.
// Gaps between runs are included, as just the leftmost and rightmost count. Gives a null rectangle
// when there is no run.
QRect BoundsOf(const QImage& image, QRgb color) {
    // In this format a pixel is four bytes with an alpha of 0xFF, so `color` must have that alpha
    // to match at all.
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    const std::string pixel(reinterpret_cast<const char*>(&color), sizeof color);
    // A single such pixel may be the edge of a letter.
    const std::string run = std::string(pixel).append(pixel).append(pixel).append(pixel);
    QRect bounds;
    for (int y = 0; y < pixels.height(); ++y) {
        const std::string_view row(reinterpret_cast<const char*>(pixels.constScanLine(y)),
                                   pixels.bytesPerLine());
        const std::size_t left = row.find(run);
        if (left == std::string_view::npos)
            continue;
        std::size_t right = left;
        for (std::size_t next = left; next != std::string_view::npos; next = row.find(run, next + run.size()))
            right = next + run.size();
        // The loop above steps by four pixels and may leave up to three. Of a stripe of 10 it
        // covers 8, and this adds the last two.
        while (row.substr(right).starts_with(pixel))
            right += pixel.size();
        bounds |= QRect(static_cast<int>(left / pixel.size()), y,
                        static_cast<int>((right - left) / pixel.size()), 1);
    }
    return bounds;
}

} // namespace

SavedLayout::SavedLayout(const std::string& path) {
    QXmlStreamReader xml(QByteArray::fromStdString(ReadBytes(path)));
    std::vector<std::string> open;
    // True until the first object, so that an early "oObj" or "pos" does not reach
    // `objects.back()` of an empty vector. Later it is false from the start of an object to its
    // first "pos", which keeps the positions of nested parts out.
    bool placed = true;
    const auto number = [&](const char* name) { return xml.attributes().value(QLatin1String(name)).toInt(); };
    const auto text = [&](const char* name) {
        return xml.attributes().value(QLatin1String(name)).toString().toStdString();
    };
    while (!xml.atEnd()) {
        // An end element has no name to handle; the next check skips it. Each start element is
        // pushed at the foot of the loop, which keeps the stack balanced.
        if (xml.readNext() == QXmlStreamReader::EndElement)
            open.pop_back();
        if (!xml.isStartElement())
            continue;
        const std::string name = xml.name().toString().toStdString();
        if (!open.empty() && open.back() == "lObj") {
            // Counts the sections whose "pos" has been read, so a section's own position must come
            // before its objects. Those of the first section get 1 - 1 = 0.
            objects.push_back({.kind = name,
                               .name = text(name == "oField" ? "prom" : "strData"),
                               .section = static_cast<int>(sectionHeights.size()) - 1});
            placed = false;
        } else if (name == "oObj" && !placed) {
            objects.back().id = number("ID");
        } else if (name == "pos" && open[open.size() - 2] == "oSekce") {
            sectionHeights.push_back(-number("b"));
        } else if (name == "pos" && !std::exchange(placed, true)) {
            // In the file y points up. With l=100, t=-50, r=900, b=-150 this gives x 100, y 50,
            // width 800 and height 100.
            objects.back().rect = {number("l"), -number("t"), number("r") - number("l"),
                                   number("t") - number("b")};
        }
        open.push_back(name);
    }
    // Malformed XML also ends the loop, with what was read up to there, and fails the test here.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
}

// The reference points into `objects`, so the SavedLayout must outlive it.
const SavedObject& SavedLayout::operator[](const std::string& nameOrKind) const {
    for (const SavedObject& object : objects)
        if (object.name == nameOrKind || object.kind == nameOrKind)
            return object;
    throw std::runtime_error("The layout has no " + nameOrKind);
}

// The members are set in the order of their declaration: the program is started before its window
// is waited for, and `m_zoom` already has its default of 100 in the body.
DesignerProgram::DesignerProgram(const Desktop& desktop, const std::string& layout,
                                 const BackgroundProgram::Environment& environment)
    : m_desktop(desktop), m_layout(layout),
      m_program(desktop.Start({HostProgram(), "design", layout}, environment)),
      m_window(desktop.WaitForWindow(TitleOf(layout))) {
    LocatePaper(m_zoom);
}

// No paper is looked for here, so `m_corner` stays at (0, 0) and ToScreen is of no use until the
// paper is located.
DesignerProgram::DesignerProgram(const Desktop& desktop, const Unsaved& layout)
    : m_desktop(desktop), m_layout(layout.layout),
      m_program(desktop.Start({HostProgram(), "design", "--root", layout.root})),
      m_window(desktop.WaitForWindow("Návrhář sestav")) {}

QRect DesignerProgram::FindPaper() const {
    QRect paper;
    EXPECT_TRUE(Eventually([&] {
        const QRect window = m_desktop.Geometry(m_window);
        const QRect now = BoundsOf(m_desktop.Screenshot().copy(window), kPaper).translated(window.topLeft());
        // Passes when two shots in a row agree. `paper` starts null, so the first shot can never
        // pass by itself.
        return std::exchange(paper, now) == now && !now.isEmpty();
    })) << m_program.Errors();
    return paper;
}

void DesignerProgram::LocatePaper(int zoomPercent) {
    m_zoom = zoomPercent;
    m_corner = FindPaper().topLeft();
}

void DesignerProgram::LocatePaperByEnd(int zoomPercent, QSize layoutSize) {
    m_zoom = zoomPercent;
    // With a zero corner, ToScreen below gives just the scaled size of the layout.
    m_corner = {};
    // `bottomRight` is the last pixel inside, hence the added (1, 1). At zoom 200 a layout of 2540
    // x 1270 takes 2000 x 1000 pixels; if it ends at (1500, 900), its corner is at (-500, -100),
    // off the screen.
    m_corner = FindPaper().bottomRight() + QPoint(1, 1) - ToScreen({layoutSize.width(), layoutSize.height()});
}

QPoint DesignerProgram::ToScreen(QPoint point) const {
    return m_corner + point * (m_zoom / kUnitsPerInch);
}

void DesignerProgram::Drag(QPoint from, QPoint to, const std::string& held) const {
    m_desktop.Drag(ToScreen(from), ToScreen(to), held);
}

// Without its ruler the paper lies higher.
void DesignerProgram::CatchUp() const {
    // The first "p" hides the rulers and the second brings them back, so the view ends as it
    // began. Each pass waits for the paper to leave or regain the known height. This needs the
    // rulers to be shown and `m_corner` to be current.
    for (const bool rulers : {false, true}) {
        m_desktop.Key("p");
        EXPECT_TRUE(Eventually([&] { return (FindPaper().top() == m_corner.y()) == rulers; }));
    }
}

void DesignerProgram::Key(const std::string& keys) const {
    m_desktop.Key(keys);
    CatchUp();
}

bool DesignerProgram::WaitUntilModified(bool modified) const {
    return Eventually([&] { return (m_desktop.Title(m_window).find('*') != std::string::npos) == modified; });
}

SavedLayout DesignerProgram::Save() const {
    // Without this wait a title not yet updated would pass the next one at once, and the old file
    // would be read.
    EXPECT_TRUE(WaitUntilModified()) << m_program.Errors();
    m_desktop.Key("ctrl+s");
    EXPECT_TRUE(WaitUntilModified(false)) << m_program.Errors();
    return SavedLayout(m_layout);
}

void DesignerProgram::Quit() {
    // Sent straight to the desktop, since CatchUp would look for the paper of a window that is
    // closing.
    m_desktop.Key("alt+s k");
    const ProgramResult result = m_program.Wait();
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.errors, "");
}

} // namespace kavina::test
