/*
 * Builds a dialog that lists the invoice items behind a printed line and checks their sums against
 * the printed amounts. The constructor opens the items query first, then sums and compares, and
 * last builds the widgets, which read those results. The list shows the query through a QueryModel
 * wrapped in a sorting proxy, so a row in the list and a row in the query can differ once the user
 * sorts; copying maps between them, while the exports go straight to the query.
 */
#include "statement/drill/drill_window.h"

#include "framework/export/export_operations.h"
#include "framework/export/spreadsheet_opener.h"
#include "platform/files/staged_file.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/error_dispatch.h"
#include "platform/ui/grid/query_model.h"
#include "statement/batch/csv_file.h"
#include "statement/drill/drill_items.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QShortcut>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace statement {
namespace {

// Sorts by the items' values: numbers and dates as such, texts as text.
class ValueOrder : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override
    {
        const auto* model = static_cast<const ui::QueryModel*>(sourceModel());
        const core::Variant a = model->value(left.row(), left.column());
        const core::Variant b = model->value(right.row(), right.column());
        // Empty values come first in ascending order, and two empty ones count as equal, as a sort
        // needs.
        if (a.isNullOrEmpty() || b.isNullOrEmpty())
            return a.isNullOrEmpty() && !b.isNullOrEmpty();
        // Compares by the sign of the difference, so 9 sorts before 10, which a text comparison
        // would reverse.
        if (a.isNumeric() && b.isNumeric())
            return (a.toDecimal() - b.toDecimal()).isNegative();
        if (a.kind() == core::Variant::Kind::Date && b.kind() == core::Variant::Kind::Date)
            return a.toDateTime() < b.toDateTime();
        return QString::localeAwareCompare(a.toString(), b.toString()) < 0;
    }
};

// The captions of the items' columns in the list and the xlsx file.
const std::pair<const char*, const char*> captions[] = {
    {"NUMERO_NOTA_FISCAL", "Nota Fiscal"},
    {"SERIE_NOTA_FISCAL", "Série"},
    {"DATA_FATURAMENTO", "Data"},
    {"CODIGO_EMPRESA", "Empresa"},
    {"CLIENTE", "Cliente"},
    {"DESCRICAO_TIPO", "Tipo"},
    {"CODIGO_PRODUTO", "Produto"},
    {"DESCRICAO_PRODUTO", "Descrição"},
    {"UNIDADE", "Unidade"},
    {"QUANTIDADE", "Qtde"},
    {"PESO", "Peso"},
    {"VENDA_BRUTA", "Venda Bruta"},
    {"FRETE", "Frete"},
    {"COMISSAO", "Comissão"},
    {"ICMS", "ICMS"},
    {"PIS_COFINS", "PIS/COFINS"},
    {"STIPI", "ST/IPI"},
    {"DESCONTO", "Descontos"},
    {"DESPESAS_ACESSORIAS", "Despesas Acessórias"},
    {"VENDA_LIQUIDA", "Venda Líquida"},
    {"CUSTO_TOTAL", "Custo"},
    {"LUCRO", "Lucro"},
    {"TIPO_DEVOLUCAO", "Código Tipo"},
    {"LINHA_DEMONSTRATIVO", "Linha do Demonstrativo"},
};

// Describes the line for the title from the keys that are set, skipping the rest: company 2,
// product 15 and unit KG give "Empresa 2 · Produto 15 · KG". With nothing to tell, it says the
// whole period.
QString keysText(const DrillLine& line)
{
    QStringList parts;
    const DrillKeys& keys = line.keys;
    if (!keys.dateFrom.isNullOrEmpty()) {
        const QDate from = keys.dateFrom.toDateTime().toQDate();
        const QDate to = keys.dateTo.toDateTime().toQDate();
        const QString format = QStringLiteral("dd/MM/yyyy");
        // The constant date of a statement not grouped by date stands for the period.
        if (from.year() > 1800)
            parts << (from == to
                          ? QStringLiteral("Data %1").arg(from.toString(format))
                          : QStringLiteral("Datas %1 a %2").arg(from.toString(format), to.toString(format)));
    }
    if (keys.breakFilter == 1)
        parts << QStringLiteral("Quebra %1").arg(keys.breakCode.toString());
    if (keys.company != 0)
        parts << QStringLiteral("Empresa %1").arg(keys.company);
    if (!keys.customerCaption.isEmpty())
        parts << QStringLiteral("Cliente %1").arg(keys.customerCaption);
    if (!keys.returnType.isEmpty())
        parts << keys.returnType;
    if (!keys.product.isNullOrEmpty())
        parts << QStringLiteral("Produto %1").arg(keys.product.toString());
    if (!keys.unit.isEmpty())
        parts << keys.unit;
    return parts.isEmpty() ? QStringLiteral("Todo o período") : parts.join(QStringLiteral(" · "));
}

} // namespace

