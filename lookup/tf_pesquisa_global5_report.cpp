/*
 * Runs a lookup that can return one row or several ticked ones and can filter rows by an active
 * flag. Open works from parametrosPesquisa: it opens the statement to learn its columns, lets
 * bindColumns find the flag and tick columns, runs a first search and shows the dialog unless that
 * search has already accepted a row. Each search restarts from the caller's statement in
 * beforeSearch and gets its flag condition from addFilterLines. activeColumn_ links these steps,
 * as it drives the hidden column, the row colours and the filter boxes.
 */
#include "lookup/tf_pesquisa_global5_report.h"

#include "platform/core/abort.h"
#include "platform/core/error.h"
#include "platform/db/sql/statement_lines.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/error_dispatch.h"
#include "platform/ui/grid/data_grid.h"
#include "platform/ui/grid/query_model.h"
#include "platform/ui/modal_runner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace lookup {

namespace {

const QString kReportOpening = QStringLiteral("SELECT T.*  FROM (");
const QString kReportClosing = QStringLiteral(") T ");

// The grid has nine data columns, and the selection column in front of them
// in multi-select mode.
constexpr int kDataColumns = 9;

// Active flags hold 1 / 0, or 'S' / 'N' where the table keeps them as text.
bool isActiveFlag(const QString& text)
{
    // Anything else counts as inactive, an empty flag and a lower-case "s" included. Blanks must
    // be trimmed by the caller.
    return text == QLatin1String("1") || text == QLatin1String("S");
}

QToolButton* flatButton(QWidget* parent, const QString& name, const QString& hint, const QString& caption)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setText(caption);
    button->setAutoRaise(true);
    // A click on such a button leaves the keyboard focus where it was, in the grid or the search
    // text.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QFrame* panel(QWidget* parent, const QString& name)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    return frame;
}

} // namespace

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget* parent)
    : SearchDialog({QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"),
                    QStringLiteral("Localiza um registro"), QStringLiteral("cxGrid1"), searchOperators(),
                    /*acceptSingleMatch=*/true, /*searchButtonInPanel=*/false, /*sortByTitleClick=*/false},
                   parent)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal5Report"));
    resize(526, 380);
    B_Localiza = static_cast<QToolButton*>(searchButton_);
    cxGrid1 = grid_;
    // Replaces the base's layoutSearchPanelInRows, which must not be called as well: a widget can
    // hold only one layout.
    layoutPanels();

    // The rule reads activeColumn_ each time it runs, so bindColumns can set the column later and
    // apply the rule again. At -1 no column is hidden.
    cxGrid1->setHiddenColumnRule([this](int column, const QString&) { return column == activeColumn_; });
    cxGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    cxGrid1->queryModel()->setRowColour(
        [this](int row) { return rowIsActive(row) ? QColor(Qt::black) : QColor(Qt::red); });

    // The dialog's own double-click handling replaces the shared one.
    disconnect(cxGrid1, &QAbstractItemView::doubleClicked, this, nullptr);
    // Ticks the row in multi-select mode before accepting, so the double-clicked row is part of
    // the result.
    connect(cxGrid1, &QAbstractItemView::doubleClicked, this,
            ui::guarded([this](const QModelIndex&) { cxGrid1DBTableView1DblClick(); }));
    // clicked is not emitted by setChecked, so the reset of the boxes in firstSearch starts no
    // search of its own.
    connect(chkAtivos, &QCheckBox::clicked, this, ui::guarded([this](bool) { search(); }));
    connect(chkInativos, &QCheckBox::clicked, this, ui::guarded([this](bool) { search(); }));
    connect(b_SelecionarTodos, &QToolButton::clicked, this,
            ui::guarded([this](bool) { b_SelecionarTodosClick(); }));
    connect(b_DesmarcarTodos, &QToolButton::clicked, this,
            ui::guarded([this](bool) { b_DesmarcarTodosClick(); }));
    connect(b_InverterSelecao, &QToolButton::clicked, this,
            ui::guarded([this](bool) { b_InverterSelecaoClick(); }));
}

