#pragma once

#include "kavina/cstring.h"

namespace kavina {

/// The two launchers that lie beside the library.
enum class LayoutProgram {
    Designer = 0, ///< "KelRp50C"
    Reader = 1,   ///< "KelRd50C"
};

/// Makes the user's desktop open and print ".rkv" files with that program, by a MIME type and a ".desktop"
/// file in the XDG data folder. `folder`, which ends in a separator, and `executable` always receive where
/// the program should be. False when it is not there, or the registration cannot be written.
KAVINA_API bool RpSetRegistryDDE(LayoutProgram program, CString& folder, CString& executable);

} // namespace kavina
