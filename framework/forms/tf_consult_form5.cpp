/*
 * Builds the consult screen's extra buttons and sorts a grid's query by column title. A title
 * click goes through the error guard to the grid overload of CliqueTitulo, which turns the column
 * index into a field name for the query overload. That one closes the query, rewrites its SQL
 * lines and opens it again. The print dialog and its printer are created together on first
 * request.
 */
#include "framework/forms/tf_consult_form5.h"

#include "framework/forms/field_exit.h"
#include "framework/forms/form_window.h"
#include "platform/db/query.h"
#include "platform/db/sql/statement_lines.h"
#include "platform/ui/error_dispatch.h"
#include "platform/ui/grid/data_grid.h"

#include <QGuiApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QToolButton>

namespace {

// The hourglass cursor for the life of the object, restored also on error.
class WaitCursor {
public:
    // Qt keeps override cursors on a stack, so this push needs exactly one pop; a copied object
    // would pop twice, hence the deleted copy operations.
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

TF_Consult_Form5::TF_Consult_Form5(QWidget* parent) : TF_Single_Form5(parent)
{
    framework::ToolBarStrip& strip = toolBarStrip();
    strip.addDivider(QStringLiteral("ToolButton1"));
    B_Localiza = strip.addButton(QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"),
                                 QStringLiteral("Localiza um registro"), QStyle::SP_FileDialogContentsView);
    b_detalhe = strip.addButton(QStringLiteral("b_detalhe"), QStringLiteral("&Detalhes"),
                                QStringLiteral("Exibir detalhes do item selecionado"),
                                QStyle::SP_FileDialogDetailedView);
    b_imprime = strip.addButton(QStringLiteral("b_imprime"), QStringLiteral("&Imprime"),
                                QStringLiteral("Imprimir os dados da consulta"), QStyle::SP_DialogSaveButton);
    b_grafico =
        strip.addButton(QStringLiteral("b_grafico"), QStringLiteral("&Gráfico"),
                        QStringLiteral("Exibir o gráfico da consulta"), QStyle::SP_FileDialogInfoView);
    // setWindowFlags replaces the whole set, so this later call decides the buttons, here with
    // minimize and maximize.
    framework::initFormWindow(this, Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                        Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("F_Consult_Form5"));
    B_Sair->setToolTip(QStringLiteral("Fechar a janela"));
    b_grafico->hide();
    connect(B_Localiza, &QToolButton::clicked, this,
            [this] { ui::guard([this] { B_LocalizaClick(B_Localiza); }); });
}

// Members are destroyed before QWidget deletes its children, so a dialog left to its parent would
// outlive printer_. Deleting it here also takes it off the form's child list.
TF_Consult_Form5::~TF_Consult_Form5()
{
    // The dialog refers to the printer: it goes first.
    delete printDialog_;
}

QPrintDialog& TF_Consult_Form5::PrintDialog1()
{
    if (!printDialog_) {
        printer_ = std::make_unique<QPrinter>();
        printDialog_ = new QPrintDialog(printer_.get(), this);
        printDialog_->setObjectName(QStringLiteral("PrintDialog1"));
    }
    return *printDialog_;
}

void TF_Consult_Form5::B_LocalizaClick(QObject*)
{
    framework::leaveActiveControl(this);
}

void TF_Consult_Form5::CliqueTitulo(db::Query& query, const QString& fieldName)
{
    WaitCursor wait;
    // A copy: the name may belong to a field that closing the query frees.
    const QString name = fieldName;
    query.close();
    db::sql::orderByColumn(query.sql(), name);
    query.open();
}

void TF_Consult_Form5::CliqueTitulo(ui::DataGrid& grid, int column)
{
    // A grid without a query or an index out of range is ignored: with 5 fields, columns 0 to 4
    // sort and 5 returns.
    db::Query* query = grid.query();
    if (!query || column < 0 || column >= query->fieldCount())
        return;
    CliqueTitulo(*query, query->fieldAt(column).name());
}

void TF_Consult_Form5::sortByClickedTitles(ui::DataGrid& grid)
{
    // The captured grid reference cannot dangle: the grid is also the sender, so its destruction
    // ends the connection.
    connect(&grid, &ui::DataGrid::titleClicked, this,
            [this, &grid](int column) { ui::guard([&] { CliqueTitulo(grid, column); }); });
}
