#pragma once

#include "platform/values/unkept_text.h"

#include <functional>
#include <optional>
#include <vector>

namespace kavina {

/// While one is open on a thread, each character that a text read or made meanwhile lost on its way into the
/// code page is noted in the innermost one: by `CString::FromUtf8` and `CString::FromQString` where they do
/// not keep it, by a snapshot's cell when it is read, and by a formula's text constant when it is evaluated.
/// So a value made from the data or the layout, however a formula made it, can be checked for being true to
/// its source.
class CsUnkeptTextWatch {
public:
    CsUnkeptTextWatch();
    ~CsUnkeptTextWatch();
    CsUnkeptTextWatch(const CsUnkeptTextWatch&) = delete;
    CsUnkeptTextWatch& operator=(const CsUnkeptTextWatch&) = delete;

    /// The first character lost meanwhile.
    std::optional<char32_t> GetFirst() const { return m_first; }
    /// Each character that a conversion lost, where it stands in the text that the conversion made. Only the
    /// first `kMostPlaced` are placed; `GetFirst` is the one to tell of those past them.
    const std::vector<UnkeptCharacter>& GetPlaced() const { return m_placed; }
    bool IsAllPlaced() const { return m_allPlaced; }

    static constexpr std::size_t kMostPlaced = 4096;

    /// Tells the next watch out what this one saw, each place moved by `move`: by one that reads a text and
    /// then changes it, so that the places hold in the text that it gives.
    void TellOuter(const std::function<std::size_t(std::size_t)>& move) const;

    /// Called by whatever loses a character; nothing without a watch.
    static void Note(char32_t character);
    /// The same, by a conversion that knows where in its result the character is missing.
    static void NoteAt(std::size_t position, char32_t character);

private:
    void Place(std::size_t position, char32_t character);

    CsUnkeptTextWatch* m_outer;
    std::optional<char32_t> m_first;
    std::vector<UnkeptCharacter> m_placed;
    bool m_allPlaced = true;
};

} // namespace kavina
