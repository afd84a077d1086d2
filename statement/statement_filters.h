#pragma once

#include "platform/core/date_time.h"

#include <QMap>
#include <QString>

namespace db {
class Query;
}

// The filter values a statement run binds, with the screen's defaults (no
// filter, sales and transfers, Gerencial value, dates grouped). bind() sets
// every parameter the statement declares, the way the run does: numbers as
// floating point, texts as text, dates as date-times; parameters it does
// not know (such as SEQUENCIAL_LINHA) stay unbound.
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
    double quebra = 0;
    double apurarIcms = 0;
    // Further numeric parameters by name (the _V totals of Q_Total).
    QMap<QString, double> extra;

    void bind(db::Query& query) const;
    // A short description for test messages.
    QString describe() const;
};
