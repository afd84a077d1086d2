// Hand-computed cases, one rule each, on fixture rows of company 97 in
// March 2031 (rolled back after each test). Expected figures are worked out
// here from the item values, never read back from a statement.

#include "database/sql/statement_sql.h"
#include "platform/db/database_error.h"
#include "tests/sql/sales_fixture.h"
#include "tests/sql/sql_test_session.h"

#include <QMap>

#include <gtest/gtest.h>

namespace {

using Row = QMap<QString, QString>;

// The rows of an open query whose key columns hold the given texts
// (decimals compared without trailing zeros, dates as "yyyy-MM-dd").
std::vector<Row> rowsWhere(db::Query& query, const Row& keys)
{
    // Each call rewinds the query with first(), so one open query can be searched many times with
    // different keys. The query is left at its end, and callers must not rely on its current row
    // afterwards.
    std::vector<Row> rows;
    for (query.first(); !query.eof(); query.next()) {
        Row row;
        bool match = true;
        for (const QString& name : query.fieldNames()) {
            db::Field& field = query.field(name);
            QString text = decimal(field);
            // A null date skips this step and keeps the text that decimal() gave it, so it can be
            // compared with "NULL" like the other columns.
            if (field.type() == db::FieldType::DateTime && !field.isNull())
                text = field.asDateTime().toQDateTime().toString(QStringLiteral("yyyy-MM-dd"));
            // Column names are stored in upper case, so keys and expected columns must be written
            // in upper case too, or the lookup finds nothing.
            row.insert(name.toUpper(), text);
        }
        // Empty keys leave match true for every row, which is how callers ask for the whole result
        // with {}. A key naming a column the query lacks reads as an empty text and so matches no
        // row with a real value.
        for (auto key = keys.begin(); key != keys.end(); ++key)
            match = match && row.value(key.key()) == key.value();
        if (match)
            rows.push_back(row);
    }
    return rows;
}

// Adds a failure to the test unless exactly one row matches, but still returns something to
// compare: the first match, or an empty row. Empty keys therefore also check that the whole result
// is a single row.
Row onlyRow(db::Query& query, const Row& keys)
{
    const std::vector<Row> rows = rowsWhere(query, keys);
    // EXPECT is needed here because the ASSERT macros return without a value and can't be used in
    // a function that returns a Row.
    EXPECT_EQ(rows.size(), 1u) << query.name().toStdString() << ": rows matching the keys";
    return rows.empty() ? Row() : rows.front();
}

// Compares only the listed columns, so a test names just the figures its rule decides. A column
// absent from the row reads as an empty text, which differs from the "NULL" expected for a null
// value and so shows up as a failure.
void expectColumns(const Row& row, const Row& expected)
{
    for (auto it = expected.begin(); it != expected.end(); ++it)
        EXPECT_EQ(row.value(it.key()).toStdString(), it.value().toStdString())
            << "column " << it.key().toStdString();
}

// GoogleTest builds a new object of this class for each test, so changes a test makes to the
// filters don't reach the next one.
class StatementFixture : public ::testing::Test {
protected:
    // The session must be declared before the fixture, which is built from a reference to it.
    // Members are built in order of declaration and destroyed in reverse, so the session also
    // outlives the fixture.
    SqlTestSession session;
    SalesFixture fixture{session};
    StatementFilters filters = SalesFixture::filters();

