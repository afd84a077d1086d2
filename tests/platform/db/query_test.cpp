/*
 * Runs db::Query against a live PostgreSQL session and checks what callers see: cursor moves,
 * named fields and parameters, exact values, filters, bookmarks, cached edits, events and errors.
 * The tests share one flow: set the SQL, bind parameters by name, open, then read fields at the
 * current row or by row index. The fixture supplies a session and one query that a test may close
 * and reopen many times, so parameter values, filters and display names carry over within a test.
 * Filters and edits act on the rows already fetched, and reopening fetches them again. The last
 * test uses no fixture because it needs no connection.
 */
#include "platform/db/query.h"

#include "platform/db/database_error.h"
#include "tests/support/test_session.h"

#include <QCryptographicHash>

#include <gtest/gtest.h>

#include <functional>

namespace {

using core::DateTime;
using core::Variant;

// "Data_Base" bound to a rolled-back session of the test's own.
class QueryTest : public ::testing::Test {
protected:
    // A query opened on `sql` (lines joined by newlines).
    db::Query& open(const QString& sql)
    {
        // Closing first lets a test call this repeatedly, and it is harmless on a query that was
        // never opened. The returned reference is the fixture's own query, so a second call
        // changes what an earlier reference shows.
        query_.close();
        query_.setSql(sql);
        query_.open();
        return query_;
    }

