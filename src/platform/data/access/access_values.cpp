#include "platform/data/access/access_values.h"

#include "kavina/currency.h"
#include "platform/data/iso_date.h"
#include "platform/data/sqlite/sqlite_handle.h"
#include "platform/values/number_text.h"

#include <QtEndian>

#include <cmath>

namespace kavina {

namespace {

using GlibText = std::unique_ptr<char, CsFreeWith<g_free>>;

/// A character takes at most three bytes in UTF-8, and at least one in the file.
constexpr std::size_t kMaxGrowth = 3;

struct FixedType {
    int accessType;
    int bytes;
    const char* sqliteType;
};

constexpr FixedType kFixedTypes[] = {
    {MDB_BOOL, 0, "BOOLEAN"},
    {MDB_BYTE, 1, "BYTE"},
    {MDB_INT, 2, "SMALLINT"},
    {MDB_LONGINT, 4, "INTEGER"},
    {MDB_MONEY, 8, "CURRENCY REAL"},
    {MDB_FLOAT, 4, "SINGLE FLOAT"},
    {MDB_DOUBLE, 8, "DOUBLE"},
    {MDB_DATETIME, 8, "DATETIME"},
    {MDB_REPID, 16, "VARCHAR(38) COLLATE NOCASE"},
    {MDB_NUMERIC, 17, "DOUBLE"},
};

const FixedType* FindFixedType(const MdbColumn& column) {
    const auto* found = std::ranges::find(kFixedTypes, column.col_type, &FixedType::accessType);
    return found == std::end(kFixedTypes) ? nullptr : found;
}

/// Versions of libmdb disagree on which of the two is which, but the places never exceed the digits.
int DecimalPlaces(const MdbColumn& column) {
    return std::min(column.col_prec, column.col_scale);
}

/// A sign byte, then four 32-bit words of which the first is the highest.
double ReadDecimal(const unsigned char* bytes, int places) {
    constexpr int kWords = 4;
    constexpr int kNegative = 0x80;
    long double value = 0;
    for (int word = 0; word < kWords; ++word)
        value = std::ldexp(value, 32) + qFromLittleEndian<quint32>(bytes + 1 + word * sizeof(quint32));
    value /= std::pow(10.0L, places);
    return static_cast<double>((bytes[0] & kNegative) != 0 ? -value : value);
}

std::string ReadText(MdbHandle& mdb, const MdbField& field) {
    std::string text(field.siz * kMaxGrowth + 1, '\0');
    const auto* bytes = reinterpret_cast<const char*>(mdb.pg_buf + field.start);
    text.resize(mdb_unicode2ascii(&mdb, bytes, field.siz, text.data(), text.size()));
    return text;
}

std::optional<AccessValue> ReadMemo(MdbHandle& mdb, const MdbField& field, std::uintmax_t fileBytes) {
    if (field.siz < MDB_MEMO_OVERHEAD)
        return std::string();
    constexpr quint32 kLengthMask = 0x3FFFFFFF;
    const std::size_t length = qFromLittleEndian<quint32>(mdb.pg_buf + field.start) & kLengthMask;
    if (length > fileBytes)
        return std::nullopt;
    // libmdb cuts a memo at this size, and gives an empty text for one that it cannot follow.
    mdb_set_bind_size(&mdb, std::max<std::size_t>(length * kMaxGrowth + 1, MDB_BIND_SIZE));
    const GlibText text(mdb_col_to_string(&mdb, mdb.pg_buf, field.start, MDB_MEMO, field.siz));
    constexpr std::size_t kCompressionMark = 2;
    if (!text || (*text == '\0' && length > kCompressionMark))
        return std::nullopt;
    return std::string(text.get());
}

std::optional<AccessValue> ReadDate(const unsigned char* bytes) {
    const std::optional<CString> text = FormatIsoDate(COleDateTime(qFromLittleEndian<double>(bytes)));
    return text ? std::optional<AccessValue>(text->Bytes()) : std::nullopt;
}

} // namespace

CString SqliteTypeOf(const MdbColumn& column) {
    if (column.col_type == MDB_NUMERIC && DecimalPlaces(column) <= COleCurrency::kDecimals)
        return "CURRENCY REAL";
    if (const FixedType* fixed = FindFixedType(column))
        return fixed->sqliteType;
    const CString collation = CString(" COLLATE ") + kCzechCollation;
    if (column.col_type == MDB_MEMO)
        return "TEXT" + collation;
    if (column.col_type != MDB_TEXT)
        return "BLOB";
    const int bytesPerCharacter = IS_JET3(column.table->entry->mdb) ? 1 : 2;
    return "VARCHAR(" + IntToText(column.col_size / bytesPerCharacter) + ')' + collation;
}

std::optional<AccessValue> ReadAccessValue(MdbHandle& mdb, const MdbColumn& column, const MdbField& field,
                                           std::uintmax_t fileBytes) {
    // A truth value is only its bit of the null mask. The mirror keeps Access's -1 for Yes, so that
    // conditions such as "I = -1" select what they select in Access.
    if (column.col_type == MDB_BOOL)
        return std::int64_t{field.is_null == 0 ? -1 : 0};
    if (field.is_null)
        return AccessValue();
    const FixedType* fixed = FindFixedType(column);
    if (field.start < 0 || field.siz < (fixed ? fixed->bytes : 0) ||
        field.start + field.siz > mdb.fmt->pg_size)
        return std::nullopt;

    const unsigned char* bytes = mdb.pg_buf + field.start;
    switch (column.col_type) {
    case MDB_BYTE: return std::int64_t{bytes[0]};
    case MDB_INT: return std::int64_t{qFromLittleEndian<qint16>(bytes)};
    case MDB_LONGINT: return std::int64_t{qFromLittleEndian<qint32>(bytes)};
    case MDB_MONEY: return CurrencyToDouble(COleCurrency::FromScaled(qFromLittleEndian<qint64>(bytes)));
    case MDB_FLOAT: return double{qFromLittleEndian<float>(bytes)};
    case MDB_DOUBLE: return qFromLittleEndian<double>(bytes);
    case MDB_NUMERIC: return ReadDecimal(bytes, DecimalPlaces(column));
    case MDB_DATETIME: return ReadDate(bytes);
    case MDB_TEXT: return ReadText(mdb, field);
    case MDB_MEMO: return ReadMemo(mdb, field, fileBytes);
    case MDB_REPID:
        return '{' + std::string(GlibText(mdb_uuid_to_string_fmt(bytes, 0, MDB_NOBRACES_4_2_2_2_6)).get()) +
               '}';
    default: return AccessValue();
    }
}

} // namespace kavina
