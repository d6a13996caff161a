#include "engine/data/database_wrapper.h"
#include "kavina/secured_database.h"
#include "platform/support/records.h"
#include "support/databases.h"
#include "support/sandbox.h"

#include <gmock/gmock.h>

namespace kavina::test {
namespace {

using testing::HasSubstr;
using testing::Not;

TEST(DatabaseWrapperTest, ReleasingLeavesALentConnectionOpen) {
    const TestDatabase source(DatabaseEngine::File, "CREATE VIEW qJedna AS SELECT 1;");
    CsDaoDatabase lent;
    lent.Open(source.Name());

    CDatabaseWrapper wrapper;
    wrapper.Attach(lent);
    EXPECT_THROW(wrapper.Open(DatabaseEngine::File, source.Name() + ".missing"), CsDaoException);
    EXPECT_THAT(wrapper.GetQueryDefs(), testing::ElementsAre("qJedna"));
    wrapper.Release();
    EXPECT_EQ(wrapper.GetName(), "");
    EXPECT_EQ(Select(lent, "SELECT * FROM qJedna"), "1\n");
}

TEST(DatabaseWrapperTest, OnlyASqliteFileWithoutAPasswordCanBeCreated) {
    const TempFolder folder;
    CDaoSecDatabase database;
    database.CreateSecured(folder / "new.db", PasswordMode::None);
    database.CreateQueryDef("q", "SELECT 1");

    const auto create = [&](const char* name, PasswordMode mode) {
        return DaoErrorOf([&] { database.CreateSecured(folder / name, mode); });
    };
    EXPECT_EQ(create("new.db", PasswordMode::None), DaoError::AlreadyExists);
    EXPECT_EQ(create("secret.db", PasswordMode::First), DaoError::Unsupported);
    EXPECT_EQ(create("new.mdb", PasswordMode::None), DaoError::Unsupported);
    EXPECT_THAT(folder.Files(), testing::ElementsAre("new.db"));
    EXPECT_EQ(Select(database, "SELECT * FROM q"), "1\n");
}

TEST(DatabaseWrapperTest, ServerThatIsDownIsNoWrongPassword) {
    const ScopedVariable password(kFirstPasswordVariable, "unused-password");
    CDatabaseWrapper wrapper;
    for (const std::string& name :
         {"Driver=PostgreSQL Unicode;CommLog=0;Server=127.0.0.1;UID=a;Database=a;Port=" +
              std::to_string(FreePort()),
          std::string("NoSuchDataSource")})
        EXPECT_EQ(DaoErrorOf([&] { wrapper.Open(DatabaseEngine::Server, name); }), DaoError::ConnectionFailed)
            << name;
}

TEST(DatabaseWrapperTest, ProtectedServerOpensOnTheRetryAndShowsNoPassword) {
    const std::string password = "ta;jné}he=slo";
    const TestDatabase source(DatabaseEngine::Server,
                              "CREATE ROLE ucetni LOGIN PASSWORD '" + password + "';");
    const CString name = source.NameFor("ucetni");
    CDaoSecDatabase database(DatabaseEngine::Server);
    const ScopedVariable first(kFirstPasswordVariable, "spatne");
    {
        const ScopedVariable second(kSecondPasswordVariable, std::nullopt);
        try {
            database.Open(name);
            FAIL();
        } catch (const CsDaoException& error) {
            EXPECT_EQ(error.GetStatus(), 0x800A0BD7) << error.what();
        }
    }
    {
        const ScopedVariable second(kSecondPasswordVariable, password);
        database.Open(name);
    }
    EXPECT_TRUE(database.IsProtectedOpen());
    EXPECT_EQ(database.GetName(), name);

    // While it is open, its name alone opens it again.
    CDaoSecDatabase again(DatabaseEngine::Server);
    again.Open(database.GetName());
    EXPECT_FALSE(again.IsProtectedOpen());
    EXPECT_THAT(
        [&] { Select(again, "SELECT CAST('" + CString::FromUtf8(password) + "' AS integer)"); },
        testing::ThrowsMessage<CsDaoException>(testing::AllOf(HasSubstr("***"), Not(HasSubstr(password)))));
    database.Close();
    again.Close();
    EXPECT_EQ(DaoErrorOf([&] { again.Open(name); }), DaoError::WrongPassword);
}

} // namespace
} // namespace kavina::test
