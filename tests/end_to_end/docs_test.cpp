/*
 * Holds the documentation to the tree and to the built program. One group of tests compares texts:
 * the table of examples with the blocks in the pages, links and paths with the files, excerpts
 * with their sources, and the architecture's diagram with the folders of src. The other writes the
 * files that a page shows into a temporary folder, runs the page's shell commands there and reads
 * the PDF that results. Pages supplies the documents to the general checks, while DocBlocks and
 * DocBlockText supply the examples. An edit to a page can thus fail a test without any change to
 * the code.
 */
#include "end_to_end/support/sample_root.h"
#include "kavina/cstring.h"
#include "output/support/pdf_judges.h"
#include "support/databases.h"
#include "support/doc_blocks.h"
#include "support/files.h"

#include <gmock/gmock.h>

#include <set>
#include <sstream>

namespace kavina {
namespace {

using namespace test;
using namespace testing;
namespace fs = std::filesystem;

// One row stands for all blocks of a language on a page, and an empty language for blocks that
// name none. The checks compare page and language; the last field is there for the reader.
struct Example {
    std::string page;
    std::string language;
    const char* where; ///< The test that runs it.
};

/// Every example of the documents, and where it is run. A new one needs a row here.
const Example kExamples[] = {
    {"README.md", "cpp", "Docs.TheReadmeQuotesTheEmbeddingExample"},
    {"docs/embedding.md", "sh", "InstallSlow.TheEmbeddingExamplesBuildAgainstTheInstalledPackageAndExport"},
    {"docs/embedding.md", "cmake", "the same, and PreviewSlow.TheEmbeddingExampleShowsTheInvoice"},
    {"docs/embedding.md", "cpp", "the same"},
    {"docs/layouts.md", "", "Docs.ExamplesOfTheSamplesAreTheirs, and the samples' tests export it"},
    {"docs/layouts.md", "sql", "Docs.TheFirstReportOfTheLayoutPageIsExported"},
    {"docs/layouts.md", "ini", "the same"},
    {"docs/layouts.md", "xml", "the same"},
    {"docs/layouts.md", "sh", "the same"},
    {"docs/templates.md", "ini", "the same"},
    {"docs/databases.md", "ini", "DocumentedData.TheLinksOfReportCfgAndTheStatementOfADatFileFillALayout"},
    {"docs/databases.md", "xml", "the same"},
    {"docs/databases.md", "sh", "Docs.TheInvoiceOfTheDatabasePageComesFromAServer"},
    {"docs/architecture.md", "", "Docs.TheLayersOfTheArchitectureAreTheFoldersOfSrc"},
    {"docs/architecture.md", "ini", "NativePath.TheDriveTableOfTheArchitectureMapsADriveAndAShare"},
};

/// The README and docs/*.md, relative to the source folder.
std::vector<std::string> Pages() {
    // The README lies outside docs and is named by hand. The others are found by a search that
    // does not enter subfolders, and are made relative so that they equal the names in kExamples.
    std::vector<std::string> pages{"README.md"};
    for (const fs::directory_entry& entry : fs::directory_iterator(SourceFolder() / "docs"))
        if (entry.path().extension() == ".md")
            pages.push_back(fs::relative(entry.path(), SourceFolder()).string());
    return pages;
}

TEST(Docs, EveryExampleIsRun) {
    std::set<std::pair<std::string, std::string>> found;
    for (const std::string& page : Pages())
        for (const DocBlock& block : DocBlocks(page)) {
            // Collected for the opposite check below: a row whose page has lost its last block of
            // that language fails too.
            found.emplace(block.page, block.language);
            EXPECT_THAT(kExamples, Contains(AllOf(Field(&Example::page, block.page),
                                                  Field(&Example::language, block.language))))
                << block.page << ':' << block.line << " is run by no test";
        }
    for (const Example& example : kExamples)
        EXPECT_TRUE(found.contains({example.page, example.language}))
            << example.page << " has no block of \"" << example.language << '"';
}

/// The texts between `open` and `close` on one line.
std::vector<std::string> Enclosed(const std::string& text, std::string_view open, char close) {
    std::vector<std::string> found;
    // An opening without its end on the same line is passed over, and the search goes on right
    // behind it. For a fence such as ```cpp this yields one empty text, which the caller drops
    // because it has no slash.
    for (std::size_t at = 0; (at = text.find(open, at)) != std::string::npos;) {
        at += open.size();
        const std::size_t end = text.find_first_of(std::string{close, '\n'}, at);
        if (end == std::string::npos || text[end] != close)
            continue;
        found.push_back(text.substr(at, end - at));
        // Steps over the closing character. With backticks it would otherwise open the next text,
        // and "`a` and `b`" would yield " and " as well.
        at = end + 1;
    }
    return found;
}

// Links go from the page's folder. A path in code that starts with a folder of the source, a layer or
// "kavina/" names an entry of this tree; a folder when it ends in "/". The build folder may lie elsewhere.
TEST(Docs, TheFilesThatTheyNameExist) {
    for (const std::string& page : Pages()) {
        const std::string text = ReadBytes(SourceFolder() / page);
        for (const std::string& link : Enclosed(text, "](", ')'))
            EXPECT_TRUE(link.starts_with("http") || link.starts_with('#') ||
                        fs::exists((SourceFolder() / page).parent_path() / link))
                << page << ": " << link;
        for (const std::string& code : Enclosed(text, "`", '`')) {
            // Code without a slash is no path, a space marks a command, and an empty first part
            // means an absolute path, which lies outside the tree.
            const std::string first = code.substr(0, code.find('/'));
            if (code.find('/') == std::string::npos || code.find(' ') != std::string::npos || first.empty())
                continue;
            fs::path path;
            // The layers come first, so a name that is both a layer and a folder at the top is
            // looked up in src. "kavina/report.h" leads to include/kavina/report.h, and
            // "docs/layouts.md" is taken from the top. Anything else that contains a slash is no
            // path of this tree and is skipped.
            if (fs::is_directory(SourceFolder() / "src" / first))
                path = SourceFolder() / "src" / code;
            else if (first == "kavina")
                path = SourceFolder() / "include" / code;
            else if (first != "build" && fs::exists(SourceFolder() / first))
                path = SourceFolder() / code;
            else
                continue;
            EXPECT_TRUE(code.ends_with('/') ? fs::is_directory(path) : fs::exists(path))
                << page << ": " << code;
        }
    }
}

/// The text of a built sample as UTF-8, with the entities of XML resolved.
std::string SampleText(const std::string& name) {
    // The ampersand is resolved last. Done first, it would turn "&amp;lt;" into "&lt;" and then
    // into "<", where the sample means the text "&lt;".
    std::string text = CString(ReadBytes(BuildFolder() / "samples" / name)).ToUtf8();
    if (name.ends_with(".xml"))
        for (const auto& [entity, character] :
             {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}})
            for (std::size_t at; (at = text.find(entity)) != std::string::npos;)
                text.replace(at, std::string_view(entity).size(), character);
    return text;
}

TEST(Docs, ExamplesOfTheSamplesAreTheirs) {
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {"docs/layouts.md", "", "Tisk/ledger.xml"},
        {"docs/templates.md", "ini", "Tisk/HTML.cfg"},
    };
    for (const auto& [page, language, sample] : cases) {
        std::string block = DocBlockText(page, language);
        // Drops the end of the block's last line, so that the excerpt may also stop in the middle
        // of a line of the sample.
        block.pop_back();
        EXPECT_THAT(SampleText(sample), HasSubstr(block)) << page;
    }
}