    // Declared before query_ so that it is constructed first and destroyed last: the query never
    // outlives its session.
    testsupport::DataBaseSession session_;
    db::Query query_{QStringLiteral("data_base")};
};

// Pins the cursor rules at both ends: eof means a move went past the last row or last() was
// called, not merely that the cursor stands on the last row.
TEST_F(QueryTest, NavigatesLikeADataset)
{
    db::Query& q = open("SELECT g AS n FROM generate_series(1, 3) g ORDER BY g");
    EXPECT_EQ(q.recordCount(), 3);
    EXPECT_TRUE(q.bof());
    EXPECT_FALSE(q.eof());
    EXPECT_EQ(q.recNo(), 1);
    EXPECT_EQ(q.field("N").asInteger(), 1);
    q.next();
    q.next();
    EXPECT_EQ(q.field("n").asInteger(), 3);
    EXPECT_FALSE(q.eof());
    // Moving past the end raises eof but leaves the cursor on row 3, so recNo stays 3 and the
    // prior() below lands on row 2 rather than back on row 3.
    q.next();
    EXPECT_TRUE(q.eof());
    EXPECT_EQ(q.recNo(), 3);
    q.prior();
    EXPECT_EQ(q.field("n").asInteger(), 2);
    EXPECT_FALSE(q.eof());
    // last() raises eof at once, unlike reaching the same row with next(), which left eof false
    // above.
    q.last();
    EXPECT_TRUE(q.eof());
    EXPECT_EQ(q.field("n").asInteger(), 3);
    q.first();
    EXPECT_TRUE(q.bof());
    q.prior();
    EXPECT_TRUE(q.bof());
    EXPECT_EQ(q.recNo(), 1);
    // setRecNo counts rows from 1, while valueAt counts rows and columns from 0 and ignores the
    // cursor: with the cursor on record 2, valueAt(2, 0) reads the third row's 3.
    q.setRecNo(2);
    EXPECT_EQ(q.field("n").asInteger(), 2);
    EXPECT_EQ(q.valueAt(2, 0), Variant(3));

    int seen = 0;
    for (q.first(); !q.eof(); q.next())
        seen += static_cast<int>(q.field("n").asInteger());
    EXPECT_EQ(seen, 6);
}

// With no current row, recNo is 0 and reading a field is still allowed, giving null or zero.
// Starting an edit throws, since there is no row to change.
TEST_F(QueryTest, EmptyResultIsBothBofAndEof)
{
    db::Query& q = open("SELECT 1 AS n WHERE false");
    EXPECT_TRUE(q.isEmpty());
    EXPECT_TRUE(q.bof());
    EXPECT_TRUE(q.eof());
    EXPECT_EQ(q.recNo(), 0);
    EXPECT_TRUE(q.field("n").isNull());
    EXPECT_EQ(q.field("n").asFloat(), 0.0);
    EXPECT_THROW(q.edit(), db::DatabaseError);
}

TEST_F(QueryTest, FieldsByNameIgnoringCaseWithDisplayNames)
{
    db::Query& q = open("SELECT 1 AS codigo, 'x' AS \"Data\"");
    // Names keep the server's spelling: the quoted "Data" retains its capital. Lookups ignore
    // case, but the list shows the names as returned.
    EXPECT_EQ(q.fieldNames(), QStringList({"codigo", "Data"}));
    EXPECT_EQ(q.field("CODIGO").index(), 0);
    EXPECT_EQ(q.field("data").asString(), "x");
    // Two ways to look a field up: findField gives nullptr for an unknown name, so a caller can
    // test for it, while field throws a message that starts with the query's name.
    EXPECT_EQ(q.findField("nada"), nullptr);
    q.setName("Q_Teste");
    try {
        q.field("nada");
        FAIL() << "unknown field accepted";
    } catch (const db::DatabaseError& e) {
        EXPECT_EQ(e.message(), "Q_Teste: Campo 'nada' não encontrado");
    }
    // A display name belongs to the column name rather than to one opening, so it is there again
    // after close and open. A column without one falls back to its own name.
    q.field("codigo").setDisplayName("Código");
    q.close();
    EXPECT_THROW(q.field("codigo"), db::DatabaseError);
    q.open();
    EXPECT_EQ(q.field("codigo").displayName(), "Código");
    EXPECT_EQ(q.field("data").displayName(), "Data");
}

TEST_F(QueryTest, ParametersByNameWithOneValuePerName)
{
    // Appends to the statement in place instead of replacing it with setSql. :Valor and :VALOR are
    // one parameter, listed once in upper case in order of first use, and the :: of a cast must
    // not be taken for a parameter.
    query_.sql() << "SELECT :Valor AS a, :VALOR + 1 AS b,"
                 << "       :outro::int IS NULL AS nunca_ligado";
    EXPECT_EQ(query_.paramNames(), QStringList({"VALOR", "OUTRO"}));
    EXPECT_THROW(query_.param("inexistente"), db::DatabaseError);
    // One value feeds both places: a is 41 and b is 41 + 1 = 42. OUTRO is left unbound and reaches
    // the server as NULL.
    query_.param("valor").setInteger(41);
    query_.open();
    EXPECT_EQ(query_.field("a").asInteger(), 41);
    EXPECT_EQ(query_.field("b").asInteger(), 42);
    EXPECT_TRUE(query_.field("nunca_ligado").asBoolean());

    // Values stay with their names when the statement changes.
    query_.close();
    query_.setSql("SELECT :valor * 2 AS dobro");
    query_.open();
    EXPECT_EQ(query_.field("dobro").asInteger(), 82);
}

// A bound value must never become part of the statement. The text holds a quote, a DELETE, comment
// marks, something shaped like a parameter and a dollar quote; it has to come back unchanged, and
// dual must still have its one row.
TEST_F(QueryTest, QuotesAndSqlInsideAValueAreData)
{
    const QString hostile = "x'; DELETE FROM dual; -- :A /* \" $$";
    query_.setSql("SELECT :V AS v, (SELECT count(*) FROM dual WHERE dummy = :V) AS n, (SELECT count(*) FROM "
                  "dual) AS d");
    query_.param("v").setString(hostile);
    query_.open();
    EXPECT_EQ(query_.field("v").asString(), hostile);
    EXPECT_EQ(query_.field("n").asInteger(), 0);
    EXPECT_EQ(query_.field("d").asInteger(), 1);
}

// One case of the setter table: how to bind the value, the type the server should report for it,
// and the server's own text of it. The description labels a failing case.
struct TypedBinding {
    const char* description;
    std::function<void(db::Param&)> bind;
    const char* serverType;
    const char* text;
};

TEST_F(QueryTest, EachSetterSendsItsType)
{
    // Values are picked to expose a lossy route. 9007199254740993 is 2^53 + 1, which a double
    // cannot hold, and the 23-digit decimal is also beyond a double. Currency is scaled by 10000,
    // so -12345 stands for -1.2345.
    const TypedBinding bindings[] = {
        {"float", [](db::Param& p) { p.setFloat(0.1); }, "numeric", "0.1"},
        {"integer", [](db::Param& p) { p.setInteger(9007199254740993LL); }, "bigint", "9007199254740993"},
        {"string", [](db::Param& p) { p.setString("ação"); }, "text", "ação"},
        {"date-time",
         [](db::Param& p) { p.setDateTime(DateTime::fromDateTime(2026, 12, 15, 23, 59, 59, 136)); },
         "timestamp without time zone", "2026-12-15 23:59:59.136"},
        {"boolean", [](db::Param& p) { p.setBoolean(true); }, "boolean", "true"},
        {"currency", [](db::Param& p) { p.setCurrency(core::Currency::fromScaled(-12345)); }, "numeric",
         "-1.2345"},
        {"variant integer", [](db::Param& p) { p.setValue(Variant(7)); }, "bigint", "7"},
        {"variant double", [](db::Param& p) { p.setValue(Variant(2.5)); }, "numeric", "2.5"},
        {"variant decimal",
         [](db::Param& p) { p.setValue(Variant(*core::Decimal::fromText(u"12345678901234567890.125"))); },
         "numeric", "12345678901234567890.125"},
        {"variant date", [](db::Param& p) { p.setValue(Variant(DateTime::fromDate(2026, 1, 31))); },
         "timestamp without time zone", "2026-01-31 00:00:00"},
        {"variant text", [](db::Param& p) { p.setValue(Variant("abc")); }, "text", "abc"},
    };
    // P is used twice, once for its type and once for its text, so both answers describe the same
    // bound value.
    query_.setSql("SELECT pg_typeof(:P)::text AS t, :P::text AS v");
    for (const TypedBinding& b : bindings) {
        query_.close();
        // Binding again replaces the type as well as the value; otherwise a case would be sent
        // with the type of the case before it.
        b.bind(query_.param("P"));
        query_.open();
        EXPECT_EQ(query_.field("t").asString().toStdString(), b.serverType) << b.description;
        EXPECT_EQ(query_.field("v").asString().toStdString(), b.text) << b.description;
    }
}

// Comparing a numeric column with a parameter typed as text is an error in PostgreSQL. Untyped
// text leaves the server to infer numeric from x, so "5" matches the row holding 5.
TEST_F(QueryTest, UntypedTextTakesTheTypeTheContextNeeds)
{
    query_.setSql("SELECT count(*) AS n FROM (VALUES (5::numeric), (6)) t(x) WHERE x = :1");
    query_.param("1").setUntypedText("5");
    query_.open();
    EXPECT_EQ(query_.field("n").asInteger(), 1);
}

TEST_F(QueryTest, DecimalsStayExactThroughParametersAndResults)
{
    query_.setSql("SELECT :A + :B AS soma, round(:C, 3) AS arredondado, 10 * :A AS dez");
    // Floats are sent as the decimal they print as, so 0.1 + 0.2 is exactly 0.3 on the server,
    // where adding the two doubles would give 0.30000000000000004.
    query_.param("A").setFloat(0.1);
    query_.param("B").setFloat(0.2);
    query_.param("C").setFloat(1.0005);
    query_.open();
    EXPECT_EQ(query_.field("soma").asDecimalText(), "0.3");
    EXPECT_EQ(query_.field("soma").asFloat(), 0.3);
    EXPECT_EQ(query_.field("arredondado").asDecimalText(), "1.001");
    // The scale survives too: an integer times a numeric with one decimal keeps that decimal, so
    // the text is 1.0 and not 1.
    EXPECT_EQ(query_.field("dez").asDecimalText(), "1.0");

    open("SELECT 1234567890123.4567::numeric AS a, 12345678901234567890.123456789::numeric AS b,"
         " -0.0001::numeric AS c, 0.1::numeric AS d, 'NaN'::numeric AS e, 2.5::float8 AS f, 7::int8 AS g");
    // asDecimalText writes a decimal point and is the exact form. asString, checked further down,
    // writes a decimal comma for display, so the two are not interchangeable.
    EXPECT_EQ(query_.field("a").asDecimalText(), "1234567890123.4567");
    EXPECT_EQ(query_.field("a").asCurrency().toDecimalText(), "1234567890123.4567");
    EXPECT_EQ(query_.field("b").asDecimalText(), "12345678901234567890.123456789");
    EXPECT_EQ(query_.field("b").asFloat(), 12345678901234567890.123456789);
    // value() keeps every digit: an exact Decimal, also beyond a double's.
    EXPECT_EQ(query_.field("b").value(),
              Variant(*core::Decimal::fromText(u"12345678901234567890.123456789")));
    EXPECT_EQ(query_.field("b").asString(), "12345678901234567890,123456789");
    EXPECT_EQ(query_.field("c").asDecimalText(), "-0.0001");
    EXPECT_EQ(query_.field("c").asString(), "-0,0001");
    EXPECT_EQ(query_.field("d").asFloat(), 0.1);
    EXPECT_EQ(query_.field("e").asDecimalText(), "NaN");
    EXPECT_EQ(query_.field("f").asDecimalText(), "2.5");
    EXPECT_EQ(query_.field("g").asDecimalText(), "7");
    EXPECT_EQ(query_.field("a").type(), db::FieldType::Numeric);
}

TEST_F(QueryTest, NullsOfEveryType)
{
    // The casts in the first SELECT set the column types, and the second row supplies a real value
    // for each. The checks rely on the null row coming first.
    db::Query& q = open(
        "SELECT NULL::int2 a, NULL::int4 b, NULL::int8 c, NULL::float4 d, NULL::float8 e, NULL::numeric f,"
        " NULL::text g, NULL::varchar h, NULL::date i, NULL::timestamp j, NULL::timestamptz k, NULL::bool l,"
        " NULL::bytea m\n"
        "UNION ALL SELECT 1::int2, 2, 3, 4.5, 5.5, 6.5, 'g', 'h', '2026-01-02', '2026-01-02 03:04:05',"
        " '2026-01-02 03:04:05', true, '\\x4142'");
    // Expected kind per column, in SELECT order: date, timestamp and timestamptz share Date, and
    // bytea reads as String while text and varchar read as UString.
    const Variant::Kind kinds[] = {Variant::Kind::SmallInt, Variant::Kind::Integer, Variant::Kind::Int64,
                                   Variant::Kind::Single,   Variant::Kind::Double,  Variant::Kind::Decimal,
                                   Variant::Kind::UString,  Variant::Kind::UString, Variant::Kind::Date,
                                   Variant::Kind::Date,     Variant::Kind::Date,    Variant::Kind::Boolean,
                                   Variant::Kind::String};
    // Asserted rather than expected because the loops index kinds by column, and a fourteenth
    // column would read past its end.
    ASSERT_EQ(q.fieldCount(), 13);
    for (int i = 0; i < q.fieldCount(); ++i) {
        const db::Field& f = q.fieldAt(i);
        SCOPED_TRACE(f.name().toStdString());
        // A null is told apart by isNull alone; each typed getter quietly gives its empty or zero
        // value instead of throwing.
        EXPECT_TRUE(f.isNull());
        EXPECT_TRUE(f.value().isNull());
        EXPECT_EQ(f.asString(), "");
        EXPECT_EQ(f.asDecimalText(), "");
        EXPECT_EQ(f.asFloat(), 0.0);
        EXPECT_EQ(f.asInteger(), 0);
        EXPECT_EQ(f.asDateTime(), DateTime());
        EXPECT_TRUE(f.asBlob().isEmpty());
    }
    q.next();
    for (int i = 0; i < q.fieldCount(); ++i) {
        SCOPED_TRACE(q.fieldAt(i).name().toStdString());
        EXPECT_FALSE(q.fieldAt(i).isNull());
        EXPECT_EQ(q.fieldAt(i).value().kind(), kinds[i]);
    }
    EXPECT_EQ(q.field("m").asBlob(), QByteArray("AB"));
    EXPECT_EQ(q.field("d").asFloat(), 4.5);

    // Null parameters of every setter kind reach the server as NULL.
    query_.close();
    query_.setSql("SELECT :A::int IS NULL AND :B::text IS NULL AND :C::date IS NULL AS todos");
    query_.param("A").setNull();
    query_.param("B").setValue(Variant::null());
    query_.param("C").setValue(Variant());
    query_.open();
    EXPECT_TRUE(query_.field("todos").asBoolean());
}

TEST_F(QueryTest, DatesReadToTheMillisecondUnderTheModuleFormat)
{
    db::Query& q = open("SELECT '2026-12-15 10:20:30.1235'::timestamp t, '2026-12-15'::date d,"
                        " '1899-12-29 06:00'::timestamp antes");
    // The fraction .1235 rounds to 124 milliseconds. The text form stops at whole seconds, and for
    // a date column it leaves out the time.
    EXPECT_EQ(q.field("t").asDateTime(), DateTime::fromDateTime(2026, 12, 15, 10, 20, 30, 124));
    EXPECT_EQ(q.field("t").asString(), "15/12/2026 10:20:30");
    EXPECT_EQ(q.field("d").asDateTime(), DateTime::fromDate(2026, 12, 15));
    EXPECT_EQ(q.field("d").asString(), "15/12/2026");
    EXPECT_EQ(q.field("d").type(), db::FieldType::Date);
    // Before day zero, 1899-12-30, the time of day adds to the magnitude: 06:00 on the day before
    // is -1 and a quarter, written -1.25. A plain count of elapsed days would give -0.75.
    EXPECT_EQ(q.field("antes").asDateTime().days(), -1.25);
}

// Adds four rows to filter: ids 1 and 3 share a date and the text a, ids 2 and 4 share a calendar
// day and the text b but differ in time of day.
class FilterTest : public QueryTest {
protected:
    void SetUp() override
    {
        QueryTest::SetUp();
        open(
            "SELECT * FROM (VALUES (1, '2026-01-01'::timestamp, 'a'), (2, '2026-01-02', 'b'),"
            " (3, '2026-01-01', 'a'), (4, '2026-01-02 10:00', 'b')) t(id, data_movimento, tipo) ORDER BY id");
    }

