/*
 * Builds the Slovak payment code in two steps: the values become one tab-separated record, and the
 * record becomes the Base32 text to encode. Fields are recognized by position alone, so every
 * value is stripped of tabs or filtered first, and an empty one still keeps its place. The encoder
 * puts a CRC before the record, compresses both together and writes the uncompressed length in
 * front.
 */
#include "objects/qr/pay_by_square.h"

#include "kavina/crypto/codecs.h"
#include "objects/qr/czech_payload.h"
#include "platform/storage/archive.h"
#include "toolkit/dates.h"
#include "toolkit/text/format.h"
#include "toolkit/text/text.h"
#include "toolkit/zip/crc32.h"

#include <lzma.h>

namespace kavina {

namespace {

/// A tab would shift every later field.
CString Field(const CString& text) {
    return CsText::RemoveDiacritics(CsText::ReplaceChars(text, "\t", " "));
}

// "1 234,50" becomes "1234.50". What is no number, or is longer than 15 characters, becomes "0"
// and is not cut.
CString Amount(const CString& text) {
    constexpr int kLongest = 15;
    const CString amount =
        CsText::FilterCharacters(CsText::ReplaceChars(text, ",", "."), ".+-0123456789", false);
    return CsText::IsNumber(amount, true) && amount.GetLength() <= kLongest ? amount : "0";
}

// The strings compare in date order because both are YYYYMMDD. An empty text stays empty, but a
// text that is no date gives an empty QrDate, which is less than today, so today is used.
CString DueDate(const CString& text) {
    return text.IsEmpty() ? text : std::max(QrDate(text), GetToday().Format("%Y%m%d"));
}

/// Raw LZMA1 with no end marker. Empty on failure.
std::string Compress(std::string_view bytes) {
    lzma_options_lzma options{};
    // The preset fills the options, so it has to come before the single settings below. A raw
    // stream does not carry these settings; the reader must already know them.
    lzma_lzma_preset(&options, 5);
    options.dict_size = 0x20000;
    options.lc = 3;
    options.lp = 0;
    options.pb = 2;
    options.nice_len = 32;
    const lzma_filter filters[] = {{LZMA_FILTER_LZMA1EXT, &options}, {LZMA_VLI_UNKNOWN, nullptr}};

    // Room for data that does not shrink: 300 bytes get 300 + 100 + 128 = 528. If even that is too
    // little, the encoder reports an error and the result is empty.
    std::string packed(bytes.size() + bytes.size() / 3 + 128, '\0');
    std::size_t size = 0;
    const lzma_ret result = lzma_raw_buffer_encode(
        filters, nullptr, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(),
        reinterpret_cast<std::uint8_t*>(packed.data()), &size, packed.size());
    return result == LZMA_OK ? packed.substr(0, size) : std::string();
}

} // namespace

CString BuildPayBySquareRecord(const CaQrData& values) {
    const auto text = [&](const char* key, int length) {
        return Field(values.GetData(key)).Trimmed().Left(length);
    };
    const auto code = [&](const char* key, int length) {
        return CsText::RemoveWhitespace(Field(values.GetData(key))).Left(length);
    };
    const CString reference = Field(values.GetData("PBS_ORGREFINF")).Left(35);
    // A payer reference replaces the three symbols: once it is filled in, they stay empty.
    const auto symbol = [&](const char* key, int length) {
        return reference.IsEmpty() ? QrDigits(values.GetData(key), length) : CString();
    };
    const CString currency =
        CsText::FilterCharacters(values.GetData("PBS_MENA").Upper(), "ABCDEFGHIJKLMNOPQRSTUVWXYZ", false)
            .Left(3);

    // The two closing tabs leave fields 18 and 19 empty, which still count.
    return FormatText("%s\t1\t1\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t1\t%s\t%s\t0\t0\t%s\t\t",
                      text("PBS_CISLFAK", 10), Amount(values.GetData("PBS_CASTKA")), currency,
                      DueDate(values.GetData("PBS_DATSPLAT")), symbol("PBS_VS", 10), symbol("PBS_KS", 4),
                      symbol("PBS_SS", 10), reference, text("PBS_POZN", 140), code("PBS_IBAN", 34),
                      code("PBS_BIC", 11), text("PBS_BENFNAME", 140));
}

CString EncodePayBySquare(const CString& record) {
    CArchive checked = CArchive::ForStoring();
    checked.WriteDword(Crc32OfString(record, true));
    checked.WriteBytes(record.View());
    const std::string packed = Compress(checked.GetBytes());
    if (packed.empty())
        return {};

    CArchive payload = CArchive::ForStoring();
    payload.WriteWord(0); // Type, version and document type: a payment.
    // The length before compression, CRC included: a record of 196 bytes gives 200. The stream has
    // no end marker, so the reader needs it to know where to stop.
    payload.WriteWord(checked.GetBytes().size());
    payload.WriteBytes(packed);
    return Base32Encode(payload.GetBytes(), Base32Alphabet::ExtendedHex);
}

} // namespace kavina
