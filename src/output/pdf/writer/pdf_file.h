#pragma once

#include "output/pdf/encryption.h"
#include "output/pdf/writer/syntax.h"
#include "platform/system/file_writer.h"

#include <functional>
#include <memory>
#include <vector>

namespace kavina {

struct PdfEntry {
    const char* key;
    std::string value;   ///< In the syntax of PDF, with no string in it.
    bool isText = false; ///< The value is a text in UTF-8 instead, to be written as a string.
    /// When there are any, the value is instead an array of these dictionaries, written in place, whose
    /// strings are encrypted with the object that holds them.
    std::vector<std::vector<PdfEntry>> dictionaries;
};

using PdfEntries = std::vector<PdfEntry>;

PdfEntry TextEntry(const char* key, const CString& text);

/// The objects of a new PDF file. Each is written, and encrypted, at once; only its offset is kept.
/// The target is replaced by Commit and not before. Failures throw CsFileException, or else CsException.
///
/// PoDoFo writes the dictionaries and encrypts. Its streamed document is not used: that keeps every page's
/// objects in memory, and takes four times as long for an empty page as all of this for a full one.
class CsPdfFile {
public:
    CsPdfFile(const CString& path, int minorVersion, const std::optional<PdfEncryption>& encryption,
              const FileWriterOptions& options = {});
    ~CsPdfFile();

    /// A number to refer to before its object is known. It must be defined before Commit.
    PdfObjectId Reserve();
    void Define(PdfObjectId id, const PdfEntries& dictionary);

    PdfObjectId Add(const PdfEntries& dictionary);
    /// Compresses the bytes.
    PdfObjectId AddStream(PdfEntries dictionary, std::string_view bytes);
    /// Stores the bytes as they are; the dictionary names their filter, if they have one.
    PdfObjectId AddRawStream(PdfEntries dictionary, std::string_view bytes);

    /// `place` commits the writer in place of CsFileWriter::Commit.
    void Commit(PdfObjectId catalog, PdfObjectId information,
                const std::function<void(CsFileWriter&)>& place = nullptr);

private:
    class Encoder;

    void BeginObject(PdfObjectId id);
    void EndObject();
    std::uint64_t Position() const { return m_written + m_pending.size(); }
    void Flush();

    CsFileWriter m_file;
    std::string m_fileId;
    std::unique_ptr<Encoder> m_encoder;
    std::vector<std::uint64_t> m_offsets; ///< By object number, from 1.
    std::string m_pending;
    std::uint64_t m_written = 0;
};

} // namespace kavina
