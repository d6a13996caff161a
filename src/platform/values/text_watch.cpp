/*
 * Keeps the open watches of a thread as a chain from the innermost outwards; a lost character goes
 * to the innermost, and the outer ones hear of it only through TellOuter.
 */
#include "platform/values/text_watch.h"

namespace kavina {
namespace {

thread_local CsUnkeptTextWatch* t_innermost = nullptr;

} // namespace

CsUnkeptTextWatch::CsUnkeptTextWatch() : m_outer(t_innermost) {
    t_innermost = this;
}

CsUnkeptTextWatch::~CsUnkeptTextWatch() {
    // Watches must end in the reverse order of their start, or this would bring back one that is
    // gone.
    t_innermost = m_outer;
}

void CsUnkeptTextWatch::Note(char32_t character) {
    if (t_innermost && !t_innermost->m_first)
        t_innermost->m_first = character;
}

void CsUnkeptTextWatch::NoteAt(std::size_t position, char32_t character) {
    if (!t_innermost)
        return;
    Note(character);
    t_innermost->Place(position, character);
}

void CsUnkeptTextWatch::TellOuter(const std::function<std::size_t(std::size_t)>& move) const {
    // A place is recorded only once m_first is set, so without it there is nothing to tell.
    if (!m_outer || !m_first)
        return;
    if (!m_outer->m_first)
        m_outer->m_first = m_first;
    for (const UnkeptCharacter& character : m_placed)
        m_outer->Place(move(character.position), character.code);
    if (!m_allPlaced)
        m_outer->m_allPlaced = false;
}

void CsUnkeptTextWatch::Place(std::size_t position, char32_t character) {
    if (m_placed.size() < kMostPlaced)
        m_placed.push_back({position, character});
    else
        m_allPlaced = false;
}

} // namespace kavina
