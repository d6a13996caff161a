// An ini file as the host or a layout's folder hands it over: parsed, read back, changed and written again.

#include "platform/system/ini_file.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using kavina::CsIniFile;
    using kavina::CString;
    CsIniFile file = CsIniFile::Parse(CString(std::string(reinterpret_cast<const char*>(data), size)));
    const CString text = file.ToText();
    // What we write must read back the same.
    if (CsIniFile::Parse(text).ToText() != text)
        std::abort();
    file.SetString("Fuzz", "Key", text.Left(64));
    if (file.GetString("fuzz", "KEY") != CsIniFile::Parse(file.ToText()).GetString("FUZZ", "key"))
        std::abort();
    (void)file.GetInt("Fuzz", "Key");
    return 0;
}
