/*
 * Checks QR output in stages: values turned into payment strings, values turned into a
 * tab-separated record and its encoded form, and finally the drawn object as a scanner reads it.
 * The fixture holds one document with a single code in its first section. Its tests change that
 * layout object, make an evaluated copy with Print and hand the copy to Scan or Captions. Print
 * leaves the print level raised, so the tests do their storing and loading before it.
 */
#include "objects/qr/czech_payload.h"
#include "objects/qr/pay_by_square.h"
#include "objects/qr/qr_code.h"
#include "objects/support/fake_document.h"
#include "platform/storage/archive.h"
#include "platform/support/drawing.h"
#include "support/files.h"
#include "support/scanner.h"
#include "toolkit/dates.h"

#include <gmock/gmock.h>

namespace kavina {
namespace {

using enum enQrType;
using test::WithQrCrc;
using testing::ElementsAre;
using testing::IsEmpty;
using Values = std::vector<std::pair<CString, CString>>;

CaQrData DataOf(const Values& values) {
    CaQrData data;
    for (const auto& [key, text] : values)
        data.SetData(key, text);
    return data;
}

std::string Payload(enQrType type, const Values& values) {
    return QrPayloadBuilder(type, DataOf(values)).GetPayloadText().Bytes();
}

TEST(QrPayload, EachTypeTakesItsKeysInOrder) {
    // One set of values feeds all three types, so each expected text also shows which keys that
    // type ignores; PBS_IBAN appears in none. The amount literal is split because a hex escape
    // would otherwise swallow the digits behind it. Its no-break space goes, the comma becomes a
    // point and 12345.678 is rounded to 12345.68.
    const Values values = {{"ACC", "CZ00 1111 2222"},
                           {"BIC", "ABCDCZPP"},
                           {"AM", "12\xA0"
                                  "345,678"},
                           {"CC", "czk"},
                           {"DT", "5.1.2025"},
                           {"X-VS", " 0308 "},
                           {"MSG_P", u8"Děkuji*§"},
                           {"ID", "F1"},
                           {"DD", "31.12.2024"},
                           {"TB0", "0"},
                           {"FX", "25,1235"},
                           {"MSG_F", "a%2%2AAT0:9%2a"},
                           {"PBS_IBAN", "SK11"}};
    // BIC has no field of its own but is joined to the account with a plus sign. Only MSG_P
    // supplies the message here, without its accent and with no asterisk left in it, since an
    // asterisk ends a field.
    EXPECT_EQ(
        Payload(Payment, values),
        WithQrCrc("SPD*1.0*ACC:CZ0011112222+ABCDCZPP*AM:12345.68*CC:CZK*DT:20250105*MSG:Dekuji *X-VS:0308*"));
    // The invoice takes MSG_F as its message and names the symbol VS, without the X- prefix. The
    // tax base of 0 is left out, and the rate keeps three decimals: 25,1235 becomes 25.124.
    EXPECT_EQ(Payload(Invoice, values),
              WithQrCrc("SID*1.0*ACC:CZ0011112222+ABCDCZPP*AM:12345.68*CC:CZK*DD:20241231*"
                        "DT:20250105*FX:25.124*ID:F1*MSG:a%2%2AAT0:9%2a*VS:0308*"));
    // The invoice travels inside one payment field, with its asterisks written as %2A, and does
    // not repeat what the payment already states. Any %2A in the message must therefore go, even
    // one that a removal creates: a%2%2AAT0:9%2a first shrinks to a%2AT0:9 and then to aT0:9.
    EXPECT_EQ(Payload(PaymentWithInvoice, values),
              WithQrCrc("SPD*1.0*ACC:CZ0011112222+ABCDCZPP*AM:12345.68*CC:CZK*DT:20250105*MSG:Dekuji *"
                        "X-INV:SID%2A1.0%2ADD:20241231%2AFX:25.124%2AID:F1%2AMSG:aT0:9*X-VS:0308*"));
}

TEST(QrPayload, ChecksumKeepsItsLeadingZeros) {
    // This text's CRC-32 is 0x0012B112: all eight hex digits are part of the payment.
    EXPECT_EQ(Payload(Payment, {{"ACC", "CZ1"}, {"AM", "368"}}), "SPD*1.0*ACC:CZ1*AM:368*CRC32:0012B112*");
}

TEST(QrPayload, BadValuesAreLeftOutAndMissingOnesNamed) {
    // A zero amount counts as a value and stays. The accented currency, the symbol with a letter,
    // the 31st of February and the NT text are dropped one by one without spoiling the rest.
    EXPECT_EQ(Payload(Payment, {{"ACC", "CZ1"},
                                {"AM", "0"},
                                {"CC", u8"Kč"},
                                {"X-KS", "30A8"},
                                {"DT", "31.2.2025"},
                                {"NT", "x"}}),
              WithQrCrc("SPD*1.0*ACC:CZ1*AM:0*"));
    // An amount of this size is dropped whole, not shortened, and the payment is still built from
    // the account alone.
    EXPECT_EQ(Payload(Payment, {{"ACC", "CZ1"}, {"AM", "12345678,91"}}), WithQrCrc("SPD*1.0*ACC:CZ1*"));
    // A payload that lacks a required key comes back as a Czech message in place of the code's
    // text. Here the account is missing; the invoice below lacks its date, and the combined form
    // again lacks the account.
    EXPECT_THAT(Payload(Payment, {{"BIC", "ABCDCZPP"}}), testing::StartsWith("QR Platba nebyla vytvorena!"));
    EXPECT_THAT(Payload(Invoice, {{"ID", "1"}, {"AM", "1"}}), testing::StartsWith("QR Faktura nebyla"));
    EXPECT_THAT(Payload(PaymentWithInvoice, {{"ID", "1"}, {"AM", "1"}, {"DD", "1.1.2025"}}),
                testing::StartsWith("QR Platba+F nebyla"));
}

TEST(PayBySquareRecord, ReferenceReplacesTheSymbolsAndCannotShiftFields) {
    // The unreadable amount becomes 0, the past due date becomes today, and the reference leaves
    // the three symbol fields empty. Tabs separate the fields of the record, so a tab inside a
    // value has to turn into a space or all later fields would move.
    const CaQrData values = DataOf({{"PBS_CASTKA", "abc"},
                                    {"PBS_DATSPLAT", "1.1.2000"},
                                    {"PBS_VS", "1"},
                                    {"PBS_ORGREFINF", "a\tb"},
                                    {"PBS_IBAN", "SK 11"},
                                    {"PBS_BENFNAME", u8" Ľubo\tš "}});
    // Today is read both before and after the record is built, so a run across midnight still
    // matches one of the two dates.
    const CString before = GetToday().Format("%Y%m%d");
    const CString record = BuildPayBySquareRecord(values);
    const auto dueOn = [](const CString& day) {
        return "\t1\t1\t0\t\t" + day + "\t\t\t\ta b\t\t1\tSK11\t\t0\t0\tLubo s\t\t";
    };
    EXPECT_THAT(record, testing::AnyOf(dueOn(before), dueOn(GetToday().Format("%Y%m%d"))));
}

TEST(PayBySquareRecord, EncodedRecordDecodesWithStandardTools) {
    // The values are given in an order unlike that of the record, whose field positions must not
    // depend on it.
    const CaQrData values = DataOf({{"PBS_POZN", "Za tovar"},
                                    {"PBS_IBAN", "SK31 1200"},
                                    {"PBS_BIC", "TATRSKBX"},
                                    {"PBS_SS", "33"},
                                    {"PBS_KS", "0308"},
                                    {"PBS_VS", "11"},
                                    {"PBS_DATSPLAT", "1.2.2999"},
                                    {"PBS_MENA", "eur"},
                                    {"PBS_CASTKA", "1 234,50"},
                                    {"PBS_CISLFAK", "F7"}});
    EXPECT_EQ(
        test::DecodePayBySquare(EncodePayBySquare(BuildPayBySquareRecord(values)).Bytes()),
        "F7\t1\t1\t1234.50\tEUR\t29990201\t11\t0308\t33\t\tZa tovar\t1\tSK311200\tTATRSKBX\t0\t0\t\t\t");
}

class QrCode : public testing::Test {
protected:
    // Heights grow upwards, so a code that hangs 400 units down from the section's top has a
    // bottom of -400.
    QrCode() { document.Add<CoQRcode>(document.AddSection(enSectionKind::Item, 600), {0, 0, 400, -400}); }

