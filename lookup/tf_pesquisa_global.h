#pragma once

#include "platform/core/variant.h"
#include "platform/db/query.h"

#include <QDialog>
#include <QList>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QToolBar;
class QToolButton;

namespace ui {
class DataGrid;
}

namespace lookup {

// The oldest lookup dialog: the caller writes the whole statement of Query,
// with a text parameter WordSearch in its condition, and the search binds the
// typed text to it as a contains / starts-with / ends-with pattern in upper
// case. Returns one column of the accepted row and keeps all of them in
// Results. A title click sorts with OrdenarPorColuna.
class TF_PesquisaGlobal : public QDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget* parent = nullptr);
    ~TF_PesquisaGlobal() override;

    // Set by the caller before Open.
    int ResultField = 1;    // 1-based column returned
    bool WordSearch = true; // the search panel is offered
    db::Query Query;

    // Shows the dialog; with OK the value of column ResultField (and every
    // column in Results), otherwise Null. Closes Query.
    core::Variant Open();
    // The accepted row's column by 1-based index; Null outside the row.
    core::Variant GetResults(int index) const;
    QList<core::Variant> Results;

    QFrame* Panel_ToolBar = nullptr;
    QToolBar* ToolBar2 = nullptr;
    QToolButton* B_OK = nullptr;
    QToolButton* B_Cancela = nullptr;
    QFrame* Panel1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Word_Search = nullptr;
    QRadioButton* RadioButton1 = nullptr; // contents
    QRadioButton* RadioButton2 = nullptr; // starts with
    QRadioButton* RadioButton3 = nullptr; // ends with
    QPushButton* B_Pesquisa = nullptr;
    ui::DataGrid* DBGrid1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Pesquisar1 = nullptr;
    QAction* OK1 = nullptr;
    QAction* Cancela1 = nullptr;
    QMenu* PopupMenu2 = nullptr;
    QAction* Pesquisar2 = nullptr;

    void B_PesquisaClick();
    void Pesquisar2Click();
    void DBGrid1TitleClick(int column);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void bindSearchText();
};

} // namespace lookup
