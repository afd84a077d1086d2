/*
 * Gives the lookup tests their shared state: a temporary table of seven items, and an error
 * handler that collects messages for a test to inspect. SetUp must run before a dialog searches
 * the table.
 */
#include "tests/lookup/lookup_fixture.h"

#include "platform/core/error.h"
#include "platform/db/query.h"
#include "platform/ui/error_dispatch.h"

void LookupFixture::SetUp()
{
    // Items with names that exercise the search: case, quotes, '%' and '_'.
    session.exec(QStringLiteral(
        "CREATE TEMP TABLE lookup_item (codigo integer, nome text, ativo integer, cadastro date);"
        "INSERT INTO lookup_item VALUES "
        "(1, 'Alfa', 1, '2026-01-15'), (2, 'Beta', 0, '2026-02-15'), (3, 'O''Brien', 1, NULL), "
        "(4, '50% off', 0, '2026-03-01'), (5, 'a_b', 1, '2026-03-02'), "
        "(6, 'Gama Alfa', 1, '2026-03-03'), (10, 'alfa minúscula', 0, '2026-03-04')"));
    // The handler holds a pointer to this fixture, so TearDown has to replace it before the
    // fixture is destroyed.
    ui::setErrorHandler([this](const std::exception& error) {
        const auto* known = dynamic_cast<const core::Error*>(&error);
        errors << (known ? known->message() : QString::fromUtf8(error.what()));
    });
}

// PostgreSQL drops the temporary table with its session, so only the handler is undone here.
void LookupFixture::TearDown()
{
    ui::setErrorHandler({});
}

QStringList LookupFixture::column(const QString& sql)
{
    db::Query query;
    query.setSql(sql);
    query.open();
    QStringList values;
    for (query.first(); !query.eof(); query.next())
        values << query.fieldAt(0).asString();
    return values;
}
