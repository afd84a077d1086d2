/*
 * Builds the window shared by the lookup dialogs and runs its search, sort and result steps on one
 * query, which the grid displays. A caller opens a statement with openWrapped, chooses what the
 * search panel offers, and then waits in runForValue for the accepted row. Searching and sorting
 * both take the query's current lines, change them and reopen it, so each builds on what the other
 * left. Buttons, menu items and keys lead to the same click methods, under the event guard.
 */
#include "lookup/search_dialog.h"

#include "platform/core/error.h"
#include "platform/db/sql/statement_lines.h"
#include "platform/ui/error_dispatch.h"
#include "platform/ui/grid/data_grid.h"
#include "platform/ui/grid/query_model.h"
#include "platform/ui/modal_runner.h"
#include "platform/ui/panel_style.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace lookup {

// Turns a 1-based column number into the query's 0-based index: with three columns, 1 to 3 read
// fields 0 to 2, while 0 and 4 throw. The check for an empty query comes first, so a wrong column
// number goes unnoticed when there are no rows.
core::Variant resultValue(db::Query& query, int resultField)
{
    if (!query.isOpen() || query.isEmpty())
        return core::Variant::null();
    if (resultField < 1 || resultField > query.fieldCount())
        throw core::Error(QStringLiteral("Coluna de resultado inexistente: %1").arg(resultField));
    return query.fieldAt(resultField - 1).value();
}

SearchDialog::SearchDialog(const Options& options, QWidget* parent)
    : QDialog(parent), acceptSingleMatch_(options.acceptSingleMatch)
{
    setWindowTitle(QStringLiteral("Pesquisa "));
    // Closing the lookup must not end the application, even when it is the last visible window.
    setAttribute(Qt::WA_QuitOnClose, false);

    mainLayout_ = new QVBoxLayout(this);
    mainLayout_->setContentsMargins(0, 0, 0, 0);
    mainLayout_->setSpacing(0);

    // Exactly one of these two calls creates searchButton_, depending on searchButtonInPanel. Both
    // must run before the signals below are connected, as must the creation of the grid.
    buildToolBar(options);
    buildSearchPanel(options);

    grid_ = new ui::DataGrid(this);
    grid_->setObjectName(options.gridName);
    grid_->setQuery(Query);
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    mainLayout_->addWidget(Panel_ToolBar);
    mainLayout_->addWidget(Panel1);
    mainLayout_->addWidget(grid_, 1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Pesquisar1 = menuItem(PopupMenu1, QStringLiteral("Pesquisar1"), options.searchButtonCaption,
                          QKeySequence(Qt::Key_F3));
    N1 = PopupMenu1->addSeparator();
    N1->setObjectName(QStringLiteral("N1"));
    OK1 = menuItem(PopupMenu1, QStringLiteral("OK1"), QStringLiteral("OK"), QKeySequence(Qt::Key_Return));
    Cancela1 = menuItem(PopupMenu1, QStringLiteral("Cancela1"), QStringLiteral("Cancela"),
                        QKeySequence(Qt::Key_Escape));
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Localizar1 = menuItem(PopupMenu2, QStringLiteral("Localizar1"), QStringLiteral("Localizar"),
                          QKeySequence(Qt::Key_Return));

    connect(B_OK, &QToolButton::clicked, this, ui::guarded([this](bool) { B_OKClick(); }));
    connect(B_Cancela, &QToolButton::clicked, this, ui::guarded([this](bool) { B_CancelaClick(); }));
    connect(searchButton_, &QAbstractButton::clicked, this, ui::guarded([this](bool) { search(); }));
    connect(Pesquisar1, &QAction::triggered, this, ui::guarded([this](bool) { Pesquisar1Click(); }));
    connect(OK1, &QAction::triggered, this, ui::guarded([this](bool) { OK1Click(); }));
    connect(Cancela1, &QAction::triggered, this, ui::guarded([this](bool) { Cancela1Click(); }));
    connect(Localizar1, &QAction::triggered, this, ui::guarded([this](bool) { Localizar1Click(); }));
    connect(grid_, &QAbstractItemView::doubleClicked, this,
            ui::guarded([this](const QModelIndex&) { B_OKClick(); }));
    // Optional, so that a derived dialog can connect the title click to its own sort instead.
    if (options.sortByTitleClick)
        connect(grid_, &ui::DataGrid::titleClicked, this,
                [this](int column) { ui::guard([&] { sortByColumn(column); }); });
    // A scroll area reports the menu position in viewport coordinates, so mapping from the grid
    // itself would shift the menu by the header and frame.
    connect(grid_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(grid_->viewport()->mapToGlobal(at)); });
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(mapToGlobal(at)); });
    // The handlers follow the order of LookupKeys::Handlers: F3, Enter in the search text, Enter
    // elsewhere, Esc. The object belongs to the dialog and is destroyed with it.
    new LookupKeys(this, Word_Search,
                   {[this] { Pesquisar1Click(); }, [this] { Localizar1Click(); }, [this] { OK1Click(); },
                    [this] { Cancela1Click(); }});
    // Replaces the line edit's standard editing menu with PopupMenu2.
    Word_Search->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Word_Search, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu2->popup(Word_Search->mapToGlobal(at)); });
}

