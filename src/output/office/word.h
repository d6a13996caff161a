#pragma once

#include "kavina/pdf_settings.h"
#include "platform/system/temporary.h"

namespace kavina {

enum class WordFormat { Docx, Pdf, Odt };

/// A word processor's document in a private work folder, which goes with the object. LibreOffice converts it.
///
/// Every failure throws a CsException. A target is replaced only by a complete file.
class CWord {
public:
    /// `name` is a file's name, with the extension that suits the bytes.
    CWord(const CString& name, std::string_view bytes);

    const CString& GetDocumentPath() const { return m_path; }

    /// `Odt` only copies.
    void SaveWordDocumentAs(const CString& path, WordFormat format) const;

    /// To the settings' `FileName`, encrypted and appended as they say. No clear copy leaves the work folder.
    void SaveAsPdf(const std::shared_ptr<tsPdfExportSettings>& settings) const;

    /// The file then stays until the process ends, because another program is reading it.
    void ShowDocument();

private:
    CString ConvertTo(WordFormat format) const;

    CsTempPath m_folder;
    CString m_path;
};

/// Opens the file in the desktop's word processor, or throws a CsException.
void ShowWordFile(const CString& path);

} // namespace kavina
