/*
 * Stores values through CsArchive into bytes in memory and loads them again, checking what comes
 * back. Stored runs a callback on a storing archive and returns its bytes; Holding and Loaded go
 * the other way, from a text written by hand to one loaded value. Values are found by name, with
 * any prefixes in front, so both sides must build the same name. The later tests cover protected
 * values, whose pass phrase comes from the settings, and the reporting of failures.
 */
#include "kavina/crypto/settings_archive.h"
#include "platform/storage/archive.h"
#include "platform/system/settings.h"

#include <gmock/gmock.h>

#include <limits>

namespace kavina {
namespace {

std::string Stored(const std::function<void(CsArchive&)>& fill) {
    CArchive bytes = CArchive::ForStoring();
    {
        // The inner scope destroys the CsArchive, which works on `bytes`, before they are taken
        // out, so that whatever it writes at its end is included.
        CsArchive archive(&bytes);
        fill(archive);
    }
    return bytes.TakeBytes();
}

/// An archive with the one value "v", written by hand.
std::string Holding(const std::string& text) {
    // The explicit length 4 keeps the zero byte, which would otherwise end the literal. The size
    // of the text goes into a single byte, so the text has to stay short.
    return std::string("\x01\x00\x01v", 4) + static_cast<char>(text.size()) + text;
}

// T follows from the member function that is passed. The starting value matters when the text
// cannot be read: it shows whether the method overwrote the variable or left it alone.
template <typename T>
T Loaded(const std::string& text, void (CsArchive::*serialize)(T&, const CString&), T value = {}) {
    CsArchive archive = CsArchive::ForLoading(Holding(text));
    (archive.*serialize)(value, "v");
    return value;
}

struct Record : IKelArchivable {
    std::uint8_t byte = 0;
    int number = 0;
    unsigned flags = 0;
    float ratio = 0;
    double amount = 0;
    double huge = 0;
    COleCurrency money;
    CString text;
    COleDateTime date;
    CRect rect;

