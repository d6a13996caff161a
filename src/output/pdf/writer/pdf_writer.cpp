/*
 * Builds a PDF document page by page: each page is drawn into a content buffer and written at
 * once, while what depends on the whole document waits for Finish. The ids of the page tree's root
 * and branches are reserved early, so that a page can name its parent before that parent's list of
 * pages is complete. Finish then embeds the fonts, defines the tree, writes the catalog and the
 * information, and commits the file with both. The settings decide the version, how pictures are
 * stored and which PDF/A entries the catalog gets.
 */
#include "output/pdf/writer/pdf_writer.h"

#include "output/pdf/writer/page_canvas.h"

namespace kavina {
namespace {

/// One array of all pages would pass the 8191 elements that PDF/A-1 allows.
constexpr std::size_t kPagesPerBranch = 256;

/// PDF 1.4 brought transparency, and PDF/A is built on it.
constexpr int kPdf14 = 4;

// A version outside 0 to 7 falls back to 5, and PdfA1b raises a lower one to 4: a setting of 3
// gives 4 with PdfA1b and stays 3 without it, while 9 gives 5 either way.
int MinorVersionOf(const tsPdfExportSettings& settings) {
    constexpr int kDefault = 5;
    constexpr int kNewest = 7;
    const int version =
        settings.PdfVersion < 0 || settings.PdfVersion > kNewest ? kDefault : settings.PdfVersion;
    return settings.PdfA1b ? std::max(version, kPdf14) : version;
}

PictureOptions PictureOptionsOf(const tsPdfExportSettings& settings) {
    // PDF/A-1 forbids transparency, so it gets no soft masks even at version 1.4. PdfAVersion
    // counts only while PdfA1b is set.
    const bool isPdfA1 = settings.PdfA1b && GetPdfAKind(settings.PdfAVersion).part == 1;
    return {settings.ImageCompression, settings.ImageResolution,
            MinorVersionOf(settings) >= kPdf14 && !isPdfA1};
}

std::string ReferencesTo(const std::vector<PdfObjectId>& objects) {
    std::string array = "[";
    for (const PdfObjectId id : objects)
        array += Reference(id) + ' ';
    return array + ']';
}

} // namespace

// Members are initialised in the order of their declaration, so m_file exists before m_resources
// refers to it and before m_pageTree reserves an id in it.
CsPdfWriter::CsPdfWriter(const CString& path, const tsPdfExportSettings& settings, PdfInformation information,
                         const std::optional<PdfEncryption>& encryption, const FileWriterOptions& options)
    : m_settings(settings), m_information(std::move(information)),
      m_file(path, MinorVersionOf(settings), encryption, options),
      m_resources(m_file, PictureOptionsOf(settings)), m_pageTree(m_file.Reserve()) {}

void CsPdfWriter::AddPage(const ExportPage& page, const std::function<void(ICanvas&)>& draw) {
    // Checked first, so that a refused page leaves the branches and the resource lists as they
    // were.
    if (page.size.cx <= 0 || page.size.cy <= 0)
        throw CsException(u8"Strana sestavy nemá platné rozměry.");
    m_content.clear();
    CsPdfPageCanvas canvas(m_content, m_resources, page);
    // What is drawn first lies underneath, so the same watermark is drawn either before or after
    // the page's own content.
    if (!m_settings.ToForeground)
        canvas.DrawWatermark(m_settings);
    draw(canvas);
    if (m_settings.ToForeground)
        canvas.DrawWatermark(m_settings);
    canvas.FinishPage();

    // The first page opens a branch, and so does each page that finds the last one full: page 257
    // starts the second. Only the id is reserved here, and WritePageTree defines the node.
    if (m_branches.empty() || m_branches.back().pages.size() == kPagesPerBranch)
        m_branches.push_back({m_file.Reserve()});
    Branch& branch = m_branches.back();
    // EndPage must follow all the drawing. It gives what was used since the page before and clears
    // the lists, so a resource used later would land in the next page's dictionary.
    branch.pages.push_back(m_file.Add(
        {{"Type", "/Page"},
         {"Parent", Reference(branch.id)},
         {"MediaBox",
          PdfArrayOf({0, 0, page.size.cx * kPointsPerPrintUnit, page.size.cy * kPointsPerPrintUnit}, 3)},
         {"Resources", m_resources.EndPage()},
         {"Contents", Reference(m_file.AddStream({}, m_content))}}));
}

void CsPdfWriter::Finish(const std::function<void(CsFileWriter&)>& place) {
    // The fonts come after all pages because each one needs its full set of characters. The pages
    // could already refer to them, since their ids were reserved at first use.
    m_resources.EmbedFonts();
    WritePageTree();
    const PdfObjectId catalog = WriteCatalog();
    m_file.Commit(catalog, WriteInformation(), place);
}

// Counts are of pages, not of direct children: 600 pages make branches of 256, 256 and 88, and a
// root with three Kids and a Count of 600.
void CsPdfWriter::WritePageTree() {
    std::vector<PdfObjectId> branches;
    std::size_t count = 0;
    for (const Branch& branch : m_branches) {
        m_file.Define(branch.id, {{"Type", "/Pages"},
                                  {"Parent", Reference(m_pageTree)},
                                  {"Kids", ReferencesTo(branch.pages)},
                                  {"Count", std::to_string(branch.pages.size())}});
        branches.push_back(branch.id);
        count += branch.pages.size();
    }
    m_file.Define(m_pageTree,
                  {{"Type", "/Pages"}, {"Kids", ReferencesTo(branches)}, {"Count", std::to_string(count)}});
}

PdfObjectId CsPdfWriter::WriteInformation() {
    const CString date = FormatPdfDate(m_information.created);
    PdfEntries entries{TextEntry("Title", m_information.title),
                       TextEntry("Author", m_information.author),
                       TextEntry("Subject", m_information.subject),
                       TextEntry("Keywords", m_information.keywords),
                       TextEntry("Creator", m_information.creator),
                       TextEntry("Producer", m_information.producer),
                       TextEntry("CreationDate", date),
                       TextEntry("ModDate", date)};
    // An entry whose value came out empty is left out of the dictionary altogether.
    std::erase_if(entries, [](const PdfEntry& entry) { return entry.value.empty(); });
    return m_file.Add(entries);
}

PdfObjectId CsPdfWriter::WriteCatalog() {
    PdfEntries catalog{{"Type", "/Catalog"}, {"Pages", Reference(m_pageTree)}};
    if (m_settings.Thumbnails)
        catalog.push_back({"PageMode", "/UseThumbs"});
    if (m_settings.Zoom == PdfZoom::FitPage)
        catalog.push_back({"PageLayout", "/SinglePage"});
    else if (m_settings.Zoom == PdfZoom::FitWidth)
        catalog.push_back({"PageLayout", "/OneColumn"});
    // Both calls add entries to the dictionary, so they must run before it is written as an
    // object.
    if (m_settings.PdfA1b) {
        WritePdfAMetadata(catalog);
        WritePdfAOutputIntent(catalog);
    }
    return m_file.Add(catalog);
}

void CsPdfWriter::WritePdfAMetadata(PdfEntries& catalog) {
    const PdfAKind kind = GetPdfAKind(m_settings.PdfAVersion);
    // The packet goes in as a raw stream because PDF/A-1 allows no filter on metadata.
    const PdfObjectId packet =
        m_file.AddRawStream({{"Type", "/Metadata"}, {"Subtype", "/XML"}}, MakeXmpPacket(m_information, kind));
    catalog.push_back({"Metadata", Reference(packet)});
    if (kind.levelA) {
        catalog.push_back({"MarkInfo", "<</Marked true>>"});
        catalog.push_back({"StructTreeRoot", "<</Type/StructTreeRoot>>"});
    }
}

/// The intent stands in the catalog itself, and only its profile is an object of its own.
void CsPdfWriter::WritePdfAOutputIntent(PdfEntries& catalog) {
    // N is the number of colour components in the profile, three for RGB.
    const PdfObjectId profile = m_file.AddStream({{"N", "3"}}, GetSrgbProfile());
    catalog.push_back({.key = "OutputIntents",
                       .dictionaries = {{TextEntry("OutputConditionIdentifier", kSrgbCondition),
                                         {"DestOutputProfile", Reference(profile)},
                                         {"Type", "/OutputIntent"},
                                         {"S", "/GTS_PDFA1"}}}});
}

} // namespace kavina
