/*
 * Translates the printer's settings into a new tsPdfExportSettings and saves that as the user's
 * own file. PrinterKeys looks up words regardless of case, and the two import functions map them
 * to fields, one for the document and one for the watermark. Fields without a counterpart among
 * the keys read here keep their defaults. The result goes through Save and is not handed back, so
 * the caller has to load it.
 */
#include "kavina/pdf_settings_loader.h"
#include "platform/system/ini_file.h"
#include "platform/values/number_text.h"

// The settings file of the virtual PDF printer, read once to seed a user's own.

namespace kavina {
namespace {

class PrinterKeys {
public:
    explicit PrinterKeys(std::string_view bytes) : m_file(CsIniFile::FromBytes(bytes)) {}

    CString Text(const char* key, const char* fallback = "") const {
        return m_file.GetString(kSection, key, fallback);
    }
    int Number(const char* key, int fallback) const { return m_file.GetInt(kSection, key, fallback); }
    bool Is(const char* key, const char* word) const { return Text(key).EqualsNoCase(word); }

    /// -1 when the value is none of the words.
    int IndexIn(const char* key, const char* fallback, std::initializer_list<const char*> words) const {
        const auto found = std::ranges::find(words, Text(key, fallback).Lower(),
                                             [](const char* word) { return CString(word); });
        return found == words.end() ? -1 : static_cast<int>(found - words.begin());
    }

private:
    static constexpr const char* kSection = "PDF Printer";

    CsIniFile m_file;
};

void ImportDocument(const PrinterKeys& keys, tsPdfExportSettings& settings) {
    settings.FileName = keys.Text("output");
    // Without a fixed output file there is nothing to append to, so the user is asked and the
    // overwrite mode stays at its default.
    settings.AlwaysAsk = settings.FileName.IsEmpty();
    if (!settings.AlwaysAsk && keys.Is("appendifexists", "yes"))
        settings.OverwriteMode = PdfOverwriteMode::Append;
    if (keys.Is("showpdf", "yes"))
        settings.FileAction = PdfFileAction::Open;
    settings.Author = keys.Text("author");
    // An empty author or title turns on the flag for the automatic one. The flags have to be
    // stored explicitly, since Load takes a missing flag of these as false.
    settings.UseKvUser = settings.Author.IsEmpty();
    settings.Title = keys.Text("title");
    settings.UseReportName = settings.Title.IsEmpty();
    settings.Subject = keys.Text("subject");
    settings.Keywords = keys.Text("keywords");
    if (keys.Is("zoom", "fitall"))
        settings.Zoom = PdfZoom::FitPage;
    else if (keys.Is("zoom", "fitwidth"))
        settings.Zoom = PdfZoom::FitWidth;
    // Load later forces the version to 1.7 when this is set, whatever level is imported below.
    settings.PdfA1b = keys.Is("format", "pdfa1b");
    settings.Thumbnails = keys.Is("usethumbs", "yes");
    settings.PdfVersion =
        keys.IndexIn("compatibilitylevel", "1.5", {"1.0", "1.1", "1.2", "1.3", "1.4", "1.5", "1.6", "1.7"});
}

void ImportWatermark(const PrinterKeys& keys, tsPdfExportSettings& settings) {
    constexpr int kHexadecimal = 16;
    constexpr int kRising = 315;
    settings.Text = keys.Text("watermarktext");
    settings.Color = static_cast<COLORREF>(
        ParseInt64(keys.Text("watermarkcolor").TrimmedLeft("#"), kHexadecimal).value_or(0));
    settings.Size = keys.Number("watermarkfontsize", settings.Size);
    settings.StrokeWidth = keys.Number("watermarkoutlinewidth", 0);
    // The printer has no separate switch here: a width of 0, or no width at all, means no outline.
    settings.Outline = settings.StrokeWidth > 0;
    settings.ToForeground = keys.Is("watermarklayer", "top");
    // The index becomes the enumeration value, so the order of the words matters. An unknown word
    // gives -1, which PlaceWatermark treats as centred, because it is neither Start nor End.
    settings.VertPosition =
        PdfPosition{keys.IndexIn("watermarkverticalposition", "center", {"top", "center", "bottom"})};
    settings.HorizPosition =
        PdfPosition{keys.IndexIn("watermarkhorizontalposition", "center", {"left", "center", "right"})};
    // Any other rotation leaves the default angle. The value is in degrees.
    if (keys.Is("watermarkrotation", "c2c"))
        settings.Rotation = kRising;
}

} // namespace

bool CsPdfSettingsIniLoader::ConvertFromPdfPrinter(const CString& printerFile) {
    const std::optional<std::string> text = TryReadWholeFile(printerFile);
    // Nothing has been saved at this point, so a later load can try the import again.
    if (!text)
        return false;
    const PrinterKeys keys(*text);
    const auto settings = std::make_shared<tsPdfExportSettings>();
    ImportDocument(keys, *settings);
    ImportWatermark(keys, *settings);
    return Save(settings);
}

} // namespace kavina
