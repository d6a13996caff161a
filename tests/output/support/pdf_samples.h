#pragma once

#include "kavina/image.h"

#include <string>
#include <vector>

/// Inputs for the tests that edit PDF files, made without the library.
namespace kavina::test {

/// Writes a PDF of these objects, numbered from 1; the first is the catalogue.
void WritePdfObjects(const std::string& file, const std::vector<std::string>& objects,
                     const std::string& version = "1.4");

/// The syntax of a stream object. `entries` are those besides its length.
std::string PdfStream(const std::string& bytes, const std::string& entries = {});

CsGdiplusImage RedImage(int width, int height);

/// The value of a Python expression over `qpdf --json` of the file, which is `j`; `o(reference)` looks an
/// object up.
std::string AskQpdf(const std::string& file, const std::string& expression, const std::string& password = {});

} // namespace kavina::test
