/*
 * Writes a PDF file object by object. Each object runs from BeginObject through the Encoder to
 * EndObject, gathering in m_pending, which goes to the file in blocks, while m_offsets keeps where
 * it began. Objects cannot nest, so whatever one refers to is reserved or added before it begins.
 * Commit comes last: it turns the offsets into the cross-reference table and ends the file with
 * the trailer.
 */
#include "output/pdf/writer/pdf_file.h"

#include "crypto/library_context.h"
#include "platform/system/temporary.h"
#include "platform/values/scope.h"
#include "toolkit/text/format.h"

#include <libdeflate.h>
#include <podofo/podofo-base.h>

#include <sstream>

namespace kavina {
namespace {

using namespace PoDoFo;

// Checked only at the end of an object, so m_pending can grow beyond this while a large stream is
// added.
constexpr std::size_t kBlockSize = 256 * 1024;

/// The fastest. It leaves a ledger at about 1.6 kB a page.
constexpr int kCompressionLevel = 1;

PdfVariant ValueOf(const PdfEntry& entry) {
    // Dictionaries take precedence over `value`, which is then ignored. The inner entries pass
    // through here again, so they may hold texts or further arrays.
    if (!entry.dictionaries.empty()) {
        PdfArray array;
        for (const std::vector<PdfEntry>& entries : entry.dictionaries) {
            PdfDictionary dictionary;
            for (const PdfEntry& inner : entries)
                dictionary.AddKey(inner.key, ValueOf(inner));
            array.push_back(dictionary);
        }
        return array;
    }
    // The value is written as it stands. The space keeps a number apart from its key: "/Length
    // 12", where "/Length12" would be another name.
    if (!entry.isText)
        return PdfData((' ' + entry.value).c_str());
    // Printable ASCII reads the same in PDF's own string encoding; other text has to go in as
    // Unicode.
    if (std::ranges::all_of(entry.value, [](char byte) { return byte >= ' ' && byte <= '~'; }))
        return PdfString(entry.value);
    return PdfString(reinterpret_cast<const pdf_utf8*>(entry.value.c_str()));
}

std::string Serialize(const PdfDictionary& dictionary, const PdfEncrypt* encrypt) {
    std::ostringstream text;
    PdfOutputDevice device(static_cast<const std::ostream*>(&text));
    dictionary.Write(&device, ePdfWriteMode_Compact, encrypt, PdfName::KeyNull);
    return text.str();
}

} // namespace

/// All that the libraries do for the file.
class CsPdfFile::Encoder {
public:
    Encoder(const std::optional<PdfEncryption>& encryption, const std::string& fileId)
        : m_encrypting(encryption.has_value()) {
        // libdeflate returns null when it has no memory.
        if (!m_compressor)
            throw std::bad_alloc();
        if (!encryption)
            return;
        Guarded([&] {
            m_encrypt.reset(
                PdfEncrypt::CreatePdfEncrypt(encryption->userPassword, encryption->ownerPassword,
                                             encryption->permissions, PdfEncrypt::ePdfEncryptAlgorithm_RC4V2,
                                             static_cast<PdfEncrypt::EPdfKeyLength>(encryption->keyBits)));
            // The key is derived from the file's identifier as well, so the trailer must carry the
            // same one or no password will open the file.
            m_encrypt->GenerateEncryptionKey(PdfString(fileId));
        });
    }

    bool IsEncrypting() const { return m_encrypting; }

    /// Strings and streams are encrypted with a key of their object.
    void SetObject(PdfObjectId id) {
        if (m_encrypting)
            m_encrypt->SetCurrentReference(PdfReference(static_cast<pdf_objnum>(id), 0));
    }

    void AppendDictionary(std::string& out, const PdfEntries& entries) const {
        Guarded([&] {
            PdfDictionary dictionary;
            for (const PdfEntry& entry : entries)
                dictionary.AddKey(entry.key, ValueOf(entry));
            // Without encryption the pointer is null and strings stay plain. With it, SetObject
            // must have named the object first, as its number is part of the key.
            out += Serialize(dictionary, m_encrypt.get());
        });
    }

    void AppendEncryptionDictionary(std::string& out) const {
        Guarded([&] {
            PdfDictionary dictionary;
            m_encrypt->CreateEncryptionDictionary(dictionary);
            // This dictionary stays plain, because a reader needs it to work out the key.
            out += Serialize(dictionary, nullptr);
        });
    }

    /// RC4 keeps the length.
    void AppendStreamBytes(std::string& out, std::string_view bytes) const {
        // An offset and not a pointer, as appending may move the buffer. The copy makes the room
        // that the encrypted bytes then overwrite.
        const std::size_t start = out.size();
        out += bytes;
        if (!m_encrypting || bytes.empty())
            return;
        Guarded([&] {
            m_encrypt->Encrypt(reinterpret_cast<const unsigned char*>(bytes.data()), std::ssize(bytes),
                               reinterpret_cast<unsigned char*>(out.data() + start), std::ssize(bytes));
        });
    }

