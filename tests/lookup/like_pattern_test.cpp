#include "lookup/search_statement.h"
#include "platform/db/query.h"
#include "tests/lookup/lookup_fixture.h"

// The search patterns as the server reads them: what the user typed is found
// as typed, a backslash included; '%' and '_' keep their LIKE meaning.
TEST_F(LookupFixture, LikePatternsFindWhatTheUserTyped)
{
    struct Case {
        const char* op;
        const char* typed;
        const char* value;
        bool found;
    };
    const Case cases[] = {
        {"Contendo", "a\\_b", "xa\\_by", true},
        {"Contendo", "a\\_b", "a_b", false},  // the backslash is a character of its own
        {"Contendo", "a\\_b", "a\\xb", true}, // '_' still stands for any one character
        {"Finalizado", "x\\", "abx\\", true}, // a trailing backslash escapes nothing
        {"Iniciado", "\\", "\\abc", true},
        {"Iniciado", "\\", "abc", false},
        {"Contendo", "\\\\", "a\\\\b", true},
        {"Contendo", "\\\\", "a\\b", false},
        {"Contendo", "50%", "50 reais", true},
        {"Iniciado", "O'B", "O'Brien", true},
    };
    db::Query query;
    query.setSql(QStringLiteral("SELECT CAST(:VALOR AS TEXT) LIKE :PADRAO AS achou"));
    for (const Case& c : cases) {
        const lookup::Comparison comparison =
            lookup::Predicado(QString::fromUtf8(c.op), QString::fromUtf8(c.typed));
        query.close();
        query.param(QStringLiteral("VALOR")).setString(QString::fromUtf8(c.value));
        query.param(QStringLiteral("PADRAO")).setString(comparison.value);
        query.open();
        EXPECT_EQ(query.fieldAt(0).value().toBool(), c.found) << c.op << " " << c.typed << " " << c.value;
    }
}
