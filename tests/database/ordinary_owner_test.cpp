// The stand-in loaded by an ordinary role (no superuser, no right to read
// other sessions' statistics) and used by a login user through the
// application role, as an installation has it: the demo load works, and the
// session work tables keep every session's rows apart, also for parallel
// workers, and purge the rows of sessions that ended, also when a later
// session got the same backend pid.

#include "tests/support/ordinary_owner.h"

#include "tests/support/parallel_list_read.h"
#include "tests/support/pg_test_connection.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

using testsupport::OrdinaryOwner;
using testsupport::PgTestConnection;

namespace {

// Each test gets its own fixture object, and with it two new backends, `first` and `second`. Both
// log in as the ordinary user and then take the application role, so whatever separates their rows
// must come from the session and not from the role.
class OrdinaryOwnerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(owner.loadStatus(), 0) << owner.loadOutput();
        for (PgTestConnection* db : {&first, &second}) {
            ASSERT_TRUE(db->ok()) << db->error();
            db->must("SET ROLE norva_user");
        }
    }

    // `string_agg` over no rows is NULL, which arrives as an empty optional and becomes "" here,
    // so an empty list can be compared like a filled one. Members are sorted as numbers: inserting
    // 3 and then 1 still gives "1,3".
    static std::string listOf(PgTestConnection& db, const char* key)
    {
        return db
            .scalar("SELECT string_agg(numero::text, ',' ORDER BY numero) FROM norva.clausula_in WHERE chave "
                    "= $1",
                    {key})
            .value_or("");
    }

    static void addToList(PgTestConnection& db, const char* key, const char* value)
    {
        db.must("INSERT INTO NORVA.CLAUSULA_IN ( CHAVE , NUMERO ) VALUES ( $1 , $2 )", {key, value});
    }

    // Must stay declared above the connections: members are initialised in declaration order, and
    // both initialisers below call `owner.userConnection()`.
    const OrdinaryOwner& owner = OrdinaryOwner::get("tiny");
    PgTestConnection first{owner.userConnection()};
    PgTestConnection second{owner.userConnection()};
};

TEST_F(OrdinaryOwnerTest, TheDemoLoadNeedsNoSuperuser)
{
    PgTestConnection admin;
    EXPECT_EQ(admin.scalar("SELECT rolsuper::text FROM pg_roles WHERE rolname = $1", {owner.owner()}),
              "false");
    // This check means something only together with the one above, because `pg_has_role` answers
    // true for a superuser whatever roles were granted.
    EXPECT_EQ(admin.scalar("SELECT pg_has_role($1, 'pg_read_all_stats', 'USAGE')::text", {owner.owner()}),
              "false");
    EXPECT_EQ(owner.loadOutput().find("ERROR"), std::string::npos) << owner.loadOutput();
    EXPECT_NE(first.scalar("SELECT count(*) FROM norva_ven.v_relacao_faturamento"), "0");
}

TEST_F(OrdinaryOwnerTest, EachSessionWorksOnItsOwnRows)
{
    // Both sessions use key 2 on purpose. If rows were told apart by key alone, each list would
    // read "1,2,3", and the delete by key further down would empty the second one too.
    addToList(first, "2", "1");
    addToList(first, "2", "3");
    addToList(second, "2", "2");
    EXPECT_EQ(listOf(first, "2"), "1,3");
    EXPECT_EQ(listOf(second, "2"), "2");
    first.must("DELETE FROM NORVA.CLAUSULA_IN WHERE CHAVE = $1", {"2"});
    EXPECT_EQ(listOf(first, "2"), "");
    EXPECT_EQ(listOf(second, "2"), "2");

    // Both sessions store the same name with different values, so a leak would show as two entries
    // joined by ';'. In the LIKE pattern below, only the % is a wildcard; the asterisks are
    // literal characters.
    const char* parameter = "INSERT INTO norva.norva_session (name, c_value, n_value) VALUES ($1, $2, $3)";
    first.must(parameter, {"*BDE*USER NAME", "U", "1"});
    second.must(parameter, {"*BDE*USER NAME", "V", "1"});
    const char* parameters = "select string_agg(name || '=' || c_value, ';' order by n_value)"
                             " from norva.norva_session where name like '*BDE*%'";
    EXPECT_EQ(first.scalar(parameters), "*BDE*USER NAME=U");
    first.must("delete from norva.norva_session where name like '*BDE*%'");
    EXPECT_EQ(first.scalar(parameters), std::nullopt);
    EXPECT_EQ(second.scalar(parameters), "*BDE*USER NAME=V");

    first.must("SELECT norva_fis.pkg_inconsistencia_contabil__registra_inconsistencia("
               "1, LOCALTIMESTAMP, 4711, 'NF', '000123', 'conta não encontrada')");
    // The registered inconsistency is counted in `inconsistencia_contabilizacao` only after this
    // call. The later DELETE names only that relation, so the final zero for
    // `inconsistencia_pendente` has to come from the zera call.
    first.must("SELECT norva_fis.pkg_inconsistencia_contabil__grava_inconsistencia()");
    const char* recorded = "SELECT count(*) FROM norva_fis.inconsistencia_contabilizacao";
    EXPECT_EQ(first.scalar(recorded), "1");
    EXPECT_EQ(second.scalar(recorded), "0");
    first.must("SELECT norva_fis.pkg_inconsistencia_contabil__zera_inconsistencia()");
    first.must("DELETE FROM norva_fis.inconsistencia_contabilizacao");
    EXPECT_EQ(first.scalar(recorded), "0");
    EXPECT_EQ(first.scalar("SELECT count(*) FROM norva_fis.inconsistencia_pendente"), "0");
}

