#include "output/support/pdf_judges.h"

#include "support/program.h"

#include <gmock/gmock.h>

#include <sstream>

namespace kavina::test {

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
    EXPECT_THAT(result.output, testing::HasSubstr("is a valid PDF/A-1b file")) << result.errors;
}

std::vector<std::string> PdfPageTexts(const std::string& file, const std::string& password) {
    std::istringstream text(OutputOf({"pdftotext", "-layout", "-enc", "UTF-8", "-upw", password, file, "-"}));
    std::vector<std::string> pages;
    for (std::string page; std::getline(text, page, '\f');)
        pages.push_back(page);
    return pages;
}

QImage RenderPdfPage(const std::string& file, int page, int resolution) {
    const ProgramResult result = RunProgram(
        {"pdftoppm", "-r", std::to_string(resolution), "-f", std::to_string(page), "-singlefile", file});
    EXPECT_EQ(result.errors, "");
    return QImage::fromData(QByteArray::fromStdString(result.output)).convertToFormat(QImage::Format_RGB32);
}

std::string PdfObjectsText(const std::string& file, const std::string& password) {
    const std::string text = OutputOf({"qpdf", "--qdf", "--decrypt", "--password=" + password, file, "-"});
    return QByteArray::fromStdString(text).simplified().toStdString();
}

} // namespace kavina::test
