/*
 * Checks the archive format byte by byte and reads the same bytes back: lengths, variants, object
 * graphs and a streamed source. Node and Leaf form a small owning chain, and the helper ErrorOf
 * runs a reader over given bytes and turns the archive's exception into a value to compare.
 * Classes and objects are numbered in one sequence as they are written or read, so the hexadecimal
 * tags depend on everything that came before them. Numbers are stored with the low byte first.
 */
#include "kavina/variant.h"
#include "platform/storage/archive.h"
#include "support/files.h"

#include <gtest/gtest.h>

namespace kavina {
namespace {

using test::FromHex;

struct Node : ISerializable {
    int value = 0;
    std::unique_ptr<Node> next;

    // Serves both directions. The next node is written inside its owner, so a chain nests one
    // level per node.
    void Serialize(CArchive& archive) override {
        archive.ExchangeByte(value);
        archive.ExchangeObject(next);
    }
};

// Adds no data: it is there so that a stored class name decides which type is created.
struct Leaf : Node {};

constexpr CsArchiveClass kClasses[] = {ArchiveClass<Node>("N", 1), ArchiveClass<Leaf>("L")};
// A class seen for the first time: the tag FFFF, its version 1, the length of its name and the
// name "N". An object's content follows directly.
constexpr const char* kNewNode = "FFFF 0100 0100 4E";

// Yields no value when reading succeeds. Exceptions of other types pass through and fail the test.
std::optional<ArchiveError> ErrorOf(const std::string& bytes, const std::function<void(CArchive&)>& read) {
    try {
        auto archive = CArchive::ForLoading(bytes, kClasses);
        read(archive);
        return std::nullopt;
    } catch (const CArchiveException& error) {
        return error.GetCause();
    }
}

TEST(Archive, LengthsAndCountsWidenAtTheirLimits) {
    // A string's length takes one byte up to 254, then FF and two bytes up to FFFD, then four.
    // FFFE is left out of the two-byte form because it marks wide text. A count has no such mark,
    // so FFFE still fits its two bytes and FFFF alone announces four.
    const std::tuple<int, const char*, const char*> cases[] = {
        {0, "00", "0000"},
        {254, "FE", "FE00"},
        {255, "FF FF00", "FF00"},
        {0xFFFD, "FF FDFF", "FDFF"},
        {0xFFFE, "FF FFFF FEFF0000", "FEFF"},
        {0xFFFF, "FF FFFF FFFF0000", "FFFF FFFF0000"},
    };
    for (const auto& [size, length, count] : cases) {
        const CString text('x', size);
        const std::string bytes = FromHex(count) + FromHex(length) + text.Bytes();
        auto output = CArchive::ForStoring();
        output.WriteCount(size);
        output.WriteString(text);
        EXPECT_TRUE(output.GetBytes() == bytes) << size;

        auto input = CArchive::ForLoading(bytes);
        EXPECT_EQ(input.ReadCount(), size);
        EXPECT_TRUE(input.ReadString() == text) << size;
    }
    // FF FEFF announces UTF-16: two units, 010D and 0061, which come back as UTF-8.
    const std::string wide = FromHex("FF FEFF 02 0D01 6100");
    EXPECT_EQ(CArchive::ForLoading(wide).ReadString(), u8"ča");
}

TEST(Archive, VariantsAreATypeAndAValue) {
    // A two-byte type comes first. True is stored as FFFF, currency as ten-thousandths (1 is
    // 10000, or 2710 in hexadecimal), 1 January 1900 as the double 2.0, and text as a four-byte
    // length with one byte per character.
    const std::pair<COleVariant, const char*> cases[] = {
        {COleVariant::Null(), "0100"},
        {std::int16_t{-2}, "0200 FEFF"},
        {-2, "0300 FEFFFFFF"},
        {1.5F, "0400 0000C03F"},
        {1.5, "0500 000000000000F83F"},
        {CurrencyFromDouble(1), "0600 1027000000000000"},
        {COleDateTime(1900, 1, 1), "0700 0000000000000040"},
        {u8"č", "0800 01000000 E8"},
        {true, "0B00 FFFF"},
        {COleVariant::FromInteger(VarType::UI8, -1), "1500 FFFFFFFFFFFFFFFF"},
    };
    for (const auto& [value, hex] : cases) {
        auto output = CArchive::ForStoring();
        output.WriteVariant(value);
        EXPECT_EQ(output.GetBytes(), FromHex(hex)) << hex;
        EXPECT_EQ(CArchive::ForLoading(output.GetBytes()).ReadVariant(), value);
    }
    EXPECT_EQ(ErrorOf(FromHex("1A00 0100000000000000"), &CArchive::ReadVariant), ArchiveError::BadValue);
}

TEST(Archive, ClassesAndObjectsShareOneCounter) {
    Node first;
    first.value = 7;
    first.next = std::make_unique<Leaf>();
    Node second;
    auto output = CArchive::ForStoring(kClasses);
    output.WriteObject(&first);
    output.WriteSharedObject(&second);
    output.WriteSharedObject(first.next.get());
    // Node is number 1, the first object 2, Leaf 3 and the leaf 4. The second node therefore needs
    // just the tag 8001, class 1 with the top bit set, and the last write is a plain reference to
    // 4.
    const std::string bytes = FromHex(kNewNode) + FromHex("07 FFFF 0000 0100 4C 00 0000  0180 00 0000  0400");
    ASSERT_EQ(output.GetBytes(), bytes);

    const auto read = [](CArchive& input) {
        const auto node = input.ReadRequiredObject<Node>();
        std::unique_ptr<Node> owner;
        const Node* fresh = input.ReadSharedObject(owner);
        // Refers back to the leaf that the first node already owns, so the owner passed in must
        // keep the second node.
        const Node* shared = input.ReadSharedObject(owner);
        EXPECT_EQ(node->value, 7);
        EXPECT_EQ(fresh, owner.get());
        EXPECT_EQ(shared, node->next.get());
        EXPECT_NE(dynamic_cast<const Leaf*>(shared), nullptr);
    };
    EXPECT_EQ(ErrorOf(bytes, read), std::nullopt);
    // Cutting the data at any byte must be reported as its end, never taken for a shorter but
    // valid graph.
    for (std::size_t size = 0; size < bytes.size(); ++size)
        EXPECT_EQ(ErrorOf(bytes.substr(0, size), read), ArchiveError::EndOfFile) << size;
}

TEST(Archive, ForgettingKeepsCountingIntoLongTags) {
    // Chosen so that the numbers run out of the short tag: the class is 1 and the objects 2 to
    // 7FFE.
    constexpr int kObjects = 0x7FFD;
    Node node;
    auto output = CArchive::ForStoring(kClasses);
    for (int i = 0; i < kObjects; ++i)
        output.WriteObject(&node);
    const std::string firstPage = output.TakeBytes();
    // Forgetting drops the known classes and objects but not the counter, so the class is written
    // out anew and becomes 7FFF, with its object 8000.
    output.ForgetObjects();
    output.WriteSharedObject(&node);
    output.WriteObject(&node);
    output.WriteSharedObject(&node);
    const std::string secondPage =
        FromHex(kNewNode) + FromHex("00 0000  FF7F FF7F0080 00 0000  FF7F 01800000");
    ASSERT_EQ(output.GetBytes(), secondPage);
    EXPECT_EQ(output.GetPosition(), firstPage.size() + secondPage.size());

    const auto read = [](CArchive& input) {
        for (int i = 0; i < kObjects; ++i)
            input.ReadObject<Node>();
        // The reader has to forget at the same point as the writer, or the class numbers no longer
        // match.
        input.ForgetObjects();
        std::unique_ptr<Node> owner;
        input.ReadSharedObject(owner);
        const auto second = input.ReadObject<Node>();
        EXPECT_EQ(input.ReadSharedObject(owner), second.get());
    };
    EXPECT_EQ(ErrorOf(firstPage + secondPage, read), std::nullopt);
    // Class 1 was known before the forgetting and must not be found after it.
    EXPECT_EQ(ErrorOf(firstPage + FromHex("0180 00 0000"), read), ArchiveError::BadIndex);
}

TEST(Archive, RefusesBadData) {
    using enum ArchiveError;
    const auto readNode = [](CArchive& archive) { archive.ReadObject<Node>(); };
    // Ends right after the value, so whatever is appended is read as the tag of the next node.
    const std::string node = FromHex(kNewNode) + '\0';
    EXPECT_EQ(ErrorOf(FromHex("FFFF 0100 0100 58"), readNode), BadClass);
    // Node is a known class, but the caller asked for a Leaf.
    EXPECT_EQ(ErrorOf(node + FromHex("0000"), &CArchive::ReadObject<Leaf>), BadClass);
    // An object that would own itself, a class used as an object and the reverse, and no such number.
    for (const char* tag : {"0200", "0100", "0280", "0380", "FF7F 00000000"})
        EXPECT_EQ(ErrorOf(node + FromHex(tag), readNode), BadIndex) << tag;

    // The first node plus kMaxDepth nested ones is one level too many. The data also stops there,
    // and the depth has to be noticed first.
    std::string deep = node;
    for (int i = 0; i < CArchive::kMaxDepth; ++i)
        deep += FromHex("0180 00");
    EXPECT_EQ(ErrorOf(deep, readNode), TooDeep);

    // The length claims four billion bytes where one is left; the next line does the same with
    // wide characters.
    EXPECT_EQ(ErrorOf(FromHex("FF FFFF FFFFFFFF 00"), &CArchive::ReadString), EndOfFile);
    EXPECT_EQ(ErrorOf(FromHex("FF FEFF FF FFFF FFFFFFFF 00"), &CArchive::ReadString), EndOfFile);
    // Two items of at least two bytes need four and three are left, so the count itself is refused
    // before any item is read.
    EXPECT_EQ(ErrorOf(FromHex("0200 000000"), [](CArchive& archive) { archive.ReadCount(2); }), EndOfFile);
    EXPECT_EQ(ErrorOf("", [](CArchive& archive) { archive.WriteWord(1); }), WrongDirection);
}

TEST(Archive, StreamsFromASourceInPieces) {
    auto output = CArchive::ForStoring();
    for (int i = 0; i < 1000; ++i) {
        output.WriteRect({i, -i, 3, 4});
        output.WriteString(CString('x', i));
    }
    std::string_view rest = output.GetBytes();
    std::size_t largestPiece = 0;
    // Fills the buffer from the remaining bytes and reports failure when they do not suffice.
    const auto source = [&](std::span<char> buffer) {
        largestPiece = std::max(largestPiece, buffer.size());
        const std::size_t copied = rest.copy(buffer.data(), buffer.size());
        rest.remove_prefix(copied);
        return copied == buffer.size();
    };
    auto input = CArchive::ForLoading(source, rest.size());
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(input.ReadRect(), CRect(i, -i, 3, 4));
        ASSERT_EQ(input.ReadString(), CString('x', i));
    }
    EXPECT_EQ(input.GetPosition(), output.GetPosition());
    // The strings alone make up 499500 bytes, so reading the whole input in one go would fail
    // here.
    EXPECT_LT(largestPiece, output.GetPosition() / 4);
    EXPECT_THROW(input.ReadByte(), CArchiveException);
    // The source is used up by now, so even a single promised byte cannot be delivered.
    EXPECT_THROW(CArchive::ForLoading(source, 1).ReadByte(), CArchiveException);
}

} // namespace
} // namespace kavina