    // Walks the rows that pass the filter and leaves the cursor at eof, so a caller that needs a
    // particular row must position again afterwards.
    std::vector<qint64> visibleIds()
    {
        std::vector<qint64> ids;
        for (query_.first(); !query_.eof(); query_.next())
            ids.push_back(query_.field("id").asInteger());
        return ids;
    }
};

TEST_F(FilterTest, DateColumnOnAndOff)
{
    query_.setFilter("DATA_MOVIMENTO", Variant(DateTime::fromDate(2026, 1, 1)));
    EXPECT_EQ(query_.recordCount(), 4) << "a filter acts only while filtered";
    // Takes effect on the open result at once, with no reopening.
    query_.setFiltered(true);
    EXPECT_EQ(query_.recordCount(), 2);
    EXPECT_EQ(visibleIds(), (std::vector<qint64>{1, 3}));
    query_.last();
    EXPECT_EQ(query_.field("id").asInteger(), 3);

    query_.setFiltered(false);
    EXPECT_EQ(visibleIds(), (std::vector<qint64>{1, 2, 3, 4}));

    // Another date, switched on again: the time of day counts.
    query_.setFilter("data_movimento", Variant(DateTime::fromDate(2026, 1, 2)));
    query_.setFiltered(true);
    EXPECT_EQ(visibleIds(), (std::vector<qint64>{2}));
    // Replacing the value while filtering is on applies immediately. Midnight matched id 2 alone,
    // and 10:00 now matches id 4 alone, so the comparison covers the full timestamp.
    query_.setFilter("data_movimento", Variant(DateTime::fromDateTime(2026, 1, 2, 10, 0)));
    EXPECT_EQ(visibleIds(), (std::vector<qint64>{4}));

    query_.setFilter("data_movimento", Variant(DateTime::fromDate(2030, 1, 1)));
    // A filter that hides every row leaves the same state as an empty result: both bof and eof are
    // true.
    EXPECT_TRUE(query_.isEmpty());
    EXPECT_TRUE(query_.eof());
    EXPECT_TRUE(query_.bof());

    // Brings all the rows back although filtered was not switched off.
    query_.clearFilter();
    EXPECT_EQ(query_.recordCount(), 4);
}

TEST_F(FilterTest, TextAndNumberValues)
{
    query_.setFiltered(true);
    query_.setFilter("tipo", Variant("b"));
    EXPECT_EQ(visibleIds(), (std::vector<qint64>{2, 4}));
    // Row indexes count visible rows: with ids 2 and 4 showing, index 1 is id 4.
    EXPECT_EQ(query_.valueAt(1, 0), Variant(4));
    // Numbers compare by value across kinds, so the double 3.0 finds the integer 3. An unknown
    // column is refused when the filter is set, not later when rows are read.
    query_.setFilter("id", Variant(3.0));
    EXPECT_EQ(visibleIds(), (std::vector<qint64>{3}));
    EXPECT_THROW(query_.setFilter("nada", Variant(1)), db::DatabaseError);
}

TEST_F(FilterTest, FilterSurvivesReopening)
{
    query_.setFilter("tipo", Variant("a"));
    query_.setFiltered(true);
    query_.close();
    query_.open();
    EXPECT_EQ(visibleIds(), (std::vector<qint64>{1, 3}));
}

// A bookmark marks the row itself, not its position: it follows the row when a filter renumbers it
// and fails when the filter hides it.
TEST_F(FilterTest, Bookmarks)
{
    query_.setRecNo(3);
    const db::Bookmark mark = query_.bookmark();
    query_.first();
    query_.gotoBookmark(mark);
    EXPECT_EQ(query_.field("id").asInteger(), 3);

    query_.setFilter("tipo", Variant("a"));
    query_.setFiltered(true);
    query_.gotoBookmark(mark);
    EXPECT_EQ(query_.recNo(), 2) << "row 3 is the second visible row";
    query_.setFilter("tipo", Variant("b"));
    EXPECT_THROW(query_.gotoBookmark(mark), db::DatabaseError);

    query_.close();
    query_.open();
    // Reopening ends a bookmark's life even though the same statement returns the same rows.
    EXPECT_FALSE(query_.bookmarkValid(mark));
    EXPECT_THROW(query_.gotoBookmark(mark), db::DatabaseError);
}

TEST_F(QueryTest, CachedEditsNeverReachTheTable)
{
    // A temporary table is visible in its own database session alone, so the queries below must
    // run on the connection that session_ uses.
    session_.exec("CREATE TEMP TABLE selecao (id int, sel int)");
    session_.exec("INSERT INTO selecao VALUES (1, 0), (2, 0), (3, 0)");
    db::Query& q = open("SELECT id, sel FROM selecao ORDER BY id");

    // Writing a field needs a preceding edit(); without it the call throws.
    EXPECT_THROW(q.field("sel").setValue(Variant(1)), db::DatabaseError);
    q.edit();
    q.field("sel").setValue(Variant(1));
    EXPECT_EQ(q.field("sel").asInteger(), 1);
    q.post();
    q.next();
    q.edit();
    q.field("SEL").setValue(Variant(1));
    // Drops the pending change on row 2, which reads 0 again until the next edit.
    q.cancel();
    EXPECT_EQ(q.field("sel").asInteger(), 0);
    q.edit();
    q.field("sel").setValue(Variant(1));
    q.next(); // moving on posts the pending edit
    EXPECT_EQ(q.state(), db::Query::State::Browse);
    q.first();
    EXPECT_EQ(q.field("sel").asInteger(), 1);
    EXPECT_EQ(q.field("sel").asDecimalText(), "1");
    EXPECT_EQ(q.valueAt(1, 1), Variant(1));
    EXPECT_EQ(q.valueAt(2, 1), Variant(0));

    // A second query counts on the server while the first still shows two rows with sel = 1.
    // Finding none proves that post() changed the fetched copy alone.
    db::Query check;
    check.setSql("SELECT count(*) AS n FROM selecao WHERE sel <> 0");
    check.open();
    EXPECT_EQ(check.field("n").asInteger(), 0);

    q.close();
    q.open();
    EXPECT_EQ(q.field("sel").asInteger(), 0) << "reopening reads the table again";
}

TEST_F(QueryTest, ReportsChangesToListeners)
{
    std::vector<db::QueryEvent::Type> events;
    // The listener holds a reference to a local vector, while query_ belongs to the fixture and
    // lives longer. The unsubscribe below must therefore run before the test ends.
    const int id = query_.subscribe([&](const db::QueryEvent& e) { events.push_back(e.type); });
    using T = db::QueryEvent::Type;
    open("SELECT g AS n FROM generate_series(1, 3) g");
    query_.next();
    query_.edit();
    query_.field("n").setValue(Variant(9));
    query_.post();
    query_.setFilter("n", Variant(9));
    query_.setFiltered(true);
    query_.close();
    // The order is part of the contract. Closing an unopened query inside open() reports nothing,
    // and setting a filter and switching it on give one FilterChanged between them.
    EXPECT_EQ(events, (std::vector<T>{T::Opened, T::Scrolled, T::StateChanged, T::RowChanged, T::StateChanged,
                                      T::FilterChanged, T::Closed}));
    query_.unsubscribe(id);
    query_.open();
    EXPECT_EQ(events.size(), 7u);
}

TEST_F(QueryTest, LargeResultsReadBackExactly)
{
    // A text column of several megabytes takes the store's large-buffer path.
    db::Query& q = open("SELECT g::int8 AS n, lpad(g::text, 24, '0') AS codigo,"
                        " CASE WHEN g % 7 = 0 THEN NULL ELSE g / 100.0 END AS valor"
                        " FROM generate_series(1, 200000) g ORDER BY g");
    ASSERT_EQ(q.recordCount(), 200000);
    // The total is 20000100000, too large for 32 bits.
    qint64 sum = 0;
    int nulls = 0;
    for (int row = 0; row < q.recordCount(); ++row) {
        sum += q.valueAt(row, 0).toInt64();
        nulls += q.valueAt(row, 2).isNull() ? 1 : 0;
    }
    EXPECT_EQ(sum, 200000LL * 200001 / 2);
    // Integer division counts the multiples of 7 up to 200000, which is 28571.
    EXPECT_EQ(nulls, 200000 / 7);
    q.last();
    EXPECT_EQ(q.field("codigo").asString(), "000000000000000000200000");
    EXPECT_EQ(q.field("valor").asDecimalText(), "2000.0000000000000000");
    // The 24-character codes alone take 4800000 bytes, so a smaller figure would mean the store's
    // size count misses them.
    EXPECT_GT(q.storeBytes(), std::size_t(200000) * 24);
}

TEST_F(QueryTest, CompactEncodingsKeepEveryValue)
{
    // Each value beside the server's own text of it. Numbers: one scale for
    // the first blocks of rows, then other scales, digits beyond 18 and NULLs;
    // texts: runs of repeated values (shared), lengths across one, two and
    // three length bytes, empty strings beside NULLs.
    db::Query& q =
        open("SELECT v AS valor, v::text AS valor_texto, t AS texto, md5(t) AS texto_md5, convert_to(t, "
             "'UTF8') AS bytes"
             " FROM (SELECT CASE WHEN g <= 1000 THEN round(g / 7.0, 2)"
             "                   WHEN g % 5 = 0 THEN NULL WHEN g % 5 = 1 THEN g / 7.0"
             "                   WHEN g % 5 = 2 THEN g::numeric ELSE -round(g / 3.0, 4) END AS v,"
             "              CASE WHEN g % 10 = 3 THEN NULL WHEN g % 10 = 4 THEN ''"
             "                   WHEN g = 2500 THEN repeat('ç', 20000)"
             "                   ELSE repeat(chr(65 + (g / 50) % 26), ((g / 50) % 7) * 40) END AS t, g"
             "       FROM generate_series(1, 3000) g) s ORDER BY g");
    ASSERT_EQ(q.recordCount(), 3000);
    int checked = 0;
    for (q.first(); !q.eof(); q.next(), ++checked) {
        SCOPED_TRACE(q.recNo());
        const db::Field& valor = q.field("valor");
        ASSERT_EQ(valor.isNull(), q.field("valor_texto").isNull());
        // The server's own text is the reference, so a wrong scale or a dropped trailing zero
        // fails here even where the number is equal.
        ASSERT_EQ(valor.asDecimalText(), q.field("valor_texto").asString());
        const db::Field& texto = q.field("texto");
        ASSERT_EQ(texto.isNull(), q.field("bytes").isNull());
        const QByteArray utf8 = texto.asString().toUtf8();
        // md5 of NULL is NULL and reads as an empty string, whereas md5 of an empty text is a real
        // hash. Without this branch a null row would be compared with the hash of nothing.
        ASSERT_EQ(texto.isNull()
                      ? QString()
                      : QString::fromLatin1(QCryptographicHash::hash(utf8, QCryptographicHash::Md5).toHex()),
                  q.field("texto_md5").asString());
        ASSERT_EQ(q.field("bytes").asBlob(), utf8);
    }
    // Guards against a loop that ends early and so passes without checking every row.
    EXPECT_EQ(checked, 3000);
    EXPECT_LT(q.storeBytes(), q.resultTextBytes()) << "repeated texts are stored once";
}

TEST_F(QueryTest, OracleFormsRunOnTheStandInDatabase)
{
    query_.setSql("BEGIN NORVA.PKG_NORVA.SET_EMPRESA(:empresa); END;");
    query_.param("empresa").setFloat(7);
    // The block returns no rows, so it is executed rather than opened. The value it sets stays
    // with the session, which is how the next statement can read it back.
    query_.execSql();
    open("select NORVA.PKG_NORVA.Get_Empresa EMPRESA from dual");
    EXPECT_EQ(query_.field("EMPRESA").asInteger(), 7);
    open("SELECT SYSDATE \"Data\" FROM DUAL");
    EXPECT_EQ(query_.field("Data").type(), db::FieldType::DateTime);
    // The values are in days, so the tolerance is one full day, wide enough for server and client
    // clocks in different time zones.
    EXPECT_NEAR(query_.field("Data").asDateTime().days(), DateTime::now().days(), 1.0);

    query_.close();
    query_.setSql("SET ROLE NORVA_USER IDENTIFIED BY ABCDEFGHIJKLMNOPQRSTUVWXYZ123");
    query_.execSql();
    open("SELECT current_user AS papel");
    EXPECT_EQ(query_.field("papel").asString(), "norva_user");
    // The role change outlasts the query that made it, so it is undone before the DELETE below
    // runs on the same session.
    session_.exec("RESET ROLE");

    db::Query remove;
    remove.setSql("DELETE NORVA.CLAUSULA_IN WHERE CHAVE = :Chave");
    remove.param("Chave").setInteger(999);
    remove.execSql();
    // A DELETE that matches no row succeeds and reports 0.
    EXPECT_EQ(remove.rowsAffected(), 0);
}

TEST_F(QueryTest, ServerErrorsCarryTheServerMessage)
{
    query_.setSql("SELECT 1 / 0 AS x");
    try {
        query_.open();
        FAIL() << "division by zero accepted";
    } catch (const db::DatabaseError& e) {
        EXPECT_TRUE(e.message().contains("division by zero")) << e.message().toStdString();
        // 22012 is the standard SQLSTATE for division by zero. Callers can branch on it without
        // parsing the message, and connectionLost separates a failed statement from a dead
        // connection.
        EXPECT_EQ(e.sqlState(), "22012");
        EXPECT_FALSE(e.connectionLost());
    }
    // A failed open leaves the query closed, not half open.
    EXPECT_FALSE(query_.isOpen());
}

TEST_F(QueryTest, OpenNeedsAStatementThatReturnsRows)
{
    query_.setSql("SET LOCAL search_path TO public, norva");
    EXPECT_THROW(query_.open(), db::DatabaseError);
    EXPECT_FALSE(query_.isOpen());
    // The same statement runs through execSql, which also shows that the refused open() left the
    // session usable.
    query_.execSql();
}

TEST(QueryWithoutDatabase, UnknownAliasIsAClearError)
{
    db::Query q(QStringLiteral("Nenhum"));
    q.setSql("SELECT 1");
    try {
        // The alias is looked up on opening: constructing the query and setting its SQL with an
        // unknown name raise nothing.
        q.open();
        FAIL();
    } catch (const db::DatabaseError& e) {
        EXPECT_EQ(e.message(), "Banco de dados 'Nenhum' não encontrado");
    }
}

} // namespace
