#pragma once

#include <QImage>

#include <string>
#include <vector>

/// What independent programs make of a PDF file. A program that cannot read it fails the test.
namespace kavina::test {

/// Fails the test unless `qpdf --check` has no complaint.
void ExpectSoundPdf(const std::string& file, const std::string& password = {});

/// Fails the test unless PDFBox Preflight accepts the file. It starts Java, so the suite must be a slow one.
void ExpectPdfA1b(const std::string& file);

/// The text of each page as laid out, in UTF-8.
std::vector<std::string> PdfPageTexts(const std::string& file, const std::string& password = {});

/// The same with one plain space for every run of spaces, no-break ones too.
std::vector<std::string> PdfPageLines(const std::string& file);

/// In points from the page's top left corner.
struct PdfWord {
    std::string text;
    double left, top, right, bottom;
};

std::vector<PdfWord> PdfWords(const std::string& file, int page);

/// A page, from 1. At the default resolution a pixel is a tenth of a millimetre.
QImage RenderPdfPage(const std::string& file, int page = 1, int resolution = 254);

/// All objects in the syntax of PDF, uncompressed, with one space between tokens.
std::string PdfObjectsText(const std::string& file, const std::string& password = {});

} // namespace kavina::test
