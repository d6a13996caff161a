/*
 * Turns a system error number into an exception whose message is a Czech sentence, headed by the
 * path when there is one. FromErrno picks up errno, the constructor has Describe build the text,
 * and SystemErrorText looks the sentence up.
 */
#include "platform/system/file_error.h"

#include "platform/system/native_path.h"

#include <QString>

#include <cerrno>

namespace kavina {

namespace {

struct CauseText {
    int cause;
    const char8_t* text;
};

// The texts for ENOTSUP and EXDEV fit the way CsFile uses these codes, not their general meaning.
constexpr CauseText kCauseTexts[] = {
    {ENOENT, u8"Soubor nebo složka neexistuje."},
    {ENOTDIR, u8"Cesta není platná."},
    {ELOOP, u8"Cesta není platná."},
    {ENAMETOOLONG, u8"Cesta je příliš dlouhá."},
    {EACCES, u8"Přístup byl odepřen."},
    {EPERM, u8"Přístup byl odepřen."},
    {EROFS, u8"Disk je určen jen pro čtení."},
    {EEXIST, u8"Soubor již existuje."},
    {EISDIR, u8"Cesta označuje složku, nikoli soubor."},
    {ENOTSUP, u8"Cesta neoznačuje běžný soubor."},
    {EXDEV, u8"Soubor leží mimo složku, ze které se smí číst."},
    {ENOSPC, u8"Na disku není dostatek místa."},
    {EDQUOT, u8"Na disku není dostatek místa."},
    {EFBIG, u8"Soubor je příliš velký."},
    {EMFILE, u8"Je otevřeno příliš mnoho souborů."},
    {ENFILE, u8"Je otevřeno příliš mnoho souborů."},
    {EIO, u8"Čtení nebo zápis se nezdařil."},
};

CString Describe(std::errc cause, const CString& path) {
    if (path.IsEmpty())
        return SystemErrorText(cause);
    return CString::FromQString(PathForDisplay(path)) + ": " + SystemErrorText(cause);
}

} // namespace

CsFileException::CsFileException(std::errc cause, const CString& path)
    : CsException(Describe(cause, path)), m_cause(cause), m_path(path) {}

// Call it straight after the failed call, as another call in between may change errno. The cast
// keeps numbers that the table lacks.
CsFileException CsFileException::FromErrno(const CString& path) {
    return {static_cast<std::errc>(errno), path};
}

CString SystemErrorText(std::errc cause) {
    const int number = static_cast<int>(cause);
    const auto* known = std::ranges::find(kCauseTexts, number, &CauseText::cause);
    if (known != std::end(kCauseTexts))
        return known->text;
    // A number without a sentence is still reported: 22 gives "Chyba systému č. 22."
    return CString(u8"Chyba systému č. ") + std::to_string(number) + '.';
}

} // namespace kavina
