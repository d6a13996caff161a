/*
 * Reads OLE compound files into CsStorage trees and writes them through libgsf, which is loaded at
 * run time. ParseCompoundFile checks the signature and the directory length before libgsf sees the
 * bytes, then copies the tree while a LogWatch listens for reported loss, and checks the names
 * last. SerializeCompoundFile checks the names first and builds the file in memory.
 * CsCompoundFileWriter instead feeds a GObject output of its own that ends in a CsFile, and needs
 * BeginStream before Write and Finish at the end. Exceptions must not cross the C library, so the
 * callbacks store them in FileSink and State::Require throws them again.
 */
#include "platform/storage/compound_file.h"

#include "platform/system/file.h"
#include "platform/system/shared_object.h"
#include "platform/values/scope.h"

#include <QString>
#include <QtEndian>

#include <gsf/gsf.h>

#include <cstring>
#include <exception>
#include <mutex>

namespace kavina {

namespace {

using Cause = CsCompoundFileException::Cause;

constexpr std::string_view kSignature = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
// In UTF-16 units; the name field of a directory entry has room for 32 with the closing zero.
constexpr int kMaxNameLength = 31;
// The root is at depth 0. This bounds the recursion of ReadStorage.
constexpr int kMaxNesting = 64;
/// Far beyond any layout, and well below what would exhaust the stack.
constexpr std::uint64_t kMaxEntries = 8192;

/// libgsf, with GIO below it, is loaded at the first compound file: a layout in XML never needs it. Its own
/// dependencies give GLib and GObject.
struct CsGsfFunctions : CsLibraryFunctions {
    CsGsfFunctions() : CsLibraryFunctions("libgsf-1.so.114") {}
    // decltype takes the signature from the header without using the function itself, so the
    // linker needs no libgsf.
    Function<decltype(&::gsf_input_size)> gsf_input_size{*this, "gsf_input_size"};
    Function<decltype(&::gsf_input_read)> gsf_input_read{*this, "gsf_input_read"};
    Function<decltype(&::gsf_infile_msole_get_class_id)> gsf_infile_msole_get_class_id{
        *this, "gsf_infile_msole_get_class_id"};
    Function<decltype(&::gsf_infile_num_children)> gsf_infile_num_children{*this, "gsf_infile_num_children"};
    Function<decltype(&::gsf_infile_name_by_index)> gsf_infile_name_by_index{*this,
                                                                             "gsf_infile_name_by_index"};
    Function<decltype(&::gsf_infile_child_by_index)> gsf_infile_child_by_index{*this,
                                                                               "gsf_infile_child_by_index"};
    Function<decltype(&::gsf_outfile_msole_set_class_id)> gsf_outfile_msole_set_class_id{
        *this, "gsf_outfile_msole_set_class_id"};
    Function<decltype(&::gsf_outfile_new_child)> gsf_outfile_new_child{*this, "gsf_outfile_new_child"};
    Function<decltype(&::gsf_output_write)> gsf_output_write{*this, "gsf_output_write"};
    Function<decltype(&::gsf_output_close)> gsf_output_close{*this, "gsf_output_close"};
    Function<decltype(&::gsf_output_get_type)> gsf_output_get_type{*this, "gsf_output_get_type"};
    Function<decltype(&::gsf_outfile_msole_new)> gsf_outfile_msole_new{*this, "gsf_outfile_msole_new"};
    Function<decltype(&::gsf_output_is_closed)> gsf_output_is_closed{*this, "gsf_output_is_closed"};
    Function<decltype(&::gsf_input_memory_new)> gsf_input_memory_new{*this, "gsf_input_memory_new"};
    Function<decltype(&::gsf_infile_msole_new)> gsf_infile_msole_new{*this, "gsf_infile_msole_new"};
    Function<decltype(&::gsf_output_memory_new)> gsf_output_memory_new{*this, "gsf_output_memory_new"};
    Function<decltype(&::gsf_output_memory_get_bytes)> gsf_output_memory_get_bytes{
        *this, "gsf_output_memory_get_bytes"};
    Function<decltype(&::gsf_output_size)> gsf_output_size{*this, "gsf_output_size"};
    Function<decltype(&::g_object_unref)> g_object_unref{*this, "g_object_unref"};
    Function<decltype(&::g_object_new)> g_object_new{*this, "g_object_new"};
    Function<decltype(&::g_type_register_static_simple)> g_type_register_static_simple{
        *this, "g_type_register_static_simple"};
    Function<decltype(&::g_log_set_handler)> g_log_set_handler{*this, "g_log_set_handler"};
    Function<decltype(&::g_log_remove_handler)> g_log_remove_handler{*this, "g_log_remove_handler"};
};

const CsGsfFunctions& Gsf() {
    // Built once, even if several threads arrive together. After a failed load the object stays,
    // so the load is not tried again and later calls throw as well.
    static const CsGsfFunctions functions;
    if (!functions.IsComplete())
        throw CsException(functions.GetError());
    return functions;
}

/// The library's own casts would need its type functions at link time.
template <typename T, typename From>
T* As(From* object) {
    // This works because a GObject structure begins with that of its parent. Nothing checks the
    // type, so the caller must know what the object really is.
    return reinterpret_cast<T*>(object);
}

struct CsUnreference {
    void operator()(void* object) const { Gsf().g_object_unref(object); }
};

template <typename T>
using GRef = std::unique_ptr<T, CsUnreference>;

CString Describe(Cause cause) {
    switch (cause) {
    case Cause::NotCompoundFile: return u8"Soubor nemá očekávaný formát.";
    case Cause::Damaged: return u8"Soubor je poškozen.";
    case Cause::InvalidName: return u8"Název části souboru není platný.";
    case Cause::WriteFailed: break;
    }
    return u8"Obsah souboru se nepodařilo sestavit.";
}

void Require(bool condition, Cause cause) {
    if (!condition)
        throw CsCompoundFileException(cause);
}

QString FoldName(std::string_view name) {
    // Lookup and the test for duplicates both fold here, so two names that a search could confuse
    // are refused by CheckNames.
    return QString::fromUtf8(name.data(), std::ssize(name)).toCaseFolded();
}

auto HasName(std::string_view name) {
    // The folded name is a copy, so the predicate does not depend on the life of `name`.
    return [folded = FoldName(name)](const auto& entry) { return FoldName(entry.name) == folded; };
}

/// The library tells of some damage only through its log, and then leaves the entry out. While a watch
/// lives, such messages are noted instead of printed.
class LogWatch {
public:
    LogWatch() {
        constexpr auto kLevels = static_cast<GLogLevelFlags>(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING);
        for (std::size_t index = 0; index < kDomains.size(); ++index)
            m_handlers[index] = Gsf().g_log_set_handler(kDomains[index], kLevels, &LogWatch::OnMessage, this);
    }
    ~LogWatch() {
        // A handler id counts only within the domain it was set for, hence the shared index.
        for (std::size_t index = 0; index < kDomains.size(); ++index)
            Gsf().g_log_remove_handler(kDomains[index], m_handlers[index]);
    }
    // The handlers hold the address of this object, so it must stay where it is.
    LogWatch(const LogWatch&) = delete;
    LogWatch& operator=(const LogWatch&) = delete;

