#include "toolkit/files/mime_type.h"

#include "platform/system/file.h"
#include "toolkit/files/paths.h"

#include <sstream>

namespace kavina {

namespace {

/// In the form of the system's list: a type, then its extensions.
constexpr const char* kBuiltInTypes = R"(
application/andrew-inset ez
application/javascript js
application/json json
application/msword doc
application/octet-stream bin
application/pdf pdf
application/pkcs7-mime p7m p7c
application/pkcs7-signature p7s
application/pkix-cert cer
application/rtf rtf
application/vnd.ms-excel xls
application/vnd.oasis.opendocument.presentation odp
application/vnd.oasis.opendocument.spreadsheet ods
application/vnd.oasis.opendocument.text odt
application/vnd.openxmlformats-officedocument.spreadsheetml.sheet xlsx
application/vnd.openxmlformats-officedocument.wordprocessingml.document docx
application/x-ms-wmz wmz
application/x-msdownload exe dll
application/x-msmetafile emf wmf
application/xml xml xsl
application/xml-dtd dtd
application/xslt+xml xslt
application/zip zip
image/bmp bmp
image/gif gif
image/jpeg jpg jpeg jpe
image/png png
image/svg+xml svg svgz
image/tiff tif tiff
image/vnd.dvb.subtitle sub
image/webp webp
image/x-icon ico
message/rfc822 eml
text/css css
text/csv csv
text/html htm html
text/isdoc isdoc
text/isdocx isdocx
text/plain txt
x-conference/x-cooltalk ice
)";

using MimeTypeTable = std::unordered_map<CString, CString>;

/// The first type given for an extension stays.
void AddTypes(MimeTypeTable& table, const std::string& list) {
    std::istringstream lines(list);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line.substr(0, line.find('#')));
        std::string type;
        words >> type;
        for (std::string extension; words >> extension;)
            table.try_emplace(CString(extension).Lower(), type);
    }
}

MimeTypeTable LoadTable() {
    MimeTypeTable table;
    AddTypes(table, kBuiltInTypes);
    AddTypes(table, TryReadWholeFile("/etc/mime.types").value_or(""));
    return table;
}

} // namespace

CString GetFileMimeType(const CString& path) {
    static const MimeTypeTable table = LoadTable();
    const auto found = table.find(GetFileExtension(path).Lower());
    return found == table.end() ? "application/octet-stream" : found->second;
}

} // namespace kavina
