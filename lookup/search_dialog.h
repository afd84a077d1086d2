#pragma once

#include "lookup/dialog_parts.h"
#include "lookup/search_statement.h"
#include "platform/core/variant.h"
#include "platform/db/query.h"

#include <QDialog>

#include <vector>

class QAbstractButton;
class QAction;
class QComboBox;
class QFrame;
class QLineEdit;
class QMenu;
class QRadioButton;
class QToolBar;
class QToolButton;
class QVBoxLayout;

namespace ui {
class DataGrid;
}

namespace lookup {

// The working statement's wrapper of the single-select dialogs. PostgreSQL
// wants a name for the sub-select.
inline const QString kSelectAllFrom = QStringLiteral("SELECT * FROM (");
inline const QString kWrapperEnd = QStringLiteral(") T");

// The result of a lookup: the value of a 1-based column of the query's
// current row; Null when there is no row. Throws core::Error when the
// column does not exist.
core::Variant resultValue(db::Query& query, int resultField);

// How a lookup dialog shows its rows: the list alone, or the list with the
// search panel.
enum pgStyle { pgSingle = 0, pgWordSearch = 1 };

// What the lookup dialogs share: the tool bar (OK, Cancela, the search
// button, Tabela), the search panel (search-field list, operator list, search
// text, case option), the grid over the dialog's query, the pop-up menus and
// their keys, and the search itself, which rewrites the search-condition line
// of the working statement and binds the typed text as a parameter.
//
// Keys: F3 runs the search (when the search is offered); Enter in the search
// text runs the search and moves to the grid; Enter elsewhere accepts the
// current row; Esc cancels. A double click in the grid accepts.
class SearchDialog : public QDialog {
    Q_OBJECT
public:
    ~SearchDialog() override;

    // The form's components, by the names the forms give them.
    QFrame* Panel_ToolBar = nullptr;
    QToolBar* ToolBar2 = nullptr;
    QToolButton* B_OK = nullptr;
    QToolButton* B_Cancela = nullptr;
    QToolButton* B_Tabela = nullptr;
    QFrame* Panel1 = nullptr;
    QComboBox* ComboBox1 = nullptr; // the search-field list
    QComboBox* ComboBox2 = nullptr; // the operator list
    QLineEdit* Word_Search = nullptr;
    QRadioButton* RadioMaiuscula = nullptr;
    QRadioButton* RadioMinuscula = nullptr;
    QRadioButton* RadioIdentico = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Pesquisar1 = nullptr;
    QAction* N1 = nullptr;
    QAction* OK1 = nullptr;
    QAction* Cancela1 = nullptr;
    QMenu* PopupMenu2 = nullptr;
    QAction* Localizar1 = nullptr;
    db::Query Query;

    ui::DataGrid& grid() const { return *grid_; }
    QAbstractButton& searchButton() const { return *searchButton_; }

    // Handlers, callable as the menus and keys call them.
    void B_OKClick();
    void B_CancelaClick();
    void OK1Click() { B_OKClick(); }
    void Cancela1Click() { B_CancelaClick(); }
    // Runs the search, also while the search button is disabled.
    void Pesquisar1Click();
    // Runs the search, then moves to the grid unless the dialog closed.
    void Localizar1Click();

    CaseOption caseOption() const;

    // The values of the forms' Tag: whether the search panel is offered.
    enum TagValue { PlainListTag = 0, SearchPanelTag = 1 };

protected:
    struct Options {
        QString searchButtonName;    // "B_Localiza" or "B_Pesquisa"
        QString searchButtonCaption; // "&Localizar" or "&Pesquisar"
        QString searchButtonHint;
        QString gridName; // "DBGrid1" or "cxGrid1"
        QStringList operators;
        bool acceptSingleMatch = true;
        bool searchButtonInPanel = false; // else on the tool bar
        bool sortByTitleClick = true;
    };
    SearchDialog(const Options& options, QWidget* parent);

    // The search: what the search button does.
    void search();
    // Before the condition is written: the statement as the search starts
    // from (some dialogs rebuild it from the caller's statement).
    virtual void beforeSearch() {}
    // After the condition is written: extra lines of the dialog's own.
    virtual void addFilterLines(QStringList& /*lines*/) {}

    // Fills the search-field list with the open query's field names and
    // remembers each field's type for the search.
    void fillSearchFields();
    void selectSearchField(int index);
    void selectOperator(int index);
    // Offers or hides the search panel, the search button and F3.
    void offerSearch(bool offered);
    // The focus when the dialog shows: the search text, selected, while the
    // search panel is offered (SearchPanelTag), else the grid.
    void focusForTag(int tag);

    // The usual search panel: the two lists, the search text (and the search
    // button when it lives in the panel) in one row, the case option below.
    void layoutSearchPanelInRows();

    // Opens the caller's statement wrapped for searching, sorted by a column
    // when one is named.
    void openWrapped(const QString& callerSql, const QString& orderField = {});
    // Shows the dialog modally; with OK the accepted row's value of the
    // 1-based column, else Null. Closes the query.
    core::Variant runForValue(int resultField);

    // Sorts by a column's values (ascending), keeping the current search.
    void sortByColumn(int column);

    QVBoxLayout* mainLayout_ = nullptr;
    QAbstractButton* searchButton_ = nullptr;
    ui::DataGrid* grid_ = nullptr;

private:
    void buildToolBar(const Options& options);
    void buildSearchPanel(const Options& options);
    SearchColumn searchColumn() const;

    bool acceptSingleMatch_;
    std::vector<SearchColumn> columns_;
};

} // namespace lookup
