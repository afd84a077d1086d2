#pragma once

#include "framework/forms/tf_single_form5.h"

#include <memory>

class QPrintDialog;
class QPrinter;

namespace db {
class Query;
}

namespace ui {
class DataGrid;
}

// The base of consult screens: adds Localizar, Detalhes, Imprime and Gráfico
// to the strip, and sorting a grid's query by a clicked column title.
class TF_Consult_Form5 : public TF_Single_Form5 {
    Q_OBJECT

public:
    explicit TF_Consult_Form5(QWidget* parent = nullptr);
    ~TF_Consult_Form5() override;

    QToolButton* B_Localiza;
    QToolButton* b_detalhe;
    QToolButton* b_imprime;
    QToolButton* b_grafico;

    // The printer dialog, made on first use.
    QPrintDialog& PrintDialog1();

    // Sorts the grid's query by the clicked column: the statement's ordering
    // lines are replaced by one ordering on `fieldName` and the query is
    // opened again, under the hourglass cursor. A query error reaches the
    // caller (under the event guard, the error form).
    void CliqueTitulo(db::Query& query, const QString& fieldName);
    // The same for a column of a data grid over a query.
    void CliqueTitulo(ui::DataGrid& grid, int column);
    // Sorts the grid by each title the user clicks.
    void sortByClickedTitles(ui::DataGrid& grid);

protected:
    // Leaves the focused field first, so that its validation runs before the
    // descendant's search starts. Descendants call it first.
    virtual void B_LocalizaClick(QObject* sender);

private:
    std::unique_ptr<QPrinter> printer_;
    QPrintDialog* printDialog_ = nullptr;
};
