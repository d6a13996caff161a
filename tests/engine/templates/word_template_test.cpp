/*
 * Checks how OpenDocument templates are read, filled and chosen between the supplied file and the
 * user's copy in "Edit". The tests write packages with WriteOdt, open them through OnOpenDocument,
 * and examine the result with the unzip program or through the document's file state. The
 * fixture's document serves for several opens in one test, so messages and paths are checked after
 * each step or gathered to the end.
 */
#include "engine/files/file_state.h"
#include "engine/files/open_document.h"
#include "engine/items/item_values.h"
#include "engine/model/host_settings.h"
#include "engine/support/document_test.h"
#include "engine/support/odt.h"
#include "engine/templates/word_template.h"
#include "platform/system/file_status.h"
#include "support/files.h"
#include "support/program.h"

namespace kavina {
namespace {

using namespace test;
using namespace testing;

class WordTemplate : public DocumentTest {
protected:
    WordTemplate() { SetPromValue(*document, "ReportName", "Polozka"); }

    const std::string path = root.Tisk("letter.odt");
    const std::string userCopy = root.Tisk("Edit/letter.odt");
    // It comes after path and before the constructor's body, which already sets a value in it.
    std::unique_ptr<CRpDoc> document = root.MakeDocument(DocumentUse::HostRun);
};

TEST_F(WordTemplate, CollectsEachPlaceholderOnce) {
    WriteOdt(path, "[:Firma:][:Firma:] [:firma:] [: a:] [:b<i/>c:] [:d] [::] [:e\n:] [:[:Účet:S:a&amp;b:]",
             {{"styles.xml", "<s>[:#Hlava:T10.2:]</s>"}});
    // A name counts once whatever its case, and keeps its format. A leading space, a tag, a line
    // break or an empty name makes it no placeholder. Of two openings the inner one counts, and
    // entities are decoded.
    EXPECT_THAT(CsOdtPackage(path).CollectPlaceholders(),
                ElementsAre("Firma", u8"Účet:S:a&b", "#Hlava:T10.2"));
}

TEST_F(WordTemplate, FillsInOnePassAndCopiesTheRest) {
    WriteOdt(path, "[:#A:]\r\n[:Polozka.Nazev:] [:POLOZKA.nazev:]\n[:Polozka.Kc:T.1:] [:#B:3:]",
             {{"styles.xml", "<s>[:#B:]</s>"}, {"Pictures/a.png", "[:#B:]"}});
    ASSERT_TRUE(OnOpenDocument(*document, path));
    // The value looks like a placeholder itself and must come out as text, since the filling does
    // not read its own output again.
    SetPromValue(*document, "A", "[:#B:] <&\x01>");
    SetPromValue(*document, "B", u8"Žluťoučký");

    const std::string filled = root.Folder() / "filled.odt";
    const CsTemplateFill fill = FillWordTemplateReport(*document);
    ASSERT_TRUE(fill.result);
    WriteBytes(filled, fill.text);
    // A ZIP local header takes 30 bytes, and the name (8) and the type (39) make 47. They touch
    // only if the part comes first, is stored uncompressed and has no extra field.
    EXPECT_EQ(ReadBytes(filled).substr(30, 47), "mimetypeapplication/vnd.oasis.opendocument.text");
    EXPECT_EQ(OutputOf({"unzip", "-Z1", filled}), "mimetype\nPictures/a.png\ncontent.xml\nstyles.xml\n");
    EXPECT_EQ(OutputOf({"unzip", "-p", filled, "-x", "mimetype"}),
              "[:#B:]<text>[:#B:] &lt;&amp;&gt;\r\nŠroubovák Šroubovák\n250,5 Žlu</text><s>Žluťoučký</s>");
    EXPECT_THAT(prompts.messages, IsEmpty());
}

TEST_F(WordTemplate, RefusesADamagedPackage) {
    WriteOdt(path, "text", {{"Pictures/a.png", "picture"}});
    const std::string good = ReadBytes(path);
    std::string badPicture = good;
    // Byte 28 of a local header is the low byte of the extra field's length. It is read from the
    // first header, so the picture's field must be as long. Adding 16, for the 14 characters of
    // the name and two more, reaches the third byte of the picture's data.
    badPicture[good.find("Pictures/a.png") + good[28] + 16] ^= 1;
    WriteOdt(path, "<unclosed>");

    for (const std::string& bytes :
         {ReadBytes(path), badPicture, good.substr(0, good.size() / 2), std::string()}) {
        WriteBytes(path, bytes);
        EXPECT_FALSE(OnOpenDocument(*document, path));
        EXPECT_THAT(std::exchange(prompts.messages, {}), ElementsAre(HasText("letter.odt")));
    }
}

TEST_F(WordTemplate, AnOlderUserCopyServesWhileTheVersionIsTheSame) {
    WriteOdt(path, "", {{"meta.xml", OdtMeta("Dopis #ver:12# a #ver:13#")}});
    const std::tuple<std::string, int, std::string> cases[] = {
        {OdtMeta("#ver:12#"), 12, userCopy}, {OdtMeta("#ver:x#"), 1, path}, {"<meta", 0, path}};
    // The first mark of the supplied file counts, so its version is 12. A mark without a number
    // reads as 1 and a broken "meta.xml" as 0; neither matches, and the supplied file is opened.
    for (const auto& [meta, version, opened] : cases) {
        WriteOdt(userCopy, "", {{"meta.xml", meta}});
        SetFileLastWriteTime(userCopy, FileTime::clock::now() - std::chrono::hours(1));
        EXPECT_EQ(ReadTemplateVersion(userCopy), version);
        ASSERT_TRUE(OnOpenDocument(*document, path));
        EXPECT_EQ(document->File().layoutPath, opened);
    }
}

TEST_F(WordTemplate, ASuppliedTemplateIsEditedAsTheUsersCopy) {
    WriteOdt(path, "text");
    SetReadOnly(path, true);
    document->Host().word.interactive = true;

    // The copy that cannot be made says why: a file in the folder's way, a full disk.
    const CString notWritten = CString(u8"Nepodařilo se otevřít soubor '") + userCopy + u8"' pro zápis.\n";
    WriteBytes(root.Tisk("Edit"), "in the folder's way");
    EXPECT_FALSE(OnOpenDocument(*document, path));
    std::filesystem::remove(root.Tisk("Edit"));
    {
        // The limit ends with this block, or the open that is to succeed below would fail too.
        const FileSizeLimit fullDisk(10);
        EXPECT_FALSE(OnOpenDocument(*document, path));
    }
    EXPECT_THAT(prompts.messages, ElementsAre(HasText(notWritten + u8"Cesta není platná."),
                                              HasText(notWritten + u8"Soubor je příliš velký.")));
    // The copy that broke off must not stay behind, where a later open could take it for the
    // user's.
    EXPECT_FALSE(std::filesystem::exists(userCopy));

    ASSERT_TRUE(OnOpenDocument(*document, path));
    EXPECT_EQ(document->File().wordTemplate->path, userCopy);
    // The copy does not take over the read-only mark of its source.
    EXPECT_FALSE(GetFileStatus(userCopy)->isReadOnly);
}

} // namespace
} // namespace kavina
