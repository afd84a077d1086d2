#pragma once

#include "statement/request.h"
#include "statement/request_fields.h"

#include <QImage>
#include <QString>

namespace db {
class Query;
}

namespace statement {

class StatementQueries;

// The filter captions the run prepares for the report headers (a single
// value's description, several codes joined by " - ", or "<Todas>").
struct HeaderTexts {
    QString companies;        // EmpresasCabecalho
    QString outputCategories; // CategoriasCabecalho, for the output categories
    QString inputCategories;  // CategoriasCabecalho, for the input categories
    QString lines;            // LinhasCabecalho

    const QString& text(HeaderText which) const;
    QString& text(HeaderText which);
};

// What the statement's reports read while they are generated: the run's
// request, its statements and header texts, the binding step for the
// statements the reports open themselves, and the company's logo. A run's
// snapshot implements it, so a report printed or exported later reads the
// run it came from, never the panel as it is now.
class ReportInputs {
public:
    virtual ~ReportInputs() = default;

    virtual const Request& request() const = 0;
    virtual StatementQueries& queries() = 0;
    virtual const HeaderTexts& headerTexts() const = 0;
    // The binding step: closes `query`, binds the run's parameters, opens it
    // and returns it.
    virtual db::Query& AbrirConsulta(db::Query& query) = 0;
    // The current company's logo (a null image when there is none).
    virtual QImage companyLogo() = 0;
};

} // namespace statement
