#pragma once

#include "lookup/search_dialog.h"
#include "platform/core/variant.h"

#include <QStringList>

#include <optional>

class QCheckBox;

namespace lookup {

// The request of one use of the report-filter lookup dialog. A reset gives
// the values written here; the caller sets, before every use, the fields that
// differ (at least Sql).
struct TParametrosPesquisa {
    QString Sql;
    // Multi-select mode: 0-based column returned for each ticked row (the
    // selection column being 0, the first data column is 1).
    core::Variant ResultField = 1;
    core::Variant DefaultField = 2;    // 1-based, in the search-field list
    core::Variant DefaultOperator = 3; // 1-based: 3 is "Contendo"
    // Name of the active-flag column in upper case; empty for none. A
    // statement that mentions "ATIVO" uses the column ATIVO.
    QString nomeCampoAtivo;
    pgStyle Style = pgWordSearch;
    bool utilizaMultiplasSelecao = false;
};

// The lookup dialog of report filters. Lists the rows of the request's
// SELECT, searches on one of its columns, filters active / inactive rows when
// the statement carries an active flag (inactive rows in red), and, in
// multi-select mode, lets the user tick rows in a check column whose marks
// live only in the dialog's copy of the rows.
class TF_PesquisaGlobal5Report : public SearchDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5Report(QWidget* parent = nullptr);

    TParametrosPesquisa parametrosPesquisa;

    // Runs one use with parametrosPesquisa and resets it afterwards. Returns
    // no list when the dialog is cancelled or the statement cannot be shown;
    // otherwise, single-select: every column of the current row as text;
    // multi-select with one row listed: every column of that row; else the
    // ResultField text of each ticked row, in row order (empty when none).
    std::optional<QStringList> Open();
    void LimparParametros();

    QToolButton* B_Localiza = nullptr;
    ui::DataGrid* cxGrid1 = nullptr;
    QFrame* pnlAtivo = nullptr;
    QCheckBox* chkAtivos = nullptr;
    QCheckBox* chkInativos = nullptr;
    QFrame* pnlMultiplasSelecao = nullptr;
    QToolButton* b_SelecionarTodos = nullptr;
    QToolButton* b_DesmarcarTodos = nullptr;
    QToolButton* b_InverterSelecao = nullptr;
    int Tag = PlainListTag; // SearchPanelTag once a lookup runs

    void B_LocalizaClick() { search(); }
    void b_SelecionarTodosClick();
    void b_DesmarcarTodosClick();
    void b_InverterSelecaoClick();
    void cxGrid1DBTableView1DblClick();
    // Rebuilds the base statement from the request and opens it.
    void MontarSQL();

    // Whether the active / inactive filter is offered in this use.
    bool activeFilterOffered() const { return activeColumn_ >= 0; }

protected:
    void beforeSearch() override;
    void addFilterLines(QStringList& lines) override;
    void showEvent(QShowEvent* event) override;

private:
    void layoutPanels();
    QStringList baseLines() const;
    void bindColumns();
    void firstSearch();
    QStringList acceptedRows() const;
    QStringList rowTexts(int row) const;
    void setSelection(const std::function<bool(bool ticked)>& rule);
    bool rowIsActive(int row) const;

    int activeColumn_ = -1;
    SearchColumn activeField_;
    int selectionColumn_ = -1;
};

} // namespace lookup