// Left to Qt, the grid would be deleted as a child in the QObject destructor, which runs only
// after this class's members are gone.
SearchDialog::~SearchDialog()
{
    // The grid's model follows Query: it goes before the query does.
    delete grid_;
}

void SearchDialog::buildToolBar(const Options& options)
{
    Panel_ToolBar = new QFrame(this);
    Panel_ToolBar->setObjectName(QStringLiteral("Panel_ToolBar"));
    Panel_ToolBar->setFixedHeight(ui::toolBarStripHeight);
    ui::paintWhite(*Panel_ToolBar);
    auto* layout = new QHBoxLayout(Panel_ToolBar);
    layout->setContentsMargins(2, 2, 2, 2);
    ToolBar2 = new QToolBar(Panel_ToolBar);
    ToolBar2->setObjectName(QStringLiteral("ToolBar2"));
    layout->addWidget(ToolBar2);

    B_OK = toolButton(ToolBar2, QStringLiteral("B_OK"), QStringLiteral("&OK"));
    B_Cancela = toolButton(ToolBar2, QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"));
    ToolBar2->addSeparator();
    if (!options.searchButtonInPanel) {
        QToolButton* button = toolButton(ToolBar2, options.searchButtonName, options.searchButtonCaption);
        button->setToolTip(options.searchButtonHint);
        // The search text starts empty; buildSearchPanel connects the signal that enables the
        // button once there is text.
        button->setEnabled(false);
        searchButton_ = button;
    }
    B_Tabela = toolButton(ToolBar2, QStringLiteral("B_Tabela"), QStringLiteral("&Tabela"));
    setToolVisible(ToolBar2, B_Tabela, false);
}

void SearchDialog::buildSearchPanel(const Options& options)
{
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::StyledPanel);

    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox2 = new QComboBox(Panel1);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->addItems(options.operators);
    Word_Search = new QLineEdit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    RadioMaiuscula = new QRadioButton(QStringLiteral("&Maiúsculas"), Panel1);
    RadioMaiuscula->setObjectName(QStringLiteral("RadioMaiuscula"));
    // Matches the fallback of caseOption, which also returns Upper.
    RadioMaiuscula->setChecked(true);
    RadioMinuscula = new QRadioButton(QStringLiteral("Mi&núsculas"), Panel1);
    RadioMinuscula->setObjectName(QStringLiteral("RadioMinuscula"));
    RadioIdentico = new QRadioButton(QStringLiteral("&Idêntico"), Panel1);
    RadioIdentico->setObjectName(QStringLiteral("RadioIdentico"));

    if (options.searchButtonInPanel) {
        auto* button = new QPushButton(options.searchButtonCaption, Panel1);
        button->setObjectName(options.searchButtonName);
        button->setToolTip(options.searchButtonHint);
        // Push buttons in a QDialog are auto-default, so Enter could otherwise press this one
        // instead of following the dialog's own key rules.
        button->setAutoDefault(false);
        searchButton_ = button;
    } else {
        // The tool bar's search button follows the search text.
        connect(Word_Search, &QLineEdit::textChanged, this,
                [this](const QString& text) { searchButton_->setEnabled(!text.isEmpty()); });
    }
}

// Lays out the fields in one row and the case choices in a second. It must run once, after the
// constructor has built the panel, because a widget takes only one layout.
void SearchDialog::layoutSearchPanelInRows()
{
    const bool searchInPanel = searchButton_->parentWidget() == Panel1;
    auto* layout = new QGridLayout(Panel1);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->addWidget(ComboBox1, 0, 0);
    layout->addWidget(ComboBox2, 0, 1);
    layout->addWidget(Word_Search, 0, 2);
    if (searchInPanel)
        layout->addWidget(searchButton_, 0, 3);
    auto* caseRow = new QHBoxLayout;
    caseRow->addWidget(RadioMaiuscula);
    caseRow->addWidget(RadioMinuscula);
    caseRow->addWidget(RadioIdentico);
    caseRow->addStretch(1);
    // The case row spans the whole first row: four columns when the search button sits in the
    // panel, otherwise three.
    layout->addLayout(caseRow, 1, 0, 1, searchInPanel ? 4 : 3);
    layout->setColumnStretch(2, 1);
}

CaseOption SearchDialog::caseOption() const
{
    if (RadioMinuscula->isChecked())
        return CaseOption::Lower;
    if (RadioIdentico->isChecked())
        return CaseOption::Identical;
    return CaseOption::Upper;
}

void SearchDialog::B_OKClick()
{
    done(QDialog::Accepted);
}

void SearchDialog::B_CancelaClick()
{
    done(QDialog::Rejected);
}