    // Two invoices of 10/03/2031 for customer 97001: the first with three
    // titles (30, 60 and 91 days: average 60.333) carrying 10 UN for 100.00
    // and, twice, the same item of 2 units / 20 kg for 200.00; the second
    // with one title of 31 days carrying 5 UN for 50.00. A third invoice of
    // 11/03 without titles carries 1 UN for 10.00.
    void titlesAndIdenticalItems()
    {
        fixture.invoice({.id = 970001});
        fixture.title(970001, 970001, "2031-03-10", "2031-04-09");
        fixture.title(970002, 970001, "2031-03-10", "2031-05-09");
        fixture.title(970003, 970001, "2031-03-10", "2031-06-09");
        fixture.item({.id = 970000011, .invoice = 970001, .quantity = "10", .productValue = "100.00"});
        // The two items differ in nothing but their id, so a statement that folds equal rows sees
        // them as one.
        for (long long id : {970000012LL, 970000013LL})
            fixture.item({.id = id,
                          .invoice = 970001,
                          .product = 970002,
                          .quantity = "2",
                          .weight = "20",
                          .productValue = "200.00"});
        fixture.invoice({.id = 970002});
        fixture.title(970004, 970002, "2031-03-10", "2031-04-10");
        fixture.item({.id = 970000021, .invoice = 970002, .quantity = "5", .productValue = "50.00"});
        // This later date gives the statement a second date group, and the missing titles give
        // that group a null term.
        fixture.invoice({.id = 970003, .date = "2031-03-11 00:00"});
        fixture.item({.id = 970000031, .invoice = 970003, .quantity = "1", .productValue = "10.00"});
    }
};

// Joining an invoice to its titles repeats its items once per title. Here the first invoice's 10
// UN would count three times and give 35 instead of 15, so the quantities prove that titles are
// folded before summing.
TEST_F(StatementFixture, TitlesFoldIntoOneItemAndAverageTheirTerms)
{
    titlesAndIdenticalItems();
    auto q = session.open("Q_Relatorio", filters);
    expectColumns(onlyRow(*q, {{"DATA_FATURAMENTO", "2031-03-10"}, {"UNIDADE", "UN"}}),
                  {{"QUANTIDADE", "15"},
                   {"VENDA_BRUTA", "150"},
                   {"VENDA_LIQUIDA", "150"},
                   // items' terms 60.333 and 31: R0(45.667)
                   {"PRAZO_MEDIO", "46"},
                   {"DESCRICAO_GRUPO_QUEBRA", "Cliente: 97001 - CLIENTE MATRIZ"}});
    // Two identical items of one invoice count once.
    expectColumns(onlyRow(*q, {{"DATA_FATURAMENTO", "2031-03-10"}, {"UNIDADE", "KG"}}),
                  {{"QUANTIDADE", "2"}, {"PESO", "20"}, {"VENDA_BRUTA", "200"}, {"PRAZO_MEDIO", "60"}});
    // An invoice without titles has no term.
    expectColumns(onlyRow(*q, {{"DATA_FATURAMENTO", "2031-03-11"}}),
                  {{"PRAZO_MEDIO", "NULL"},
                   {"PRAZO_MEDIO_GERAL_DATA", "NULL"},
                   // (60.333 + 31 + 60.333) / 3 over the whole result
                   {"PRAZO_MEDIO_GERAL", "51"}});
}

// Without grouping by date the three invoices share one group. UN becomes 10 + 5 + 1 = 16, while
// the mean term stays at 46 because the invoice without titles adds a null that the average skips.
TEST_F(StatementFixture, DatesNotGroupedPutEveryRowOnTheConstantDate)
{
    titlesAndIdenticalItems();
    filters.agruparFaturamento = 0;
    for (const char* name : {"Q_Relatorio", "Q_RelatorioSintetico"}) {
        SCOPED_TRACE(name);
        auto q = session.open(name, filters);
        expectColumns(onlyRow(*q, {{"UNIDADE", "UN"}}), {{"QUANTIDADE", "16"}, {"PRAZO_MEDIO", "46"}});
    }
    // The per-date totals are checked on the analytic statement alone. The loop above has already
    // required a UN row from it, so the row checks below have something to run on.
    auto q = session.open("Q_Relatorio", filters);
    for (const Row& row : rowsWhere(*q, {})) {
        // With a single constant date, the totals per date and the totals of the whole result
        // cover the same rows, so each pair below must be equal.
        EXPECT_EQ(row["DATA_FATURAMENTO"], "1800-01-01");
        for (const char* total : {"QUANTIDADE", "PESO", "VENDA_BRUTA", "FRETE", "ICMS", "CUSTO_TOTAL"})
            EXPECT_EQ(row[QString(total) + "_GERAL_DATA"], row[QString(total) + "_GERAL"]) << total;
        // The net sale pair is named on a different pattern from the others, TOTAL_ first and
        // _DATA without _GERAL, so it can't be built by the loop.
        EXPECT_EQ(row["TOTAL_VENDA_LIQUIDA_DATA"], row["TOTAL_VENDA_LIQUIDA_GERAL"]);
    }
}

// The same gross total gives a different unit value on each row, since the divisor follows the
// row's own unit: 350 / 17 = 20.588 on the UN row and 350 / 20 = 17.5 on the KG row. The invoice
// of 11/03 must stay out of both; with it the UN figure would be 360 / 18 = 20.
TEST_F(StatementFixture, UnitValuesUseWeightsForKgAndTheRowsOwnUnitForWindows)
{
    titlesAndIdenticalItems();
    auto q = session.open("Q_Relatorio", filters);
    // 10/03: quantities 10 + 5 + 2 = 17, weights 20, gross 350.
    expectColumns(onlyRow(*q, {{"DATA_FATURAMENTO", "2031-03-10"}, {"UNIDADE", "UN"}}),
                  {{"PRECO", "10"}, {"PRECO_GERAL_DATA", "20.588"}, {"QUANTIDADE_GERAL_DATA", "17"}});
    // The KG price is 200 / 20 kg = 10, where dividing by the 2 units would give 100. The mean
    // weight is 20 kg / 2 units = 10.
    expectColumns(
        onlyRow(*q, {{"DATA_FATURAMENTO", "2031-03-10"}, {"UNIDADE", "KG"}}),
        {{"PRECO", "10"}, {"PRECO_GERAL_DATA", "17.5"}, {"PESO_MEDIO", "10"}, {"VENDA_LIQUIDA1", "10"}});
}

// Covers the two zero cases that need their own branch: a zero quantity, which would otherwise
// divide by zero in the price, and a zero gross sale, where the deductions must still be taken.
TEST_F(StatementFixture, ZeroQuantityAndZeroGrossItems)
{
    fixture.invoice({.id = 970004});
    // 0 UN for 50.00 with ICMS 5: gross, tax and cost count, net sale 0.
    fixture.item(
        {.id = 970000041, .invoice = 970004, .quantity = "0", .productValue = "50.00", .icmsCost = "5"});
    // 10 kg without gross sale and 7.00 freight: net sale -7.
    fixture.item({.id = 970000042,
                  .invoice = 970004,
                  .product = 970002,
                  .quantity = "1",
                  .weight = "10",
                  .freight = "7"});
    // A unit cost of 3 is on record for the UN product, so its expected total cost of 0 comes from
    // 0 x 3 and not from a missing cost.
    fixture.cost("970001", "2031-01-01", "3");
    auto q = session.open("Q_Relatorio", filters);
    // The net sale is 0 and not 50 - 5 = 45, because the item has no quantity. The price is 0 as
    // well, with no division error and no null.
    expectColumns(
        onlyRow(*q, {{"UNIDADE", "UN"}}),
        {{"VENDA_BRUTA", "50"}, {"ICMS", "5"}, {"VENDA_LIQUIDA", "0"}, {"CUSTO_TOTAL", "0"}, {"PRECO", "0"}});
    expectColumns(onlyRow(*q, {{"UNIDADE", "KG"}}),
                  {{"VENDA_BRUTA", "0"}, {"FRETE", "7"}, {"VENDA_LIQUIDA", "-7"}});
    // The overall totals add both items whichever row they are read from: net 0 + (-7) = -7 and
    // gross 50 + 0 = 50.
    expectColumns(onlyRow(*q, {{"UNIDADE", "KG"}}),
                  {{"TOTAL_VENDA_LIQUIDA_GERAL", "-7"}, {"VENDA_BRUTA_GERAL", "50"}});
}

// For the export customer the commission is worked out again from the order's percentage, and the
// freight joins its base but not the gross sale. The amount stored on the item is not used.
TEST_F(StatementFixture, ExportCommissionIsOnValuePlusFreight)
{
    // The order supplies both figures the expected values rest on: the price of 2.5 and the
    // commission of 10 percent.
    fixture.order(970005, 97003, 970001, "2.5", "10");
    fixture.invoice({.id = 970005, .customer = 97003, .order = "970005"});
    // The stored commission of 99 differs from both expected results, so a statement that read it
    // would fail under either value option.
    fixture.item({.id = 970000051,
                  .invoice = 970005,
                  .quantity = "100",
                  .productValue = "300.00",
                  .freight = "20",
                  .commission = "99"});
    // This invoice has no order and belongs to the fixture's default customer. Its item must keep
    // the stored commission of 12.34 under both options, which shows that the recalculation is
    // limited to the export case.
    fixture.invoice({.id = 970006});
    fixture.item({.id = 970000061,
                  .invoice = 970006,
                  .product = 970002,
                  .weight = "1",
                  .productValue = "10.00",
                  .commission = "12.34"});
    struct Case {
        double opcaoValor;
        const char* commission;
        const char* gross;
    };
    // Gerencial: (2.5 x 100 + 20) x 10%; Comercial: (300 + 20) x 10%.
    for (const Case& c : {Case{0, "27", "250"}, Case{1, "32", "300"}}) {
        // Option 0 values the item at the order price, 2.5 x 100 = 250, and option 1 at the
        // invoiced 300. With 20 of freight the commission bases are 270 and 320.
        filters.opcaoValor = c.opcaoValor;
        auto q = session.open("Q_Relatorio", filters);
        expectColumns(onlyRow(*q, {{"UNIDADE", "UN"}}),
                      {{"COMISSAO", c.commission}, {"VENDA_BRUTA", c.gross}});
        expectColumns(onlyRow(*q, {{"UNIDADE", "KG"}}), {{"COMISSAO", "12.34"}});
    }
}

TEST_F(StatementFixture, IcmsRulesAndRecovery)
{
    fixture.invoice({.id = 970007});
    struct Case {
        long long id;
        QString icmsCost, icms, retention, fundersul;
    };
    // Company in MS: a zero ICMS cost with retention >= 0 reads FUNDERSUL + retention.
    session.exec("UPDATE norva_fis.empresa SET uf = 'MS' WHERE codigo_empresa = 97");
    // The zero ICMS cost sends the statement to the substitute rule: 2 + 3 = 5 for a company in
    // MS. The item's own ICMS of 18 must be ignored, and the net sale is 100 - 5 = 95.
    fixture.item({.id = 970000071,
                  .invoice = 970007,
                  .quantity = "1",
                  .productValue = "100",
                  .icmsCost = "0",
                  .icms = "18",
                  .retention = "3",
                  .fundersul = "2"});
    auto q = session.open("Q_Relatorio", filters);
    expectColumns(onlyRow(*q, {}), {{"ICMS", "5"}, {"VENDA_LIQUIDA", "95"}});
    // Recovering the ICMS sets it to 0 in the result and no longer deducts it, so the net sale
    // returns to the full 100.
    filters.apurarIcms = 1;
    q = session.open("Q_Relatorio", filters);
    expectColumns(onlyRow(*q, {}), {{"ICMS", "0"}, {"VENDA_LIQUIDA", "100"}});
}

// The first item has the same amounts as in the MS case, but the company keeps the fixture's
// state. A zero ICMS cost then falls back to the item's ICMS of 18, giving a net sale of 100 - 18
// = 82.
TEST_F(StatementFixture, IcmsOutsideMsAndNullIcmsCost)
{
    fixture.invoice({.id = 970008});
    fixture.item({.id = 970000081,
                  .invoice = 970008,
                  .quantity = "1",
                  .productValue = "100",
                  .icmsCost = "0",
                  .icms = "18",
                  .retention = "3",
                  .fundersul = "2"});
    // A null ICMS cost is not treated as zero: the fallback to 18 isn't taken, and the null passes
    // through the subtraction into the net sale. SQL sums skip nulls, so the overall net total
    // stays at 82 from the other item.
    fixture.item({.id = 970000082,
                  .invoice = 970008,
                  .product = 970002,
                  .weight = "1",
                  .productValue = "100",
                  .icmsCost = "NULL",
                  .icms = "18"});
    auto q = session.open("Q_Relatorio", filters);
    expectColumns(onlyRow(*q, {{"UNIDADE", "UN"}}), {{"ICMS", "18"}, {"VENDA_LIQUIDA", "82"}});
    // A null ICMS cost gives a null ICMS and a net sale left out of the sums.
    expectColumns(onlyRow(*q, {{"UNIDADE", "KG"}}),
                  {{"ICMS", "NULL"}, {"VENDA_LIQUIDA", "NULL"}, {"TOTAL_VENDA_LIQUIDA_GERAL", "82"}});
}

// With the default value option an item is priced from its order, matched by product. Both items
// belong to the same order, but only product 970002 is on it, so the other must be valued from the
// invoice instead of dropping out or becoming null.
TEST_F(StatementFixture, GerencialValueFallsBackToInvoiceValueWithoutOrderItem)
{
    fixture.order(970009, 97001, 970002, "4", "0");
    fixture.invoice({.id = 970009, .order = "970009"});
    // 12 kg at the order price 4: 48 plus 1.50 invoice freight.
    fixture.item({.id = 970000091,
                  .invoice = 970009,
                  .product = 970002,
                  .quantity = "3",
                  .weight = "12",
                  .productValue = "60",
                  .invoiceFreight = "1.50"});
    // No order item for this product: invoice value plus invoice freight.
    fixture.item(
        {.id = 970000092, .invoice = 970009, .quantity = "3", .productValue = "33", .invoiceFreight = "1"});
    auto q = session.open("Q_Relatorio", filters);
    // The order price multiplies the weight, since the product is sold by KG: 12 x 4 + 1.50 =
    // 49.5. Using the 3 units would give 13.5.
    expectColumns(onlyRow(*q, {{"UNIDADE", "KG"}}), {{"VENDA_BRUTA", "49.5"}});
    // The fallback gives 33 + 1 = 34. The invoice freight is added on this path too.
    expectColumns(onlyRow(*q, {{"UNIDADE", "UN"}}), {{"VENDA_BRUTA", "34"}});
}

// The items hold 9 units in all: 1 for each of the three customers, then 2 and 4 more for customer
// 97001. The different sizes let a sum show which items were kept.
TEST_F(StatementFixture, StateAndCfopFilters)
{
    const std::pair<int, int> customers[] = {{970010, 97004}, {970011, 97005}, {970012, 97001}};
    for (auto [invoice, customer] : customers) {
        fixture.invoice({.id = invoice, .customer = customer});
        fixture.item({.id = invoice * 10LL + 1, .invoice = invoice, .quantity = "1", .productValue = "1"});
    }
    fixture.item(
        {.id = 9700120002LL, .invoice = 970012, .quantity = "2", .productValue = "1", .cfop = "NONE"});
    fixture.item(
        {.id = 9700120003LL, .invoice = 970012, .quantity = "4", .productValue = "1", .cfop = "5102"});
    struct Case {
        QString uf;
        double cfop;
        const char* analytic;
        const char* synthetic;
    };
    // Without filters the analytic form keeps 1 + 4 = 5 and the synthetic form adds the 1 of the
    // customer in state XX, giving 6. The item of 2 units marked NONE is in neither sum. State SC
    // with code 5102 leaves only the item of 4.
    const Case cases[] = {
        {"", 0, "5", "6"}, // no state: dropped; state XX: only the analytic form drops it
        {"XX", 0, "0", "1"},
        {"SC", 5102, "4", "4"},
    };
    for (const Case& c : cases) {
        filters.uf = c.uf;
        filters.cfop = c.cfop;
        SCOPED_TRACE(filters.describe().toStdString());
        // openOver evaluates one expression over the whole statement, whose rows are named S.
        // COALESCE turns the null that SUM gives for no rows into 0, which the XX case needs in
        // the analytic form.
        auto analytic = session.openOver("Q_Relatorio", filters, "COALESCE(SUM(S.QUANTIDADE), 0)");
        EXPECT_EQ(decimal(analytic->fieldAt(0)), c.analytic);
        auto synthetic = session.openOver("Q_RelatorioSintetico", filters, "COALESCE(SUM(S.QUANTIDADE), 0)");
        EXPECT_EQ(decimal(synthetic->fieldAt(0)), c.synthetic);
    }
}

// Each situation gets one sale of 1 unit and one bonus shipment of 2 kg. Sales keep only the N
// invoice and so does the returns list, but Q_Total counts the bonus weight of all three: 3 x 2 =
// 6.
TEST_F(StatementFixture, CancelledAndRefusedInvoicesAreLeftOutOfSalesNotOfBonusTotals)
{
    const std::pair<int, const char*> invoices[] = {{970013, "N"}, {970014, "C"}, {970015, "R"}};
    for (auto [id, situation] : invoices) {
        fixture.invoice({.id = id, .situation = situation});
        fixture.item({.id = id * 10LL + 1, .invoice = id, .quantity = "1", .productValue = "1"});
        fixture.order(id, 97001, 970002, "1", "0");
        // The bonus invoice takes the sale's id plus 100, so the two series don't collide, and
        // refers to the order stored under the sale's own id.
        fixture.invoice(
            {.id = id + 100, .category = 9703, .situation = situation, .order = QString::number(id)});
        fixture.item({.id = (id + 100) * 10LL + 1,
                      .invoice = id + 100,
                      .product = 970002,
                      .weight = "2",
                      .productValue = "1",
                      .cfop = "5910"});
    }
    auto sales = session.openOver("Q_Relatorio", filters, "SUM(S.QUANTIDADE)");
    EXPECT_EQ(decimal(sales->fieldAt(0)), "1");
    auto returns = session.openOver("Q_Devolucoes", filters, "SUM(S.PESO)");
    EXPECT_EQ(decimal(returns->fieldAt(0)), "2");
    auto totals = session.openOver("Q_Total", filters, "SUM(S.PESO_GERAL_D)");
    EXPECT_EQ(decimal(totals->fieldAt(0)), "6");
}

// Three kinds of row are built: a bonus, a return by quantity and a return by weight. Two things
// are followed through them: what each contributes by itself, and how the running totals grow in
// the order in which the rows are sorted.
TEST_F(StatementFixture, ReturnsAndBonusRows)
{
    fixture.invoice({.id = 970016});
    fixture.item({.id = 970000161, .invoice = 970016, .quantity = "10", .productValue = "100"});
    fixture.item(
        {.id = 970000162, .invoice = 970016, .product = 970002, .weight = "50", .productValue = "500"});
    // The unit cost of 4.5 applies to the returned units as well as to the bonus ones: 2 x 4.5 = 9
    // and 3 x 4.5 = 13.5.
    fixture.cost("970001", "2031-01-01", "4.5");
    // 2 UN returned for 20.00 with 1.00 freight and ICMS 2; 5 kg for 50.00;
    // a return with neither quantity nor weight is left out.
    fixture.returned(
        {.id = 1, .item = 970000161, .quantity = "2", .productValue = "20", .freight = "1", .icms = "2"});
    fixture.returned({.id = 2, .item = 970000162, .weight = "5", .productValue = "50"});
    fixture.returned({.id = 3, .item = 970000162, .productValue = "9"});
    // A bonus shipment of 3 UN for 30.00 (net sale 0).
    fixture.order(970017, 97001, 970001, "10", "0");
    fixture.invoice({.id = 970017, .date = "2031-03-15 00:00", .category = 9703, .order = "970017"});
    fixture.item({.id = 970000171, .invoice = 970017, .quantity = "3", .productValue = "30", .cfop = "5910"});

    auto q = session.open("Q_Devolucoes", filters);
    // Bonus, UN return and KG return make three rows. A fourth would mean that the return without
    // quantity or weight had been let in; its 9.00 would also raise the final running gross from
    // 100 to 109.
    ASSERT_EQ(q->recordCount(), 3);
    // Ordered by type then product: the bonus category's description sorts
    // before "DEVOLUÇÃO"; running totals accumulate within the date.
    expectColumns(onlyRow(*q, {{"TIPO_DEVOLUCAO", "99"}}), {{"QUANTIDADE", "3"},
                                                            {"VENDA_BRUTA", "30"},
                                                            {"VENDA_LIQUIDA", "0"},
                                                            {"CUSTO_TOTAL", "13.5"},
                                                            {"QUANTIDADE_GERAL", "3"},
                                                            {"VENDA_BRUTA_GERAL", "30"}});
    // The net value is 20 - 1 freight - 2 ICMS = 17. The running figures already include the bonus
    // row: quantity 3 + 2 = 5, gross 30 + 20 = 50, net 0 + 17 = 17.
    expectColumns(onlyRow(*q, {{"TIPO_DEVOLUCAO", "D"}, {"UNIDADE", "UN"}}),
                  {{"QUANTIDADE", "2"},
                   {"VENDA_BRUTA", "20"},
                   {"VENDA_LIQUIDA", "17"},
                   {"CUSTO_TOTAL", "9"},
                   {"QUANTIDADE_GERAL", "5"},
                   {"VENDA_BRUTA_GERAL", "50"},
                   {"TOTAL_VENDA_LIQUIDA_GERAL", "17"}});
    // As the last row in the order it closes the running totals: gross 50 + 50 = 100 and net 17 +
    // 50 = 67.
    expectColumns(onlyRow(*q, {{"TIPO_DEVOLUCAO", "D"}, {"UNIDADE", "KG"}}),
                  {{"PESO", "5"},
                   {"VENDA_LIQUIDA", "50"},
                   {"VENDA_BRUTA_GERAL", "100"},
                   {"TOTAL_VENDA_LIQUIDA_GERAL", "67"},
                   {"DESCRICAO_TIPO", "DEVOLUÇÃO"}});

    // With ICMS recovered the returns statements drop the ICMS, Q_Total keeps it.
    filters.apurarIcms = 1;
    q = session.open("Q_DevolucaoSintetico", filters);
    // Only the freight is still deducted, so the net value is 20 - 1 = 19.
    expectColumns(onlyRow(*q, {{"TIPO_DEVOLUCAO", "D"}, {"UNIDADE", "UN"}}),
                  {{"ICMS", "0"}, {"VENDA_LIQUIDA", "19"}});
    q = session.open("Q_Total", filters);
    // The quantity of 5 joins the 2 returned units with the 3 bonus units, so Q_Total takes both
    // kinds of row into one figure per unit.
    expectColumns(onlyRow(*q, {{"UNIDADE", "UN"}}), {{"ICMS_GERAL_D", "2"}, {"QUANTIDADE_GERAL_D", "5"}});
}

// Q_Total has one row per unit of measure, and each row subtracts only its own unit's returns from
// the totals of all sales. That is why the UN row still shows the full 50 kg and the KG row the
// full 10 units.
TEST_F(StatementFixture, TotalSubtractsEachUnitsReturnsFromTheSalesTotals)
{
    fixture.invoice({.id = 970018});
    fixture.item({.id = 970000181, .invoice = 970018, .quantity = "10", .productValue = "100"});
    fixture.item(
        {.id = 970000182, .invoice = 970018, .product = 970002, .weight = "50", .productValue = "500"});
    fixture.returned({.id = 4, .item = 970000181, .quantity = "2", .productValue = "20"});
    fixture.returned({.id = 5, .item = 970000182, .weight = "5", .productValue = "50"});
    auto sales = session.open("Q_Relatorio", filters);
    // The overall totals are repeated on every sales row, so any row will do. front() needs at
    // least one row, which the two items above provide.
    Row general = rowsWhere(*sales, {}).front();
    for (const char* name :
         {"CUSTO_TOTAL_GERAL", "QUANTIDADE_GERAL", "PESO_GERAL", "VENDA_BRUTA_GERAL", "COMISSAO_GERAL",
          "ICMS_GERAL", "STIPI_GERAL", "PIS_COFINS_GERAL", "DESCONTO_GERAL", "DESPESAS_ACESSORIAS_GERAL",
          "TOTAL_VENDA_LIQUIDA_GERAL", "FRETE_GERAL"})
        filters.extra.insert(QString(name) + "_V", general[name].toDouble());
    auto q = session.open("Q_Total", filters);
    ASSERT_EQ(q->recordCount(), 2);
    // Gross and net are 600 - 20 = 580, and the unit net sale divides by the remaining units: 580
    // / 8 = 72.5. The KG return of 50.00 does not touch this row.
    expectColumns(onlyRow(*q, {{"UNIDADE", "UN"}}), {{"QUANTIDADE_GERAL_L", "8"},
                                                     {"PESO_GERAL_L", "50"},
                                                     {"VENDA_BRUTA_GERAL_L", "580"},
                                                     {"TOTAL_VENDA_LIQUIDA_GERAL_L", "580"},
                                                     {"VENDA_LIQUIDA_UNI_GERAL_L", "72.5"}});
    // KG row: 50 - 5 kg; net 600 - 50 over 45 kg.
    expectColumns(onlyRow(*q, {{"UNIDADE", "KG"}}), {{"PESO_GERAL_L", "45"},
                                                     {"QUANTIDADE_GERAL_L", "10"},
                                                     {"TOTAL_VENDA_LIQUIDA_GERAL_L", "550"},
                                                     {"VENDA_LIQUIDA_UNI_GERAL_L", "12.222"},
                                                     {"LUCRO_TOTAL_L", "550"}});
}

// The two codes agree in their first five characters and differ in the sixth, where 1 sorts before
// 9, so '9700010' comes first as text. Ordering by number, or by the products' internal ids, would
// put 970009 first.
TEST_F(StatementFixture, ProductSummarySortsCodesAsText)
{
    session.exec(
        "INSERT INTO norva_ven.produto (sequencial_produto, codigo_produto, descricao, sequencial_linha,"
        " codigo_unidade_medida) VALUES (970009, '970009', 'NOVE', 9701, 'UN'),"
        " (970010, '9700010', 'DEZ', 9701, 'UN')");
    fixture.invoice({.id = 970019});
    fixture.item(
        {.id = 970000191, .invoice = 970019, .product = 970009, .quantity = "1", .productValue = "1"});
    fixture.item(
        {.id = 970000192, .invoice = 970019, .product = 970010, .quantity = "1", .productValue = "1"});
    auto q = session.open("Q_ResumoProduto", filters);
    std::vector<QString> codes;
    for (const Row& row : rowsWhere(*q, {}))
        codes.push_back(row["CODIGO_PRODUTO"]);
    // The extra parentheses keep the comma between the codes from being read as a separator of
    // macro arguments.
    EXPECT_EQ(codes, (std::vector<QString>{"9700010", "970009"}));
}

TEST_F(StatementFixture, ListFlagsRestrictToTheirLists)
{
    fixture.invoice({.id = 970020});
    fixture.item({.id = 970000201, .invoice = 970020, .quantity = "1", .productValue = "1"});
    fixture.invoice({.id = 970021, .category = 9702});
    fixture.item({.id = 970000211, .invoice = 970021, .quantity = "2", .productValue = "1", .cfop = "5152"});
    fixture.returned({.id = 6, .item = 970000201, .category = 9701, .quantity = "1", .productValue = "1"});
    fixture.returned({.id = 7, .item = 970000211, .category = 9702, .quantity = "2", .productValue = "1"});
    using S = StatementFilters;
    // Pointers to members let each row of the table name the list and the flag it sets, so one
    // loop covers filters held in different fields.
    struct Case {
        QList<double> S::*list;
        double member;
        double S::*flag;
        const char* query;
        const char* quantity;
    };
    const Case cases[] = {
        {&S::categoriasSaida, 9702, &S::categoriaSaida, "Q_Relatorio", "2"},
        {&S::linhas, 9701, &S::linha, "Q_Relatorio", "3"},
        {&S::linhas, 1, &S::linha, "Q_Relatorio", "0"},
        {&S::categoriasEntrada, 9702, &S::categoriaEntrada, "Q_Devolucoes", "2"},
        {&S::empresas, 1, &S::empresa, "Q_Relatorio", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.member) + " " + c.query);
        // Each case works on a copy, so the list and flag of one case don't restrict the next.
        StatementFilters f = filters;
        // The dot binds tighter than .*, so this reads as f.*(c.list) and needs no parentheses.
        f.*c.list = {c.member};
        f.*c.flag = 1;
        auto q = session.openOver(c.query, f, "COALESCE(SUM(S.QUANTIDADE), 0)");
        EXPECT_EQ(decimal(q->fieldAt(0)), c.quantity);
    }
}

