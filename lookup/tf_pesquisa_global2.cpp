/*
 * Sets up the shared search dialog with its button in the panel and "Contendo" as first operator.
 * Open opens the statement before it fills the field list, which comes from the open query, and
 * chooses the defaults before the dialog is shown.
 */
#include "lookup/tf_pesquisa_global2.h"

#include "platform/ui/grid/data_grid.h"

#include <QFrame>
#include <QLineEdit>
#include <QPushButton>

namespace lookup {

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* parent)
    : SearchDialog({QStringLiteral("B_Pesquisa"), QStringLiteral("&Pesquisar"), QString(),
                    QStringLiteral("DBGrid1"), searchOperatorsContainingFirst(),
                    /*acceptSingleMatch=*/false, /*searchButtonInPanel=*/true,
                    /*sortByTitleClick=*/true},
                   parent)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal2"));
    resize(705, 440);
    layoutSearchPanelInRows();
    // The unchecked cast relies on the base creating a QPushButton when searchButtonInPanel is
    // true.
    B_Pesquisa = static_cast<QPushButton*>(searchButton_);
    DBGrid1 = grid_;
}

core::Variant TF_PesquisaGlobal2::Open(const QString& SQL, int ResultField, int DefaultField,
                                       int DefaultOperator, pgStyle Style)
{
    openWrapped(SQL);
    offerSearch(Style == pgWordSearch);
    if (Style == pgWordSearch) {
        fillSearchFields();
        // Callers count from 1 and the lists from 0: DefaultOperator 1 selects index 0,
        // "Contendo".
        selectSearchField(DefaultField - 1);
        selectOperator(DefaultOperator - 1);
    }
    return runForValue(ResultField);
}

void TF_PesquisaGlobal2::showEvent(QShowEvent* event)
{
    SearchDialog::showEvent(event);
    if (Panel1->isVisible() && Word_Search->isEnabled())
        Word_Search->setFocus();
}

} // namespace lookup
