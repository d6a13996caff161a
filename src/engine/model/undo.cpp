/*
 * Keeps two stacks of snapshots, where the top of the undo stack mirrors the owner and the one
 * below it is the target of the next undo. Undo and redo move a state between the stacks only
 * after it has loaded, so a failed load leaves both as they were. A newly saved state empties the
 * redo stack.
 */
#include "engine/model/undo.h"

#include "resources/strings.h"

namespace kavina {

COXUndo::COXUndo(int maxSteps, Capture capture, Restore restore)
    : m_maxSteps(maxSteps), m_capture(std::move(capture)), m_restore(std::move(restore)) {}

void COXUndo::SaveState(const CString& label, int changeId) {
    if (m_suspended)
        return;
    COXUndoState state{m_capture(), label};
    // Two saves with id 5 in a row leave one step, as the second state replaces the first. The
    // starting state is never replaced.
    if (changeId != 0 && changeId == m_lastChangeId && CanUndo())
        m_undo.pop_back();
    AddUndoState(std::move(state));
    ClearRedo();
    m_lastChangeId = changeId;
}

void COXUndo::Undo() {
    if (!CanUndo())
        return;
    LoadState(m_undo[m_undo.size() - 2]);
    m_redo.push_back(std::move(m_undo.back()));
    m_undo.pop_back();
    // A later change with the same id must not replace the state just returned to.
    m_lastChangeId = 0;
}

void COXUndo::Redo() {
    if (!CanRedo())
        return;
    LoadState(m_redo.back());
    AddUndoState(std::move(m_redo.back()));
    m_redo.pop_back();
}

void COXUndo::Revert() {
    if (!m_undo.empty())
        LoadState(m_undo.back());
}

void COXUndo::MarkSaved() {
    for (auto* states : {&m_undo, &m_redo})
        for (COXUndoState& state : *states)
            state.saved = false;
    if (!m_undo.empty())
        m_undo.back().saved = true;
}

CString COXUndo::GetUndoText() const {
    const CString& text = LoadResString(StringId::Undo);
    return CanUndo() ? text + ' ' + m_undo.back().label : text;
}

CString COXUndo::GetRedoText() const {
    const CString& text = LoadResString(StringId::Redo);
    return CanRedo() ? text + ' ' + m_redo.back().label : text;
}

void COXUndo::Clear() {
    m_undo.clear();
    m_redo.clear();
    m_lastChangeId = 0;
}

void COXUndo::AddUndoState(COXUndoState state) {
    m_undo.push_back(std::move(state));
    // One more than the steps, since the newest state is the present: 2 steps need 3 states.
    if (m_undo.size() > m_maxSteps + 1)
        m_undo.pop_front();
}

void COXUndo::LoadState(const COXUndoState& state) {
    // Keeps changes that the restore itself makes from being saved as new steps.
    const auto suspended = Suspend();
    try {
        m_restore(state.bytes, state.saved);
    } catch (...) {
        m_restore(m_undo.back().bytes, m_undo.back().saved);
        throw;
    }
}

} // namespace kavina