DrillWindow::DrillWindow(ReportInputs& run, const DrillLine& line, QWidget* parent)
    : QDialog(parent), line_(line)
{
    setObjectName(QStringLiteral("F_ItensDemonstrativo"));
    setWindowTitle(QStringLiteral("Itens do Demonstrativo"));
    // Comes before the captions, sums, checks and list model because they all work on the open
    // query. If it throws, the constructor ends before a child widget is built.
    openDrillItems(items_, run, line_);
    for (const auto& [name, caption] : captions) {
        // A caption whose field the opened query lacks is passed over, so one table serves sales
        // and returns.
        if (db::Field* field = items_.findField(QLatin1String(name)))
            field->setDisplayName(QString::fromUtf8(caption));
    }
    sums_ = sumItems(items_, *line_.table);
    checks_ = checkAmounts(sums_, line_);

    auto* layout = new QVBoxLayout(this);
    const QString caption = line_.caption.isEmpty() ? QStringLiteral("Linha") : line_.caption;
    // The label shows rich text, so caption and keys are escaped; a customer name with & or <
    // would otherwise be read as markup.
    auto* title = new QLabel(QStringLiteral("<b>%1</b> %2 — %3 itens em %4 linhas do demonstrativo")
                                 .arg(caption.toHtmlEscaped(), keysText(line_).toHtmlEscaped())
                                 .arg(sums_.items)
                                 .arg(sums_.rows),
                             this);
    layout->addWidget(title);
    // Each builder appends to the layout, so the order of these calls is the order on screen.
    buildList();
    buildReconciliation();
    buildButtons();
    resize(1200, 560);
}

// Qt would delete these children in the base class destructor, after the member query is gone.
// Deleted here, they also leave their parent's list of children, so they are not deleted twice.
DrillWindow::~DrillWindow()
{
    // The list's model follows the query: it goes before the query does.
    delete list_;
    delete sorted_;
    delete model_;
}

bool DrillWindow::reconciles() const
{
    // True also when the line has no amounts to check.
    return std::all_of(checks_.begin(), checks_.end(),
                       [](const AmountCheck& check) { return check.agrees(); });
}

void DrillWindow::buildList()
{
    model_ = new ui::QueryModel(items_, this);
    sorted_ = new ValueOrder(this);
    sorted_->setSourceModel(model_);
    list_ = new QTableView(this);
    list_->setObjectName(QStringLiteral("grdItens"));
    list_->setModel(sorted_);
    list_->setSortingEnabled(true);
    // Enabling sorting sorts at once by the header's current section; column -1 restores the
    // query's own order until the user clicks a heading.
    list_->sortByColumn(-1, Qt::AscendingOrder);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->verticalHeader()->setDefaultSectionSize(list_->fontMetrics().height() + 4);
    // The row key serves the sums only.
    for (int column = 0; column < items_.fieldCount(); ++column) {
        if (items_.fieldAt(column).name().compare(QLatin1String("LINHA_DEMONSTRATIVO"),
                                                  Qt::CaseInsensitive) == 0)
            list_->setColumnHidden(column, true);
    }
    // Widths from the first rows: a line of the whole period has many.
    list_->horizontalHeader()->setResizeContentsPrecision(200);
    list_->resizeColumnsToContents();
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list_, &QWidget::customContextMenuRequested, this, [this](const QPoint& point) {
        QMenu menu(this);
        // The shortcut given here shows beside the menu text; the menu lives only while open, so
        // the QShortcut below serves the key the rest of the time.
        menu.addAction(QStringLiteral("Copiar número da nota"), QKeySequence::Copy,
                       [this] { copyInvoiceNumbers(); });
        menu.exec(list_->viewport()->mapToGlobal(point));
    });
    // WidgetShortcut limits the key to when the list itself has the focus.
    auto* copy = new QShortcut(QKeySequence::Copy, list_, nullptr, nullptr, Qt::WidgetShortcut);
    connect(copy, &QShortcut::activated, this, [this] { copyInvoiceNumbers(); });
    layout()->addWidget(list_);
}

