#include "engine/support/odt.h"

#include "support/files.h"
#include "toolkit/zip/zip.h"

#include <gtest/gtest.h>

namespace kavina::test {

void WriteOdt(const std::string& path, const std::string& body, std::map<std::string, std::string> entries) {
    entries.emplace("content.xml", "<text>" + body + "</text>");
    entries.emplace("mimetype", "application/vnd.oasis.opendocument.text");
    tsZipHandle zip = ZipCreateInMemory();
    for (const auto& [name, bytes] : entries)
        ASSERT_EQ(ZipAddMemory(zip, name, bytes), ZipResult::Ok);
    std::string_view archive;
    ASSERT_EQ(ZipGetMemory(zip, archive), ZipResult::Ok);
    WriteBytes(path, archive);
}

std::string OdtMeta(const std::string& description) {
    return R"(<o:document-meta xmlns:o="urn:oasis:names:tc:opendocument:xmlns:office:1.0"><o:meta>)"
           R"(<description xmlns="http://purl.org/dc/elements/1.1/">)" +
           description + "</description></o:meta></o:document-meta>";
}

} // namespace kavina::test