// Each customer's quantity is the end of its code: 1, 2 and 3. Customer 97002 alone gives 2. With
// the network option it gives 1 + 2 = 3, and so does 97001, so either member selects both.
// Customer 97003 gets just its own 3.
TEST_F(StatementFixture, CustomerNetworkAndCustomerFilter)
{
    const std::pair<int, int> customers[] = {{970022, 97001}, {970023, 97002}, {970024, 97003}};
    for (auto [invoice, customer] : customers) {
        fixture.invoice({.id = invoice, .customer = customer});
        fixture.item({.id = invoice * 10LL + 1,
                      .invoice = invoice,
                      .quantity = QString::number(customer - 97000),
                      .productValue = "1"});
    }
    struct Case {
        double customer;
        double network;
        const char* quantity;
    };
    for (const Case& c :
         {Case{97002, 0, "2"}, Case{97002, 1, "3"}, Case{97001, 1, "3"}, Case{97003, 1, "3"}}) {
        filters.cliente = c.customer;
        filters.listarRedeCliente = c.network;
        auto q = session.openOver("Q_RelatorioSintetico", filters, "COALESCE(SUM(S.QUANTIDADE), 0)");
        EXPECT_EQ(decimal(q->fieldAt(0)), c.quantity) << c.customer << " network " << c.network;
    }
}

