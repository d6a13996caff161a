/*
 * Chooses a document's display name: its title, then its file name, then a fixed text.
 */
#include "engine/files/file_state.h"

#include "toolkit/files/paths.h"

namespace kavina {

CString CsFileState::GetTitle() const {
    if (!title.IsEmpty())
        return title;
    return layoutPath.IsEmpty() ? u8"Bez názvu" : GetFileNameOfPath(layoutPath, true);
}

} // namespace kavina
