#pragma once

#include "platform/core/date_time.h"
#include "statement/request.h"
#include "statement/request_fields.h"

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace db {
class Query;
}

// A statement's parameter values written directly, for the checks and
// benchmarks of the SQL alone, which set list flags and lists of their own:
// defaults of no filter, sales and transfers, Gerencial value, dates
// grouped, warehouse 1, QUEBRA 0. bind() goes through the run's binding
// step (statement_binding.h) with the request and list flags these values
// stand for; QUEBRA is bound only when it has a value (the analytic form).
struct StatementFilters {
    core::DateTime dataInicial = core::DateTime::fromDate(2000, 1, 1);
    core::DateTime dataFinal = core::DateTime::fromDate(2099, 12, 31);
    double representante = 0;
    double cliente = 0;
    double listarRedeCliente = 0;
    double pedido = 0;
    double produto = 0;
    double almoxarifado = 1;
    double cfop = 0;
    QString uf;
    double agruparFaturamento = 1;
    QString vendas = QStringLiteral("V");
    QString transferencia = QStringLiteral("R");
    double empresa = 0;
    double categoriaSaida = 0;
    double categoriaEntrada = 0;
    double linha = 0;
    // The lists' codes, which apply where their flag above is 1.
    QList<double> empresas;
    QList<double> categoriasSaida;
    QList<double> categoriasEntrada;
    QList<double> linhas;
    double opcaoValor = 0;
    std::optional<double> quebra = 0;
    double apurarIcms = 0;
    // Further numeric parameters by name (the _V totals of Q_Total).
    QMap<QString, double> extra;

    void bind(db::Query& query) const;
    // The request and the lists these values stand for.
    statement::Request request() const;
    statement::ListFlags listFlags() const;
    // A short description for test messages.
    QString describe() const;
};