void DrillWindow::buildReconciliation()
{
    // Row 0 holds the items' sums and row 1 the printed amounts, one column per check.
    reconciliation_ = new QTableWidget(2, static_cast<int>(checks_.size()), this);
    reconciliation_->setObjectName(QStringLiteral("grdConferencia"));
    reconciliation_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    reconciliation_->setVerticalHeaderLabels({QStringLiteral("Soma dos itens"), QStringLiteral("Impresso")});
    QStringList headings;
    for (std::size_t i = 0; i < checks_.size(); ++i) {
        const AmountCheck& check = checks_[i];
        headings << QString::fromUtf8(check.amount->caption);
        const int column = static_cast<int>(i);
        for (int row = 0; row < 2; ++row) {
            auto* cell = new QTableWidgetItem(
                row == 0 ? check.sum : (check.printed.isEmpty() ? QStringLiteral("—") : check.printed));
            cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (!check.agrees())
                cell->setForeground(Qt::red);
            reconciliation_->setItem(row, column, cell);
        }
    }
    reconciliation_->setHorizontalHeaderLabels(headings);
    // Done after the headings are set, so that their widths count too.
    reconciliation_->resizeColumnsToContents();
    // Just high enough for the heading and both rows, leaving the spare height to the list: a
    // 24-pixel heading, 30-pixel rows and a 1-pixel frame give 24 + 60 + 2 + 2 = 88.
    reconciliation_->setFixedHeight(reconciliation_->horizontalHeader()->height() +
                                    2 * reconciliation_->rowHeight(0) + 2 * reconciliation_->frameWidth() +
                                    2);
    layout()->addWidget(reconciliation_);

    const int differing = static_cast<int>(std::count_if(
        checks_.begin(), checks_.end(), [](const AmountCheck& check) { return !check.agrees(); }));
    verdict_ = new QLabel(
        differing == 0 ? QStringLiteral("Os itens conferem com a linha impressa.")
                       : QStringLiteral("%1 valor(es) não conferem com a linha impressa.").arg(differing),
        this);
    verdict_->setObjectName(QStringLiteral("lblConferencia"));
    layout()->addWidget(verdict_);
}

void DrillWindow::buildButtons()
{
    auto* row = new QHBoxLayout;
    auto* xlsx = new QPushButton(QStringLiteral("Exportar Excel..."), this);
    auto* csv = new QPushButton(QStringLiteral("Exportar CSV..."), this);
    auto* close = new QPushButton(QStringLiteral("Fechar"), this);
    // Runs inside ui::guard because an exception from the export must not leave a slot and pass
    // through Qt's event loop.
    connect(xlsx, &QPushButton::clicked, this, [this] { ui::guard([this] { chooseAndExport(true); }); });
    connect(csv, &QPushButton::clicked, this, [this] { ui::guard([this] { chooseAndExport(false); }); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    row->addWidget(xlsx);
    row->addWidget(csv);
    row->addStretch(1);
    row->addWidget(close);
    // QLayout itself has no addLayout; the cast relies on the QVBoxLayout installed by the
    // constructor.
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
}

void DrillWindow::copyInvoiceNumbers()
{
    const int column = items_.field(QStringLiteral("NUMERO_NOTA_FISCAL")).index();
    QList<int> rows;
    for (const QModelIndex& index : list_->selectionModel()->selectedRows())
        rows << index.row();
    if (rows.isEmpty() && list_->currentIndex().isValid())
        rows << list_->currentIndex().row();
    // The selection gives rows in no set order; sorting copies the numbers as the list shows them.
    std::sort(rows.begin(), rows.end());
    QStringList numbers;
    // An invoice can fill several rows, one per item: rows 101, 101 and 102 copy as two lines, 101
    // and 102.
    QSet<QString> seen;
    const auto* model = static_cast<const ui::QueryModel*>(sorted_->sourceModel());
    for (int row : rows) {
        // Maps the proxy's row to the query's; with the list sorted, the unmapped row number could
        // fetch another invoice.
        const QString number =
            model->value(sorted_->mapToSource(sorted_->index(row, column)).row(), column).toString();
        if (!seen.contains(number)) {
            seen.insert(number);
            numbers << number;
        }
    }
    if (!numbers.isEmpty())
        QApplication::clipboard()->setText(numbers.join(QLatin1Char('\n')));
}

// Writes from items_, not from the proxy, so sorting the list does not reorder the file.
void DrillWindow::exportXlsx(const QString& fileName)
{
    if (framework::exportQueryByFieldType(items_, fileName))
        framework::openSpreadsheet(fileName);
}

void DrillWindow::exportCsv(const QString& fileName)
{
    files::StagedFile file(fileName);
    writeQueryCsv(items_, file.device());
    // Reached only when the CSV was written without an exception; otherwise neither the commit nor
    // the success message happens.
    file.commit();
    ui::Dialogs::instance().information(QStringLiteral("Relatório exportado com sucesso"));
}

void DrillWindow::chooseAndExport(bool xlsx)
{
    const QString fileName =
        QFileDialog::getSaveFileName(this, windowTitle(), QString(),
                                     xlsx ? QStringLiteral("Excel (*.xlsx)") : QStringLiteral("CSV (*.csv)"));
    // An empty name means the dialog was cancelled.
    if (fileName.isEmpty())
        return;
    if (xlsx)
        exportXlsx(fileName);
    else
        exportCsv(fileName);
}

} // namespace statement
