/*
 * Runs command-line PDF tools on a file and turns what they print into expectations, page texts,
 * word boxes, an image or object syntax. OutputOf serves where the standard output is enough,
 * RunProgram where the exit code or the error output is looked at too. PdfPageLines builds on
 * PdfPageTexts; the other functions stand alone. The expectations are non-fatal, so a test goes on
 * after one fails.
 */
#include "output/support/pdf_judges.h"

#include "support/program.h"

#include <QRegularExpression>

#include <gmock/gmock.h>

#include <sstream>

namespace kavina::test {

using namespace Qt::StringLiterals;

void ExpectSoundPdf(const std::string& file, const std::string& password) {
    const ProgramResult check = RunProgram({"qpdf", "--check", "--password=" + password, file});
    EXPECT_EQ(check.exitCode, 0) << check.output << check.errors;
}

void ExpectPdfA1b(const std::string& file) {
    std::string classPath;
    for (const char* jar :
         {"preflight", "pdfbox2", "fontbox2", "xmpbox", "commons-logging", "javax.activation", "jaxb-api"})
        classPath += std::string("/usr/share/java/") + jar + ".jar:";
    const ProgramResult result = RunProgram({"java", "-Djava.awt.headless=true", "-cp", classPath,
                                             "org.apache.pdfbox.preflight.Validator_A1b", file});
    // The verdict is read from the validator's text and not from its exit code; its error output
    // is shown when that sentence is missing.
    EXPECT_THAT(result.output, testing::HasSubstr("is a valid PDF/A-1b file")) << result.errors;
}

std::vector<std::string> PdfPageTexts(const std::string& file, const std::string& password) {
    std::istringstream text(OutputOf({"pdftotext", "-layout", "-enc", "UTF-8", "-upw", password, file, "-"}));
    std::vector<std::string> pages;
    // pdftotext ends a page with a form feed, so "a\fb\f" gives two pages: the last form feed adds
    // no empty one, while a blank page in between keeps its place.
    for (std::string page; std::getline(text, page, '\f');)
        pages.push_back(page);
    return pages;
}

std::vector<std::string> PdfPageLines(const std::string& file) {
    const QRegularExpression spaces(u"[ \u00A0]+"_s);
    std::vector<std::string> pages = PdfPageTexts(file);
    for (std::string& page : pages)
        page = QString::fromStdString(page).replace(spaces, u" "_s).toStdString();
    return pages;
}

std::vector<PdfWord> PdfWords(const std::string& file, int page) {
    const std::string number = std::to_string(page);
    const QString boxes =
        QString::fromStdString(OutputOf({"pdftotext", "-bbox", "-f", number, "-l", number, file, "-"}));
    // The dot stops at a line end, so a match stays within one word element. The four numbers come
    // in the order of the PdfWord fields: left, top, right, bottom.
    const QRegularExpression word(
        uR"re(<word xMin="(.+?)" yMin="(.+?)" xMax="(.+?)" yMax="(.+?)">(.*)</word>)re"_s);

    std::vector<PdfWord> words;
    for (const QRegularExpressionMatch& match : word.globalMatch(boxes)) {
        const auto edge = [&](int index) { return match.captured(index).toDouble(); };
        words.push_back({match.captured(5).toStdString(), edge(1), edge(2), edge(3), edge(4)});
    }
    return words;
}

QImage RenderPdfPage(const std::string& file, int page, int resolution) {
    const ProgramResult result = RunProgram(
        {"pdftoppm", "-r", std::to_string(resolution), "-f", std::to_string(page), "-singlefile", file});
    // Even a warning fails the test. Bytes that are no image give a null QImage.
    EXPECT_EQ(result.errors, "");
    return QImage::fromData(QByteArray::fromStdString(result.output)).convertToFormat(QImage::Format_RGB32);
}

std::string PdfObjectsText(const std::string& file, const std::string& password) {
    const std::string text = OutputOf({"qpdf", "--qdf", "--decrypt", "--password=" + password, file, "-"});
    return QByteArray::fromStdString(text).simplified().toStdString();
}

} // namespace kavina::test
