#pragma once

#include "kavina/geometry.h"
#include "platform/storage/archive_class.h"

#include <bit>
#include <cstring>
#include <functional>
#include <vector>

namespace kavina {

class COleVariant;
struct Decimal96;

/// The little-endian byte form of layouts, pages and print backups. An archive either stores or loads.
/// Every failure throws CArchiveException, after which the archive is of no further use. Nothing that is
/// read is trusted: lengths and counts are checked against the bytes left before anything is allocated.
class CArchive {
public:
    static constexpr int kMaxDepth = 1100;

    /// Fills the whole buffer with the next bytes, or returns false.
    using Source = std::function<bool(std::span<char> buffer)>;

    static CArchive ForStoring(CsArchiveClasses classes = {});
    /// The bytes must outlive the archive.
    static CArchive ForLoading(std::string_view bytes, CsArchiveClasses classes = {});
    /// Reads `size` bytes piece by piece, so that a large file never sits in memory.
    static CArchive ForLoading(Source source, std::uint64_t size, CsArchiveClasses classes = {});

    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsStoring() const { return m_storing; }
    bool IsLoading() const { return !m_storing; }
    std::uint64_t GetPosition() const;
    std::uint64_t GetBytesLeft() const {
        return static_cast<std::uint64_t>(m_readEnd - m_read) + m_unfetched;
    }

    /// What was stored since the last TakeBytes. Valid until the next write.
    std::string_view GetBytes() const;
    /// Hands those bytes over; storing may go on, so a large archive can be drained into a file.
    std::string TakeBytes();

    [[noreturn]] void Fail(ArchiveError cause = ArchiveError::BadValue) const;

    /// What objects need of their surroundings, such as the document. One pointer is kept for each type,
    /// and is found by exactly that type: `SetContext<IObjectDocument>(&document)`.
    template <typename T>
    void SetContext(std::type_identity_t<T>* context) {
        SetContext(typeid(T), const_cast<std::remove_const_t<T>*>(context));
    }
    /// Null when none was set.
    template <typename T>
    T* GetContext() const {
        return static_cast<T*>(GetContext(typeid(T)));
    }

    // An integer or enumerator of any type is cut to the field's width.
    void WriteByte(auto value) { Put(static_cast<std::uint8_t>(value)); }
    void WriteWord(auto value) { Put(static_cast<std::uint16_t>(value)); }
    void WriteDword(auto value) { Put(static_cast<std::uint32_t>(value)); }
    void WriteLong(std::int32_t value) { Put(value); }
    void WriteInt64(std::int64_t value) { Put(value); }
    void WriteFloat(float value) { Put(value); }
    void WriteDouble(double value) { Put(value); }
    void WriteBytes(std::string_view bytes);
    void WriteString(const CString& text);
    /// 16 bits, or 0xFFFF and 32 bits.
    void WriteCount(std::size_t count);
    /// Signed 32-bit numbers, in the order of the fields.
    void WritePoint(CPoint point);
    void WriteSize(CSize size);
    void WriteRect(const CRect& rect);
    /// Scale, sign, and the high, middle and low 32 bits: 14 bytes.
    void WriteDecimal(const Decimal96& value);
    void WriteVariant(const COleVariant& value);

    std::uint8_t ReadByte() { return Get<std::uint8_t>(); }
    std::uint16_t ReadWord() { return Get<std::uint16_t>(); }
    std::int16_t ReadShort() { return Get<std::int16_t>(); }
    std::uint32_t ReadDword() { return Get<std::uint32_t>(); }
    std::int32_t ReadLong() { return Get<std::int32_t>(); }
    std::int64_t ReadInt64() { return Get<std::int64_t>(); }
    float ReadFloat() { return Get<float>(); }
    double ReadDouble() { return Get<double>(); }
    std::string ReadBytes(std::size_t size) { return std::string(View(size)); }
    CString ReadString();
    /// `elementSize` is the least number of bytes that one of the counted elements takes; 0 checks nothing.
    std::size_t ReadCount(std::size_t elementSize = 1);
    std::size_t ReadDwordCount(std::size_t elementSize = 1) { return CheckCount(ReadDword(), elementSize); }
    std::size_t CheckCount(std::uint64_t count, std::size_t elementSize = 1) const;
    CPoint ReadPoint();
    CSize ReadSize();
    CRect ReadRect();
    Decimal96 ReadDecimal();
    COleVariant ReadVariant();

    // Write or read, as the direction says. The field is an integer, an enumerator or a bool.
    void ExchangeByte(auto& field) { Exchange<std::uint8_t>(field); }
    void ExchangeWord(auto& field) { Exchange<std::uint16_t>(field); }
    void ExchangeShort(auto& field) { Exchange<std::int16_t>(field); }
    void ExchangeDword(auto& field) { Exchange<std::uint32_t>(field); }
    void ExchangeLong(auto& field) { Exchange<std::int32_t>(field); }
    void ExchangeDouble(double& field) { Exchange<double>(field); }
    void ExchangeString(CString& field);
    void ExchangeRect(CRect& field);
    template <typename T>
    void ExchangeObject(std::unique_ptr<T>& field) {
        if (m_storing)
            WriteObject(field.get());
        else
            field = ReadObject<T>();
    }

