/*
 * Builds small PDF files by hand and asks qpdf about finished ones. WritePdfObjects numbers the
 * bodies it gets and adds the header, the cross-reference table and the trailer; PdfStream makes a
 * body that fits in its list. AskQpdf pipes qpdf's JSON into a Python script that prints one
 * expression.
 */
#include "output/support/pdf_samples.h"

#include "support/files.h"
#include "support/program.h"

#include <QImage>

namespace kavina::test {

void WritePdfObjects(const std::string& file, const std::vector<std::string>& objects,
                     const std::string& version) {
    const std::string size = std::to_string(objects.size() + 1);
    std::string bytes = "%PDF-" + version + "\n";
    std::string table = "xref\n0 " + size + "\n0000000000 65535 f \n";
    for (std::size_t i = 0; i < objects.size(); ++i) {
        // An offset needs exactly ten digits. Adding 10,000,000,000 and dropping the leading 1
        // pads it: after the nine bytes of "%PDF-1.4\n" the first object gets 0000000009. It must
        // be taken before the object is appended.
        table += std::to_string(10'000'000'000 + bytes.size()).substr(1) + " 00000 n \n";
        bytes += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    WriteBytes(file, bytes + table + "trailer\n<< /Size " + size + " /Root 1 0 R >>\nstartxref\n" +
                         std::to_string(bytes.size()) + "\n%%EOF\n");
}

std::string PdfStream(const std::string& bytes, const std::string& entries) {
    return "<< /Length " + std::to_string(bytes.size()) + " " + entries + " >>\nstream\n" + bytes +
           "\nendstream";
}

CsGdiplusImage RedImage(int width, int height) {
    QImage pixels(width, height, QImage::Format_RGB32);
    pixels.fill(Qt::red);
    CsGdiplusImage image;
    image.LoadFromBitmap(pixels);
    return image;
}

std::string AskQpdf(const std::string& file, const std::string& expression, const std::string& password) {
    // A string passed to o is a reference such as '3 0 R' and is looked up; other values are taken
    // as they are. For a stream, o gives its dictionary.
    const std::string script =
        "import json, sys\nj = json.load(sys.stdin)\n"
        "def o(r):\n    v = j['qpdf'][1]['obj:' + r] if isinstance(r, str) else {'value': r}\n"
        "    return v['value'] if 'value' in v else v['stream']['dict']\n"
        "root = o(j['qpdf'][1]['trailer']['value']['/Root'])\nprint(" +
        expression + ", end='')";
    return OutputOf({"python3", "-c", script},
                    {.input = OutputOf({"qpdf", "--json", "--password=" + password, file})});
}

} // namespace kavina::test
