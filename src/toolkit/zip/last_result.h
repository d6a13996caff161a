#pragma once

#include "toolkit/zip/result.h"

#include <atomic>
#include <functional>

namespace kavina::zip {

/// The border between exceptions and result codes. The writer's functions have one, the reader's another.
class LastResult {
public:
    /// Runs the operation, and remembers and gives how it ended.
    ZipResult Run(const std::function<void()>& operation);
    ZipResult Set(ZipResult result) { return m_result = result; }
    /// Puts the remembered result in place of ZipResult::Last.
    ZipResult Resolve(ZipResult code) const { return code == ZipResult::Last ? m_result.load() : code; }

private:
    std::atomic<ZipResult> m_result = ZipResult::Ok;
};

} // namespace kavina::zip