// F3 arrives here directly from LookupKeys, not through the action, so the disabled state has to
// be checked by hand. This keeps F3 without effect while the search is not offered.
void SearchDialog::Pesquisar1Click()
{
    if (Pesquisar1->isEnabled())
        search();
}

void SearchDialog::Localizar1Click()
{
    search();
    // The search may have accepted a single match and closed the dialog; focus moves to the rows
    // only if it is still open.
    if (isVisible())
        grid_->setFocus();
}

// Switches the ways into the search together: the button, the panel with its fields, and the menu
// item whose enabled state also governs F3.
void SearchDialog::offerSearch(bool offered)
{
    setToolVisible(ToolBar2, searchButton_, offered);
    Panel1->setVisible(offered);
    Pesquisar1->setEnabled(offered);
}

void SearchDialog::focusForTag(int tag)
{
    if (tag == SearchPanelTag) {
        Word_Search->setFocus();
        Word_Search->selectAll();
    } else {
        grid_->setFocus();
    }
}

// Rebuilds the field list from the open query, so it must be called after the query opens.
// columns_ keeps the type beside each name for searchColumn, and stays complete even if a dialog
// later removes an item from ComboBox1.
void SearchDialog::fillSearchFields()
{
    ComboBox1->clear();
    columns_.clear();
    for (int i = 0; i < Query.fieldCount(); ++i) {
        const db::Field& field = Query.fieldAt(i);
        ComboBox1->addItem(field.name());
        columns_.push_back({field.name(), field.type()});
    }
}

void SearchDialog::selectSearchField(int index)
{
    // An index out of range selects nothing. A caller's 1-based default of 0 arrives as -1 and
    // leaves the box blank, where searchColumn then falls back to an empty name.
    ComboBox1->setCurrentIndex(index >= 0 && index < ComboBox1->count() ? index : -1);
}

void SearchDialog::selectOperator(int index)
{
    ComboBox2->setCurrentIndex(index >= 0 && index < ComboBox2->count() ? index : -1);
}

// Looks the column up by name rather than by index, because items may have been removed from
// ComboBox1 and the positions then differ from columns_. With duplicate names the first one wins;
// an unknown name is treated as text.
SearchColumn SearchDialog::searchColumn() const
{
    const QString name = ComboBox1->currentText();
    for (const SearchColumn& column : columns_)
        if (column.name == name)
            return column;
    return {name, db::FieldType::String};
}

void SearchDialog::search()
{
    WaitCursor wait;
    beforeSearch();
    // The condition is built before the query is touched, so an error raised while building it
    // leaves the current rows on display.
    const Comparison condition =
        searchCondition(searchColumn(), caseOption(), ComboBox2->currentText(), Word_Search->text());
    QStringList lines = Query.sql();
    replaceSearchCondition(lines, condition.text);
    addFilterLines(lines);
    Query.close();
    Query.setSql(lines);
    // The search value goes in as a parameter and not as part of the statement text. It is set
    // after setSql, on the new statement, and before the query opens.
    Query.param(kSearchParam).setUntypedText(condition.value);
    Query.open();
    // No match leaves the dialog open with an empty grid, so the user can change the search.
    if (Query.isEmpty())
        return;
    Query.first();
    // One row left is the user's choice: accept it at once.
    if (acceptSingleMatch_ && Query.recordCount() == 1)
        B_OKClick();
}

// Wraps the caller's SELECT as a sub-select, so that conditions and sorts can be added without
// parsing it. The ORDER BY follows the wrapper and so applies to the outer select: orderField must
// be a column the caller's statement returns. A blank orderField adds no sort.
void SearchDialog::openWrapped(const QString& callerSql, const QString& orderField)
{
    Query.close();
    QStringList lines = baseStatement(kSelectAllFrom, callerSql, kWrapperEnd);
    if (!orderField.trimmed().isEmpty())
        lines << QStringLiteral("ORDER BY ") + db::sql::quotedIdentifier(orderField.trimmed());
    Query.setSql(lines);
    Query.open();
}

// Expects the query to be open already. The result is reset first so that an earlier acceptance
// cannot count for this run, and the value is read before the query closes because it comes from
// the current row. Cancelling gives Null.
core::Variant SearchDialog::runForValue(int resultField)
{
    core::Variant value = core::Variant::null();
    setResult(QDialog::Rejected);
    if (ui::execModal(*this) == QDialog::Accepted)
        value = resultValue(Query, resultField);
    Query.close();
    return value;
}

void SearchDialog::sortByColumn(int column)
{
    // A click can arrive with no open query or with a column that the current statement does not
    // have; both are ignored.
    if (!Query.isOpen() || column < 0 || column >= Query.fieldCount())
        return;
    WaitCursor wait;
    QStringList lines = Query.sql();
    // The column's name is read before the close, while the query's fields still describe the rows
    // on display.
    db::sql::orderByColumn(lines, Query.fieldAt(column).name());
    Query.close();
    Query.setSql(lines);
    Query.open();
}

} // namespace lookup
