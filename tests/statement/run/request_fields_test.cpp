/*
 * Checks the table of request fields through its text form: fieldText turns a field of a Request
 * into text, and setFieldText parses it back, returning false for a text the field cannot hold.
 * The first test copies a whole request field by field, the second feeds single texts to single
 * fields, and the last reads the captions that reportLines picks for the printed filter block.
 */
#include "statement/request_fields.h"

#include <gtest/gtest.h>

#include <set>

namespace statement {
namespace {

// A request with every field set to something other than its default.
Request fullRequest()
{
    Request r;
    r.companies = {QStringLiteral("1"), QStringLiteral(" 2 ")};
    r.lines = {QStringLiteral("10")};
    r.outputCategories = {QStringLiteral("3")};
    // The empty last entry, like the blanks around 2 above, must survive the trip through the
    // list's text form unchanged.
    r.inputCategories = {QStringLiteral("4"), QStringLiteral("")};
    r.agent = 5;
    r.customer = 19;
    r.order = 100001;
    r.product = 1001;
    r.warehouse = 2;
    r.cfop = 5101;
    r.network = true;
    r.state = QStringLiteral("SP");
    r.from = QStringLiteral("05/03/2026");
    r.to = QStringLiteral("20/03/2026");
    r.groupByDate = true;
    r.recoverIcms = true;
    r.value = 1;
    r.sales = 2;
    r.form = 0;
    r.breakBy = 3;
    return r;
}

TEST(RequestFields, EveryFieldReadsBackWhatItWrites)
{
    const Request full = fullRequest();
    Request copy;
    std::set<QString> names;
    for (const RequestField& field : requestFields()) {
        // insert gives false for a name already in the set, so two fields sharing a name fail
        // here.
        EXPECT_TRUE(names.insert(QLatin1String(field.name)).second) << field.name;
        EXPECT_TRUE(setFieldText(field, copy, fieldText(field, full))) << field.name;
    }
    // Shows up a member that the table lacks only if fullRequest moves it off its default;
    // otherwise both sides agree anyway.
    EXPECT_EQ(copy, full);
    // Nothing given: the defaults.
    Request defaults;
    for (const RequestField& field : requestFields())
        EXPECT_TRUE(setFieldText(field, defaults, fieldText(field, Request()))) << field.name;
    EXPECT_EQ(defaults, Request());
}

TEST(RequestFields, TextsThatAreNoValueOfTheirField)
{
    struct Case {
        const char* field;
        const char* text;
        bool accepted;
    };
    // Words are matched in their exact case at this level: Analitico is refused here, while
    // readRequestJson takes Cliente for form.
    const Case cases[] = {
        {"warehouse", "12", true},
        {"warehouse", "1.5", false},
        {"warehouse", "-1", false},
        {"warehouse", "9999999999999999999", false}, // beyond a code column
        {"agent", "abc", false},
        {"form", "analitico", true},
        {"form", "Analitico", false},
        {"break", "agente", true},
        {"sales", "todos", false},
    };
    for (const Case& c : cases) {
        Request request;
        EXPECT_EQ(setFieldText(requestField(QLatin1String(c.field)), request, QLatin1String(c.text)), c.accepted)
            << c.field << " " << c.text;
    }
    Request request;
    setFieldText(requestField(QStringLiteral("state")), request, QStringLiteral("sc"));
    EXPECT_EQ(request.state, QStringLiteral("SC"));
}

TEST(RequestFields, TheFilterBlockHasALinePerFilterInItsOrder)
{
    QStringList captions;
    for (const RequestField* field : reportLines())
        captions << QString::fromUtf8(field->report.caption);
    EXPECT_EQ(captions, (QStringList{"Empresa:", "Agente:", "Cliente:", "Pedido:", "Linha:", "Produto:", "Cfop:",
                                     "Estado:", "Almoxarifado Custo:", "Categoria de Saída:",
                                     "Categoria de Entrada:"}));
}

} // namespace
} // namespace statement
