#pragma once

#include "lookup/search_dialog.h"
#include "platform/core/variant.h"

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
    // SearchPanelTag while the search panel is offered, PlainListTag for the
    // plain list.
    int Tag = PlainListTag;

    void B_LocalizaClick() { search(); }
    // Sorts by the column's values, keeping the current search.
    void DBGrid1TitleClick(int column) { sortByColumn(column); }

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace lookup