    bool SawFault() const { return m_sawFault; }

private:
    // The null entry is GLib's default domain, for messages logged without one.
    static constexpr std::array<const char*, 3> kDomains{"libgsf", "libgsf:msole", nullptr};

    /// Its other warnings are for oddities that real files have and that lose nothing.
    static constexpr std::array kLossWarnings{"Unknown stream type", "non directory stream",
                                              "insufficient blocks"};

    static void OnMessage(const gchar*, GLogLevelFlags level, const gchar* message, gpointer watch) {
        const auto occurs = [message](const char* text) { return std::strstr(message, text) != nullptr; };
        // A critical message counts whatever its text; a warning counts only with one of the
        // listed phrases.
        if ((level & G_LOG_LEVEL_CRITICAL) != 0 || std::ranges::any_of(kLossWarnings, occurs))
            static_cast<LogWatch*>(watch)->m_sawFault = true;
    }

    static inline std::mutex s_oneAtATime;
    // GLib's log handlers belong to the whole process, so only one watch may live at a time. As a
    // member the lock is taken before the constructor sets the handlers, and it is released after
    // the destructor has removed them.
    std::scoped_lock<std::mutex> m_lock{s_oneAtATime};
    std::array<guint, kDomains.size()> m_handlers{};
    bool m_sawFault = false;
};

/// The 32-bit number at a position; beyond the file, the mark of a free sector.
std::uint64_t NumberAt(std::string_view bytes, std::uint64_t position) {
    constexpr std::uint64_t kFreeSector = 0xFFFFFFFF;
    return position + sizeof(quint32) <= bytes.size() ? qFromLittleEndian<quint32>(bytes.data() + position)
                                                      : kFreeSector;
}

/// The library recurses once for each directory entry, so a long directory would overflow the stack.
void CheckDirectoryLength(std::string_view bytes) {
    // Places in the header.
    constexpr int kSectorShift = 0x1E;
    constexpr int kFirstDirectorySector = 0x30;
    constexpr int kFirstListSector = 0x44;
    constexpr int kListInHeader = 0x4C;
    constexpr std::uint64_t kListedInHeader = 109;
    constexpr std::uint64_t kEntrySize = 128;

    // The field has 16 bits, so the mask drops its neighbour. Shift 9 means sectors of 512 bytes,
    // 12 means 4096; a file too short for the field gives 0xFFFF and is refused.
    const std::uint64_t shift = NumberAt(bytes, kSectorShift) & 0xFFFF;
    Require(shift == 9 || shift == 12, Cause::Damaged);
    const std::uint64_t sectorCount = bytes.size() >> shift;
    const std::uint64_t perSector = (1U << shift) / sizeof(quint32);
    const auto numberIn = [&](std::uint64_t sector, std::uint64_t index) {
        // Sector 0 comes after the header, which fills one sector: with shift 9, number 3 of
        // sector 2 is at 3 * 512 + 12 = 1548. Even sector 0xFFFFFFFF with shift 12 gives about
        // 2^44, so 64 bits do not overflow.
        return NumberAt(bytes, ((sector + 1) << shift) + index * sizeof(quint32));
    };
    // The header lists the first sectors of the allocation table, and a chain of sectors the rest.
    const auto tableSector = [&](std::uint64_t index) {
        if (index < kListedInHeader)
            return NumberAt(bytes, kListInHeader + index * sizeof(quint32));
        std::uint64_t list = NumberAt(bytes, kFirstListSector);
        // The last number in a list sector leads to the next one, which leaves 127 of 128 in a
        // 512-byte sector. Index 300 becomes 191, then 64 after one link. The index falls at each
        // step, so a circular list ends too.
        for (index -= kListedInHeader; index >= perSector - 1; index -= perSector - 1)
            list = numberIn(list, perSector - 1);
        return numberIn(list, index);
    };

    std::uint64_t entries = 0;
    // The table holds the successor of each sector: with 128 numbers per sector, that of sector
    // 300 is number 44 in table sector 2. An end mark or a number beyond the file is not below
    // sectorCount and stops the walk.
    for (std::uint64_t sector = NumberAt(bytes, kFirstDirectorySector); sector < sectorCount;
         sector = numberIn(tableSector(sector / perSector), sector % perSector)) {
        entries += (1U << shift) / kEntrySize;
        // The limit also ends a circular chain. At 4 entries per 512-byte sector, 2048 sectors
        // pass and the next one throws.
        Require(entries <= kMaxEntries, Cause::Damaged);
    }
}

/// `budget` is what the file can still hold, so streams that share sectors cannot multiply its size.
std::string ReadStream(GsfInput* input, std::size_t& budget) {
    const auto size = static_cast<std::size_t>(Gsf().gsf_input_size(input));
    // Tested before the string is allocated, so a false size costs no memory. A negative size
    // turns into a huge one in the cast and fails here too.
    Require(size <= budget, Cause::Damaged);
    budget -= size;
    std::string bytes(size, '\0');
    Require(size == 0 || Gsf().gsf_input_read(input, size, reinterpret_cast<guint8*>(bytes.data())),
            Cause::Damaged);
    return bytes;
}

CsStorage ReadStorage(GsfInfile* source, std::string name, int depth, std::size_t& budget) {
    Require(depth <= kMaxNesting, Cause::Damaged);
    CsStorage storage{.name = std::move(name)};
    Gsf().gsf_infile_msole_get_class_id(As<GsfInfileMSOle>(source), storage.classId.data());

    const int count = Gsf().gsf_infile_num_children(source);
    for (int index = 0; index < count; ++index) {
        const char* childName = Gsf().gsf_infile_name_by_index(source, index);
        const GRef<GsfInput> child(Gsf().gsf_infile_child_by_index(source, index));
        Require(childName && child, Cause::Damaged);
        // A stream reports a negative count, while an empty storage reports 0 and is still read as
        // a storage.
        if (Gsf().gsf_infile_num_children(As<GsfInfile>(child.get())) >= 0)
            storage.storages.push_back(ReadStorage(As<GsfInfile>(child.get()), childName, depth + 1, budget));
        else
            storage.streams.push_back({childName, ReadStream(child.get(), budget)});
    }
    return storage;
}

/// Names that are empty, too long or not distinct cannot be written; `cause` tells of one.
void CheckNames(const CsStorage& storage, Cause cause) {
    // Streams and storages go into one list, since they share the names of their storage. The
    // storage's own name is not tested, which lets the root's be empty.
    std::vector<QString> names;
    const auto check = [&](const std::string& name) {
        // Counted in UTF-16 units, not bytes: "č" is two bytes in UTF-8 but counts as one, and a
        // character beyond the basic plane counts as two.
        const qsizetype length = QString::fromStdString(name).size();
        // A zero inside a name would cut it short where WriteStorage passes it as a C string.
        Require(length > 0 && length <= kMaxNameLength && name.find('\0') == name.npos, cause);
        names.push_back(FoldName(name));
    };
    for (const CsStream& stream : storage.streams)
        check(stream.name);
    for (const CsStorage& child : storage.storages) {
        check(child.name);
        CheckNames(child, cause);
    }
    // Sorting brings equal names together, so comparing neighbours finds any pair.
    std::ranges::sort(names);
    Require(std::ranges::adjacent_find(names) == names.end(), cause);
}

void WriteStorage(GsfOutfile* target, const CsStorage& storage) {
    Gsf().gsf_outfile_msole_set_class_id(As<GsfOutfileMSOle>(target), storage.classId.data());
    for (const CsStream& stream : storage.streams) {
        const GRef<GsfOutput> child(Gsf().gsf_outfile_new_child(target, stream.name.c_str(), FALSE));
        const auto* bytes = reinterpret_cast<const guint8*>(stream.bytes.data());
        // The tests run from left to right, so a null child is neither written nor closed.
        Require(child && Gsf().gsf_output_write(child.get(), stream.bytes.size(), bytes) &&
                    Gsf().gsf_output_close(child.get()),
                Cause::WriteFailed);
    }
    for (const CsStorage& inner : storage.storages) {
        const GRef<GsfOutput> child(Gsf().gsf_outfile_new_child(target, inner.name.c_str(), TRUE));
        Require(child != nullptr, Cause::WriteFailed);
        WriteStorage(As<GsfOutfile>(child.get()), inner);
    }
    // A storage is closed only after all that it holds, and the root therefore last.
    Require(Gsf().gsf_output_close(As<GsfOutput>(target)), Cause::WriteFailed);
}

/// Where the library's output goes in a file. It writes the tables of a compound file a few bytes at a
/// time, so they gather in a block.
struct FileSink {
    CsFile& file;
    std::string block;
    std::exception_ptr failure;