    // Looks the object up on each call because loading deletes the sections and builds new
    // objects; a reference kept from before a load would dangle. The code must be the first object
    // of the first section.
    CoQRcode& Code() { return dynamic_cast<CoQRcode&>(*document.sections[0].GetObjects().begin()->get()); }

    // Evaluates a clone, so the layout object keeps its field names and can be printed again with
    // other item values.
    std::unique_ptr<CoQRcode> Print() {
        document.modes.printLevel = 1;
        auto copy = CloneOf(Code());
        copy->Evaluate();
        return copy;
    }

    // Draws on a bitmap and lets a barcode reader find the codes. Each result starts with the kind
    // of code, as in QR-Code:, and an empty list means that nothing readable was drawn.
    static std::vector<std::string> Scan(CoQRcode& code) {
        test::Sheet sheet({2400, 2400});
        code.Draw(sheet.Dc(), {200, -100}, nullptr);
        const test::TempFolder folder;
        sheet.SavePng(folder / "code.png");
        return test::ScanCodes(folder / "code.png");
    }

    // Collects the texts drawn beside the code: its title, the error mark or nothing.
    static std::vector<std::string> Captions(CoQRcode& code) {
        test::DrawingLog log;
        code.Draw(log.Dc(), {}, nullptr);
        return log.Strings();
    }