// Customers without any tax id (export customers) each form a network of
// their own: the network filter keeps the chosen one's rows and no other's,
// in every statement that filters by the network.
TEST_F(StatementFixture, ACustomerWithoutTaxIdIsANetworkOfItsOwn)
{
    // Both tax id columns are null. In SQL a null is not equal even to another null, so a plain
    // comparison of ids would lose the chosen customer's own rows, while treating nulls as equal
    // would merge the two importers.
    session.exec(
        "INSERT INTO norva_fin.cliente (codigo_cliente, razao_social, nome_fantazia, cgc, cgc_matriz, uf)"
        " VALUES (97006, 'IMPORTER ONE', 'IMPORTER ONE', NULL, NULL, 'EX'),"
        " (97007, 'IMPORTER TWO', 'IMPORTER TWO', NULL, NULL, 'EX')");
    for (int customer : {97006, 97007}) {
        // Gives invoices 970026 and 970027, with quantities of 6 and 7 units.
        const int invoice = customer - 97000 + 970020;
        fixture.invoice({.id = invoice, .customer = customer});
        fixture.item({.id = invoice * 10LL + 1,
                      .invoice = invoice,
                      .quantity = QString::number(customer - 97000),
                      .productValue = "1"});
        // Returned: 1 unit of customer 97006's item, 2 of 97007's.
        fixture.returned({.id = customer - 97000,
                          .item = invoice * 10LL + 1,
                          .quantity = QString::number(customer - 97005)});
    }
    // The right result is 6 sold and 1 returned. Merging the two customers would give 13 and 3,
    // and losing the chosen one would give 0.
    filters.cliente = 97006;
    filters.listarRedeCliente = 1;
    struct Case {
        const char* query;
        const char* quantityColumn;
        const char* quantity;
    };
    // Every statement listed has to apply the same network rule. The column is part of the table
    // because Q_Total names its returned quantity differently from the others.
    const Case cases[] = {
        {"Q_Relatorio", "QUANTIDADE", "6"},
        {"Q_RelatorioSintetico", "QUANTIDADE", "6"},
        {"Q_RelatorioSinteticoCliente", "QUANTIDADE", "6"},
        {"Q_ResumoProduto", "QUANTIDADE", "6"},
        {"Q_Devolucoes", "QUANTIDADE", "1"},
        {"Q_DevolucaoSintetico", "QUANTIDADE", "1"},
        {"Q_DevolucaoSinteticoCliente", "QUANTIDADE", "1"},
        {"Q_Total", "QUANTIDADE_GERAL_D", "1"},
    };
    for (const Case& c : cases) {
        auto q = session.openOver(c.query, filters,
                                  QStringLiteral("COALESCE(SUM(S.%1), 0)").arg(c.quantityColumn));
        EXPECT_EQ(decimal(q->fieldAt(0)).toStdString(), c.quantity) << c.query;
    }
}

