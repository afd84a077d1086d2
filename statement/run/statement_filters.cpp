/*
 * Converts directly written parameter values into the request and list flags that the run's
 * binding step takes, then binds them. bind() builds both afresh on every call, so a changed value
 * takes effect at the next bind. The numeric values are doubles, which request() rounds or casts
 * to the request's own types.
 */
#include "statement/run/statement_filters.h"

#include "platform/db/query.h"
#include "statement/run/statement_binding.h"

#include <QSet>

#include <cmath>

statement::Request StatementFilters::request() const
{
    // Rounds to the nearest whole number, so a code held as 2.9999999 becomes 3 instead of being
    // cut to 2.
    const auto code = [](double value) { return static_cast<qint64>(std::llround(value)); };
    const auto date = [](core::DateTime value) { return value.toQDate().toString(QStringLiteral("dd/MM/yyyy")); };
    statement::Request r;
    r.agent = code(representante);
    r.customer = code(cliente);
    r.network = listarRedeCliente == 1;
    r.order = code(pedido);
    r.product = code(produto);
    r.from = date(dataInicial);
    r.to = date(dataFinal);
    r.cfop = code(cfop);
    r.state = uf;
    r.groupByDate = agruparFaturamento == 1;
    r.warehouse = code(almoxarifado);
    const bool sales = vendas == QLatin1String("V");
    const bool transfers = transferencia == QLatin1String("R");
    // "V" with "R" gives 2, "R" alone 1, "V" alone 0, and neither gives -1.
    r.sales = sales && transfers ? 2 : transfers ? 1 : sales ? 0 : -1;
    r.value = static_cast<int>(opcaoValor);
    // Having a break value, even 0, selects the analytic form; without one the form is synthetic
    // and the break falls back to 0.
    r.form = quebra ? static_cast<int>(statement::ReportType::Analitico)
                    : static_cast<int>(statement::ReportType::Sintetico);
    r.breakBy = quebra ? static_cast<int>(*quebra) : 0;
    r.recoverIcms = apurarIcms == 1;
    return r;
}

statement::ListFlags StatementFilters::listFlags() const
{
    // The values are positional: four flags, then four code lists, both in the order company,
    // output category, input category, line. Swapping two of the same type would still compile.
    return {static_cast<int>(empresa),
            static_cast<int>(categoriaSaida),
            static_cast<int>(categoriaEntrada),
            static_cast<int>(linha),
            empresas,
            categoriasSaida,
            categoriasEntrada,
            linhas};
}

void StatementFilters::bind(db::Query& query) const
{
    statement::bindStatement(query, request(), listFlags());
    QSet<QString> declared;
    for (const QString& name : query.paramNames())
        declared.insert(name.toUpper());
    // The extras come after the binding step, which closes the query and binds the table's
    // parameters, so an extra of the same name wins. Names the statement does not declare are
    // skipped, letting one set of extras serve several statements.
    for (auto value = extra.begin(); value != extra.end(); ++value) {
        if (declared.contains(value.key().toUpper()))
            query.param(value.key()).setFloat(value.value());
    }
}

QString StatementFilters::describe() const
{
    // The dates, the warehouse, the lists' codes and the extras are not part of the text, so two
    // different filters can read the same.
    return QStringLiteral("agente=%1 cliente=%2 rede=%3 pedido=%4 produto=%5 cfop=%6 uf='%7' agrupar=%8 "
                          "vendas='%9' transf='%10' empresa=%11 catSaida=%12 catEntrada=%13 linha=%14 "
                          "valor=%15 quebra=%16 icms=%17")
        .arg(representante)
        .arg(cliente)
        .arg(listarRedeCliente)
        .arg(pedido)
        .arg(produto)
        .arg(cfop)
        .arg(uf)
        .arg(agruparFaturamento)
        .arg(vendas)
        .arg(transferencia)
        .arg(empresa)
        .arg(categoriaSaida)
        .arg(categoriaEntrada)
        .arg(linha)
        .arg(opcaoValor)
        .arg(quebra ? QString::number(*quebra) : QStringLiteral("-"))
        .arg(apurarIcms);
}
