/*
 * Puts PDF export settings through an INI file and back, imports them from a printer's INI file,
 * and checks what failed writes leave behind. The fixture gives each test a temporary folder, a
 * loader bound to one path in it, and one settings object that the loader fills or stores. The
 * password tests also depend on a pass phrase in the registry, which must be the same when a
 * password is stored and when it is read.
 */
#include "faults/sweeps.h"
#include "kavina/pdf_settings_loader.h"
#include "output/pdf/settings/stored_password.h"
#include "platform/system/ini_file.h"
#include "platform/system/settings.h"
#include "support/files.h"
#include "support/program.h"

#include <gmock/gmock.h>

namespace kavina::test {
namespace {

class PdfSettingsFile : public testing::Test {
protected:
    // Loads the file afresh at each call, so it shows what is on the disk and not what the
    // settings object holds.
    CString Stored(const char* section, const char* key) const {
        return CsIniFile::Load(path).GetString(section, key, "missing");
    }
    bool IsPasswordLost() const { return tsPdfEncryptSettings::Create(settings).PasswordLost; }

    // The order matters: path needs folder and loader needs path, and members are initialized as
    // declared.
    TempFolder folder;
    std::string path = folder / "PdfExport.ini";
    CsPdfSettingsIniLoader loader{path};
    std::shared_ptr<tsPdfExportSettings> settings = std::make_shared<tsPdfExportSettings>();
};

TEST_F(PdfSettingsFile, EveryKeySurvivesALoadAndASave) {
    // Keys stand in the order in which Save writes them, since the two texts are compared whole.
    std::string text =
        "[Document]\nFileName=C:\\Out\\a;b,c.pdf\nAlwaysAsk=1\nOverwriteMode=1\nFileAction=2\nTitle=T\xE8\n"
        "Author=A\nSubject=S\nKeywords=K\nPdfVersion=7\nPdfA1b=1\nThumbnails=1\nZoom=2\nUseKvUser=1\n"
        "UseReportName=1\nOpenSettings=1\nOpenPdfFolder=1\nImageCompression=1\nImageResolution=90\n"
        "PdfAVersion=2\n[Wattermark]\nText=W\nFont=F\nColor=16711935\nSize=9\nStrokeWidth=3\nToForeground=1\n"
        "Bold=1\nItalic=1\nUnderline=1\nOutline=1\nRotation=315\nVertPosition=-1\nHorizPosition=2\n"
        "[Merge]\nFile=M\nBeforeFirst=1\nExisting=1\n"
        "[Security]\nEncrypt=1\nUserPassword=\nOwnerPassword=\nKeyLength=40\nPermissions=260\n";
    WriteBytes(path, text);
    // Creator has no key here, so Load must empty it and not leave the old value.
    settings->Creator = "not stored";
    ASSERT_TRUE(loader.Load(settings));
    EXPECT_EQ(settings->Creator, "");
    std::filesystem::remove(path);
    ASSERT_TRUE(loader.Save(settings));

    CString saved = ReadBytes(path);
    saved.Remove('\r');
    saved.Replace("\n\n", "\n");
    EXPECT_EQ(saved, text);
}

TEST_F(PdfSettingsFile, MissingAndOddValues) {
    // No file exists yet. Load reports that, and the settings then hold Permissions 2068 and a
    // true AlwaysAsk, whereas a file that merely lacks those keys gives 0 and false below.
    EXPECT_FALSE(loader.Load(settings));
    EXPECT_TRUE(settings->AlwaysAsk && settings->UseKvUser);
    EXPECT_EQ(settings->Permissions, 2068);
    EXPECT_FALSE(loader.Load(nullptr) || loader.Save(nullptr));

    // A flag of 2 reads as false, a size that is no number as 0, and 600 characters of title are
    // cut to 511.
    WriteBytes(path,
               "[Document]\nPdfA1b=1\nTitle=" + std::string(600, 'x') + "\n[Wattermark]\nBold=2\nSize=big\n");
    ASSERT_TRUE(loader.Load(settings));
    EXPECT_FALSE(settings->AlwaysAsk || settings->UseKvUser || settings->UseReportName || settings->Bold ||
                 IsPasswordLost());
    EXPECT_EQ(settings->PdfVersion, 7);
    EXPECT_EQ(settings->Permissions, 0);
    EXPECT_EQ(settings->Title.GetLength(), 511);
    EXPECT_EQ(settings->Font, "Arial");
    EXPECT_EQ(settings->Size, 0);
}

TEST_F(PdfSettingsFile, OpenSslDeciphersTheStoredPassword) {
    settings->UserPassword = u8"tajné heslo";
    settings->OwnerPassword = "own";
    ASSERT_TRUE(loader.Save(settings));
    const CString passPhrase = ReadRegistryString(kSettingsKey, kPdfPassPhraseSetting);
    EXPECT_EQ(passPhrase.GetLength(), 36);
    // The DES key is the first 8 bytes of the SHA-1 digest of the pass phrase, which openssl
    // prints as 16 hexadecimal digits.
    const std::string key = OutputOf({"openssl", "sha1", "-r"}, {.input = passPhrase.Bytes()}).substr(0, 16);
    // DES belongs to the legacy provider of OpenSSL, and once one provider is named the default
    // has to be named too. The stored text is Base64 on one line, and é is deciphered as the
    // single byte E9.
    EXPECT_EQ(OutputOf({"openssl", "enc", "-d", "-des-cbc", "-provider", "legacy", "-provider", "default",
                        "-a", "-A", "-K", key, "-iv", "0000000000000000"},
                       {.input = Stored("Security", "UserPassword").Bytes()}),
              "tajn\xE9 heslo");

    ASSERT_TRUE(loader.Load(settings));
    EXPECT_EQ(settings->UserPassword, CString(u8"tajné heslo"));
    EXPECT_EQ(settings->OwnerPassword, "own");
}

TEST_F(PdfSettingsFile, AnUndecipherablePasswordStaysLostUntilItIsSet) {
    WriteRegistryString(kSettingsKey, kPdfPassPhraseSetting, "the first pass phrase");
    settings->OwnerPassword = "secret";
    ASSERT_TRUE(loader.Save(settings));
    WriteRegistryString(kSettingsKey, kPdfPassPhraseSetting, "another pass phrase");

    // The save in the middle must carry the lost password on as lost; an empty one stored in its
    // place would make the second load look fine.
    ASSERT_TRUE(loader.Load(settings) && loader.Save(settings) && loader.Load(settings));
    EXPECT_TRUE(IsPasswordLost());
    settings->OwnerPassword = "new";
    ASSERT_TRUE(loader.Save(settings) && loader.Load(settings));
    EXPECT_FALSE(IsPasswordLost());

    WriteBytes(path, "[Security]\nUserPassword=???\n");
    ASSERT_TRUE(loader.Load(settings));
    EXPECT_TRUE(IsPasswordLost());
}

TEST_F(PdfSettingsFile, AFailedSaveOrImportIsReportedAndKeepsTheFile) {
    const std::string old = "[Document]\nTitle=old\n";
    WriteBytes(path, old);
    WriteBytes(folder / "printer.ini", "[PDF Printer]\n");
    // Set after both files are written, because it applies to the writes that follow.
    const FileSizeLimit limit(100);
    EXPECT_FALSE(loader.Save(settings));
    EXPECT_FALSE(loader.ConvertFromPdfPrinter(folder / "printer.ini"));
    EXPECT_EQ(ReadBytes(path), old);
    EXPECT_EQ(folder.Files().size(), 2U);
}

TEST_F(PdfSettingsFile, EveryFailedChangeOfASaveKeepsTheFile) {
    WriteBytes(path, "; by hand\n[Document]\nTitle=old\n");
    settings->Title = "new";
    const std::vector<std::filesystem::path> folders{folder.Path(), std::filesystem::temp_directory_path()};
    SweepFailures(folders, FailingInProcess(folders, [&] { return loader.Save(settings); }));
    EXPECT_EQ(Stored("Document", "Title"), "new");
    // Save keeps what it does not own, such as a comment at the top.
    EXPECT_TRUE(ReadBytes(path).starts_with("; by hand"));
}

TEST_F(PdfSettingsFile, ImportsThePrintersSettings) {
    struct Case {
        const char* printer;
        const char* section;
        const char* key;
        const char* value;
    };
    // Each row is the whole [PDF Printer] section of one import. appendifexists alone gives mode
    // 3, but 1 when an output file is named. Of compatibility level 1.3 the 3 is stored, while 2.0
    // gives -1.
    const Case cases[] = {
        {"appendifexists=yes", "Document", "OverwriteMode", "3"},
        {"output=a.pdf\nappendifexists=YES", "Document", "OverwriteMode", "1"},
        {"output=a.pdf", "Document", "AlwaysAsk", "0"},
        {"showpdf=yes", "Document", "FileAction", "0"},
        {"author=A", "Document", "UseKvUser", "0"},
        {"author=A", "Document", "UseReportName", "1"},
        {"zoom=FitWidth", "Document", "Zoom", "2"},
        {"format=pdfa1b", "Document", "PdfA1b", "1"},
        {"compatibilitylevel=1.3", "Document", "PdfVersion", "3"},
        {"compatibilitylevel=2.0", "Document", "PdfVersion", "-1"},
        {"watermarkcolor=#0000FF", "Wattermark", "Color", "255"},
        {"watermarkcolor=red", "Wattermark", "Color", "0"},
        {"watermarkoutlinewidth=2", "Wattermark", "Outline", "1"},
        {"watermarklayer=top", "Wattermark", "ToForeground", "1"},
        {"watermarkverticalposition=TOP", "Wattermark", "VertPosition", "0"},
        {"watermarkhorizontalposition=up", "Wattermark", "HorizPosition", "-1"},
        {"watermarkrotation=C2C", "Wattermark", "Rotation", "315"},
    };
    const std::string printer = folder / "printer.ini";
    EXPECT_FALSE(loader.ConvertFromPdfPrinter(printer));
    for (const Case& c : cases) {
        WriteBytes(printer, std::string("[PDF Printer]\n") + c.printer);
        ASSERT_TRUE(loader.ConvertFromPdfPrinter(printer));
        EXPECT_EQ(Stored(c.section, c.key), c.value) << c.printer;
    }
}

} // namespace
} // namespace kavina::test