// These lookups take the code as typed text. Surrounding spaces are accepted, a code without a
// match gives an empty result, and text that can't be read as a number raises an error.
TEST_F(StatementFixture, ListLookups)
{
    struct Case {
        const char* query;
        const char* param;
        QString value;
        const char* column;
        QString expected;
    };
    const Case cases[] = {
        {"Q_Empresa", "codigo_empresa", "97", "RAZAO_SOCIAL", "(97) EMPRESA TESTE"},
        {"Q_Empresa", "codigo_empresa", " 97 ", "CODIGO_EMPRESA", "97"},
        {"qryCatSaida", "CODIGO", "9702", "DESCRICAO", "9702 - TRANSFERENCIA TESTE"},
        {"qryCatEntrada", "CODIGO", "9701", "DESCRICAO", "9701 - DEVOLUCAO TESTE"},
        {"qryLinha", "codigo_linha", "97", "CODIGO", "9701"},
    };
    for (const Case& c : cases) {
        db::Query q;
        q.setSql(statementSql(c.query));
        q.param(c.param).setString(c.value);
        q.open();
        // ASSERT stops the test here, so no field is read from an empty result.
        ASSERT_EQ(q.recordCount(), 1) << c.query << " " << c.value.toStdString();
        EXPECT_EQ(q.field(c.column).asString(), c.expected) << c.query;
    }
    // Company codes are shown with two digits.
    session.exec(
        "INSERT INTO norva_fis.empresa (codigo_empresa, razao_social, cgc, uf)"
        " VALUES (7, 'SETE', '97000000000707', 'SC') ON CONFLICT DO NOTHING;"
        "INSERT INTO norva.usuario_empresa VALUES (norva.usuario_conectado(), 7) ON CONFLICT DO NOTHING");
    // The insert above leaves an existing company 7 as it is, so its name may not be the inserted
    // one. For that reason only the "(07) " prefix is checked.
    db::Query company;
    company.setSql(statementSql("Q_Empresa"));
    company.param("codigo_empresa").setString("7");
    company.open();
    EXPECT_TRUE(company.field("RAZAO_SOCIAL").asString().startsWith("(07) "));
    // Unknown codes give no row; a code that is no number is a database error.
    company.close();
    company.param("codigo_empresa").setString("96");
    company.open();
    EXPECT_TRUE(company.isEmpty());
    company.close();
    company.param("codigo_empresa").setString("abc");
    EXPECT_THROW(company.open(), db::DatabaseError);
}

