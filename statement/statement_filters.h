#pragma once

#include "platform/core/date_time.h"

#include <QMap>
#include <QString>

#include <optional>

namespace db {
class Query;
}

// The filter values a statement binds: the binding step of the statement
// form (AbrirConsulta) fills them from its panel; tests and benchmarks start
// from these defaults (no filter, sales and transfers, Gerencial value,
// dates grouped, warehouse 1, QUEBRA 0). bind() sets the parameters the
// statement declares in the binding step's order: numbers as floating
// point, texts as text, dates as date-times. QUEBRA is bound only when it
// has a value (the analytic form); parameters it does not know (such as
// SEQUENCIAL_LINHA) stay unbound and read as null.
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
    double opcaoValor = 0;
    std::optional<double> quebra = 0;
    double apurarIcms = 0;
    // Further numeric parameters by name (the _V totals of Q_Total).
    QMap<QString, double> extra;

    void bind(db::Query& query) const;
    // A short description for test messages.
    QString describe() const;
};