    test::FakeDocument document;
};

TEST_F(QrCode, EachRecordGetsItsOwnPaymentAlsoAfterSaving) {
    const int amount = document.AddItem("FA.Castka", "10,5");
    const CsQrSettings settings{QRcodeLevel::High, 9, false, 2, false, QRcodeEncoding::Numeric};
    Code().SetQrType(Payment);
    Code().QrSettings() = settings;
    Code().TextSettings().hasFields = true;
    Code().QrValues() = DataOf({{"ACC", "CZ1"}, {"AM", "<:FA.Castka:>"}});
    // The XML pass starts from what the binary pass loaded, so a setting lost in either form shows
    // up in the comparison below.
    document.Load(document.Store());
    document.LoadXml(document.StoreXml());
    EXPECT_EQ(Code().QrSettings(), settings);

    const auto first = Print();
    // Changed between the two prints. Both copies are scanned only afterwards, which shows that
    // the first one keeps its 10.5.
    document.items[amount].value = "20";
    const auto second = Print();
    EXPECT_THAT(Scan(*first), ElementsAre("QR-Code:" + WithQrCrc("SPD*1.0*ACC:CZ1*AM:10.5*")));
    EXPECT_THAT(Scan(*second), ElementsAre("QR-Code:" + WithQrCrc("SPD*1.0*ACC:CZ1*AM:20*")));
    EXPECT_THAT(Captions(*second), ElementsAre("QR Platba"));
}

TEST_F(QrCode, TextIsUtf8AndFailuresAreMarked) {
    Code().TextSettings().source = u8"Příliš žluťoučký kůň";
    const auto printed = Print();
    EXPECT_THAT(Scan(*printed), ElementsAre("QR-Code:Příliš žluťoučký kůň"));
    EXPECT_THAT(Captions(*printed), IsEmpty());

    // Even the largest QR code holds no more than 2953 bytes, so 3000 characters cannot be
    // encoded. Empty text, by contrast, draws neither a code nor an error mark.
    printed->SetDisplayText(CString('x', 3000));
    EXPECT_THAT(Scan(*printed), IsEmpty());
    EXPECT_THAT(Captions(*printed), ElementsAre("CHYBNÝ QR KÓD!"));
    printed->SetDisplayText("");
    EXPECT_THAT(Scan(*printed), IsEmpty());
    EXPECT_THAT(Captions(*printed), IsEmpty());

    // Without an account the payload cannot be built, and the print shows the error mark in place
    // of the payment title.
    Code().SetQrType(Payment);
    Code().QrValues().SetData("BIC", "ABCDCZPP");
    EXPECT_THAT(Captions(*Print()), ElementsAre("CHYBNÝ QR KÓD!"));
}

TEST_F(QrCode, TheCaptionIsCentredAndCutToTheCodesWidth) {
    Code().SetQrType(Payment);
    // The pen makes the code draw an outline, the one shape in the log, against which the caption
    // is measured. No values are set, so the caption is the error text.
    Code().Style().pen = PenWeight::Thin;
    for (const int width : {1000, 150}) {
        SCOPED_TRACE(width);
        Code().Pos() = CRect(0, 0, width, -width);
        test::DrawingLog log;
        Print()->Draw(log.Dc(), {}, nullptr);
        // These checks stop the test on failure, because front() must not be called on an empty
        // list.
        ASSERT_EQ(log.shapes.size(), 1);
        ASSERT_EQ(log.texts.size(), 1);
        const PageRect frame = log.shapes.front().shape.box;
        const auto& [text, placement, clip] = log.texts.front();
        EXPECT_EQ(text, u8"CHYBNÝ QR KÓD!");
        EXPECT_GT(placement.origin.y, frame.bottom);
        if (width > 200) {
            EXPECT_GT(placement.origin.x, frame.left);
            continue;
        }
        // Centred, so a text wider than the code is cut at both ends.
        EXPECT_LT(placement.origin.x, frame.left);
        ASSERT_TRUE(clip);
        EXPECT_NEAR(clip->Center().x, frame.Center().x, 1);
        EXPECT_LE(clip->Width(), frame.Width());
    }
}

TEST_F(QrCode, OldPayBySquareObjectKeepsItsValuesInBothFormsButEncodesNothing) {
    // Turns the stored record into one of version 1, which had ten texts in place of the named values.
    std::string bytes = document.Store();
    // Writes an empty set of values and the number behind it just as the stored record holds them,
    // to find the bytes to swap. If they were not found, replace would throw.
    CArchive named = CArchive::ForStoring();
    CaQrData().Serialize(named);
    named.WriteDword(0);
    CArchive old = CArchive::ForStoring();
    for (const char* text :
         {"Za tovar", "SK31 1200", "TATRSKBX", "33", "0308", "11", "1.2.2999", "eur", "1 234,50", "F7"})
        old.WriteString(text);
    old.WriteDword(1);
    bytes.replace(bytes.find(named.GetBytes()), named.GetBytes().size(), old.GetBytes());
    // The class name has eight letters, so this is the byte right behind it, where the object's
    // version begins.
    bytes[bytes.find("CoQRcode") + 8] = 1;

    document.Load(bytes);
    document.Load(document.Store());
    document.LoadXml(document.StoreXml());
    EXPECT_EQ(Code().GetQrType(), PayBySquare);
    EXPECT_EQ(Code().QrValues().GetData("PBS_CASTKA"), "1 234,50");
    EXPECT_EQ(Code().QrValues().GetData("PBS_CISLFAK"), "F7");
    // Its payload is never built from them: the printed code holds no text.
    const std::unique_ptr<CoQRcode> printed = Print();
    EXPECT_EQ(printed->GetDisplayText(), "");
    EXPECT_THAT(Scan(*printed), IsEmpty());
}

TEST_F(QrCode, CornerHandleKeepsItSquareAndInsideTheLayout) {
    test::FakeView view;
    const CPoint origin = Code().GetOrigin();
    // The longer side wins: 450 across and 500 down give a square of 500.
    Code().MoveHandleTo(Handle::BottomRight, origin + CSize{450, -500}, view);
    EXPECT_EQ(Code().Pos(), CRect(0, 0, 500, -500));
    // The square follows the 3000 down but stops at 1900, the document's part width; the section's
    // height of 600 does not limit it.
    Code().MoveHandleTo(Handle::BottomRight, origin + CSize{100, -3000}, view);
    EXPECT_EQ(Code().Pos(), CRect(0, 0, 1900, -1900));
    Code().MoveHandleTo(Handle::Right, origin + CSize{10, 0}, view);
    Code().SetNaturalSize();
    EXPECT_EQ(Code().Pos(), CRect(0, 0, 100, -100));
}

} // namespace
} // namespace kavina
