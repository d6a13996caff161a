#include "toolkit/archive_version.h"

#include "platform/storage/archive.h"
#include "toolkit/error_processor.h"

namespace kavina {
namespace {

/// The archive's context while its origin is unknown.
struct UnknownOrigin {};
const UnknownOrigin kUnknownOrigin;

} // namespace

void SetArchiveOrigin(CArchive& archive, ArchiveOrigin origin) {
    archive.SetContext<const UnknownOrigin>(origin == ArchiveOrigin::Unknown ? &kUnknownOrigin : nullptr);
}

int ExchangeVersion(CArchive& archive, int newest, int oldest) {
    int version = newest;
    archive.ExchangeWord(version);
    if (version > newest && !archive.GetContext<const UnknownOrigin>())
        RefuseNewerVersion();
    if (version < oldest || version > newest)
        archive.Fail();
    return version;
}

} // namespace kavina
