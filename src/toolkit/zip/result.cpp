/*
 * Gives each result code its English text and turns a failed condition into a CsZipException. The
 * exception fetches its message from DescribeZipResult when it is built, so a new code needs a
 * text here as well.
 */
#include "toolkit/zip/result.h"

namespace kavina {

CString DescribeZipResult(ZipResult result) {
    using enum ZipResult;
    switch (result) {
    case Ok: return "Success";
    case CannotDuplicate: return "Culdn't duplicate handle";
    case CannotOpen: return "Couldn't create/open file";
    case NoMemory: return "Failed to allocate memory";
    case WriteFailed: return "Error writing to file";
    case NotFound: return "File not found in the zipfile";
    case MoreData: return "Still more data to unzip";
    case Corrupt: return "Zipfile is corrupt or not a zipfile";
    case ReadFailed: return "Error reading file";
    case WrongPassword: return "Correct password required";
    case BadArguments: return "Caller: faulty arguments";
    case NotInMemory: return "Caller: can only get memory of a memory zipfile";
    case BlockTooSmall: return "Caller: not enough space allocated for memory zipfile";
    case EarlierError: return "Caller: there was a previous error";
    case AlreadyEnded: return "Caller: additions to the zip have already been ended";
    case WrongSize: return "Zip-bug: the anticipated size turned out wrong";
    case PartlyExtracted: return "Caller: the file had already been partially unzipped";
    case WrongHandleKind: return "Caller: mixing creation and opening of zip";
    case NotInitialised: return "Zip-bug: internal initialisation not completed";
    case CannotSeek: return "Zip-bug: trying to seek the unseekable";
    case CannotAmendHeader: return "Zip-bug: tried to change mind, but not allowed";
    case FlateFailed: return "Zip-bug: an internal error during flation";
    // Last has no text of its own and shares the fallback with numbers outside the enum. Without a
    // default label, compilers can warn of an enumerator that is not handled.
    case Last: break;
    }
    return "unknown zip result code";
}

// Both arguments are worked out before the call, so a condition that does work, such as a read,
// runs in any case.
void ZipRequire(bool condition, ZipResult failure) {
    if (!condition)
        throw CsZipException(failure);
}

} // namespace kavina
