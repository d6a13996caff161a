/*
 * Builds the single HostEnvironment on the first call and returns that same object afterwards.
 */
#include "toolkit/host_environment.h"

namespace kavina {

HostEnvironment& GetHostEnvironment() {
    static HostEnvironment environment;
    return environment;
}

} // namespace kavina
