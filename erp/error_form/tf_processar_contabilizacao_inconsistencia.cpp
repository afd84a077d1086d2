/*
 * Lists the accounting inconsistencies in a grid and prints them from the same query. The
 * constructor sets up the query, its subscription and the grid's column rule before it opens the
 * query, so the first opening already sets the titles, the column order and the count. Each later
 * opening repeats this through the subscription. The report is built at first use and takes the
 * company and period stored at construction. On the way out the grid has to go before the query.
 */
#include "erp/error_form/tf_processar_contabilizacao_inconsistencia.h"

#include "erp/error_form/inconsistency_columns.h"
#include "erp/error_form/inconsistency_report.h"
#include "erp/routines.h"
#include "platform/core/format.h"
#include "platform/report/report.h"
#include "platform/ui/error_dispatch.h"
#include "platform/ui/grid/data_grid.h"

#include <QHeaderView>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using module::inconsistencyColumns;

// The position of a field among the grid's columns; -1 for the query's other
// columns, which stay hidden.
int columnIndex(const QString& fieldName)
{
    // The comparison ignores case and looks at the grid's field only: "descricao" gives 5, while
    // DESCRICAO_ERRO, which only the report uses, gives -1 and stays hidden.
    for (std::size_t i = 0; i < inconsistencyColumns.size(); ++i)
        if (fieldName.compare(QLatin1String(inconsistencyColumns[i].gridField), Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

QString dateText(core::DateTime value)
{
    return core::formatDateTime(QStringLiteral("dd/mm/yyyy"), value);
}

} // namespace

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget* parent)
    : TF_Single_Form5(parent)
    , cxGrid1(new ui::DataGrid(clientArea()))
    , cxGrid1Footer(new QLabel(clientArea()))
{
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    toolBarStrip().addDivider(QStringLiteral("ToolButton1"));
    B_Imprime = toolBarStrip().addButton(QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                                         QStringLiteral("Imprimir o relatório"), QStyle::SP_DialogSaveButton);
    setWindowTitle(QStringLiteral("Inconsistências Contábeis"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    resize(885, 560);

    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    framework::setGridKeepsEnter(cxGrid1);
    cxGrid1Footer->setObjectName(QStringLiteral("cxGrid1Footer"));
    auto* layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(cxGrid1, 1);
    layout->addWidget(cxGrid1Footer);

    Q_Inconsistencia.setName(QStringLiteral("Q_Inconsistencia"));
    // i.* brings the whole DESCRICAO_ERRO for the report, and the alias adds the short text for
    // the grid. A description of 300 characters shows 250 in the grid and all 300 on paper.
    Q_Inconsistencia.setSql(
        QStringList{QStringLiteral("SELECT i.*, SUBSTR(i.descricao_erro, 1, 250) descricao"),
                    QStringLiteral("FROM NORVA_FIS.INCONSISTENCIA_CONTABILIZACAO i"),
                    QStringLiteral("ORDER BY i.data, i.especie")});
    // The returned number is kept because releaseGrid() needs it to end the subscription.
    querySubscription_ = Q_Inconsistencia.subscribe([this](const db::QueryEvent& event) {
        if (event.type == db::QueryEvent::Type::Opened)
            showColumns();
        updateFooter();
    });
    cxGrid1->setQuery(Q_Inconsistencia);
    cxGrid1->setHiddenColumnRule([](int, const QString& fieldName) { return columnIndex(fieldName) < 0; });
    // The lambda calls the virtual B_ImprimeClick(), so an override in a derived class is the one
    // that runs. It goes through ui::guard because Qt does not support exceptions that escape from
    // a slot.
    connect(B_Imprime, &QToolButton::clicked, this,
            [this] { ui::guard([this] { B_ImprimeClick(B_Imprime); }); });

    try {
        // Read once and kept for the report header. The period starts and ends on the server's
        // current day, so the same date appears on both sides of " a ".
        sEmpresaContabil = GetCompanyName(GetCurrentCompany().toDouble());
        const core::DateTime today = GetServerDateTime();
        sPeriodoContabil = dateText(today) + QStringLiteral(" a ") + dateText(today);
        Q_Inconsistencia.open();
    } catch (...) {
        // No destructor runs for a window that fails to open: the query, a
        // member, would go before the grid, a child, that still follows it.
        releaseGrid();
        throw;
    }
}

TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia()
{
    releaseGrid();
}

void TF_ProcessarContabilizacaoInconsistencia::releaseGrid()
{
    // Unsubscribing comes first, so that later query events no longer reach showColumns(), which
    // uses the grid. Deleting the grid also takes it off its parent's list of children, so Qt does
    // not delete it a second time.
    Q_Inconsistencia.unsubscribe(querySubscription_);
    // The grid follows the query: it goes before the query does.
    delete cxGrid1;
}

void TF_ProcessarContabilizacaoInconsistencia::showColumns()
{
    for (int i = 0; i < Q_Inconsistencia.fieldCount(); ++i) {
        db::Field& field = Q_Inconsistencia.fieldAt(i);
        const int position = columnIndex(field.name());
        if (position < 0)
            continue;
        field.setDisplayName(
            QString::fromUtf8(inconsistencyColumns[static_cast<std::size_t>(position)].title));
    }
    cxGrid1->applyHiddenColumnRule();
    // Shown columns in the order of the table, whatever the query's order.
    QHeaderView* header = cxGrid1->horizontalHeader();
    // Going from left to right, each move brings a column forward to slot i and leaves the slots
    // before it alone. With all six present, DESCRICAO, which the query selects last, ends in slot
    // 5 and the hidden columns follow it. The logical index stays fixed while sections move, so
    // the visual one is looked up anew for each column.
    for (std::size_t i = 0; i < inconsistencyColumns.size(); ++i) {
        const int logical = cxGrid1->columnOf(QLatin1String(inconsistencyColumns[i].gridField));
        if (logical >= 0)
            header->moveSection(header->visualIndex(logical), static_cast<int>(i));
    }
}

void TF_ProcessarContabilizacaoInconsistencia::updateFooter()
{
    // Runs on every query event, including those that arrive while the query is closed; the count
    // is then 0.
    const int count = Q_Inconsistencia.isOpen() ? Q_Inconsistencia.recordCount() : 0;
    cxGrid1Footer->setText(core::formatFloat(QStringLiteral("Total:,0"), count));
}

report::Report& TF_ProcessarContabilizacaoInconsistencia::Relatorio()
{
    // Built on the first call and reused afterwards. relatorio_ is declared after
    // Q_Inconsistencia, so it is destroyed before the query it reads from.
    if (!relatorio_) {
        relatorio_ = std::make_unique<module::InconsistencyReport>(Q_Inconsistencia);
        relatorio_->report().beforePrint = [this](report::Report&) { RelatorioBeforePrint(); };
    }
    return relatorio_->report();
}

void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint()
{
    // Runs just before printing, so the labels take the values the two strings have at that
    // moment. relatorio_ is set by then, as the callback is installed only after it is created.
    relatorio_->setHeader(sEmpresaContabil, sPeriodoContabil);
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick(QObject*)
{
    report::Report& report = Relatorio();
    report.deviceType = report::device::printer;
    report.print();
}
