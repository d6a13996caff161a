#pragma once

#include "kavina/pdf_settings.h"

namespace kavina {

/// Where PDF settings are kept. Both operations give false for a null pointer.
class KAVINA_API CsPdfSettingsLoader {
public:
    virtual ~CsPdfSettingsLoader() = default;

    /// After a failure the record holds the defaults, and is fit for use.
    virtual bool Load(const std::shared_ptr<tsPdfExportSettings>& settings) = 0;
    [[nodiscard]] virtual bool Save(const std::shared_ptr<tsPdfExportSettings>& settings) = 0;
};

/// Keeps them in an ini file, which is replaced whole or not at all. Its folder must exist.
///
/// Passwords are enciphered with DES, which is weak, under the pass phrase "PdfPassPhrase" of the user's
/// settings. One is made at random when there is none; share it to share a file.
class KAVINA_API CsPdfSettingsIniLoader : public CsPdfSettingsLoader {
public:
    CsPdfSettingsIniLoader() = default;
    explicit CsPdfSettingsIniLoader(const CString& path) : m_path(path) {}

    bool Load(const std::shared_ptr<tsPdfExportSettings>& settings) override;
    [[nodiscard]] bool Save(const std::shared_ptr<tsPdfExportSettings>& settings) override;

    /// Saves what the settings file of the virtual PDF printer says. False when that file is missing, or
    /// saving fails.
    bool ConvertFromPdfPrinter(const CString& printerFile);

private:
    CString m_path;
};

/// The user's settings of that file name, "PdfExport.ini" when it is empty, or else the defaults. Where the
/// file is missing, it is first made from the settings of the virtual PDF printer, if there are any.
KAVINA_API std::shared_ptr<tsPdfExportSettings> RpLoadPdfExportSettings(const CString& name = {});

} // namespace kavina