// Writes the files of "A first report" where the page says, and runs its commands as they stand.
TEST(Docs, TheFirstReportOfTheLayoutPageIsExported) {
    const std::string page = "docs/layouts.md";
    const TempFolder folder;
    WriteBytes(folder / "orders.sql", DocBlockText(page, "sql"));
    WriteBytes(folder / "orders/Tisk/Report.cfg", DocBlockText(page, "ini"));
    WriteBytes(folder / "orders/Tisk/order.xml", DocBlockText(page, "xml"));
    // The folder of the built program leads the search path, so that the page's commands find it
    // by its bare name. Bash runs with -euo pipefail, which makes a failure in the middle of the
    // commands or of a pipe count.
    const std::string path = fs::path(HostProgram()).parent_path().string() + ':' + std::getenv("PATH");
    const std::string shown =
        OutputOf({"env", "PATH=" + path, "bash", "-euo", "pipefail", "-c", DocBlockText(page, "sh")},
                 {.folder = folder.Path()});
    // The total of the two amounts expected on the page: 1 560,00 and 855,00 make 2 415,00.
    EXPECT_THAT(shown, HasSubstr("2 415,00"));
    EXPECT_THAT(PdfPageTexts(folder / "order.pdf"),
                ElementsAre(AllOf(HasSubstr("Objednávka OBJ-001"), HasSubstr("Kavárna U Lípy"),
                                  HasSubstr("14.3.2025"), HasSubstr("1 560,00"), HasSubstr("855,00"))));
}

