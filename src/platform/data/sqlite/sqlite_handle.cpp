/*
 * Opens SQLite databases, prepares and steps statements on them, and turns failed result codes
 * into a CsDaoException whose DaoError callers can branch on. Opening also sets up a busy timeout,
 * an interruption poll and the Czech collation, in one form for UTF-8 and one for UTF-16. Both
 * forms have to give the same order, so the UTF-8 one takes its shortcuts only where the order
 * stays the same, and converts otherwise. Errors all leave through Check, which reads the message
 * that the last call left on the handle.
 */
#include "platform/data/sqlite/sqlite_handle.h"

#include "kavina/dao_exception.h"
#include "platform/system/interruption.h"

#include <unicode/ucol.h>

#include <algorithm>
#include <string>

namespace kavina {

namespace {

constexpr int kBusyMilliseconds = 2000;
/// Instructions of SQLite's machine between two looks at an interruption: well below a millisecond.
constexpr int kInterruptionSteps = 10'000;

/// The Czech order of QCollator, as it is set up there: normalised, and case makes no difference.
UCollator* CzechCollator() {
    // One collator serves every handle. It is made on the first call; when that throws, the static
    // stays unset and the next call tries again.
    static const std::unique_ptr<UCollator, CsFreeWith<ucol_close>> collator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<UCollator, CsFreeWith<ucol_close>> czech(ucol_open("cs", &status));
        ucol_setAttribute(czech.get(), UCOL_NORMALIZATION_MODE, UCOL_ON, &status);
        ucol_setAttribute(czech.get(), UCOL_STRENGTH, UCOL_SECONDARY, &status);
        ucol_setAttribute(czech.get(), UCOL_NUMERIC_COLLATION, UCOL_OFF, &status);
        ucol_setAttribute(czech.get(), UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, &status);
        // ICU functions do nothing once status holds a failure, so this one test covers the
        // opening and all the attributes.
        if (U_FAILURE(status))
            throw CsDaoException(DaoError::Other, "no Czech collation");
        return czech;
    }();
    return collator.get();
}

int CompareUtf16(std::u16string_view left, std::u16string_view right) {
    // Empty texts are settled without ICU: "" against "a" gives 0 - 1 = -1, and two empty ones
    // give 0. A text made only of characters that the collator ignores therefore still sorts after
    // an empty one.
    if (left.empty() || right.empty())
        return static_cast<int>(!left.empty()) - static_cast<int>(!right.empty());
    return ucol_strcoll(CzechCollator(), reinterpret_cast<const UChar*>(left.data()),
                        static_cast<int32_t>(left.size()), reinterpret_cast<const UChar*>(right.data()),
                        static_cast<int32_t>(right.size()));
}

int CompareCzechUtf16(void*, int leftBytes, const void* left, int rightBytes, const void* right) {
    const auto view = [](const void* text, int bytes) {
        // SQLite passes lengths in bytes, while the view counts 16-bit units: 6 bytes make 3. The
        // cast relies on the collation being registered as SQLITE_UTF16_ALIGNED.
        return std::u16string_view(static_cast<const char16_t*>(text), bytes / sizeof(char16_t));
    };
    return CompareUtf16(view(left, leftBytes), view(right, rightBytes));
}

/// Well-formed UTF-8 that SQLite would turn into UTF-16 unchanged: it makes U+FFFE and U+FFFF into U+FFFD.
bool IsPlainUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        // Past the end this gives 0, which is no continuation byte, so a sequence cut short is
        // refused and nothing is read beyond the text.
        const auto byte = [&](std::size_t index) {
            return at + index < text.size() ? static_cast<unsigned char>(text[at + index]) : 0U;
        };
        const unsigned lead = byte(0);
        const auto continues = [&](std::size_t index) { return (byte(index) & 0xC0) == 0x80; };
        if (lead < 0x80) {
            ++at;
        } else if (lead >= 0xC2 && lead <= 0xDF && continues(1)) {
            // The leads C0 and C1 are not let in here, because they could only begin overlong
            // forms: C1 BF would be 0x7F.
            at += 2;
        } else if (lead >= 0xE0 && lead <= 0xEF && continues(1) && continues(2)) {
            // E2 82 AC gives 0x2000 | 0x80 | 0x2C = 0x20AC.
            const char32_t code = (lead & 0x0FU) << 12 | (byte(1) & 0x3FU) << 6 | (byte(2) & 0x3FU);
            // Refuses overlong forms (E0 9F BF would give 0x7FF), surrogates and the two codes
            // that SQLite replaces.
            if (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF) || code >= 0xFFFE)
                return false;
            at += 3;
        } else if (lead >= 0xF0 && lead <= 0xF4 && continues(1) && continues(2) && continues(3)) {
            // The last two bytes cannot carry the code across either limit, so they are left out:
            // F4 8F gives 0x10F000 and passes, F4 90 gives 0x110000 and fails.
            const char32_t code = (lead & 0x07U) << 18 | (byte(1) & 0x3FU) << 12;
            if (code < 0x10000 || code > 0x10FFFF)
                return false;
            at += 4;
        } else {
            return false;
        }
    }
    return true;
}

