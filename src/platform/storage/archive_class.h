#pragma once

#include "kavina/error.h"

#include <cstdint>
#include <memory>
#include <span>
#include <typeinfo>

namespace kavina {

class CArchive;

/// What an archive can hold in its object form.
class ISerializable {
public:
    virtual ~ISerializable() = default;

    /// Writes or reads the object's fields, as the archive's direction says.
    virtual void Serialize(CArchive& archive) = 0;
};

/// A row of a class table. A layer lists its classes once, in a table that outlives every archive:
///
///     constexpr CsArchiveClass kClasses[] = {ArchiveClass<CoText>("CoText"),
///     ArchiveClass<CoSekce>("CoSekce")};
struct CsArchiveClass {
    std::string_view name;
    std::uint16_t schema; ///< Written with the name. Reading ignores it: each class has a version word.
    const std::type_info* type;
    std::unique_ptr<ISerializable> (*create)();
};

using CsArchiveClasses = std::span<const CsArchiveClass>;

template <typename T>
constexpr CsArchiveClass ArchiveClass(std::string_view name, std::uint16_t schema = 0) {
    return {name, schema, &typeid(T),
            []() -> std::unique_ptr<ISerializable> { return std::make_unique<T>(); }};
}

enum class ArchiveError {
    EndOfFile,      ///< Also a count or length that the remaining bytes cannot hold.
    BadClass,       ///< Not in the class table, or not the kind of object that was asked for.
    BadIndex,       ///< A reference to no object or class, or to an object that must not be shared.
    BadValue,       ///< A field that makes no sense or does not fit.
    TooDeep,        ///< Objects nested beyond CArchive::kMaxDepth.
    WrongDirection, ///< Reading from a storing archive, or the reverse.
};

class CArchiveException : public CsException {
public:
    CArchiveException(ArchiveError cause, std::uint64_t position);

    ArchiveError GetCause() const { return m_cause; }
    /// In bytes from the start of the archive.
    std::uint64_t GetPosition() const { return m_position; }

private:
    ArchiveError m_cause;
    std::uint64_t m_position;
};

} // namespace kavina
