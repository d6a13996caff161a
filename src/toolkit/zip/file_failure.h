#pragma once

#include "platform/system/file_error.h"
#include "toolkit/zip/result.h"

namespace kavina::zip {

/// Runs a file operation and turns its CsFileException into the given zip failure.
template <typename Operation>
auto FailingAs(ZipResult failure, Operation operation) {
    try {
        return operation();
    } catch (const CsFileException&) {
        throw CsZipException(failure);
    }
}

} // namespace kavina::zip
