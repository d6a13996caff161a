/*
 * Loads and saves the PDF settings as an INI file. Both directions walk the same list,
 * ExchangeKeys, with either a KeyReader or a KeyWriter, so they agree on sections, key names and
 * order. Load resets the record first and then overwrites fields from the file; Save sets the keys
 * on a file loaded for update and writes it out. Passwords take a path of their own, which keeps a
 * text that cannot be deciphered.
 */
#include "kavina/pdf_settings_loader.h"
#include "output/pdf/settings/stored_password.h"
#include "platform/system/ini_file.h"

namespace kavina {
namespace {

constexpr int kLongestText = 511;
constexpr int kPdf17 = 7;

/// Leaves a field as it is when its key is missing.
struct KeyReader {
    void operator()(const char* key, CString& text) const {
        // The present value is the fallback, and text is cut to 511 characters.
        text = file.GetString(section, key, text).Left(kLongestText);
    }
    // Only 1 counts as true, so a stored 2 reads as false.
    void operator()(const char* key, bool& flag) const { flag = file.GetInt(section, key, flag) == 1; }
    // Serves enumerations and plain numbers. bool and CString fields pick the overloads above, as
    // a non-template wins over an equally good template.
    template <typename Number>
    void operator()(const char* key, Number& number) const {
        number = static_cast<Number>(file.GetInt(section, key, static_cast<int>(number)));
    }
    // When deciphering fails, the password stays as it was and the stored text is kept in the lost
    // field, from where KeyWriter can write it back.
    void operator()(const char* key, CString& password, CString& lost) const {
        const CString stored = file.GetString(section, key);
        if (const std::optional<CString> deciphered = DecipherPassword(stored))
            password = *deciphered;
        else
            lost = stored;
    }

    const CsIniFile& file;
    const char* section = "";
};

struct KeyWriter {
    void operator()(const char* key, const CString& text) const { file.SetString(section, key, text); }
    // Flags come here too and are written as 1 or 0, which matches the test for 1 in KeyReader.
    void operator()(const char* key, const auto& number) const {
        file.SetInt(section, key, static_cast<int>(number));
    }
    void operator()(const char* key, const CString& password, const CString& lost) const {
        // Without a password the undeciphered text goes back unchanged, so saving does not destroy
        // it; a newly entered password replaces it. EncipherPassword can throw, which ends Save
        // before the file is written.
        file.SetString(section, key, password.IsEmpty() ? lost : EncipherPassword(password));
    }

    CsIniFile& file;
    const char* section = "";
};

/// The whole file, in its order.
void ExchangeKeys(tsPdfExportSettings& settings, auto key) {
    key.section = "Document";
    key("FileName", settings.FileName);
    key("AlwaysAsk", settings.AlwaysAsk);
    key("OverwriteMode", settings.OverwriteMode);
    key("FileAction", settings.FileAction);
    key("Title", settings.Title);
    key("Author", settings.Author);
    key("Subject", settings.Subject);
    key("Keywords", settings.Keywords);
    key("PdfVersion", settings.PdfVersion);
    key("PdfA1b", settings.PdfA1b);
    key("Thumbnails", settings.Thumbnails);
    key("Zoom", settings.Zoom);
    key("UseKvUser", settings.UseKvUser);
    key("UseReportName", settings.UseReportName);
    key("OpenSettings", settings.OpenSettings);
    key("OpenPdfFolder", settings.OpenPdfFolder);
    key("ImageCompression", settings.ImageCompression);
    key("ImageResolution", settings.ImageResolution);
    key("PdfAVersion", settings.PdfAVersion);

    key.section = "Wattermark"; // Existing files spell it so.
    key("Text", settings.Text);
    key("Font", settings.Font);
    key("Color", settings.Color);
    key("Size", settings.Size);
    key("StrokeWidth", settings.StrokeWidth);
    key("ToForeground", settings.ToForeground);
    key("Bold", settings.Bold);
    key("Italic", settings.Italic);
    key("Underline", settings.Underline);
    key("Outline", settings.Outline);
    key("Rotation", settings.Rotation);
    key("VertPosition", settings.VertPosition);
    key("HorizPosition", settings.HorizPosition);

    key.section = "Merge";
    key("File", settings.File);
    key("BeforeFirst", settings.BeforeFirst);
    key("Existing", settings.Existing);

    key.section = "Security";
    key("Encrypt", settings.Encrypt);
    key("UserPassword", settings.UserPassword, settings.LostUserPassword);
    key("OwnerPassword", settings.OwnerPassword, settings.LostOwnerPassword);
    key("KeyLength", settings.KeyLength);
    key("Permissions", settings.Permissions);
}

} // namespace

bool CsPdfSettingsIniLoader::Load(const std::shared_ptr<tsPdfExportSettings>& settings) {
    if (!settings)
        return false;
    // Cleared before reading, so an unreadable file leaves the defaults and not the caller's old
    // values.
    settings->Clear();
    const std::optional<std::string> text = TryReadWholeFile(m_path);
    if (!text)
        return false;

    // A missing key means the default of a new record, except for these.
    settings->AlwaysAsk = settings->UseKvUser = settings->UseReportName = false;
    // Must come before the exchange, because KeyReader falls back on what the fields hold at that
    // moment.
    settings->Permissions = 0;
    ExchangeKeys(*settings, KeyReader{CsIniFile::FromBytes(*text)});
    // Overrides the version that was read from the file. Versions count from 1.0 as 0, so 7 is
    // 1.7, as in the word list of the printer import.
    if (settings->PdfA1b)
        settings->PdfVersion = kPdf17;
    return true;
}

bool CsPdfSettingsIniLoader::Save(const std::shared_ptr<tsPdfExportSettings>& settings) {
    if (!settings)
        return false;
    try {
        CsIniFile file = CsIniFile::LoadForUpdate(m_path);
        ExchangeKeys(*settings, KeyWriter{file});
        return file.Save(m_path, {.ownerOnly = true, .followLink = true});
    } catch (const CsException&) {
        return false;
    }
}

} // namespace kavina
