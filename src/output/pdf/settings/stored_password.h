#pragma once

#include "kavina/cstring.h"

#include <optional>

/// Passwords as the PDF settings file holds them: DES under the user's pass phrase, in Base64.
/// An empty password and an empty stored text stand for each other.
namespace kavina {

/// The name of the pass phrase in the user's settings.
inline constexpr const char* kPdfPassPhraseSetting = "PdfPassPhrase";

/// Makes the pass phrase when there is none. Throws CsException when it cannot be kept.
CString EncipherPassword(const CString& password);

/// Nothing when the text is damaged, or was written under another pass phrase.
std::optional<CString> DecipherPassword(const CString& stored);

} // namespace kavina
