#pragma once

#include "kavina/cstring.h"
#include "platform/values/scope.h"

#include <deque>
#include <functional>

namespace kavina {

/// Undo by snapshots of the whole owner. The newest state is always the owner as it is now, so a state is
/// saved after each change, and once at the start.
class COXUndo {
public:
    using Capture = std::function<std::string()>;
    /// `saved` tells that the state is the one that was last saved or opened.
    using Restore = std::function<void(std::string_view bytes, bool saved)>;

    COXUndo(int maxSteps, Capture capture, Restore restore);

    /// Drops what could be redone. A change id other than 0 that equals the last one joins that step.
    /// When the capture throws, the history is unchanged.
    void SaveState(const CString& label, int changeId);

    bool CanUndo() const { return m_undo.size() > 1; }
    bool CanRedo() const { return !m_redo.empty(); }
    /// Each does nothing when there is no such step. When the restore throws, the owner gets back the state
    /// that it had.
    void Undo();
    void Redo();
    /// Loads the newest state, which drops whatever was changed since.
    void Revert();

    /// For the menu: "Zpět" or "Znovu", and the label of the step.
    CString GetUndoText() const;
    CString GetRedoText() const;

    /// The newest state is the owner as its file now holds it, and no other is.
    void MarkSaved();

    void ClearRedo() { m_redo.clear(); }
    void Clear();

    /// No state is saved while the result lives.
    CsScopedValue<bool> Suspend() { return {m_suspended, true}; }

private:
    struct COXUndoState {
        std::string bytes;
        CString label;
        bool saved = false;
    };

    void AddUndoState(COXUndoState state);
    void LoadState(const COXUndoState& state);

    std::size_t m_maxSteps;
    Capture m_capture;
    Restore m_restore;
    std::deque<COXUndoState> m_undo; ///< The newest last, in both.
    std::deque<COXUndoState> m_redo;
    int m_lastChangeId = 0;
    bool m_suspended = false;
};

} // namespace kavina
