/*
 * Writes the same list key from two sessions, then has the reader sum it under a forced parallel
 * plan. A sum of 12 would mean that the worker saw the rows of both sessions.
 */
#include "tests/support/parallel_list_read.h"

#include <gtest/gtest.h>

namespace testsupport {

void expectParallelWorkersReadTheirSessionsList(PgTestConnection& reader, PgTestConnection& other,
                                                const std::string& key)
{
    const std::string insert = "INSERT INTO NORVA.CLAUSULA_IN ( CHAVE , NUMERO ) VALUES ( $1 , $2 )";
    reader.must(insert, {key, "4"});
    other.must(insert, {key, "8"});
    reader.must("SET force_parallel_mode = on");
    reader.must("SET parallel_setup_cost = 0");
    const std::string sum = "SELECT sum(numero)::text FROM norva.clausula_in WHERE chave = " + key;
    const auto plan = reader.must("EXPLAIN " + sum);
    // Fatal, because the next check reads row 0 of the plan.
    ASSERT_GT(PQntuples(plan.get()), 0);
    // EXPLAIN gives one row per plan line, and the first names the top node.
    EXPECT_NE(std::string(PQgetvalue(plan.get(), 0, 0)).find("Gather"), std::string::npos)
        << "the list is read by a parallel worker";
    EXPECT_EQ(reader.scalar(sum), "4");
    reader.must("RESET force_parallel_mode");
    reader.must("RESET parallel_setup_cost");
}

} // namespace testsupport
