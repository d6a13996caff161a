/*
 * Makes writes of the settings, an ini file and a new database fail or die part way, and checks
 * that readers then find the old content or the new, but nothing in between. Each test hands a
 * sweep the folders to watch and a writer that reports success as a bool. The fixture first stores
 * known old values, which the checks compare against.
 */
#include "faults/sweeps.h"
#include "kavina/dao_exception.h"
#include "platform/data/sqlite/sqlite_connection.h"
#include "platform/system/ini_file.h"
#include "platform/system/settings.h"
#include "platform/system/temporary.h"
#include "support/files.h"
#include "support/program.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace kavina::test {
namespace {

/// The settings and an ini file, written where every change fails once and where the writer is killed.
class FailedWrites : public testing::Test {
protected:
    // The members below are initialised before this body runs, so the ini file and its path are
    // ready. Both saves happen without faults and give the sweeps their old state.
    FailedWrites() {
        EXPECT_TRUE(WriteRegistryString(kQueryKey, "Sql", "SELECT 1"));
        EXPECT_TRUE(ini.Save(iniPath));
    }

    static bool WriteSettings() { return WriteRegistryString(kQueryKey, "Sql", u8"SELECT 2 -- Účet"); }
    static CString SettingsValue() { return ReadRegistryString(kQueryKey, "Sql"); }

    // Loads the file anew on each call, so a repeated run starts from what is on disk and not from
    // an earlier attempt's changes.
    bool SaveChangedIni() const {
        CsIniFile changed = CsIniFile::LoadForUpdate(iniPath);
        changed.SetString(u8"Druhý", u8"Klíč", std::string(20000, 'x'));
        return changed.Save(iniPath);
    }

    // The temporary folder is watched along with the settings folder.
    const std::vector<fs::path> folders{SettingsFilePath().parent_path(), fs::temp_directory_path()};
    const TempFolder temp;
    const std::string iniPath = temp / "Report.cfg";
    CsIniFile ini = CsIniFile::Parse(u8"; ruční poznámka\r\n[Sestavy]\r\nRep1=faktura\r\n");
};

// The lambda checks for the old value during the sweep. The new value is expected only afterwards,
// once the run without a fault has gone through.
TEST_F(FailedWrites, EveryFailedChangeOfTheSettingsKeepsTheOldOnes) {
    const int runs = SweepFailures(folders, FailingInProcess(folders, WriteSettings),
                                   [](const std::string&) { EXPECT_EQ(SettingsValue(), "SELECT 1"); });
    EXPECT_EQ(SettingsValue(), CString(u8"SELECT 2 -- Účet"));
    EXPECT_GE(runs, 4); // write, fsync, rename, and one without a fault
}

TEST_F(FailedWrites, EveryFailedChangeOfAnIniFileKeepsTheOldOne) {
    const std::vector<fs::path> watched{temp.Path(), fs::temp_directory_path()};
    EXPECT_GE(SweepFailures(watched, FailingInProcess(watched, [&] { return SaveChangedIni(); })), 4);
    // The length shows that the whole value arrived and not just a part of it.
    EXPECT_EQ(CsIniFile::Load(iniPath).GetString(u8"Druhý", u8"Klíč").GetLength(), 20000);
}

TEST_F(FailedWrites, AKilledWriterLeavesTheOldSettingsOrTheNew) {
    SweepKills(folders, KilledInChild(folders, WriteSettings), [] {
        const CString value = SettingsValue();
        EXPECT_TRUE(value == "SELECT 1" || value == CString(u8"SELECT 2 -- Účet")) << value.ToUtf8();
    });
    const std::vector<fs::path> watched{temp.Path()};
    SweepKills(watched, KilledInChild(watched, [&] { return SaveChangedIni(); }), [&] {
        const CString value = CsIniFile::Load(iniPath).GetString(u8"Druhý", u8"Klíč");
        // The old file has no such key and reads as empty, the new one holds all 20000 characters.
        // Any other length would mean a half-written file.
        EXPECT_TRUE(value.IsEmpty() || value.GetLength() == 20000) << value.GetLength();
        // This entry is in the old file and the changed one, so it must be there whichever of them
        // survived.
        EXPECT_EQ(CsIniFile::Load(iniPath).GetString("Sestavy", "Rep1"), "faktura");
    });
}

TEST_F(FailedWrites, ANewDatabaseIsWholeOrNotThere) {
    const std::vector<fs::path> watched{temp.Path()};
    const std::string database = temp / "new.sqlite";
    // CreateSqliteFile reports failure by throwing, so the exception is turned into the false that
    // the other writers return.
    SweepFailures(watched, FailingInProcess(watched, [&] {
                      try {
                          CreateSqliteFile(database);
                          return true;
                      } catch (const CsDaoException&) {
                          return false;
                      }
                  }));
    // Another program opens the database left by the sweep and has to find it sound.
    EXPECT_EQ(OutputOf({"sqlite3", database, "PRAGMA integrity_check"}), "ok\n");
}

} // namespace
} // namespace kavina::test
