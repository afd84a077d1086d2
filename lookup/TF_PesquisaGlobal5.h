#pragma once

#include "core/Variant.h"
#include "lookup/search_dialog.h"

namespace lookup {

// The single-select lookup dialog of the module's filter panels: lists the
// rows of the caller's SELECT, searches on one of its columns, sorts by a
// clicked title and returns one column of the accepted row.
class TF_PesquisaGlobal5 : public SearchDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget* parent = nullptr);

    // Runs one lookup. ResultField, DefaultField and DefaultOperator are
    // 1-based (DefaultField counts every column of the statement, a hidden
    // ROWID too). Returns the accepted row's value of column ResultField, or
    // Null when the dialog is cancelled. A statement that cannot be opened
    // throws db::DatabaseError and the dialog is not shown.
    core::Variant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                       pgStyle Style, const QString& OrderField = {});

    QToolButton* B_Localiza = nullptr;
    ui::DataGrid* DBGrid1 = nullptr;
    // 1 while the search panel is offered, 0 for the plain list.
    int Tag = 0;

    void B_LocalizaClick() { search(); }
    // Sorts by the column's values, keeping the current search.
    void DBGrid1TitleClick(int column);

protected:
    void showEvent(QShowEvent* event) override;
};

// The working statement's wrapper of the single-select dialogs. PostgreSQL
// wants a name for the sub-select.
inline const QString kSelectAllFrom = QStringLiteral("SELECT * FROM (");
inline const QString kWrapperEnd = QStringLiteral(") T");

// The result of a lookup: the value of a 1-based column of the query's
// current row; Null when there is no row. Throws core::Error when the
// column does not exist.
core::Variant resultValue(db::Query& query, int resultField);

} // namespace lookup
