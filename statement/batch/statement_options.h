#pragma once

#include <QCommandLineOption>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class QCommandLineParser;

namespace statement {

// A statement asked for on the command line: the values typed into the
// statement form's panel (as text, the way a user types them) and the files
// to write. Empty texts and lists leave the panel's own defaults (the
// current company, today's date, Sintético, ...).
struct StatementRequest {
    int form = 1;          // "Opção": 0 Analítico, 1 Sintético, 2 Sintético por Cliente
    QString from, to;      // dd/mm/yyyy
    QString warehouse;     // cost warehouse (required)
    QStringList companies; // one memo line each
    QString agent, customer, order, product, cfop, state;
    QStringList lines, outputCategories, inputCategories;
    bool network = false; // "Listar Clientes da Rede"
    bool groupByDate = false;
    bool recoverIcms = false;
    int value = 0;          // "Opção Valor": 0 Gerencial, 1 Comercial
    int sales = 0;          // 0 Somente Vendas, 1 Transferências, 2 Vendas e Transferências
    int breakBy = 0;        // "Formato Quebra": 0 Clientes, 1 UF, 2 CFOP, 3 Agente Venda
    QString pdf, xlsx, csv; // output files; at least one
};

// The statement options, in the order --help lists them.
QList<QCommandLineOption> statementOptions();

// Reads the statement options from a parser that parsed them. Returns
// nothing and sets `error` for a bad value, a missing warehouse or no
// output file.
std::optional<StatementRequest> readStatementRequest(const QCommandLineParser& parser, QString& error);

// The statement options set on `parser`, as arguments again ("--form",
// "analitico", "--company", "1", ...), to hand them on to the module.
QStringList statementArguments(const QCommandLineParser& parser);

} // namespace statement
