#pragma once

#include "kavina/geometry.h"

namespace kavina {

class CoObj;

/// How a document tells its views of changes.
class IDocumentObserver {
public:
    /// Anything may look different.
    virtual void OnDocumentChanged() {}
    /// The object's area needs repainting.
    virtual void OnObjectChanged(const CoObj& /*object*/) {}
    /// The whole design area, all parts of a wide page together.
    virtual void OnLayoutSizeChanged(CSize /*size*/) {}
    /// The modified flag or the file's name.
    virtual void OnFileStateChanged() {}

    /// The object or section is still whole, but is about to be destroyed: let go of it.
    virtual void OnObjectDeleting(const CoObj& /*object*/) {}
    /// The same for all of them at once. Before an undo, this is when to note the IDs of a selection.
    virtual void OnContentsDeleting() {}
    /// An undo or redo has made every object anew, under the ID that it had.
    virtual void OnStateRestored() {}

    /// The document is to be closed while it prints: a preview should end.
    virtual void OnCloseRequested() {}

protected:
    ~IDocumentObserver() = default;
};

} // namespace kavina
