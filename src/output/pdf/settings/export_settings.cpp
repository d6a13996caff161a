/*
 * Resets, copies and presets the PDF settings record, and extracts from it the part that
 * encryption needs; null settings give the default encryption record.
 */
#include "kavina/pdf_settings.h"

namespace kavina {

void tsPdfExportSettings::Clear() {
    *this = {};
}

void tsPdfExportSettings::Set(const tsPdfExportSettings& other) {
    *this = other;
}

void tsPdfExportSettings::SetupBatch() {
    AlwaysAsk = false;
    OpenSettings = false;
    OverwriteMode = PdfOverwriteMode::NeverOverwrite;
    Batch = true;
}

tsPdfEncryptSettings tsPdfEncryptSettings::Create(const std::shared_ptr<tsPdfExportSettings>& settings) {
    if (!settings)
        return {};
    // A password is lost when only its undeciphered text is left. Entering a new one clears the
    // condition, even while the old text is still kept in the record.
    const auto isLost = [](const CString& password, const CString& lost) {
        return password.IsEmpty() && !lost.IsEmpty();
    };
    return {.Encrypt = settings->Encrypt,
            .Permissions = settings->Permissions,
            .KeyLength = settings->KeyLength,
            .UserPassword = settings->UserPassword,
            .OwnerPassword = settings->OwnerPassword,
            .PasswordLost = isLost(settings->UserPassword, settings->LostUserPassword) ||
                            isLost(settings->OwnerPassword, settings->LostOwnerPassword)};
}

} // namespace kavina
