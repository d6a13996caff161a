/*
 * Keeps a stack of open watches for each thread, linked through m_outer; they must close on their
 * own thread, in reverse order.
 */
#include "platform/data/text_watch.h"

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

} // namespace kavina
