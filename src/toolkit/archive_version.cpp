#include "toolkit/archive_version.h"

#include "platform/storage/archive.h"
#include "toolkit/error_processor.h"

namespace kavina {

int ExchangeVersion(CArchive& archive, int newest, int oldest) {
    int version = newest;
    archive.ExchangeWord(version);
    if (version < oldest || version > newest)
        RefuseNewerVersion();
    return version;
}

} // namespace kavina
