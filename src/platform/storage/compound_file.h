#pragma once

#include "kavina/error.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace kavina {

class CsFile;

/// A class id, as the 16 bytes that the file holds.
using ClassId = std::array<std::uint8_t, 16>;

struct CsStream {
    std::string name;
    std::string bytes;

    friend bool operator==(const CsStream&, const CsStream&) = default;
};

/// A storage of an OLE compound file with all that it holds, as a plain value in memory.
///
/// Names are UTF-8, of 1 to 31 UTF-16 units, and unique within a storage regardless of case. The root's
/// own name is empty. Parsing, changing one stream and writing keeps everything else.
struct CsStorage {
    std::string name;
    ClassId classId{};
    std::vector<CsStream> streams;
    std::vector<CsStorage> storages;

    /// Null when there is none. Valid until this storage changes.
    const std::string* FindStream(std::string_view streamName) const;
    const CsStorage* FindStorage(std::string_view storageName) const;

    /// Both take the place of an entry of the same name.
    void SetStream(std::string_view streamName, std::string bytes);
    void SetStorage(CsStorage storage);

    /// Removes the stream or storage of that name; false when there is none.
    bool Remove(std::string_view entryName);

    friend bool operator==(const CsStorage&, const CsStorage&) = default;
};

class CsCompoundFileException : public CsException {
public:
    enum class Cause { NotCompoundFile, Damaged, InvalidName, WriteFailed };

    explicit CsCompoundFileException(Cause cause);
    Cause GetCause() const { return m_cause; }

private:
    Cause m_cause;
};

/// Looks at the signature only.
bool IsCompoundFile(std::string_view bytes);

/// The root storage. Both throw CsCompoundFileException. A file is read only if it could be written again:
/// an entry's name that is empty, too long or not distinct in its storage is damage.
CsStorage ParseCompoundFile(std::string_view bytes);
std::string SerializeCompoundFile(const CsStorage& root);

/// Writes a compound file whose root holds only streams into an open file from its start, stream after
/// stream and piece by piece, so that no stream sits in memory whole. The bytes are those that
/// SerializeCompoundFile makes of the same streams. Throws CsCompoundFileException, or the CsFileException
/// of the file.
class CsCompoundFileWriter {
public:
    explicit CsCompoundFileWriter(CsFile& file);
    ~CsCompoundFileWriter();
    CsCompoundFileWriter(const CsCompoundFileWriter&) = delete;
    CsCompoundFileWriter& operator=(const CsCompoundFileWriter&) = delete;

    /// Ends the stream before it.
    void BeginStream(std::string_view name);
    void Write(std::string_view bytes);
    /// Ends the last stream and writes the tables of the file. Call it once.
    void Finish();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace kavina
