#pragma once

#include "kavina/geometry.h"
#include "kavina/pdf_group.h"

#include <memory>

/// Every choice of a PDF export. The numbers of all enumerations here are stored in the settings file,
/// which is not checked, so a field may hold any other number too.
namespace kavina {

/// What to do when the file exists.
enum class PdfOverwriteMode { Overwrite = 0, Append = 1, Ask = 2, NeverOverwrite = 3 };

/// What the preview does with the finished file.
enum class PdfFileAction { Open = 0, AskToOpen = 1, Notify = 2 };

enum class PdfZoom { ViewerDefault = 0, FitPage = 1, FitWidth = 2 };

enum class PdfImageCompression { Jpeg = 0, Lossless = 1 };

/// Where the watermark lies along one side of the page. Start is the top, or the left.
enum class PdfPosition { Start = 0, Center = 1, End = 2 };

enum class PdfExportStatus {
    Ok = 0,
    WriteFailed = 1,
    CannotCreate = 2,  ///< Also when appending failed.
    WrongPassword = 3, ///< Of the file to append to.
    DiskFull = 4,
    Cancelled = 5,
};

/// What a reader without the owner's password may do: the bits of `Permissions`.
enum PdfPermission : int {
    kPdfPrint = 4,
    kPdfModify = 8,
    kPdfCopy = 16,
    kPdfAnnotate = 32,
    kPdfFillForms = 256,
    kPdfAccessibility = 512,
    kPdfAssemble = 1024,
    kPdfPrintHighQuality = 2048,
};

inline constexpr int kDefaultPdfPermissions = kPdfPrint | kPdfCopy | kPdfPrintHighQuality;

/// A field that the settings file stores bears the name of its key. An export rewrites `FileName` and `File`
/// as it chooses its file.
struct KAVINA_API tsPdfExportSettings {
    /// Level A only marks the file: its content is not tagged.
    enum class enPdfAVersion { None = 0, A1b = 1, A2b = 2, A3b = 3, A1a = 4, A2a = 5, A3a = 6 };

    CString FileName; ///< Empty means the report's name on the desktop.
    bool AlwaysAsk = true;
    PdfOverwriteMode OverwriteMode = PdfOverwriteMode::NeverOverwrite;
    PdfFileAction FileAction = PdfFileAction::AskToOpen;
    bool OpenSettings = false; ///< Show the settings sheet before each export.
    bool OpenPdfFolder = false;

    CString Title;
    CString Author;
    CString Subject;
    CString Keywords;
    bool UseKvUser = true;     ///< The author is `HostUserName`.
    bool UseReportName = true; ///< The title is the report's name.
    int PdfVersion = 5;        ///< 0 to 7 for PDF 1.0 to 1.7; any other means 1.5.
    bool PdfA1b = false;       ///< Write PDF/A, of the kind that `PdfAVersion` names.
    enPdfAVersion PdfAVersion = enPdfAVersion::A1a;
    bool Thumbnails = false;
    PdfZoom Zoom = PdfZoom::ViewerDefault;
    PdfImageCompression ImageCompression = PdfImageCompression::Jpeg;
    int ImageResolution = 300; ///< Finer pictures are reduced to so many dots per inch.

    CString Text; ///< The watermark; empty for none.
    CString Font = "Arial";
    COLORREF Color = 0;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool Outline = false;
    int Size = 36;       ///< Points.
    int StrokeWidth = 0; ///< Of the outline, in points.
    bool ToForeground = false;
    int Rotation = 45; ///< Degrees, clockwise.
    PdfPosition VertPosition = PdfPosition::Center;
    PdfPosition HorizPosition = PdfPosition::Center;

    CString File;             ///< The PDF that the export was appended to; otherwise the export empties it.
    bool BeforeFirst = false; ///< Appended pages go before the existing ones.
    bool Existing = false;    ///< Only stored.

    bool Encrypt = false; ///< With RC4, which is weak.
    int KeyLength = 128;  ///< 40 or 128 bits.
    CString UserPassword;
    CString OwnerPassword;
    int Permissions = kDefaultPdfPermissions;

    /// The stored text of a password that could not be deciphered. While the password itself is empty, an
    /// encrypted export fails and saving keeps this text. Empty it to do without that password.
    CString LostUserPassword;
    CString LostOwnerPassword;

    // Set by the host and never stored.
    CString Creator;
    CString HostUserName;
    bool Batch = false;
    bool IsdocFile = false;     ///< Choose a name that is also free with the extension "isdoc".
    bool KeepExtension = false; ///< Do not add ".pdf" to a name that lacks it.
    int Reserved = 0;

    // Written by the export.
    bool ExportOk = false;
    PdfExportStatus ExportStatus = PdfExportStatus::Ok;
    CString ExportError;           ///< Why it failed, for the user. Empty when only a message has told.
    CsList<tsPDFGroupInfo> Groups; ///< One for each file of an export by recipient.

    /// Back to the defaults.
    void Clear();
    void Set(const tsPdfExportSettings& other);

    /// For an export that asks nothing and overwrites nothing.
    void SetupBatch();
};

/// The security part of the settings.
struct KAVINA_API tsPdfEncryptSettings {
    bool Encrypt = false;
    int Permissions = kDefaultPdfPermissions;
    int KeyLength = 128;
    CString UserPassword;
    CString OwnerPassword;     ///< Also opens encrypted source files; while empty, the user's does.
    bool PasswordLost = false; ///< A stored password could not be deciphered, so encrypting fails.

    /// The defaults for a null pointer.
    static tsPdfEncryptSettings Create(const std::shared_ptr<tsPdfExportSettings>& settings);
};

} // namespace kavina
