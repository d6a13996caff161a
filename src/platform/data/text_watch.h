#pragma once

#include <optional>

namespace kavina {

/// While one is open on a thread, each text that the thread reads from a snapshot and that lost a
/// character on its way into the code page (`FindUnkeptCharacter`) is noted in the innermost one. So a
/// value made from the data, however a formula made it, can be checked for being true to the data.
class CsUnkeptTextWatch {
public:
    CsUnkeptTextWatch();
    ~CsUnkeptTextWatch();
    CsUnkeptTextWatch(const CsUnkeptTextWatch&) = delete;
    CsUnkeptTextWatch& operator=(const CsUnkeptTextWatch&) = delete;

    /// The first character lost by a text read meanwhile.
    std::optional<char32_t> GetFirst() const { return m_first; }

    /// Called by the snapshot; nothing without a watch.
    static void Note(char32_t character);

private:
    CsUnkeptTextWatch* m_outer;
    std::optional<char32_t> m_first;
};

} // namespace kavina