/// UTF-16 exactly as SQLite makes it of any bytes, well-formed or not.
std::u16string ToUtf16AsSqlite(std::string_view text) {
    std::u16string result;
    result.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        char32_t code = static_cast<unsigned char>(text[at++]);
        // A stray continuation byte, 0x80 to 0xBF, skips this block and becomes the character of
        // its own number.
        if (code >= 0xC0) {
            static constexpr unsigned char kLeadBits[] = {0x1F, 0x0F, 0x07, 0x03, 0x01, 0x00};
            const int kind = code < 0xE0   ? 0
                             : code < 0xF0 ? 1
                             : code < 0xF8 ? 2
                             : code < 0xFC ? 3
                             : code < 0xFE ? 4
                                           : 5;
            code &= kLeadBits[kind];
            // Takes as many continuation bytes as follow, whatever the lead announced: C3 A9 A9
            // becomes the single code 0x3A69.
            for (; at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80; ++at)
                code = (code << 6) + (static_cast<unsigned char>(text[at]) & 0x3F);
            // Only overlong forms below 0x80 are replaced. E0 9F BF stays U+07FF, which is why
            // IsPlainUtf8 has to send such texts here.
            if (code < 0x80 || (code & 0xFFFFF800) == 0xD800 || (code & 0xFFFFFFFE) == 0xFFFE)
                code = 0xFFFD;
        }
        if (code <= 0xFFFF) {
            result += static_cast<char16_t>(code);
        } else {
            // U+1F600 becomes D83D DE00. The masks keep both halves within the surrogate ranges
            // even for codes above 0x10FFFF.
            result += static_cast<char16_t>(0xD800 + (((code - 0x10000) >> 10) & 0x3FF));
            result += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
        }
    }
    return result;
}

/// Such texts, account numbers say, sort as their bytes do: each digit weighs more than the one before it,
/// and the order knows no numbers.
bool IsDigits(std::string_view text) {
    return std::ranges::all_of(text, [](char byte) { return byte >= '0' && byte <= '9'; });
}

/// The same order as the UTF-16 form, without converting the texts of a UTF-8 database.
int CompareCzechUtf8(void*, int leftBytes, const void* left, int rightBytes, const void* right) {
    const std::string_view leftText(static_cast<const char*>(left), leftBytes);
    const std::string_view rightText(static_cast<const char*>(right), rightBytes);
    if (leftText.empty() || rightText.empty())
        return static_cast<int>(!leftText.empty()) - static_cast<int>(!rightText.empty());
    // "10" comes before "9", and "1" before "10". The result of compare is reduced to its sign.
    if (IsDigits(leftText) && IsDigits(rightText)) {
        const int order = leftText.compare(rightText);
        return static_cast<int>(order > 0) - static_cast<int>(order < 0);
    }
    // One such text is enough to convert both, since the two must be compared in the same form.
    if (!IsPlainUtf8(leftText) || !IsPlainUtf8(rightText))
        return CompareUtf16(ToUtf16AsSqlite(leftText), ToUtf16AsSqlite(rightText));
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult result =
        ucol_strcollUTF8(CzechCollator(), leftText.data(), leftBytes, rightText.data(), rightBytes, &status);
    return U_SUCCESS(status) ? result : CompareUtf16(ToUtf16AsSqlite(leftText), ToUtf16AsSqlite(rightText));
}

