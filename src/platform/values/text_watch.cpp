#include "platform/values/text_watch.h"

namespace kavina {
namespace {

thread_local CsUnkeptTextWatch* t_innermost = nullptr;

} // namespace

CsUnkeptTextWatch::CsUnkeptTextWatch() : m_outer(t_innermost) {
    t_innermost = this;
}

CsUnkeptTextWatch::~CsUnkeptTextWatch() {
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
    if (t_innermost->m_placed.size() < kMostPlaced)
        t_innermost->m_placed.push_back({position, character});
    else
        t_innermost->m_allPlaced = false;
}

} // namespace kavina
