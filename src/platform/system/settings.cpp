// The settings file is an ini file in UTF-8 with one section for each key. A number is written as
// "dword:-5". In texts and names, "%" and two hexadecimal digits stand for a byte that a line cannot hold.
#include "platform/system/settings.h"

#include "platform/system/file_lock.h"
#include "platform/system/ini_file.h"
#include "platform/system/native_path.h"

#include <QByteArray>
#include <QStandardPaths>

#include <charconv>

namespace fs = std::filesystem;

namespace kavina {

namespace {

constexpr std::string_view kNumberMark = "dword:";

CString EscapeByte(char byte) {
    return '%' + CString(QByteArray(1, byte).toHex().toUpper().toStdString());
}

CString Escape(const CString& text, std::string_view reserved = {}) {
    CString escaped;
    for (const char byte : text) {
        // Without the unsigned cast, the bytes of a letter such as "č" would count as negative
        // where char is signed, and so be escaped.
        const bool special = static_cast<unsigned char>(byte) < ' ' || byte == '%' || byte == kPathEscape ||
                             reserved.find(byte) != std::string_view::npos;
        escaped += special ? EscapeByte(byte) : CString(byte);
    }
    return escaped;
}

CString EscapeName(const CString& name) {
    // An empty name is stored as a bare "@". A real "@" becomes "%40", so the two cannot collide.
    return name.IsEmpty() ? "@" : Escape(name, "@=;[] ");
}

CString Unescape(const CString& text) {
    CString plain;
    for (int index = 0; index < text.GetLength(); ++index) {
        const CString digits = text[index] == '%' ? text.Mid(index + 1, 2) : CString();
        unsigned char byte = 0;
        const char* first = digits.CStr();
        // Both digits must be consumed: "%41" gives "A" and skips three characters in all. For
        // "%4" at the end, or "%zz", the parse stops early and the percent sign is kept as it
        // stands.
        if (std::from_chars(first, first + digits.GetLength(), byte, 16).ptr == first + 2) {
            plain += static_cast<char>(byte);
            index += 2;
        } else {
            plain += text[index];
        }
    }
    return plain;
}

CsIniFile ParseStore(std::string_view bytes) {
    return CsIniFile::Parse(FromNativeText(bytes));
}

// A reader needs no lock: the file is only ever replaced whole.
std::optional<CString> ReadValue(const CString& subKey, const CString& valueName) {
    // A file that cannot be read counts as empty, so the callers give their defaults.
    return ParseStore(TryReadWholeFile(FromNativePath(SettingsFilePath())).value_or(""))
        .Find(EscapeName(subKey), EscapeName(valueName));
}

bool WriteValue(const CString& subKey, const CString& valueName, const CString& stored) {
    const fs::path native = SettingsFilePath();
    std::error_code error;
    // True only if a folder was made, so one that exists already keeps its permissions.
    if (fs::create_directories(native.parent_path(), error))
        fs::permissions(native.parent_path(), fs::perms::owner_all, error);

    const CString path = FromNativePath(native);
    // Held from before the read until the new file is written. Otherwise two processes could start
    // from the same contents, and the later write would drop the value of the earlier.
    const auto lock = CsFileLock::Hold(path);
    if (!lock)
        return false;
    // A missing file is an empty store. One that exists but cannot be read ends the write, as
    // going on would replace all its settings with this single value.
    const std::optional<std::string> bytes = fs::exists(native, error) ? TryReadWholeFile(path) : "";
    if (!bytes || error)
        return false;
    CsIniFile store = ParseStore(bytes->empty() ? "; Kavina Report\n" : *bytes);
    store.SetString(EscapeName(subKey), EscapeName(valueName), stored);
    return TryWriteWholeFile(path, ToNativeText(store.ToText()), {.ownerOnly = true, .followLink = true});
}

} // namespace

std::int32_t ReadRegistryDword(const CString& subKey, const CString& valueName, std::int32_t defaultValue) {
    const std::optional<CString> stored = ReadValue(subKey, valueName);
    std::int32_t value = defaultValue;
    // "dword:-5" gives -5. If the digits are missing or do not fit 32 bits, from_chars leaves
    // `value` untouched, so the default stands.
    if (stored && stored->View().starts_with(kNumberMark))
        std::from_chars(stored->CStr() + kNumberMark.size(), stored->CStr() + stored->GetLength(), value);
    return value;
}

CString ReadRegistryString(const CString& subKey, const CString& valueName, const CString& defaultValue) {
    const std::optional<CString> stored = ReadValue(subKey, valueName);
    return stored && !stored->View().starts_with(kNumberMark) ? Unescape(*stored) : defaultValue;
}

bool WriteRegistryDword(const CString& subKey, const CString& valueName, std::int32_t value) {
    return WriteValue(subKey, valueName, CString(kNumberMark) + std::to_string(value));
}

bool WriteRegistryString(const CString& subKey, const CString& valueName, const CString& text) {
    // A text that begins like a number has its colons escaped: "dword:5" is stored as "dword%3A5".
    // It therefore lacks the mark when read, and comes back as a text.
    return WriteValue(subKey, valueName, Escape(text, text.View().starts_with(kNumberMark) ? ":" : ""));
}

fs::path SettingsFilePath() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return fs::path(folder.toStdString()) / "kavina-report" / "settings.ini";
}

} // namespace kavina
