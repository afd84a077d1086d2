/*
 * Hands one set of filter values to whichever parameters a query declares, so that statements with
 * different parameters can share the same filters. bind() collects the declared names, goes
 * through a fixed table of names and setters, then through the map in extra, and passes over a
 * name the query lacks. describe() stands apart from that path and puts the values, except the
 * dates, the warehouse and extra, into one line of text.
 */
#include "statement/statement_filters.h"

#include "platform/db/query.h"

#include <QSet>

#include <functional>
#include <utility>

void StatementFilters::bind(db::Query& query) const
{
    using Binder = std::function<void(db::Param&)>;
    // In the order in which the binding step sets them.
    const std::pair<const char*, Binder> binders[] = {
        {"P_CODIGO_REPRESENTANTE", [&](db::Param& p) { p.setFloat(representante); }},
        {"CODIGO_CLIENTE", [&](db::Param& p) { p.setFloat(cliente); }},
        {"LISTAR_REDE_CLIENTE", [&](db::Param& p) { p.setFloat(listarRedeCliente); }},
        {"SEQUENCIAL_PEDIDO", [&](db::Param& p) { p.setFloat(pedido); }},
        {"CODIGO_PRODUTO", [&](db::Param& p) { p.setFloat(produto); }},
        {"P_DATA_INICIAL", [&](db::Param& p) { p.setDateTime(dataInicial); }},
        {"P_DATA_FINAL", [&](db::Param& p) { p.setDateTime(dataFinal); }},
        {"CFOP", [&](db::Param& p) { p.setFloat(cfop); }},
        {"UF_CLIENTE", [&](db::Param& p) { p.setString(uf); }},
        {"AGRUPAR_FATURAMENTO", [&](db::Param& p) { p.setFloat(agruparFaturamento); }},
        {"CODIGO_ALMOXARIFADO", [&](db::Param& p) { p.setFloat(almoxarifado); }},
        {"VENDAS", [&](db::Param& p) { p.setString(vendas); }},
        {"TRANSFERENCIA", [&](db::Param& p) { p.setString(transferencia); }},
        {"EMPRESA", [&](db::Param& p) { p.setFloat(empresa); }},
        {"CATEGORIA_SAIDA", [&](db::Param& p) { p.setFloat(categoriaSaida); }},
        {"CATEGORIA_ENTRADA", [&](db::Param& p) { p.setFloat(categoriaEntrada); }},
        {"LINHA", [&](db::Param& p) { p.setFloat(linha); }},
        {"OPCAO_VALOR", [&](db::Param& p) { p.setFloat(opcaoValor); }},
        {"QUEBRA", quebra ? Binder([&](db::Param& p) { p.setFloat(*quebra); }) : Binder()},
        {"APURAR_ICMS", [&](db::Param& p) { p.setFloat(apurarIcms); }},
    };
    // Names are compared in upper case, so a statement that declares cfop still matches CFOP; a
    // name added to the table above must therefore be in capitals.
    QSet<QString> declared;
    for (const QString& name : query.paramNames())
        declared.insert(name.toUpper());
    // An unset quebra leaves an empty Binder, which is tested first because calling an empty
    // std::function throws.
    for (const auto& [name, binder] : binders) {
        if (binder && declared.contains(QLatin1String(name)))
            binder(query.param(QLatin1String(name)));
    }
    // This runs after the table, so an entry that repeats a table name sets that parameter a
    // second time.
    for (auto value = extra.begin(); value != extra.end(); ++value) {
        if (declared.contains(value.key().toUpper()))
            query.param(value.key()).setFloat(value.value());
    }
}

QString StatementFilters::describe() const
{
    // QString::arg() fills the lowest numbered marker left, so the calls must keep the order %1 to
    // %17. A missing quebra shows as a dash, which tells it from the value 0.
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