// Panel1 is split into Panel4 on the left, with the search row above the flag boxes, and Panel3 on
// the right, with the case option. The lists, the search text and the radio buttons already exist;
// adding them to a layout here moves them to that layout's panel. The radio buttons must stay
// together under one parent to remain exclusive.
void TF_PesquisaGlobal5Report::layoutPanels()
{
    Panel1->setFixedHeight(57);
    QFrame* Panel4 = panel(Panel1, QStringLiteral("Panel4"));
    QFrame* Panel5 = panel(Panel4, QStringLiteral("Panel5"));
    pnlAtivo = panel(Panel4, QStringLiteral("pnlAtivo"));
    QFrame* Panel3 = panel(Panel1, QStringLiteral("Panel3"));

    auto* searchRow = new QHBoxLayout(Panel5);
    searchRow->setContentsMargins(0, 0, 0, 0);
    searchRow->addWidget(ComboBox1);
    searchRow->addWidget(ComboBox2);
    searchRow->addWidget(Word_Search, 1);

    // Both boxes sit in a panel of their own so that bindColumns can hide them together when the
    // statement has no flag column.
    chkAtivos = new QCheckBox(QStringLiteral("Ativos"), pnlAtivo);
    chkAtivos->setObjectName(QStringLiteral("chkAtivos"));
    chkAtivos->setChecked(true);
    chkInativos = new QCheckBox(QStringLiteral("Inativos"), pnlAtivo);
    chkInativos->setObjectName(QStringLiteral("chkInativos"));
    auto* activeRow = new QHBoxLayout(pnlAtivo);
    activeRow->setContentsMargins(0, 0, 0, 0);
    activeRow->addWidget(chkAtivos);
    activeRow->addWidget(chkInativos);
    activeRow->addStretch(1);

    auto* left = new QVBoxLayout(Panel4);
    left->setContentsMargins(0, 0, 0, 0);
    left->setSpacing(2);
    left->addWidget(Panel5);
    left->addWidget(pnlAtivo);

    auto* right = new QVBoxLayout(Panel3);
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(0);
    right->addWidget(RadioMaiuscula);
    right->addWidget(RadioMinuscula);
    right->addWidget(RadioIdentico);

    auto* row = new QHBoxLayout(Panel1);
    row->setContentsMargins(4, 2, 4, 2);
    row->addWidget(Panel4, 1);
    row->addWidget(Panel3);

    pnlMultiplasSelecao = panel(this, QStringLiteral("pnlMultiplasSelecao"));
    pnlMultiplasSelecao->setFixedHeight(25);
    b_SelecionarTodos = flatButton(pnlMultiplasSelecao, QStringLiteral("b_SelecionarTodos"),
                                   QStringLiteral("Selecionar Todos"), QStringLiteral("☑"));
    b_DesmarcarTodos = flatButton(pnlMultiplasSelecao, QStringLiteral("b_DesmarcarTodos"),
                                  QStringLiteral("Desmarcar Todos"), QStringLiteral("☐"));
    b_InverterSelecao = flatButton(pnlMultiplasSelecao, QStringLiteral("b_InverterSelecao"),
                                   QStringLiteral("Inverter Seleção"), QStringLiteral("⇄"));
    auto* bottom = new QHBoxLayout(pnlMultiplasSelecao);
    bottom->setContentsMargins(2, 0, 2, 0);
    bottom->addWidget(b_SelecionarTodos);
    bottom->addWidget(b_DesmarcarTodos);
    bottom->addWidget(b_InverterSelecao);
    bottom->addStretch(1);
    mainLayout_->addWidget(pnlMultiplasSelecao);
}

void TF_PesquisaGlobal5Report::LimparParametros()
{
    // Open calls this at its end, after success, cancel or error, so the caller has to fill
    // parametrosPesquisa before every Open.
    parametrosPesquisa = TParametrosPesquisa{};
}

QStringList TF_PesquisaGlobal5Report::baseLines() const
{
    return baseStatement(kReportOpening, parametrosPesquisa.Sql, kReportClosing);
}

// Opens the statement without a condition, so that its fields are known before the first search is
// built.
void TF_PesquisaGlobal5Report::MontarSQL()
{
    Query.close();
    Query.setSql(baseLines());
    Query.open();
}

// Returns nullopt when the user cancels and also when a std::exception ends the preparation; the
// exception is not passed on. An accepted dialog gives a list, which can be empty when nothing is
// ticked.
std::optional<QStringList> TF_PesquisaGlobal5Report::Open()
{
    std::optional<QStringList> rows;
    try {
        TParametrosPesquisa& request = parametrosPesquisa;
        pnlMultiplasSelecao->setVisible(request.utilizaMultiplasSelecao);
        // This is only a guess at the flag's name: a statement with a column INATIVO also contains
        // "ATIVO". bindColumns settles it by looking for a column of exactly that name.
        if (request.nomeCampoAtivo.isEmpty() && request.Sql.toUpper().contains(QLatin1String("ATIVO")))
            request.nomeCampoAtivo = QStringLiteral("ATIVO");
        // Must precede the opening of the query, or the hidden-column rule could apply the index
        // of the previous call to a different statement.
        activeColumn_ = -1;
        MontarSQL();
        offerSearch(true);
        bindColumns();
        // bindColumns has already taken the flag and SEL out of the list, so the default counts
        // only what is left. With SEL, COD, NOME, ATIVO the list holds COD and NOME, and a
        // DefaultField of 2 gives index 1, NOME.
        selectSearchField(request.DefaultField.toInt() - 1);
        selectOperator(request.DefaultOperator.toInt() - 1);
        Tag = SearchPanelTag;

        // The result is tested right after the first search. An Accepted left over from an earlier
        // call would otherwise end this one without showing the dialog.
        setResult(QDialog::Rejected);
        firstSearch();
        // A first search that leaves one row has accepted it already.
        const bool accepted = result() == QDialog::Accepted || ui::execModal(*this) == QDialog::Accepted;
        // The rows are read before the parameters are cleared and the query is closed, since
        // acceptedRows needs both.
        if (accepted)
            rows = acceptedRows();
        LimparParametros();
        Query.close();
    } catch (const std::exception&) {
        LimparParametros();
        Query.close();
    }
    return rows;
}

