// The result store keeps a value once per run of equal values on
// consecutive rows while runs pay, per row once they do not, and integers in
// the fewest bytes that hold them: every value must still read back exactly
// as the server wrote it, on every row of a run, across the switch from runs
// to rows, after a column widens, in order and out of order, and through
// filters, bookmarks and cached edits.

#include "platform/db/query.h"
#include "tests/support/test_session.h"

#include <QString>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

using core::DateTime;
using core::Variant;

// A column of 6000 rows (g = 1..6000) written as `value`, beside the
// server's text of it.
struct Column {
    const char* name;
    const char* value;
};

const Column columns[] = {
    // Long runs, then every row different: the column changes from runs to
    // values per row on the way, at the end of a block of rows.
    {"runs_then_rows", "CASE WHEN g <= 1500 THEN (g / 500)::numeric(10, 2) ELSE round(g / 7.0, 3) END"},
    // Small numbers, then numbers of two, four and eight bytes inside runs.
    {"widening_integers", "(CASE WHEN g < 1500 THEN g / 100 WHEN g < 3000 THEN g * 100 WHEN g < 4500"
                          " THEN g::int8 * 1000000 ELSE g * 10000000000 END)::int8"},
    {"widening_decimals", "(CASE WHEN g < 1500 THEN g / 100 WHEN g < 3000 THEN g * 100 ELSE g * 10000000000"
                          " END)::numeric / 1000"},
    // Scales that change inside the data, in runs and per row.
    {"scales", "round((g / 300)::numeric + 0.5, ((g / 1000) % 3)::int)"},
    {"scales_per_row", "round(g / 3.0, (g % 4)::int)"},
    // Runs of NULLs between runs of values, and NULLs among values per row.
    {"null_runs", "CASE WHEN (g / 100) % 3 = 0 THEN NULL ELSE (g / 100)::numeric END"},
    {"null_rows", "CASE WHEN g % 7 = 0 THEN NULL ELSE g::int4 END"},
    // Beyond 18 digits: kept as text, in runs and per row.
    {"wide_runs", "(g / 250)::numeric / 7 + 1000"},
    {"wide_rows", "g::numeric / 7 * 1000000"},
    // Texts: few values (each kept once), runs, empty beside NULL, lengths of
    // one and two length bytes, and more distinct values than are looked up.
    {"few_texts", "(ARRAY['KG', 'UN', 'CX', ''])[1 + g % 4]"},
    {"text_runs", "CASE WHEN (g / 40) % 5 = 0 THEN NULL WHEN (g / 40) % 5 = 1 THEN ''"
                  " ELSE repeat(chr(65 + (g / 40) % 26), ((g / 40) % 4) * 70) END"},
    {"many_texts", "'cliente ' || g"},
    {"bytes", "convert_to(repeat('ç', (g / 600)::int), 'UTF8')"},
    // Dates and timestamps in runs; an infinity reads as NULL.
    {"dates", "CASE WHEN g = 5000 THEN 'infinity'::date ELSE date '2026-01-01' + (g / 37)::int END"},
    {"timestamps", "timestamp '2026-01-01 10:20:30.125' + ((g / 11) || ' minutes')::interval"},
    // Floats keep NaN, infinities and negative zero apart from zero.
    {"floats", "(CASE WHEN g % 3 = 0 THEN 'NaN' WHEN g % 5 = 0 THEN '-0' WHEN g % 11 = 0 THEN '-Infinity'"
               " ELSE (g / 13)::text END)::float8"},
    {"singles", "((g / 17) / 3.0)::float4"},
    {"booleans", "(g / 90) % 2 = 0"},
    {"smallints", "(g / 40)::int2"},
};

class ResultStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QString select = QStringLiteral("SELECT g::int4 AS g");
        for (const Column& column : columns)
            select += QStringLiteral(", %1 AS %2, (%1)::text AS %2_texto").arg(column.value, column.name);
        query_.setSql(select + QStringLiteral(" FROM generate_series(1, 6000) g ORDER BY g"));
        query_.open();
    }

    // The value of `column` at the current row against the server's text.
    void expectAsWritten(const Column& column)
    {
        const db::Field& field = query_.field(column.name);
        const db::Field& text = query_.field(QLatin1String(column.name) + "_texto");
        SCOPED_TRACE(std::string(column.name) + " at g = " + std::to_string(query_.field("g").asInteger()));
        const QString written = text.asString();
        // A date or timestamp at infinity reads as NULL.
        const bool dated = field.type() == db::FieldType::Date || field.type() == db::FieldType::DateTime;
        const bool null = text.isNull() || (dated && written.endsWith("infinity"));
        ASSERT_EQ(field.isNull(), null);
        ASSERT_EQ(field.value().isNull(), null);
        if (null)
            return;
        switch (field.type()) {
        case db::FieldType::Integer:
        case db::FieldType::Numeric:
            ASSERT_EQ(field.asDecimalText(), written);
            ASSERT_EQ(field.value().toDecimal(), *core::Decimal::fromText(written));
            break;
        case db::FieldType::Float: {
            const bool single = field.value().kind() == Variant::Kind::Single;
            const double expected = single ? std::strtof(written.toLatin1().constData(), nullptr)
                                           : std::strtod(written.toLatin1().constData(), nullptr);
            const double read = field.asFloat();
            ASSERT_TRUE(std::isnan(expected)
                            ? std::isnan(read)
                            : read == expected && std::signbit(read) == std::signbit(expected))
                << read;
            break;
        }
        case db::FieldType::Date:
            ASSERT_EQ(field.asDateTime().toQDate().toString(Qt::ISODate), written);
            break;
        case db::FieldType::DateTime:
            ASSERT_EQ(field.asDateTime().toQDateTime().toString("yyyy-MM-dd HH:mm:ss.zzz"), written);
            break;
        case db::FieldType::Boolean:
            ASSERT_EQ(field.asBoolean(), written == "true");
            break;
        case db::FieldType::Blob:
            ASSERT_EQ("\\x" + field.asBlob().toHex(), written.toLatin1());
            break;
        default:
            ASSERT_EQ(field.asString(), written);
            break;
        }
    }

    testsupport::DataBaseSession session_;
    db::Query query_{QStringLiteral("data_base")};
};

TEST_F(ResultStoreTest, EveryValueReadsBackAsTheServerWroteIt)
{
    ASSERT_EQ(query_.recordCount(), 6000);
    for (query_.first(); !query_.eof(); query_.next())
        for (const Column& column : columns)
            ASSERT_NO_FATAL_FAILURE(expectAsWritten(column));
    // Backwards and by jumps: a row is found without reading its run's
    // neighbours first.
    for (int recNo : {6000, 1, 2999, 3001, 3000, 4500, 1499, 1500, 17, 5000, 2})
        for (const Column& column : columns) {
            query_.setRecNo(recNo);
            ASSERT_NO_FATAL_FAILURE(expectAsWritten(column));
        }
    for (query_.last(); !query_.bof(); query_.prior())
        ASSERT_NO_FATAL_FAILURE(expectAsWritten(columns[0]));
}

TEST_F(ResultStoreTest, RunsAreKeptOnceAndTheRestPerRow)
{
    db::Query runs{QStringLiteral("data_base")};
    // Ten groups of 1000 rows repeating their figures and caption.
    runs.setSql("SELECT (g / 1000)::numeric(14, 2) * 1234.5 AS total, 'Cliente: ' || (g / 1000) AS grupo,"
                " date '2026-01-01' + (g / 1000)::int AS dia FROM generate_series(0, 9999) g ORDER BY g");
    runs.open();
    EXPECT_LT(runs.storeBytes() * 20, runs.resultTextBytes());

    db::Query distinct{QStringLiteral("data_base")};
    distinct.setSql("SELECT g::int4 AS n FROM generate_series(1, 100000) g ORDER BY g");
    distinct.open();
    // Four bytes a row (the number), not four more for a run's first row.
    EXPECT_LT(distinct.storeBytes(), std::size_t(100000) * 5);
}

TEST_F(ResultStoreTest, FiltersBookmarksAndEditsActOnRowsInsideRuns)
{
    // null_runs: rows 100..199 hold 1, 200..299 hold 2, 300..399 are NULL.
    query_.setFilter("null_runs", Variant(2.0));
    query_.setFiltered(true);
    ASSERT_EQ(query_.recordCount(), 100);
    EXPECT_EQ(query_.field("g").asInteger(), 200);
    query_.last();
    EXPECT_EQ(query_.field("g").asInteger(), 299);
    query_.setFilter("few_texts", Variant(""));
    EXPECT_EQ(query_.recordCount(), 1500);
    query_.setFiltered(false);

    query_.setRecNo(250);
    const db::Bookmark mark = query_.bookmark();
    query_.edit();
    query_.field("null_runs").setValue(Variant(70000));
    query_.post();
    query_.first();
    query_.gotoBookmark(mark);
    EXPECT_EQ(query_.field("null_runs").asInteger(), 70000);
    // The other rows of the run keep their value.
    for (int recNo : {200, 249, 251, 299}) {
        query_.setRecNo(recNo);
        EXPECT_EQ(query_.field("null_runs").asDecimalText(), "2") << recNo;
    }
    EXPECT_EQ(query_.valueAt(249, query_.field("null_runs").index()), Variant(70000));
    query_.setFilter("null_runs", Variant(70000));
    query_.setFiltered(true);
    EXPECT_EQ(query_.recordCount(), 1);
}

} // namespace