    std::string Compress(std::string_view bytes) const {
        // The bound is enough for the worst case, so compression cannot run out of room; the
        // string is then cut to the length really used.
        std::string packed(libdeflate_zlib_compress_bound(m_compressor.get(), bytes.size()), '\0');
        packed.resize(libdeflate_zlib_compress(m_compressor.get(), bytes.data(), bytes.size(), packed.data(),
                                               packed.size()));
        return packed;
    }

private:
    void Guarded(const std::function<void()>& action) const {
        // Declared outside the try block, so that it outlasts the action and everything the action
        // destroys.
        std::optional<CsOpenSslScope> openSsl;
        if (m_encrypting)
            openSsl.emplace();
        try {
            action();
        } catch (const PdfError& error) {
            throw CsException(
                FormatText(u8"Knihovna PDF ohlásila chybu %s.", PdfError::ErrorName(error.GetError())));
        }
    }

    bool m_encrypting;
    std::unique_ptr<PdfEncrypt> m_encrypt;
    std::unique_ptr<libdeflate_compressor, CsFreeWith<libdeflate_free_compressor>> m_compressor{
        libdeflate_alloc_compressor(kCompressionLevel)};
};

PdfEntry TextEntry(const char* key, const CString& text) {
    return {key, text.ToUtf8(), true};
}

CsPdfFile::CsPdfFile(const CString& path, int minorVersion, const std::optional<PdfEncryption>& encryption,
                     const FileWriterOptions& options)
    : m_file(path, options), m_fileId(MakeRandomName()),
      m_encoder(std::make_unique<Encoder>(encryption, m_fileId)),
      // The comment tells other programs that the file is binary.
      m_pending("%PDF-1." + std::to_string(minorVersion) + "\n%\xE2\xE3\xCF\xD3\n") {}

// Defined here because Encoder is incomplete in the header, where unique_ptr could not delete it.
CsPdfFile::~CsPdfFile() = default;

PdfObjectId CsPdfFile::Reserve() {
    // The 0 holds the place until BeginObject enters the real offset. Numbers start at 1, so the
    // new size is the new number.
    m_offsets.push_back(0);
    return static_cast<PdfObjectId>(m_offsets.size());
}

void CsPdfFile::Define(PdfObjectId id, const PdfEntries& dictionary) {
    BeginObject(id);
    m_encoder->AppendDictionary(m_pending, dictionary);
    EndObject();
}

PdfObjectId CsPdfFile::Add(const PdfEntries& dictionary) {
    const PdfObjectId id = Reserve();
    Define(id, dictionary);
    return id;
}

PdfObjectId CsPdfFile::AddStream(PdfEntries dictionary, std::string_view bytes) {
    dictionary.push_back({"Filter", "/FlateDecode"});
    return AddRawStream(std::move(dictionary), m_encoder->Compress(bytes));
}

PdfObjectId CsPdfFile::AddRawStream(PdfEntries dictionary, std::string_view bytes) {
    const PdfObjectId id = Reserve();
    // The length of the bytes as stored, after any compression. The line breaks after "stream" and
    // before "endstream" are not counted.
    dictionary.push_back({"Length", std::to_string(bytes.size())});
    BeginObject(id);
    m_encoder->AppendDictionary(m_pending, dictionary);
    m_pending += "\nstream\n";
    m_encoder->AppendStreamBytes(m_pending, bytes);
    m_pending += "\nendstream";
    EndObject();
    return id;
}

void CsPdfFile::Commit(PdfObjectId catalog, PdfObjectId information,
                       const std::function<void(CsFileWriter&)>& place) {
    std::string trailer = "/Root " + Reference(catalog) + "/Info " + Reference(information) + "/ID[";
    AppendString(trailer, m_fileId);
    AppendString(trailer, m_fileId);
    trailer += ']';
    if (m_encoder->IsEncrypting()) {
        // Reserved before the size is taken below, so that this object gets its line in the table
        // too.
        const PdfObjectId id = Reserve();
        BeginObject(id);
        m_encoder->AppendEncryptionDictionary(m_pending);
        EndObject();
        trailer += "/Encrypt " + Reference(id);
    }

    const std::uint64_t table = Position();
    // One more than the objects, for entry 0, the head of the free list that the table must begin
    // with.
    const std::size_t size = m_offsets.size() + 1;
    m_pending += FormatInvariant("xref\n0 %u\n0000000000 65535 f \n", size).View();
    // Each line must be exactly 20 bytes, because readers find an entry by multiplying. Offset
    // 1234 gives "0000001234 00000 n", a space and a line feed.
    for (const std::uint64_t offset : m_offsets)
        m_pending += FormatInvariant("%010u 00000 n \n", offset).View();
    m_pending +=
        FormatInvariant("trailer\n<</Size %u%s>>\nstartxref\n%u\n%%%%EOF\n", size, trailer, table).View();
    Flush();
    if (place)
        place(m_file);
    else
        m_file.Commit();
}

void CsPdfFile::BeginObject(PdfObjectId id) {
    const auto number = static_cast<std::uint32_t>(id);
    // A number that was never reserved throws std::out_of_range here.
    m_offsets.at(number - 1) = Position();
    m_encoder->SetObject(id);
    AppendInteger(m_pending, number);
    m_pending += " 0 obj\n";
}

void CsPdfFile::EndObject() {
    m_pending += "\nendobj\n";
    if (m_pending.size() >= kBlockSize)
        Flush();
}

void CsPdfFile::Flush() {
    m_file.Write(m_pending);
    // What leaves m_pending is added to m_written, so Position stays the same across a flush.
    m_written += m_pending.size();
    m_pending.clear();
}

} // namespace kavina