TEST_F(OrdinaryOwnerTest, TheKeyIsMadeOncePerSessionAndSurvivesARolledBackStart)
{
    EXPECT_EQ(first.scalar("SELECT norva.sessao_atual()"), std::nullopt) << "no key before the first write";
    // The session's very first write is the one rolled back. Member 1 must vanish with it, which
    // is why the list at the end is "2,3".
    first.must("BEGIN");
    addToList(first, "25", "1");
    first.must("ROLLBACK");
    addToList(first, "25", "2");
    const auto key = first.scalar("SELECT norva.sessao_atual()");
    ASSERT_TRUE(key.has_value());
    // `rfind` with position 0 can match only at the start, so this is a prefix test: a backend
    // with pid 4321 must have a key beginning "4321.".
    EXPECT_EQ(key->rfind(*first.scalar("SELECT pg_backend_pid()::text") + ".", 0), 0u) << *key;
    addToList(first, "25", "3");
    EXPECT_EQ(first.scalar("SELECT norva.sessao_atual()"), key);
    EXPECT_EQ(listOf(first, "25"), "2,3");
    // Session-level advisory locks survive ROLLBACK. If the second start took another lock in
    // place of reusing the first, the count would be 2.
    EXPECT_EQ(
        first.scalar("SELECT count(*) FROM pg_locks WHERE locktype = 'advisory' AND pid = pg_backend_pid()"),
        "1")
        << "the rolled-back start left no second lock behind";
}

TEST_F(OrdinaryOwnerTest, ParallelWorkersReadTheListsOfTheirSession)
{
    testsupport::expectParallelWorkersReadTheirSessionsList(first, second, "4");
}

TEST_F(OrdinaryOwnerTest, RowsOfEndedSessionsArePurgedAndAReusedPidMatchesNothing)
{
    // Declared outside the block because the key is needed after `ending` is destroyed, and that
    // destruction is what ends the session.
    std::optional<std::string> endedKey;
    {
        PgTestConnection ending(owner.userConnection());
        ending.must("SET ROLE norva_user");
        addToList(ending, "3", "1");
        ending.must("INSERT INTO norva.norva_session (name, c_value, n_value) VALUES ('fim', 'x', 1)");
        // Read after the inserts, since a session that has not written yet has no key.
        endedKey = ending.scalar("SELECT norva.sessao_atual()");
        ASSERT_TRUE(endedKey.has_value());
    }
    // The rows an ended session left when its backend pid is now the first
    // session's: same pid, another lock and token.
    PgTestConnection keeper("dbname=" + owner.database() + " user=" + owner.owner());
    // This connection runs as the owner because it writes and counts stored rows of other sessions
    // in the `_dados` tables, which the application role may not read.
    ASSERT_TRUE(keeper.ok()) << keeper.error();
    addToList(first, "3", "5");
    // Builds a key in the pid.lock:token form. For pid 4321 it is "4321.1:" followed by 32 letters
    // a, so only the pid part agrees with the key of `first`.
    const std::string reusedKey =
        *first.scalar("SELECT pg_backend_pid()::text") + ".1:" + std::string(32, 'a');
    // If visibility went by pid alone, the list of `first` would now read "5,9".
    keeper.must("INSERT INTO norva.clausula_in_dados (sessao, chave, numero) VALUES ($1, 3, 9)", {reusedKey});
    EXPECT_EQ(listOf(first, "3"), "5") << "a reused pid does not make another session's rows visible";

    // At most three rows count here: one list row and one parameter row under the ended key, and
    // the row planted under the reused pid. The sum reaches 0 only when both tables are purged.
    const std::string leftOver =
        "SELECT (SELECT count(*) FROM norva.clausula_in_dados WHERE sessao IN ($1, $2))"
        "     + (SELECT count(*) FROM norva.norva_session_dados WHERE sessao = $1)";
    std::optional<std::string> remaining;
    // The server notices a closed connection with some delay, so the purge is retried for up to
    // 100 rounds of 100 ms, about ten seconds of waiting. Each round inserts into both tables,
    // because the leftovers lie in both.
    for (int attempt = 0; attempt < 100; ++attempt) {
        addToList(second, "3", "7");
        second.must("INSERT INTO norva.norva_session (name, c_value, n_value) VALUES ('purga', 'x', 1)");
        remaining = keeper.scalar(leftOver, {endedKey, reusedKey});
        if (remaining == "0")
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_EQ(remaining, "0");
    EXPECT_EQ(listOf(first, "3"), "5") << "a live session keeps its rows";
}

} // namespace