    /// Adds another layer's class table.
    void AddClasses(CsArchiveClasses classes);

    /// An object that has one owner, or null. It is always written in full; its exact class must be in a
    /// table.
    void WriteObject(ISerializable* object);
    /// An object of class T or a subclass, or null. A reference to an earlier object is an error.
    template <typename T>
    std::unique_ptr<T> ReadObject() {
        return Downcast<T>(ReadOwned(IsKindOf<T>));
    }
    /// The same, but null is an error too.
    template <typename T>
    std::unique_ptr<T> ReadRequiredObject() {
        auto object = ReadObject<T>();
        if (!object)
            Fail();
        return object;
    }

    /// An object that may be in the archive already, in which case only a reference is written.
    void WriteSharedObject(ISerializable* object);
    /// When the object is new, `owner` receives it. An earlier one still belongs to whoever read it, and
    /// must still be alive.
    template <typename T>
    T* ReadSharedObject(std::unique_ptr<T>& owner) {
        std::unique_ptr<ISerializable> created;
        T* object = static_cast<T*>(ReadShared(IsKindOf<T>, created));
        if (created)
            owner = Downcast<T>(std::move(created));
        return object;
    }

    /// Forgets the objects and classes met so far but keeps counting them, so that they may be destroyed.
    /// A later reference to one of them is an error.
    void ForgetObjects();

private:
    static_assert(std::endian::native == std::endian::little);

    using KindTest = bool (*)(const ISerializable&);

    /// A numbered class (no object) or object.
    struct Entry {
        const CsArchiveClass* type;
        ISerializable* object;
    };
    struct WrittenClass {
        const std::type_info* objectType;
        std::uint32_t index;
    };

    CArchive(bool storing, std::string_view bytes, Source source, std::uint64_t size,
             CsArchiveClasses classes);

    template <typename T>
    static bool IsKindOf(const ISerializable& object) {
        return dynamic_cast<const T*>(&object) != nullptr;
    }
    template <typename T>
    static std::unique_ptr<T> Downcast(std::unique_ptr<ISerializable> object) {
        return std::unique_ptr<T>(static_cast<T*>(object.release()));
    }

    template <typename T>
    void Put(T value) {
        std::memcpy(Extend(sizeof value), &value, sizeof value);
    }
    template <typename T>
    T Get() {
        T value;
        std::memcpy(&value, View(sizeof value).data(), sizeof value);
        return value;
    }
    template <typename Stored, typename Field>
    void Exchange(Field& field) {
        if (m_storing)
            Put(static_cast<Stored>(field));
        else
            field = static_cast<Field>(Get<Stored>());
    }

    char* Extend(std::size_t size) {
        if (static_cast<std::size_t>(m_writeEnd - m_write) < size) [[unlikely]]
            Grow(size);
        m_write += size;
        return m_write - size;
    }
    std::string_view View(std::size_t size) {
        if (static_cast<std::size_t>(m_readEnd - m_read) < size) [[unlikely]]
            Fetch(size);
        m_read += size;
        return {m_read - size, size};
    }
    void Grow(std::size_t size);
    void Fetch(std::size_t size);

    void SetContext(const std::type_info& type, void* context);
    void* GetContext(const std::type_info& type) const;

    std::uint32_t AddEntry(Entry entry);
    const Entry& GetEntry(std::uint32_t index) const;
    void WriteTag(std::uint32_t index, bool isClass);
    const CsArchiveClass& WriteClass(const std::type_info& type);
    const CsArchiveClass& ReadNewClass();
    Entry ReadTag();
    std::unique_ptr<ISerializable> Create(const CsArchiveClass& type, KindTest isKindOf) const;
    void SerializeNested(const CsArchiveClass& type, ISerializable& object);
    std::unique_ptr<ISerializable> ReadOwned(KindTest isKindOf);
    ISerializable* ReadShared(KindTest isKindOf, std::unique_ptr<ISerializable>& created);

    bool m_storing;
    std::string m_buffer;
    char* m_write = nullptr;
    char* m_writeEnd = nullptr;
    const char* m_read = nullptr;
    const char* m_readEnd = nullptr;
    Source m_source;
    std::uint64_t m_size;          ///< Loading: of the whole archive. Storing: of what was taken.
    std::uint64_t m_unfetched = 0; ///< Still with the source.

    std::vector<std::pair<const std::type_info*, void*>> m_contexts;
    std::vector<CsArchiveClasses> m_tables;
    std::vector<Entry> m_entries;
    std::vector<WrittenClass> m_writtenClasses;
    std::uint32_t m_firstIndex = 1; ///< The number of m_entries[0].
    int m_depth = 0;
};

} // namespace kavina
