// The session work tables: every database session sees, inserts and deletes
// only its own rows under the plain names, superusers included, and rows of
// sessions that ended do not accumulate. List keys 990101 on are used only
// here and removed at the end of each test.

#include "tests/support/parallel_list_read.h"
#include "tests/support/pg_test_connection.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using testsupport::PgTestConnection;

namespace {

// Gives the visible members of key 990101 in numeric order, or NULL when there are none, which the
// tests compare with `std::nullopt`.
constexpr const char* ListRows = "SELECT string_agg(numero::text, ',' ORDER BY numero) FROM norva.clausula_in"
                                 " WHERE chave = 990101";

// The two connections are two backends open at the same time, so a test can write through one and
// check what the other sees.
class SessionTables : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(first.ok()) << first.error();
        ASSERT_TRUE(second.ok()) << second.error();
    }

    // Each connection has to do its own cleaning, because a delete through these names reaches
    // only the rows of the session that issues it. A test that opens a further session must remove
    // that session's rows itself or end it.
    void TearDown() override
    {
        for (PgTestConnection* db : {&first, &second}) {
            db->run("DELETE FROM norva.clausula_in WHERE chave >= 990101");
            db->run("DELETE FROM norva.norva_session WHERE name LIKE 'norva-teste-%'");
        }
    }

    // Inserts one list member the way the module does: key and value bound as
    // text, converted by the database.
    static void addToList(PgTestConnection& db, const std::string& key, const std::string& value)
    {
        // The result is kept in a variable because the error message printed below belongs to it.
        const auto result =
            db.run("INSERT INTO NORVA.CLAUSULA_IN ( CHAVE , NUMERO ) VALUES ( $1 , $2 )", {key, value}, true);
        EXPECT_TRUE(testsupport::succeeded(result.get())) << PQresultErrorMessage(result.get());
    }

    PgTestConnection first;
    PgTestConnection second;
};

TEST_F(SessionTables, ConcurrentSessionsSeeOnlyTheirOwnListRows)
{
    // The inserts share one key, so a leak would make either list "1,2,3".
    addToList(first, "990101", "1");
    addToList(first, "990101", "3");
    addToList(second, "990101", "2");

    EXPECT_EQ(first.scalar(ListRows), "1,3");
    EXPECT_EQ(second.scalar(ListRows), "2");

    first.must("DELETE FROM NORVA.CLAUSULA_IN WHERE CHAVE = $1", {"990101"});
    EXPECT_EQ(first.scalar(ListRows), std::nullopt);
    EXPECT_EQ(second.scalar(ListRows), "2") << "a delete by key leaves the other session's list alone";
}

TEST_F(SessionTables, ParallelWorkersReadTheListsOfTheirSession)
{
    testsupport::expectParallelWorkersReadTheirSessionsList(first, second, "990107");
}

TEST_F(SessionTables, HostParametersArePrivateToTheSession)
{
    // Different names and values are used, so a leaked row would appear as a second entry. The
    // query below needs no ORDER BY inside `string_agg`, because each session is expected to see a
    // single row.
    first.must("INSERT INTO norva.norva_session (name, c_value, n_value) VALUES ('norva-teste-a', 'U', 1)");
    second.must("INSERT INTO norva.norva_session (name, c_value, n_value) VALUES ('norva-teste-b', 'V', 2)");

    const std::string mine = "SELECT string_agg(name || '=' || c_value, ';') FROM norva.norva_session"
                             " WHERE name LIKE 'norva-teste-%'";
    EXPECT_EQ(first.scalar(mine), "norva-teste-a=U");
    EXPECT_EQ(second.scalar(mine), "norva-teste-b=V");

    first.must("delete from norva.norva_session where name like 'norva-teste-%'");
    EXPECT_EQ(first.scalar(mine), std::nullopt);
    EXPECT_EQ(second.scalar(mine), "norva-teste-b=V");
}

TEST_F(SessionTables, HostParameterQueryReturnsExactlyNameValueAndOrder)
{
    // `select *` makes the column set itself the subject: the stored rows also carry a `sessao`
    // column, which must not come through. Column names and count are available even when no row
    // matches, so no parameters are inserted first.
    const auto result =
        first.must("select * from norva.norva_session where name like '*BDE*%' order by n_value");
    ASSERT_EQ(PQnfields(result.get()), 3);
    EXPECT_STREQ(PQfname(result.get(), 0), "name");
    EXPECT_STREQ(PQfname(result.get(), 1), "c_value");
    EXPECT_STREQ(PQfname(result.get(), 2), "n_value");
}

