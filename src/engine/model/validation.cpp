/*
 * Sends the host the verdict of the run state and then the error log, or nothing when the host has
 * set no callback.
 */
#include "engine/model/validation.h"

#include "engine/document.h"
#include "engine/model/host_settings.h"
#include "engine/model/run_state.h"
#include "kavina/variant.h"
#include "toolkit/error_processor.h"

namespace kavina {

void ReportValidation(const CRpDoc& document) {
    if (const auto& tellHost = document.Host().callbacks.documentProperty) {
        tellHost("IsValid", document.Run().valid);
        tellHost("ErrorMsg", GetErrorProcessor()->GetLog());
    }
}

} // namespace kavina
