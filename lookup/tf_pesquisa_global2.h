#pragma once

#include "lookup/search_dialog.h"
#include "platform/core/variant.h"

class QPushButton;

namespace lookup {

// The older single-select lookup dialog: the same search and title-click
// sort, with the search button in the search panel, the operator list
// starting with "Contendo", no initial sort column and no single-match
// acceptance.
class TF_PesquisaGlobal2 : public SearchDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget* parent = nullptr);

    // As TF_PesquisaGlobal5::Open without the sort column; DefaultOperator 1
    // is "Contendo" here.
    core::Variant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                       pgStyle Style);

    QPushButton* B_Pesquisa = nullptr;
    ui::DataGrid* DBGrid1 = nullptr;

    void B_PesquisaClick() { search(); }
    void DBGrid1TitleClick(int column) { sortByColumn(column); }

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace lookup