// The header columns repeat the chosen filters on each row. The first run checks the texts shown
// when nothing is chosen, and the later ones set all the filters at once, to values that the
// single item and its return both satisfy.
TEST_F(StatementFixture, HeaderEchoesTheFilters)
{
    fixture.order(970030, 97001, 970001, "1", "0");
    fixture.invoice({.id = 970030, .order = "970030"});
    fixture.item({.id = 970000301, .invoice = 970030, .quantity = "1", .productValue = "10"});
    // The return carries code 5101 because the same CFOP filter is later applied to the returns
    // statement, which must still find this row.
    fixture.returned({.id = 8, .item = 970000301, .quantity = "1", .productValue = "10", .cfop = "5101"});
    // The state, warehouse and user names come from the database, so the expected header doesn't
    // depend on how this database spells them.
    const QString state = session.value("SELECT nome FROM norva_mat.estado WHERE uf = 'SC'");
    const QString warehouse =
        session.value("SELECT nome FROM norva_mat.almoxarifado WHERE codigo_almoxarifado = 1");
    const QString user = session.value("SELECT norva.usuario_conectado()");

    auto all = session.open("Q_Relatorio", filters);
    expectColumns(onlyRow(*all, {}), {{"P_ESTADO", "<Todos>"},
                                      {"P_CFOP", "<Todas>"},
                                      {"P_CODIGO_REPRESENTANTE", "<Todos>"},
                                      {"P_CODIGO_CLIENTE", "<Todos>"},
                                      {"P_SEQUENCIAL_PEDIDO", "<Todos>"},
                                      {"P_CODIGO_PRODUTO", "<Todos>"},
                                      {"P_CODIGO_ALMOXARIFADO", "1 - " + warehouse},
                                      {"USUARIO", user},
                                      {"EMPRESA", "97 - EMPRESA TESTE"}});
    filters.uf = "SC";
    filters.cfop = 5101;
    filters.representante = 97001;
    filters.cliente = 97001;
    filters.pedido = 970030;
    filters.produto = 970001;
    auto sales = session.open("Q_Relatorio", filters);
    expectColumns(onlyRow(*sales, {}), {{"P_ESTADO", state},
                                        {"P_CFOP", "5101"},
                                        {"P_CODIGO_REPRESENTANTE", "97001 - AGENTE TESTE"},
                                        {"P_CODIGO_CLIENTE", "97001 - CLIENTE MATRIZ"},
                                        {"P_SEQUENCIAL_PEDIDO", "970030"},
                                        {"P_CODIGO_PRODUTO", "970001 - PRODUTO UN"}});
    // The synthetic form shows only the agent's code but still gives the customer's code and name,
    // unlike the analytic form, which names both.
    auto synthetic = session.open("Q_RelatorioSintetico", filters);
    expectColumns(onlyRow(*synthetic, {}),
                  {{"P_CODIGO_REPRESENTANTE", "97001"}, {"P_CODIGO_CLIENTE", "97001 - CLIENTE MATRIZ"}});
    // The returns statements show the bare agent code and the customer's
    // name alone; their line echo reads a parameter the run never binds.
    auto returns = session.open("Q_Devolucoes", filters);
    const Row row = onlyRow(*returns, {});
    expectColumns(
        row,
        {{"P_CODIGO_REPRESENTANTE", "97001"}, {"P_CODIGO_CLIENTE", "CLIENTE MATRIZ"}, {"P_ESTADO", state}});
    // Null and empty are both accepted, since the value comes from a parameter that was not bound.
    EXPECT_TRUE(row["P_LINHA"] == "NULL" || row["P_LINHA"].isEmpty()) << row["P_LINHA"].toStdString();
}