void TF_PesquisaGlobal5Report::bindColumns()
{
    const bool multi = parametrosPesquisa.utilizaMultiplasSelecao;
    // The limit is 9 columns, or 10 with multiple selection. Exceeding it ends in Open's handler,
    // so the dialog is not shown.
    if (Query.fieldCount() > kDataColumns + (multi ? 1 : 0))
        throw core::Error(QStringLiteral("A pesquisa tem mais colunas do que a grade."));

    // Right after this call list index and field index agree, which the loop below relies on.
    // Entries may be removed only once both special columns are known.
    fillSearchFields();
    selectionColumn_ = -1;
    for (int i = 0; i < ComboBox1->count(); ++i) {
        const QString upper = ComboBox1->itemText(i).toUpper();
        // The field name is put in upper case but the requested name is compared as given, so a
        // caller has to pass it in upper case.
        if (!parametrosPesquisa.nomeCampoAtivo.isEmpty() && upper == parametrosPesquisa.nomeCampoAtivo) {
            activeColumn_ = i;
            activeField_ = {Query.fieldAt(i).name(), Query.fieldAt(i).type()};
        }
        if (multi && upper == QLatin1String("SEL"))
            selectionColumn_ = i;
    }
    // The filter needs the flag among the statement's columns; a statement
    // that only mentions the word elsewhere gets no filter.
    pnlAtivo->setVisible(activeColumn_ >= 0);
    // The rule has to run again because activeColumn_ was still -1 when the query opened.
    cxGrid1->applyHiddenColumnRule();
    // In multi-select mode the ticks fall back to column 0 when no column is called SEL; -1 means
    // no tick column.
    cxGrid1->queryModel()->setCheckColumn(multi ? std::max(selectionColumn_, 0) : -1);

    if (activeColumn_ >= 0)
        ComboBox1->removeItem(activeColumn_);
    QHeaderView* header = cxGrid1->horizontalHeader();
    // The count is taken without the flag but still with SEL. Up to three columns share the grid's
    // width; more are sized to their contents and can be dragged.
    if (ComboBox1->count() > 3) {
        header->setSectionResizeMode(QHeaderView::Interactive);
        cxGrid1->resizeColumnsToContents();
    } else {
        header->setSectionResizeMode(QHeaderView::Stretch);
    }
    if (multi) {
        // Comes after the calls above because setting the mode for the whole header would
        // overwrite the mode of this one section.
        header->setSectionResizeMode(cxGrid1->queryModel()->checkColumn(), QHeaderView::Fixed);
        cxGrid1->setColumnWidth(cxGrid1->queryModel()->checkColumn(), 41);
    }
    // Removing the flag has shifted the entries behind it. With ATIVO at 1 and SEL at 2, SEL is
    // now at 1; with SEL at 0 and ATIVO at 3, it is still at 0.
    if (selectionColumn_ >= 0)
        ComboBox1->removeItem(selectionColumn_ -
                              (activeColumn_ >= 0 && activeColumn_ < selectionColumn_ ? 1 : 0));
}

void TF_PesquisaGlobal5Report::firstSearch()
{
    // Whatever the previous call left, the first search shows active rows only: Ativos is ticked
    // and Inativos cleared.
    for (QCheckBox* box : {chkInativos, chkAtivos}) {
        const QSignalBlocker quiet(box);
        box->setChecked(box == chkAtivos);
    }
    ui::guard([this] { search(); });
}

void TF_PesquisaGlobal5Report::showEvent(QShowEvent* event)
{
    SearchDialog::showEvent(event);
    focusForTag(Tag);
}