    // One method serves both directions, since the archive knows whether it stores or loads. A new
    // field belongs here and in Fields, or the comparison will not notice that it was lost.
    void Archive(CsArchive& archive) override {
        archive.SerializeByte(byte, "byte");
        archive.SerializeInt(number, "number");
        archive.SerializeInt(flags, "flags");
        archive.SerializeFloat(ratio, "ratio");
        archive.SerializeDouble(amount, "amount");
        archive.SerializeDouble(huge, "huge");
        archive.SerializeCurrency(money, "money");
        archive.SerializeString(text, CsArchive::MakeIndexedName("text", 2));
        archive.SerializeDate(date, "date");
        archive.SerializeRect(rect, "rect");
    }
    auto Fields() { return std::tie(byte, number, flags, ratio, amount, huge, money, text, date, rect); }
};

TEST(SettingsArchive, ReturnsEveryTypeExactlyUnderNestedPrefixes) {
    Record written;
    // The values sit at awkward places: 200 is too big for a signed char, 0xFFFFFFF0 for an int,
    // and 1234567.89 would become 1.23457e+06 if written with six digits. The order must be that
    // of Fields.
    written.Fields() =
        std::tuple(200, -7, 0xFFFFFFF0U, 0.1F, 1234567.89, 1e300,
                   COleCurrency::FromScaled(std::numeric_limits<std::int64_t>::max()), u8"Žluťoučký",
                   COleDateTime(2021, 3, 5, 14, 7, 9), CRect{10, -20, 110, -220});
    const std::string bytes = Stored([&](CsArchive& archive) {
        archive.PushPrefix("Firma", ".");
        archive.SerializeObject(written, "Okno", ".");
    });
    EXPECT_THAT(bytes, testing::HasSubstr("Firma.Okno.text_2"));

    Record read;
    CsArchive archive = CsArchive::ForLoading(bytes);
    // Without "Firma." in front, the names do not match, so the number stays 0 and not -7.
    archive.SerializeObject(read, "Okno", ".");
    EXPECT_EQ(read.number, 0);
    // Prefix and separator are simply joined, so "Firma." and "Okno." lead to the same names as
    // the nested prefixes did. SerializeObject removes its own prefix afterwards, which leaves
    // PopPrefix nothing to take.
    archive.SerializeObject(read, "Firma.", "Okno.");
    EXPECT_EQ(read.Fields(), written.Fields());
    EXPECT_THROW(archive.PopPrefix(), std::logic_error);
}

TEST(SettingsArchive, ReadsWhatOtherWritersStored) {
    EXPECT_EQ(Loaded("1,5", &CsArchive::SerializeDouble), 1.5);
    EXPECT_EQ(Loaded("1.23457e+06", &CsArchive::SerializeDouble), 1234570);
    EXPECT_EQ(Loaded("1.23457e+06", &CsArchive::SerializeCurrency), COleCurrency::FromDouble(1234570));
    // A number with something behind it becomes 0: neither the 1 in front nor the previous 9
    // survives. A byte wraps instead, 300 - 256 = 44, and a rectangle with three numbers leaves
    // the old one untouched.
    EXPECT_EQ(Loaded("1x", &CsArchive::SerializeDouble, 9.0), 0);
    EXPECT_EQ(Loaded("1e300", &CsArchive::SerializeFloat), 0);
    EXPECT_EQ(Loaded("300", &CsArchive::SerializeByte), 44);
    EXPECT_EQ(Loaded("5.3.2021", &CsArchive::SerializeDate), COleDateTime(2021, 3, 5));
    EXPECT_EQ(Loaded("05.03.2021 14:07", &CsArchive::SerializeDate).GetStatus(), ValueStatus::Null);
    EXPECT_EQ(Loaded("31.2.2021", &CsArchive::SerializeDate).GetStatus(), ValueStatus::Invalid);
    EXPECT_EQ(Loaded("10;20;110", &CsArchive::SerializeRect, CRect{1, 2, 3, 4}), (CRect{1, 2, 3, 4}));
    EXPECT_EQ(Loaded("in the clear", &CsArchive::SerializeProtectedDefault), "in the clear");
}

TEST(SettingsArchive, ProtectedValueNeedsThePassPhraseOfTheSettings) {
    CString secret = "tajneHeslo";
    const std::string bytes =
        Stored([&](CsArchive& archive) { archive.SerializeProtectedDefault(secret, "v"); });
    EXPECT_THAT(bytes, testing::Not(testing::HasSubstr(secret.Bytes())));

    CString read;
    CsArchive::ForLoading(bytes).SerializeProtectedDefault(read, "v");
    EXPECT_EQ(read, secret);
    // `read` still holds the secret here, so the empty string below proves that a wrong pass
    // phrase clears the variable.
    WriteRegistryString(kSettingsKey, "ArchivePassPhrase", "another");
    CsArchive::ForLoading(bytes).SerializeProtectedDefault(read, "v");
    EXPECT_EQ(read, "");
}

TEST(SettingsArchive, FailuresAreReported) {
    EXPECT_FALSE(CsArchive::ForStoring([](std::string_view) { return false; }).Close());

    CString value = "a";
    EXPECT_EQ(Stored([&](CsArchive& archive) {
                  archive.SerializeEncrypted(value, "v", "heslo", EvpCipher{9});
                  EXPECT_FALSE(archive.Close());
              }),
              "");

    std::string cut = Holding("kept");
    // Only the first byte is changed, from 1 to 100. The archive reports the failure, yet the
    // entry that is there in full can still be read.
    cut[0] = 100;
    CsArchive damaged = CsArchive::ForLoading(cut);
    damaged.SerializeString(value, "v");
    EXPECT_TRUE(damaged.HasFailed());
    EXPECT_EQ(value, "kept");
    EXPECT_FALSE(CsArchive::ForLoading("").HasFailed());
}

} // namespace
} // namespace kavina
