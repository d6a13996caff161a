/*
 * Runs an operation and stores its outcome as a result code. Exceptions other than CsZipException
 * and std::bad_alloc pass through.
 */
#include "toolkit/zip/last_result.h"

namespace kavina::zip {

ZipResult LastResult::Run(const std::function<void()>& operation) {
    try {
        operation();
        return Set(ZipResult::Ok);
    } catch (const CsZipException& error) {
        return Set(error.GetResult());
    } catch (const std::bad_alloc&) {
        return Set(ZipResult::NoMemory);
    }
}

} // namespace kavina::zip