// Runs the commands as they stand, on a private server that the data source names in place of the socket,
// with the key for another role that the page gives.
TEST(Docs, TheInvoiceOfTheDatabasePageComesFromAServer) {
    const std::string page = "docs/databases.md";
    const std::string roleKey = "Username = ";
    // The key is written into the data source below, so the page must still give it in this form.
    ASSERT_THAT(ReadBytes(SourceFolder() / page), HasSubstr("`" + roleKey + "ucetni`"));
    const PostgresServer server;
    const TempFolder folder;
    std::string source = DocBlockText(page, "ini", "[faktury]");
    const std::string socket = "Servername = /var/run/postgresql\n";
    // Without this line in the block, find would return npos and replace would throw instead of
    // giving a readable failure.
    ASSERT_THAT(source, HasSubstr(socket));
    source.replace(source.find(socket), socket.size(),
                   "Servername = 127.0.0.1\nPort = " + server.Port() + "\n" + roleKey +
                       PostgresServer::Owner() + "\n");
    WriteBytes(folder / "odbc.ini", source);
    fs::create_directories(folder / "build");
    // Gives the commands a build/release below the folder they run in, wherever the real build
    // folder lies.
    fs::create_directory_symlink(BuildFolder(), folder / "build/release");

    const std::string path = fs::path(HostProgram()).parent_path().string() + ':' + std::getenv("PATH");
    // ODBCINI leads the ODBC driver manager to the edited data source. The PG variables lead
    // PostgreSQL's own tools to the same private server, so that both work on one database.
    OutputOf({"env", "PATH=" + path, "ODBCINI=" + folder / "odbc.ini", "PGHOST=127.0.0.1",
              "PGPORT=" + server.Port(), "PGUSER=" + PostgresServer::Owner(), "bash", "-euo", "pipefail",
              "-c", DocBlockText(page, "sh")},
             {.folder = folder.Path()});
    const SampleRoot root;
    EXPECT_EQ(PdfPageTexts(folder / "invoice.pdf"), PdfPageTexts(root.Export("invoice", {"--id", "2"})));
}

TEST(Docs, TheReadmeQuotesTheEmbeddingExample) {
    const auto trimmedLines = [](const std::string& text) {
        std::vector<std::string> lines;
        std::istringstream stream(text);
        // Indentation is dropped because the excerpt may stand at another depth than in the whole
        // program. For a line of nothing but spaces the search gives npos, which min turns into
        // the line's length, and the result is an empty line.
        for (std::string line; std::getline(stream, line);)
            lines.push_back(line.substr(std::min(line.find_first_not_of(' '), line.size())));
        return lines;
    };
    const std::vector<std::string> excerpt = trimmedLines(DocBlockText("README.md", "cpp"));
    const std::vector<std::string> whole =
        trimmedLines(DocBlockText("docs/embedding.md", "cpp", "// usage: invoice"));
    // An empty excerpt would be found at the start of any text, so the comparison below would
    // prove nothing.
    ASSERT_FALSE(excerpt.empty());
    EXPECT_NE(std::ranges::search(whole, excerpt).begin(), whole.end());
}

TEST(Docs, TheLayersOfTheArchitectureAreTheFoldersOfSrc) {
    std::set<std::string> layers;
    std::istringstream diagram(DocBlockText("docs/architecture.md", ""));
    // Lines with a run of the drawn rule only separate the layers. Of the others the first word
    // counts, up to the first space. As sets are compared, a folder that the diagram lacks fails
    // just as a layer without a folder does.
    for (std::string line; std::getline(diagram, line);)
        if (line.find("───") == std::string::npos)
            layers.insert(line.substr(0, line.find(' ')));
    std::set<std::string> folders;
    for (const fs::directory_entry& entry : fs::directory_iterator(SourceFolder() / "src"))
        if (entry.is_directory())
            folders.insert(entry.path().filename().string());
    EXPECT_EQ(layers, folders);
}

} // namespace
} // namespace kavina
