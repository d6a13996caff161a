/*
 * Runs a piece of work and turns the listed exceptions into false, with a message for each except
 * CsUserException, which ends silently; exceptions of other types pass through to the caller.
 */
#include "toolkit/reporting.h"

#include "kavina/dao_exception.h"
#include "toolkit/error_processor.h"

#include <new>

namespace kavina {

bool ReportingErrors(const std::function<bool()>& work) {
    try {
        return work();
    } catch (const CsUserException&) {
    } catch (const CsDaoException& error) {
        GetErrorProcessor()->DatabaseErrorById({}, &error);
    } catch (const CsException& error) {
        GetErrorProcessor()->MessageByText(error.GetErrorMessage());
    } catch (const std::bad_alloc&) {
        GetErrorProcessor()->MessageByText(kOutOfMemoryText);
    }
    return false;
}

} // namespace kavina