    /// A failure stays, since the library does not check every step.
    bool Flush() {
        // Once a write has failed nothing more reaches the file, and the first exception is the
        // one kept.
        if (failure)
            return false;
        try {
            file.Write(block);
            block.clear();
            return true;
        } catch (...) {
            failure = std::current_exception();
            return false;
        }
    }
};

// GsfOutput must stay the first member: GObject treats the whole as its base, and SinkOf casts
// back from it. The sink is not owned.
struct SinkOutput {
    GsfOutput output;
    FileSink* sink;
};

struct SinkOutputClass {
    GsfOutputClass output;
};

FileSink& SinkOf(GsfOutput* output) {
    return *reinterpret_cast<SinkOutput*>(output)->sink;
}

gboolean WriteToSink(GsfOutput* output, size_t size, const guint8* data) {
    FileSink& sink = SinkOf(output);
    if (sink.failure)
        return FALSE;
    sink.block.append(reinterpret_cast<const char*>(data), size);
    // The bytes wait until the block has at least 65,536 of them: 65,000 and then 600 more go to
    // the file as one write of 65,600.
    return sink.block.size() < 64 << 10 || sink.Flush();
}

gboolean SeekInSink(GsfOutput* output, gsf_off_t offset, GSeekType whence) {
    FileSink& sink = SinkOf(output);
    // libgsf's own offset and size count the bytes still in the block, so the position is worked
    // out from them and not from the file.
    const gsf_off_t base = whence == G_SEEK_SET   ? 0
                           : whence == G_SEEK_CUR ? output->cur_offset
                                                  : output->cur_size;
    // The waiting bytes belong at the old position, so they must go out before the file moves.
    if (!sink.Flush())
        return FALSE;
    try {
        sink.file.Seek(base + offset);
        return TRUE;
    } catch (...) {
        sink.failure = std::current_exception();
        return FALSE;
    }
}

gboolean CloseSink(GsfOutput* output) {
    // Writes the rest of the block. The file stays open, as it belongs to the caller.
    return SinkOf(output).Flush();
}

GType SinkOutputType() {
    // GObject accepts a type name once in a process, so the registration is kept in a static.
    static const GType type = Gsf().g_type_register_static_simple(
        Gsf().gsf_output_get_type(), "KavinaFileSink", sizeof(SinkOutputClass),
        [](gpointer klass, gpointer) {
            auto* output = static_cast<GsfOutputClass*>(klass);
            // The class structure starts as a copy of the parent's, so the slots not set here keep
            // the behaviour of GsfOutput.
            output->Write = WriteToSink;
            output->Seek = SeekInSink;
            output->Close = CloseSink;
        },
        sizeof(SinkOutput), nullptr, GTypeFlags{});
    return type;
}

} // namespace

struct CsCompoundFileWriter::State {
    explicit State(CsFile& file) : sink{.file = file} {
        auto* output = static_cast<SinkOutput*>(Gsf().g_object_new(SinkOutputType(), nullptr));
        // Must be set before the outfile is made on this output, because every callback goes
        // through it. The output keeps the address of a member, so a State must not move.
        output->sink = &sink;
        target.reset(&output->output);
        root.reset(Gsf().gsf_outfile_msole_new(target.get()));
        // Inside State this means the member below, which hides the function of the same name.
        Require(root != nullptr);
    }