// The cases are primary result codes. Codes that they don't cover are told apart by the message,
// where the first phrase found decides: "no such table: T" gives UnknownTable. An interruption
// ends as Other.
DaoError Classify(int result, const CString& message) {
    switch (result) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return DaoError::Locked;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return DaoError::MalformedFile;
    case SQLITE_CANTOPEN: return DaoError::FileNotFound;
    case SQLITE_READONLY: return DaoError::ReadOnly;
    default: break;
    }
    // SQLite gives all of these one code.
    static constexpr std::pair<const char*, DaoError> kPhrases[] = {
        {"syntax error", DaoError::Syntax},        {"unrecognized token", DaoError::Syntax},
        {"incomplete input", DaoError::Syntax},    {"no such column", DaoError::UnknownColumn},
        {"no such table", DaoError::UnknownTable}, {"already exists", DaoError::AlreadyExists},
    };
    for (const auto& [phrase, error] : kPhrases) {
        if (message.Contains(phrase))
            return error;
    }
    return DaoError::Other;
}

} // namespace

CsSqliteHandle::CsSqliteHandle(const std::filesystem::path& path, int openFlags) {
    sqlite3* database = nullptr;
    // A relative name could read as a URI.
    const std::filesystem::path name = path.empty() ? path : std::filesystem::absolute(path);
    const int result = sqlite3_open_v2(name.c_str(), &database, openFlags | SQLITE_OPEN_NOMUTEX, nullptr);
    // SQLite usually hands out a handle even when opening fails. It is stored before the check, so
    // that Check can read its message and the member closes it when the constructor throws.
    m_database.reset(database);
    Check(result);
    Check(sqlite3_busy_timeout(database, kBusyMilliseconds));
    // A result other than 0 makes the running sqlite3_step fail with SQLITE_INTERRUPT, which Step
    // then throws.
    sqlite3_progress_handler(
        database, kInterruptionSteps, [](void*) { return IsInterruptionRequested() ? 1 : 0; }, nullptr);
    CzechCollator(); // fails here rather than within a statement
    // SQLite picks the form that suits the encoding of the database.
    Check(sqlite3_create_collation(database, kCzechCollation, SQLITE_UTF8, nullptr, CompareCzechUtf8));
    Check(sqlite3_create_collation(database, kCzechCollation, SQLITE_UTF16_ALIGNED, nullptr,
                                   CompareCzechUtf16));
}

// Compiles only the first statement of the text; as no tail pointer is passed, whatever follows it
// is ignored.
SqliteStatement CsSqliteHandle::Prepare(const CString& statement) const {
    sqlite3_stmt* prepared = nullptr;
    Check(sqlite3_prepare_v3(Get(), statement.ToUtf8().c_str(), -1, SQLITE_PREPARE_PERSISTENT, &prepared,
                             nullptr));
    return SqliteStatement(prepared);
}

bool CsSqliteHandle::Step(const SqliteStatement& statement) const {
    // The progress handler first runs after kInterruptionSteps instructions, so a series of short
    // statements would never notice an interruption without this look.
    const int result = IsInterruptionRequested() ? SQLITE_INTERRUPT : sqlite3_step(statement.get());
    if (result != SQLITE_ROW && result != SQLITE_DONE)
        Check(result);
    return result == SQLITE_ROW;
}

// A single step completes a statement that returns no rows. The temporary statement is finalised
// at the end of the line, also when Step throws.
void CsSqliteHandle::Execute(const CString& statement) const {
    Step(Prepare(statement));
}

// Call it right after the SQLite call that it checks, because another call on the handle may
// replace the message.
void CsSqliteHandle::Check(int result) const {
    if (result == SQLITE_OK)
        return;
    // An interruption before the step left no message of its own.
    const CString message =
        FromSqliteText(result == SQLITE_INTERRUPT ? sqlite3_errstr(result) : sqlite3_errmsg(Get()));
    throw CsDaoException(Classify(result, message), message);
}

CString FromSqliteText(const char* utf8) {
    return utf8 ? CString::FromUtf8(utf8) : CString();
}

} // namespace kavina
