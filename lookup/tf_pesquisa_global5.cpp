/*
 * Runs a single-select lookup on the shared search dialog and keeps a ROWID column out of both the
 * grid and the search-field list. Open opens the statement, prepares the search panel and sets
 * Tag, which showEvent reads to place the focus; Tag must therefore be set before runForValue
 * shows the dialog.
 */
#include "lookup/tf_pesquisa_global5.h"

#include "platform/ui/error_dispatch.h"
#include "platform/ui/grid/data_grid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

namespace lookup {

namespace {

bool isRowId(const QString& fieldName)
{
    return fieldName.toUpper() == QLatin1String("ROWID");
}

} // namespace

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* parent)
    : SearchDialog({QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"),
                    QStringLiteral("Localiza um registro"), QStringLiteral("DBGrid1"), searchOperators(),
                    /*acceptSingleMatch=*/true, /*searchButtonInPanel=*/false, /*sortByTitleClick=*/true},
                   parent)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal5"));
    resize(540, 438);
    layoutSearchPanelInRows();
    Panel1->setFixedHeight(54);
    B_Localiza = static_cast<QToolButton*>(searchButton_);
    DBGrid1 = grid_;
    // Every time the query opens, a ROWID column stays out of sight.
    DBGrid1->setHiddenColumnRule([](int, const QString& name) { return isRowId(name); });
}

core::Variant TF_PesquisaGlobal5::Open(const QString& SQL, int ResultField, int DefaultField,
                                       int DefaultOperator, pgStyle Style, const QString& OrderField)
{
    openWrapped(SQL, OrderField);

    if (Style == pgWordSearch) {
        offerSearch(true);
        fillSearchFields();
        int rowId = -1;
        for (int i = 0; i < ComboBox1->count(); ++i)
            if (isRowId(ComboBox1->itemText(i)))
                rowId = i;
        // The default is selected while ROWID is still in the list, because DefaultField counts
        // it. With ID, ROWID, NOME, a DefaultField of 3 selects index 2, NOME; removing ROWID then
        // moves NOME to index 1 and the combo box keeps it selected.
        selectSearchField(DefaultField - 1);
        if (rowId >= 0)
            ComboBox1->removeItem(rowId);
        selectOperator(DefaultOperator - 1);
        Tag = SearchPanelTag;
    } else {
        offerSearch(false);
        Tag = PlainListTag;
    }

    return runForValue(ResultField);
}

void TF_PesquisaGlobal5::showEvent(QShowEvent* event)
{
    SearchDialog::showEvent(event);
    focusForTag(Tag);
}

} // namespace lookup