    /// After each step of the library, throws what failed in it or before.
    void Require(bool done) const {
        // The stored exception comes first, so the caller sees the file's own error rather than a
        // general WriteFailed.
        if (sink.failure)
            std::rethrow_exception(sink.failure);
        if (!done)
            throw CsCompoundFileException(Cause::WriteFailed);
    }

    void EndStream() {
        // The pointer is emptied before the close, so a stream whose close fails is not closed
        // again. The temporary keeps it alive until the check is done.
        if (stream)
            Require(Gsf().gsf_output_close(std::exchange(stream, nullptr).get()));
    }

    // Declared first and so destroyed last: whatever libgsf calls while the outputs are released
    // still finds the sink.
    FileSink sink;
    GRef<GsfOutput> target;
    GRef<GsfOutfile> root;
    GRef<GsfOutput> stream;
    // Holds only the names so far, with no bytes, so that CheckNames can serve here as well.
    CsStorage names;
};

CsCompoundFileWriter::CsCompoundFileWriter(CsFile& file) : m_state(std::make_unique<State>(file)) {}

// Defined here because unique_ptr needs the whole State to delete it.
CsCompoundFileWriter::~CsCompoundFileWriter() = default;

void CsCompoundFileWriter::BeginStream(std::string_view name) {
    m_state->EndStream();
    // The name joins the list before the check, to be compared with the earlier ones. A refused
    // name stays there, so after InvalidName each further BeginStream fails too.
    m_state->names.streams.push_back({std::string(name), {}});
    CheckNames(m_state->names, Cause::InvalidName);
    // The stored copy ends in a zero, which a string_view does not promise.
    m_state->stream.reset(
        Gsf().gsf_outfile_new_child(m_state->root.get(), m_state->names.streams.back().name.c_str(), FALSE));
    m_state->Require(m_state->stream != nullptr);
}

void CsCompoundFileWriter::Write(std::string_view bytes) {
    // Without a BeginStream there is no stream, and the call ends in WriteFailed.
    m_state->Require(m_state->stream &&
                     Gsf().gsf_output_write(m_state->stream.get(), bytes.size(),
                                            reinterpret_cast<const guint8*>(bytes.data())));
}

void CsCompoundFileWriter::Finish() {
    m_state->EndStream();
    m_state->Require(Gsf().gsf_output_close(As<GsfOutput>(m_state->root.get())));
    // Closing the root may already have closed the target, which must not be closed twice.
    m_state->Require(Gsf().gsf_output_is_closed(m_state->target.get()) ||
                     Gsf().gsf_output_close(m_state->target.get()));
}

const std::string* CsStorage::FindStream(std::string_view streamName) const {
    const auto found = std::ranges::find_if(streams, HasName(streamName));
    return found == streams.end() ? nullptr : &found->bytes;
}

const CsStorage* CsStorage::FindStorage(std::string_view storageName) const {
    const auto found = std::ranges::find_if(storages, HasName(storageName));
    return found == storages.end() ? nullptr : &*found;
}

void CsStorage::SetStream(std::string_view streamName, std::string bytes) {
    // The copy is made first, since `streamName` may point into the very entry that Remove erases.
    CsStream stream{std::string(streamName), std::move(bytes)};
    Remove(stream.name);
    streams.push_back(std::move(stream));
}

void CsStorage::SetStorage(CsStorage storage) {
    Remove(storage.name);
    storages.push_back(std::move(storage));
}

bool CsStorage::Remove(std::string_view entryName) {
    const auto hasName = HasName(entryName);
    // The sum makes both lists get searched; a logical "or" would skip the storages once a stream
    // was found.
    return std::erase_if(streams, hasName) + std::erase_if(storages, hasName) > 0;
}

CsCompoundFileException::CsCompoundFileException(Cause cause)
    : CsException(Describe(cause)), m_cause(cause) {}

bool IsCompoundFile(std::string_view bytes) {
    return bytes.starts_with(kSignature);
}

CsStorage ParseCompoundFile(std::string_view bytes) {
    Require(IsCompoundFile(bytes), Cause::NotCompoundFile);
    CheckDirectoryLength(bytes);
    const LogWatch watch;
    // FALSE leaves the memory with the caller. That suffices, as ReadStorage copies all it needs
    // before `input` is released.
    const GRef<GsfInput> input(
        Gsf().gsf_input_memory_new(reinterpret_cast<const guint8*>(bytes.data()), std::ssize(bytes), FALSE));
    const GRef<GsfInfile> file(Gsf().gsf_infile_msole_new(input.get(), nullptr));
    Require(file != nullptr, Cause::Damaged);

    // Shared by the whole tree: in a file of 10,000 bytes a stream of 6,000 leaves 4,000, and a
    // second one of 6,000 is damage.
    std::size_t budget = bytes.size();
    CsStorage root = ReadStorage(file.get(), {}, 0, budget);
    // Asked only after the whole tree is read, because opening a child can log a loss as well as
    // opening the file.
    Require(!watch.SawFault(), Cause::Damaged);
    // Else the file could not be saved again.
    CheckNames(root, Cause::Damaged);
    return root;
}

std::string SerializeCompoundFile(const CsStorage& root) {
    CheckNames(root, Cause::InvalidName);
    const GRef<GsfOutput> memory(Gsf().gsf_output_memory_new());
    {
        // The outfile is closed by WriteStorage and released with this block, so the memory holds
        // the finished file when its bytes are fetched.
        const GRef<GsfOutfile> file(Gsf().gsf_outfile_msole_new(memory.get()));
        WriteStorage(file.get(), root);
    }
    const guint8* bytes = Gsf().gsf_output_memory_get_bytes(As<GsfOutputMemory>(memory.get()));
    // The bytes belong to `memory`, so they are copied into the result before it is released.
    return {reinterpret_cast<const char*>(bytes),
            static_cast<std::size_t>(Gsf().gsf_output_size(memory.get()))};
}

} // namespace kavina