void TF_PesquisaGlobal5Report::beforeSearch()
{
    // With neither box ticked no row could qualify. The search stops before the query is closed,
    // so the rows on screen stay.
    if (activeFilterOffered() && !chkAtivos->isChecked() && !chkInativos->isChecked()) {
        ui::Dialogs::instance().information(
            QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"));
        core::abort();
    }
    // The search starts from the caller's statement: earlier marks are gone.
    Query.close();
    // Going back to the base lines also drops the last condition, its filter line and any sort
    // line.
    Query.setSql(baseLines());
}

void TF_PesquisaGlobal5Report::addFilterLines(QStringList& lines)
{
    // The lines follow the WHERE condition of the search, hence the leading AND.
    if (!activeFilterOffered())
        return;
    const bool active = chkAtivos->isChecked();
    const bool inactive = chkInativos->isChecked();
    if (active && inactive) {
        // With both boxes ticked the flag does not restrict the rows, so the line stays empty.
        lines << QString();
        return;
    }
    const QString column = db::sql::quotedIdentifier(activeField_.name);
    // A text flag gives AND "ATIVO" IN ('1', 'S') for active rows, any other type AND "ATIVO" = 1.
    // beforeSearch has ruled out that both boxes are clear, so active being false means that only
    // inactive rows are wanted.
    const bool textual = activeField_.type == db::FieldType::String;
    if (textual)
        lines << QStringLiteral("AND %1 IN %2")
                     .arg(column, active ? QStringLiteral("('1', 'S')") : QStringLiteral("('0', 'N')"));
    else
        lines
            << QStringLiteral("AND %1 = %2").arg(column, active ? QStringLiteral("1") : QStringLiteral("0"));
}

bool TF_PesquisaGlobal5Report::rowIsActive(int row) const
{
    // Without a flag column every row counts as active and is drawn in black.
    if (!activeFilterOffered())
        return true;
    // The flag's column is hidden in the grid, but its values can still be read from the model.
    return isActiveFlag(cxGrid1->queryModel()->value(row, activeColumn_).toString().trimmed());
}

QStringList TF_PesquisaGlobal5Report::rowTexts(int row) const
{
    QStringList texts;
    for (int column = 0; column < Query.fieldCount(); ++column)
        texts << cxGrid1->queryModel()->value(row, column).toString();
    return texts;
}

// The list has two shapes. In single-select mode, or when the query holds exactly one row, it has
// the text of every column of that row, hidden ones included. Otherwise it has one entry per
// ticked row, taken from the column ResultField.
QStringList TF_PesquisaGlobal5Report::acceptedRows() const
{
    if (!Query.isOpen())
        return {};
    const int rows = Query.recordCount();
    // recNo counts from 1 and the model's rows from 0.
    if (!parametrosPesquisa.utilizaMultiplasSelecao)
        return rowTexts(Query.recNo() - 1);
    if (rows == 1)
        return rowTexts(0);
    // Used without subtracting 1, unlike DefaultField: with SEL as column 0, a ResultField of 1 is
    // the first data column.
    const int resultColumn = parametrosPesquisa.ResultField.toInt();
    QStringList codes;
    for (int row = 0; row < rows; ++row)
        if (cxGrid1->queryModel()->isChecked(row))
            codes << cxGrid1->queryModel()->value(row, resultColumn).toString();
    return codes;
}

void TF_PesquisaGlobal5Report::cxGrid1DBTableView1DblClick()
{
    if (!Query.isOpen() || Query.isEmpty())
        return;
    // Ticks set earlier on other rows stay, so they are returned along with this one.
    if (parametrosPesquisa.utilizaMultiplasSelecao)
        cxGrid1->queryModel()->setChecked(Query.recNo() - 1, true);
    B_OKClick();
}

// The rule receives a row's present tick and returns the new one, which lets the three buttons
// share this loop. It does nothing without rows or without a tick column.
void TF_PesquisaGlobal5Report::setSelection(const std::function<bool(bool ticked)>& rule)
{
    if (!Query.isOpen() || Query.isEmpty())
        return;
    ui::QueryModel& model = *cxGrid1->queryModel();
    if (model.checkColumn() < 0)
        return;
    // The bookmark puts the query back on the user's current row after the loop.
    const db::Bookmark current = Query.bookmark();
    for (int row = 0; row < model.rowCount(); ++row)
        model.setChecked(row, rule(model.isChecked(row)));
    Query.gotoBookmark(current);
}

void TF_PesquisaGlobal5Report::b_SelecionarTodosClick()
{
    setSelection([](bool) { return true; });
}

void TF_PesquisaGlobal5Report::b_DesmarcarTodosClick()
{
    setSelection([](bool) { return false; });
}

void TF_PesquisaGlobal5Report::b_InverterSelecaoClick()
{
    setSelection([](bool ticked) { return !ticked; });
}

} // namespace lookup
