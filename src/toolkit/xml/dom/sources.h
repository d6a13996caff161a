#pragma once

#include "toolkit/xml/dom/library.h"

#include <libxml/parser.h>

#include <map>
#include <mutex>

/// Where XML files come from: only ever the local file system.
namespace kavina::CsXml {

struct Source {
    std::string url;
    std::string bytes;
};

/// `location` is a path or a "file:" URL. Throws `CsException` with the reason.
Source ReadSource(const CString& location);

/// While it lives, the files that a schema or stylesheet refers to are read here. Each passes through
/// `Parse` first, because libxml2 and libxslt would load its external entities.
class ReferencedFiles {
public:
    ReferencedFiles();
    ~ReferencedFiles();
    ReferencedFiles(const ReferencedFiles&) = delete;
    ReferencedFiles& operator=(const ReferencedFiles&) = delete;

    /// These bytes stand for the file.
    void Provide(const Source& source);

    /// Why a file could not be read, or empty. The libraries carry on without some files.
    const CString& GetFailure() const { return m_failure; }

private:
    static xmlParserInput* Load(const char* url, const char* id, xmlParserCtxt* parser);
    std::string Read(const std::string& url) const;

    std::unique_lock<std::mutex> m_lock;
    std::map<std::string, std::string> m_provided;
    CString m_failure;
};

} // namespace kavina::CsXml