TEST_F(SessionTables, ListMembersAreConvertedFromTextToTheirColumnType)
{
    // Has to come before the date insert. "25/12/2026" is readable only with the day first; under
    // a month-first setting PostgreSQL would reject 25 as a month.
    first.must("SELECT norva.set_nls_parameters()");
    const auto inserted = first.run("INSERT INTO NORVA.CLAUSULA_IN ( CHAVE , DATA ) VALUES ( $1 , $2 )",
                                    {"990102", "25/12/2026 13:45:10"}, true);
    ASSERT_TRUE(testsupport::succeeded(inserted.get())) << PQresultErrorMessage(inserted.get());
    const auto text = first.run("INSERT INTO NORVA.CLAUSULA_IN ( CHAVE , CARACTER ) VALUES ( $1 , $2 )",
                                {"990102", "SP"}, true);
    ASSERT_TRUE(testsupport::succeeded(text.get())) << PQresultErrorMessage(text.get());
    // The third row under this key. Each insert fills one value column and leaves the others null,
    // so the checks pick their row with IS NOT NULL. The IN query at the end counts 0 because 15.5
    // equals no whole company code and a null member never makes IN true.
    addToList(first, "990102", "15.5");

    EXPECT_EQ(
        first.scalar("SELECT data::text FROM norva.clausula_in WHERE chave = 990102 AND data IS NOT NULL"),
        "2026-12-25 13:45:10");
    EXPECT_EQ(
        first.scalar("SELECT caracter FROM norva.clausula_in WHERE chave = 990102 AND caracter IS NOT NULL"),
        "SP");
    EXPECT_EQ(first.scalar(
                  "SELECT numero::text FROM norva.clausula_in WHERE chave = 990102 AND numero IS NOT NULL"),
              "15.5");
    // The statements compare integer codes with the list.
    EXPECT_EQ(
        first.scalar("SELECT count(*) FROM norva_fis.empresa"
                     " WHERE codigo_empresa IN (SELECT NUMERO FROM NORVA.CLAUSULA_IN WHERE CHAVE = 990102)"),
        "0");
}

TEST_F(SessionTables, ApplicationRoleUsesTheViewsButNotTheStoredRows)
{
    // Only `second` changes role, and it resets it at the end, so `TearDown` cleans up under the
    // role the connection started with.
    second.must("SET ROLE norva_user");
    addToList(second, "990103", "7");
    EXPECT_EQ(second.scalar("SELECT numero::text FROM norva.clausula_in WHERE chave = 990103"), "7");
    // Uses `run` because the statement is expected to fail. No transaction is open, so the refusal
    // does not block the statements after it.
    const auto direct = second.run("SELECT count(*) FROM norva.clausula_in_dados");
    EXPECT_FALSE(testsupport::succeeded(direct.get())) << "the stored rows of all sessions stay hidden";
    second.must("DELETE FROM norva.clausula_in WHERE chave = 990103");
    second.must("RESET ROLE");
}

TEST_F(SessionTables, RowsOfAnEndedSessionArePurged)
{
    // Outlives the inner block, whose end closes the connection and so ends the session that owns
    // the key.
    std::optional<std::string> endedKey;
    {
        PgTestConnection ending;
        ASSERT_TRUE(ending.ok()) << ending.error();
        addToList(ending, "990104", "1");
        ending.must(
            "INSERT INTO norva.norva_session (name, c_value, n_value) VALUES ('norva-teste-fim', 'x', 1)");
        endedKey = ending.scalar("SELECT norva.sessao_atual()");
        ASSERT_TRUE(endedKey.has_value());
    }
    const std::string leftOver = "SELECT (SELECT count(*) FROM norva.clausula_in_dados WHERE sessao = $1)"
                                 "     + (SELECT count(*) FROM norva.norva_session_dados WHERE sessao = $1)";
    // The server ends the closed session's backend asynchronously; an insert of
    // any other session purges once it is gone.
    std::optional<std::string> remaining;
    // Up to 100 rounds of 100 ms, about ten seconds of waiting. Each round writes to both tables,
    // since one leftover row lies in each and the sum must fall from 2 to 0.
    for (int attempt = 0; attempt < 100; ++attempt) {
        addToList(first, "990105", "1");
        first.must(
            "INSERT INTO norva.norva_session (name, c_value, n_value) VALUES ('norva-teste-purga', 'x', 1)");
        remaining = first.scalar(leftOver, {endedKey});
        if (remaining == "0")
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_EQ(remaining, "0");
    // Compared with "0" and not with an exact number, because every round of the loop adds another
    // row under this key.
    EXPECT_NE(first.scalar("SELECT count(*) FROM norva.clausula_in WHERE chave = 990105"), "0")
        << "the purging session keeps its own rows";
}

TEST_F(SessionTables, AnOrdinaryLoginUserWorksThroughTheApplicationRole)
{
    // Roles belong to the whole server and outlast a test run that was cut short, so a leftover of
    // the same name is removed before the CREATE.
    first.must("DROP ROLE IF EXISTS norva_teste_login");
    // Membership through IN ROLE is what permits the SET ROLE below, as the new user is not a
    // superuser.
    first.must("CREATE ROLE norva_teste_login LOGIN IN ROLE norva_user");
    {
        // The inner block closes the user's connection before its role is dropped.
        PgTestConnection user("user=norva_teste_login");
        if (!user.ok()) {
            // `GTEST_SKIP` returns from the test, so the DROP at the end would not be reached and
            // the role has to be removed here.
            first.must("DROP ROLE norva_teste_login");
            GTEST_SKIP() << "the server does not let the test log in as a new user: " << user.error();
        }
        user.must("SET ROLE norva_user");
        addToList(user, "990106", "5");
        EXPECT_EQ(user.scalar("SELECT numero::text FROM norva.clausula_in WHERE chave = 990106"), "5");
        EXPECT_EQ(first.scalar("SELECT count(*) FROM norva.clausula_in WHERE chave = 990106"), "0");
        user.must("SELECT count(*) FROM norva_ven.v_relacao_faturamento");
        EXPECT_EQ(user.scalar("SELECT count(*) FROM norva.empresas_permitidas"), "0")
            << "a user without granted companies sees none";
        // `TearDown` covers only `first` and `second`, so this session deletes its own row.
        user.must("DELETE FROM norva.clausula_in WHERE chave = 990106");
    }
    first.must("DROP ROLE norva_teste_login");
}

} // namespace
