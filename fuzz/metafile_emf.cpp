// An EMF or EMF+ picture (see support/metafile.h).

#include "support/metafile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return kavina::fuzz::PlayMetafile(data, size, kavina::MetafileKind::Enhanced);
}
