#pragma once

#include "framework/forms/tf_single_form5.h"
#include "platform/db/query.h"

#include <QString>

#include <memory>

class QLabel;

namespace module {
class InconsistencyReport;
}

namespace report {
class Report;
}

namespace ui {
class DataGrid;
}

// The list of accounting inconsistencies recorded after a failure of the
// accounting integration: a grid with a count in its footer, and a printed
// report with the company and the period in its header.
class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
    Q_OBJECT

public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget* parent = nullptr);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    // The inconsistency list; opened when the window is created.
    db::Query Q_Inconsistencia;
    QToolButton* B_Imprime;
    ui::DataGrid* const cxGrid1;
    // The grid's footer: the count of inconsistencies.
    QLabel* const cxGrid1Footer;

    // Company and period printed in the report header.
    QString sEmpresaContabil;
    QString sPeriodoContabil;

    report::Report& Relatorio();

protected:
    // Prints the report on the printer.
    virtual void B_ImprimeClick(QObject* sender);
    void RelatorioBeforePrint();

private:
    void showColumns();
    void updateFooter();
    void releaseGrid();

    std::unique_ptr<module::InconsistencyReport> relatorio_;
    int querySubscription_ = -1;
};
