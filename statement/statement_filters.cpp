#include "statement/statement_filters.h"

#include "platform/db/query.h"

#include <functional>

void StatementFilters::bind(db::Query& query) const
{
    const std::map<QString, std::function<void(db::Param&)>> binders = {
        {"P_DATA_INICIAL", [&](db::Param& p) { p.setDateTime(dataInicial); }},
        {"P_DATA_FINAL", [&](db::Param& p) { p.setDateTime(dataFinal); }},
        {"P_CODIGO_REPRESENTANTE", [&](db::Param& p) { p.setFloat(representante); }},
        {"CODIGO_CLIENTE", [&](db::Param& p) { p.setFloat(cliente); }},
        {"LISTAR_REDE_CLIENTE", [&](db::Param& p) { p.setFloat(listarRedeCliente); }},
        {"SEQUENCIAL_PEDIDO", [&](db::Param& p) { p.setFloat(pedido); }},
        {"CODIGO_PRODUTO", [&](db::Param& p) { p.setFloat(produto); }},
        {"CODIGO_ALMOXARIFADO", [&](db::Param& p) { p.setFloat(almoxarifado); }},
        {"CFOP", [&](db::Param& p) { p.setFloat(cfop); }},
        {"UF_CLIENTE", [&](db::Param& p) { p.setString(uf); }},
        {"AGRUPAR_FATURAMENTO", [&](db::Param& p) { p.setFloat(agruparFaturamento); }},
        {"VENDAS", [&](db::Param& p) { p.setString(vendas); }},
        {"TRANSFERENCIA", [&](db::Param& p) { p.setString(transferencia); }},
        {"EMPRESA", [&](db::Param& p) { p.setFloat(empresa); }},
        {"CATEGORIA_SAIDA", [&](db::Param& p) { p.setFloat(categoriaSaida); }},
        {"CATEGORIA_ENTRADA", [&](db::Param& p) { p.setFloat(categoriaEntrada); }},
        {"LINHA", [&](db::Param& p) { p.setFloat(linha); }},
        {"OPCAO_VALOR", [&](db::Param& p) { p.setFloat(opcaoValor); }},
        {"QUEBRA", [&](db::Param& p) { p.setFloat(quebra); }},
        {"APURAR_ICMS", [&](db::Param& p) { p.setFloat(apurarIcms); }},
    };
    for (const QString& name : query.paramNames()) {
        const QString key = name.toUpper();
        if (const auto binder = binders.find(key); binder != binders.end())
            binder->second(query.param(name));
        else if (const auto value = extra.find(key); value != extra.end())
            query.param(name).setFloat(value.value());
    }
}

QString StatementFilters::describe() const
{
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
        .arg(quebra)
        .arg(apurarIcms);
}
