/*
 * Keeps one process-wide set of passwords under a mutex and masks them in text: FindSecretBytes
 * marks their bytes while it holds the lock, then MaskPasswords writes one mask for each unbroken
 * run of marked bytes.
 */
#include "platform/values/passwords.h"

#include <algorithm>
#include <mutex>
#include <set>

namespace kavina {
namespace {

constexpr const char* kMask = "********";

struct Registry {
    std::mutex mutex;
    std::set<CString> passwords;
};

Registry& GetRegistry() {
    static Registry registry;
    return registry;
}

/// For each byte of the text, whether it belongs to a password. Passwords may overlap.
std::vector<bool> FindSecretBytes(const CString& text) {
    Registry& registry = GetRegistry();
    const std::scoped_lock lock(registry.mutex);
    std::vector<bool> secret(text.GetLength());
    for (const CString& password : registry.passwords) {
        // The search resumes one byte on, not past the match, so that both overlapping "aba" in
        // "ababa" are found; otherwise the final "ba" would stay readable.
        for (int at = text.Find(password); at >= 0; at = text.Find(password, at + 1))
            std::fill_n(secret.begin() + at, password.GetLength(), true);
    }
    return secret;
}

} // namespace

void RegisterPassword(const CString& password) {
    Registry& registry = GetRegistry();
    const std::scoped_lock lock(registry.mutex);
    registry.passwords.insert(password);
}

CString MaskPasswords(const CString& text) {
    const std::vector<bool> secret = FindSecretBytes(text);
    CString masked;
    for (int i = 0; i < text.GetLength(); ++i) {
        if (!secret[i])
            masked += text[i];
        else if (i == 0 || !secret[i - 1])
            masked += kMask;
    }
    return masked;
}

} // namespace kavina
