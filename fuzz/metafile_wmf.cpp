// A WMF picture, with or without its placeable header (see support/metafile.h).

#include "support/metafile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return kavina::fuzz::PlayMetafile(data, size, kavina::MetafileKind::Windows);
}
