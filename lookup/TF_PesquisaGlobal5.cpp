/*
 * Runs a lookup over a caller's SELECT and hands back one value of the row the user accepts. Open
 * wraps and opens the statement, prepares either the search panel or the plain list, and waits in
 * the modal loop. Tag carries that choice to showEvent, which places the focus, so it must be set
 * before the dialog is shown. A title click meanwhile rewrites the sort of the same query and
 * reopens it.
 */
#include "lookup/TF_PesquisaGlobal5.h"

#include "core/Error.h"
#include "platform/ui/error_dispatch.h"
#include "platform/ui/grid/data_grid.h"
#include "platform/ui/modal_runner.h"

#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

namespace lookup {

namespace {

bool isRowId(const QString& fieldName) {
    return fieldName.toUpper() == QLatin1String("ROWID");
}

} // namespace

core::Variant resultValue(db::Query& query, int resultField) {
    if (!query.isOpen() || query.isEmpty()) return core::Variant::null();
    if (resultField < 1 || resultField > query.fieldCount())
        throw core::Error(QStringLiteral("Coluna de resultado inexistente: %1").arg(resultField));
    return query.fieldAt(resultField - 1).value();
}

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* parent)
    : SearchDialog({QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"),
                    QStringLiteral("Localiza um registro"), QStringLiteral("DBGrid1"),
                    searchOperators(), /*acceptSingleMatch=*/true, /*searchButtonInPanel=*/false},
                   parent) {
    setObjectName(QStringLiteral("F_PesquisaGlobal5"));
    resize(540, 438);
    layoutSearchPanelInRows();
    Panel1->setFixedHeight(54);
    // The cast holds because searchButtonInPanel is false above: the base class then creates the
    // button as a QToolButton in the tool bar.
    B_Localiza = static_cast<QToolButton*>(searchButton_);
    DBGrid1 = grid_;
    // Every time the query opens, a ROWID column stays out of sight.
    DBGrid1->setHiddenColumnRule([](int, const QString& name) { return isRowId(name); });
    connect(DBGrid1, &ui::DataGrid::titleClicked, this,
            [this](int column) { ui::guard([&] { DBGrid1TitleClick(column); }); });
}

core::Variant TF_PesquisaGlobal5::Open(const QString& SQL, int ResultField, int DefaultField,
                                       int DefaultOperator, pgStyle Style,
                                       const QString& OrderField) {
    Query.close();
    QStringList lines = baseStatement(kSelectAllFrom, SQL, kWrapperEnd);
    if (!OrderField.trimmed().isEmpty())
        lines << QStringLiteral("ORDER BY ") + quotedName(OrderField.trimmed());
    Query.setSql(lines);
    Query.open();

    if (Style == pgWordSearch) {
        offerSearch(true);
        fillSearchFields();
        int rowId = -1;
        for (int i = 0; i < ComboBox1->count(); ++i)
            if (isRowId(ComboBox1->itemText(i))) rowId = i;
        // DefaultField counts a ROWID column, so the field is selected before ROWID is removed.
        // With columns ROWID, CODE, NAME and DefaultField 2, index 1 selects CODE; removing index
        // 0 then leaves CODE selected at index 0. Removing first would select NAME.
        selectSearchField(DefaultField - 1);
        if (rowId >= 0) ComboBox1->removeItem(rowId);
        selectOperator(DefaultOperator - 1);
        Tag = 1;
    } else {
        offerSearch(false);
        Tag = 0;
    }

    core::Variant result = core::Variant::null();
    setResult(QDialog::Rejected);
    // The value is read from the query's current row, so this must come before the close below.
    // Accepting an empty list gives Null.
    if (ui::execModal(*this) == QDialog::Accepted) result = resultValue(Query, ResultField);
    Query.close();
    return result;
}

void TF_PesquisaGlobal5::showEvent(QShowEvent* event) {
    SearchDialog::showEvent(event);
    if (Tag == 1) {
        Word_Search->setFocus();
        Word_Search->selectAll();
    } else {
        DBGrid1->setFocus();
    }
}

void TF_PesquisaGlobal5::DBGrid1TitleClick(int column) {
    if (!Query.isOpen() || column < 0 || column >= Query.fieldCount()) return;
    WaitCursor wait;
    // The sort is replaced in the statement now in use, not in the caller's, so an earlier search
    // is part of what is reopened.
    QStringList lines = Query.sql();
    replaceSort(lines, Query.fieldAt(column).name());
    Query.close();
    Query.setSql(lines);
    Query.open();
}

} // namespace lookup