// The warehouse isn't just a source of costs: when its code is unknown, rows disappear from the
// statements instead of showing a null cost.
TEST_F(StatementFixture, AnUnknownCostWarehouseEmptiesEveryItemStatement)
{
    titlesAndIdenticalItems();
    fixture.returned({.id = 9, .item = 970000011, .quantity = "1", .productValue = "10", .cfop = "5101"});
    filters.almoxarifado = 9999;
    for (const char* name :
         {"Q_Relatorio", "Q_RelatorioSintetico", "Q_RelatorioSinteticoCliente", "Q_ResumoProduto",
          "Q_Devolucoes", "Q_DevolucaoSintetico", "Q_DevolucaoSinteticoCliente"})
        EXPECT_TRUE(session.open(name, filters)->isEmpty()) << name;
    // With the warehouse known, the same rows are there.
    filters.almoxarifado = 1;
    // This second run shows that the results above were empty because of the warehouse and not
    // because the rows were missing.
    EXPECT_FALSE(session.open("Q_Relatorio", filters)->isEmpty());
    EXPECT_FALSE(session.open("Q_Devolucoes", filters)->isEmpty());
}

// None of the items has tax or freight, so net equals gross and every profit figure follows from
// value and cost alone.
TEST_F(StatementFixture, SyntheticFormsByProductAndByCustomer)
{
    fixture.cost("970001", "2031-01-01", "4");
    fixture.invoice({.id = 970040});
    fixture.item({.id = 970000401, .invoice = 970040, .quantity = "10", .productValue = "100"});
    fixture.invoice({.id = 970041, .customer = 97002});
    fixture.item({.id = 970000411, .invoice = 970041, .quantity = "5", .productValue = "80"});
    fixture.item(
        {.id = 970000412, .invoice = 970041, .product = 970002, .weight = "10", .productValue = "50"});

    // By product: 15 UN for 180 at cost 4 (60), 10 kg for 50 without cost.
    auto synthetic = session.open("Q_RelatorioSintetico", filters);
    // The UN profit is 180 - 60 = 120, or 66.67 percent of 180. The overall figures take in the KG
    // item too: 230 - 60 = 170, and the price is 230 / 15 = 15.333, all the value over this row's
    // unit only.
    expectColumns(onlyRow(*synthetic, {{"UNIDADE", "UN"}}), {{"QUANTIDADE", "15"},
                                                             {"VENDA_BRUTA", "180"},
                                                             {"CUSTO_TOTAL", "60"},
                                                             {"CUSTO", "4"},
                                                             {"APURACAO", "120"},
                                                             {"PERCENTUAL_LUCRO", "66.67"},
                                                             {"APURACAO_GERAL", "170"},
                                                             // R2(R3(230 - 15 x (60 / 15)) / 230 x 100)
                                                             {"PERCENTUAL_LUCRO_GERAL", "73.91"},
                                                             {"PERC_LIQUIDA", "100"},
                                                             {"PRECO_GERAL", "15.333"}});
    // On the KG row the same totals are divided by 10 kg: 230 / 10 = 23 and 60 / 10 = 6. The
    // overall percentage doesn't change, because 10 x 6 gives back the same cost of 60.
    expectColumns(
        onlyRow(*synthetic, {{"UNIDADE", "KG"}}),
        {{"PESO", "10"}, {"PERCENTUAL_LUCRO_GERAL", "73.91"}, {"PRECO_GERAL", "23"}, {"CUSTO_GERAL", "6"}});

    // By customer: customer 97002 has 5 UN for 80 (cost 20) and 10 kg for 50.
    auto byCustomer = session.open("Q_RelatorioSinteticoCliente", filters);
    const Row un = onlyRow(*byCustomer, {{"DESCRICAO_CLIENTE", "97002 - CLIENTE FILIAL"}, {"UNIDADE", "UN"}});
    // The _CLIENTE columns cover both of the customer's units: value 80 + 50 = 130, price 130 / 5
    // = 26, profit 130 - 20 = 110 or 84.62 percent. VENDA_LIQUIDA_UNIT_CLIENTE divides by the
    // weight even on this UN row: 130 / 10 = 13. The columns without the suffix cover the row
    // alone: 80 - 20 = 60, 75 percent.
    expectColumns(un, {{"QUANTIDADE_CLIENTE", "5"},
                       {"PESO_CLIENTE", "10"},
                       {"VENDA_BRUTA_CLIENTE", "130"},
                       {"TOTAL_CUSTO_CLIENTE", "20"},
                       {"TOTAL_VENDA_LIQUIDA_CLIENTE", "130"},
                       {"PRECO_CLIENTE", "26"},
                       {"CUSTO_CLIENTE", "4"},
                       {"APURACAO_CLIENTE", "110"},
                       {"PERCENTUAL_LUCRO_CLIENTE", "84.62"},
                       {"VENDA_LIQUIDA_UNIT_CLIENTE", "13"},
                       {"PERCENTUAL_LUCRO_GERAL", "73.91"},
                       {"APURACAO", "60"},
                       {"PERCENTUAL_LUCRO", "75"}});
    // The customer's totals are now divided by the 10 kg: 130 / 10 = 13 and 20 / 10 = 2, which
    // leaves 11 per kg.
    expectColumns(onlyRow(*byCustomer, {{"DESCRICAO_CLIENTE", "97002 - CLIENTE FILIAL"}, {"UNIDADE", "KG"}}),
                  {{"PRECO_CLIENTE", "13"}, {"CUSTO_CLIENTE", "2"}, {"APURACAO_UNITARIO_CLIENTE", "11"}});
    // This customer bought a single unit of measure, so its name alone picks one row: 10 x 4 = 40
    // of cost against 100 sold leaves 60 percent.
    expectColumns(
        onlyRow(*byCustomer, {{"DESCRICAO_CLIENTE", "97001 - CLIENTE MATRIZ"}}),
        {{"QUANTIDADE_CLIENTE", "10"}, {"TOTAL_CUSTO_CLIENTE", "40"}, {"PERCENTUAL_LUCRO_CLIENTE", "60"}});
}

} // namespace
