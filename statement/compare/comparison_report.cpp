/*
 * Builds the printed report that sets two periods side by side with their variation. The
 * constructor loads the joined rows into an in-memory pipeline, adds the echo fields of the run's
 * statement, and then build() lays out the bands over that pipeline: header, optional customer
 * group, detail and summary. Detail cells are bound to fields of the pipeline, while total rows
 * are computed from the figures held in comparison_. Column positions tie the parts together: the
 * period captions, the totals and the column table all count on the compared figures standing in
 * columns 4 to 14.
 */
#include "statement/compare/comparison_report.h"

#include "platform/db/query.h"
#include "platform/report/column_table.h"
#include "platform/report/pipeline.h"
#include "platform/report/query_pipeline.h"
#include "statement/compare/comparison_table.h"
#include "statement/reports/chart_page.h"
#include "statement/reports/column_layout.h"
#include "statement/reports/report_style.h"
#include "statement/request_fields.h"
#include "statement/run/report_inputs.h"
#include "statement/run/statement_queries.h"

#include <map>

namespace statement {
namespace {

constexpr double rowTopMm = 0.5;
constexpr double rowMm = style::lineMm + 1;

QString periodText(const Period& period)
{
    return QStringLiteral("%1 a %2").arg(period.from.toString(QStringLiteral("dd/MM/yyyy")),
                                         period.to.toString(QStringLiteral("dd/MM/yyyy")));
}

} // namespace

// Columns 1 to 3 identify the product, 4 to 6 show the current period, 7 to 9 the compared one and
// 10 to 14 the variation. Moving or adding a column means changing the groups in build() and the
// first position in figureCells as well, as both use these numbers.
report::ColumnTable comparisonColumns()
{
    using K = ColumnDefinition::Kind;
    const QString valor = style::valor;
    const QString preco = style::preco;
    return makeColumnTable({
        {{"Produto"}, "CODIGO_PRODUTO", {}, 14, K::Number},
        {{}, "DESCRICAO_PRODUTO", {}, 60, K::Text},
        {{"Un."}, "UNIDADE", {}, 8, K::Text},
        {{"Venda", "Líquida"}, "VENDA_LIQUIDA", valor, 21},
        {{"Lucro"}, "LUCRO", valor, 21},
        {{"Margem", "%"}, "MARGEM", preco, 12},
        {{"Venda", "Líquida"}, "VENDA_LIQUIDA_COMPARADA", valor, 21},
        {{"Lucro"}, "LUCRO_COMPARADO", valor, 21},
        {{"Margem", "%"}, "MARGEM_COMPARADA", preco, 12},
        {{"Δ Venda", "Líquida"}, "VARIACAO_VENDA_LIQUIDA", valor, 21},
        {{"Δ %"}, "VARIACAO_VENDA_LIQUIDA_PERC", preco, 13},
        {{"Δ Lucro"}, "VARIACAO_LUCRO", valor, 21},
        {{"Δ %"}, "VARIACAO_LUCRO_PERC", preco, 13},
        {{"Δ Margem", "p.p."}, "VARIACAO_MARGEM_PP", preco, 14},
    });
}

namespace {

// The compared figures of a total row under columns 4 to 14.
std::vector<report::Cell> figureCells(std::function<ComparedFigures()> figures)
{
    std::vector<report::Cell> cells;
    const int count = static_cast<int>(comparedFigureFields().size());
    // Index 0 falls in column 4, so the order of comparedFigureValues must be that of the columns.
    // The figures are asked for when a cell is computed, not here, which lets one footer serve a
    // different customer each time it prints.
    for (int index = 0; index < count; ++index)
        cells.push_back(report::Cell::computed(4 + index, [figures, index] {
            return comparedFigureValues(figures()).at(static_cast<std::size_t>(index));
        }));
    return cells;
}

} // namespace

// The joined rows, and beside them the echo fields of the run's statement
// (P_ESTADO, P_DATA_INICIAL, USUARIO, ...) that the page header and footer
// print, read from the current period's first row.
class ComparisonReport::Rows : public report::MemoryPipeline {
public:
    using MemoryPipeline::MemoryPipeline;

    // Copies the values of the first row, so they do not change as the report moves through the
    // joined rows. An empty or closed query adds no echo fields.
    void setEcho(db::Query& statement)
    {
        if (!statement.isOpen() || statement.recordCount() == 0)
            return;
        for (int field = 0; field < statement.fieldCount(); ++field) {
            echoNames_ << statement.fieldAt(field).name();
            echoValues_.push_back(statement.valueAt(0, field));
        }
    }

    // Echo fields are numbered after the pipeline's own: with 20 own fields, the third echo field
    // is 22. The own fields are searched first, so a joined column wins over an echo field of the
    // same name.
    int fieldIndex(const QString& name) const override
    {
        const int own = MemoryPipeline::fieldIndex(name);
        if (own >= 0)
            return own;
        for (int echo = 0; echo < echoNames_.size(); ++echo) {
            if (echoNames_[echo].compare(name, Qt::CaseInsensitive) == 0)
                return static_cast<int>(fieldNames().size()) + echo;
        }
        return -1;
    }

    // Undoes the numbering of fieldIndex: with 20 own fields, 22 gives echo value 2, while 5 gives
    // a negative number and is read from the current joined row.
    core::Variant value(int field) const override
    {
        const int echo = field - static_cast<int>(fieldNames().size());
        return echo >= 0 ? echoValues_.at(static_cast<std::size_t>(echo)) : MemoryPipeline::value(field);
    }

private:
    // Parallel lists: a name and its value share one position, so they must be filled together.
    QStringList echoNames_;
    std::vector<core::Variant> echoValues_;
};

// rows_ is built from comparison_, not from the parameter, which has been moved from by then.
// Members are initialised in the order the class declares them, so comparison_ must stay declared
// before rows_.
ComparisonReport::ComparisonReport(ReportInputs& current, PeriodComparison comparison)
    : inputs_(current)
    , comparison_(std::move(comparison))
    , rows_(std::make_unique<Rows>(comparisonFields(comparison_.byCustomer)))
{
    for (std::vector<core::Variant>& row : comparisonRows(comparison_))
        rows_->appendRow(std::move(row));
    StatementQueries& queries = current.queries();
    db::Query& sales =
        comparison_.byCustomer ? queries.Q_RelatorioSinteticoCliente : queries.Q_RelatorioSintetico;
    db::Query& returns =
        comparison_.byCustomer ? queries.Q_DevolucaoSinteticoCliente : queries.Q_DevolucaoSintetico;
    // A period may have returns and no sales; the echo fields then come from the returns, so the
    // header and footer still have their values.
    rows_->setEcho(sales.isOpen() && sales.recordCount() > 0 ? sales : returns);
    build();
}

// Defined here because destroying rows_ needs the complete Rows class, which exists only in this
// source.
ComparisonReport::~ComparisonReport() = default;

void ComparisonReport::build()
{
    furniture_ = addPageFurniture(report_);
    report_.setPipeline(rows_.get());
    report_.allowPrintToFile = true;
    const report::ColumnTable columns = comparisonColumns();

    // Over the headings (and, like them, left out on a chart page): which
    // period each group of columns shows.
    report::Band& header = *furniture_.header;
    double top = furniture_.contentTopMm + rowTopMm;
    const struct {
        int first;
        int last;
        QString text;
    } groups[] = {
        {4, 6, QStringLiteral("Período: ") + periodText(comparison_.current)},
        {7, 9, QStringLiteral("Comparado: ") + periodText(comparison_.other)},
        {10, 14, QStringLiteral("Variação sobre ") + comparisonCaption(comparison_.comparison).toLower()},
    };
    // A caption is centred over its whole group, both end columns included: 7 to 9 spans 9 - 7 + 1
    // = 3 columns.
    for (const auto& group : groups) {
        const report::Column& first = columns.column(group.first);
        auto& caption =
            addCaption(header, QStringLiteral("lblColunaPeriodo%1").arg(group.first), group.text,
                       first.leftMm, top, columns.spanWidthMm(group.first, group.last - group.first + 1));
        caption.setFont(style::headingFont());
        caption.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }
    // The column headings start one line below the period captions, and the header's height is
    // then set to hold both.
    top += style::lineMm;
    header.setHeightMm(
        top + columns.addHeadings(header, top, QStringLiteral("lblColuna"), style::headingFont()) + rowTopMm);

    if (comparison_.byCustomer) {
        report::Group& customer =
            report_.addGroup(QStringLiteral("grupoCliente"), QStringLiteral("DESCRICAO_CLIENTE"),
                             QStringLiteral("cabecalhoCliente"), QStringLiteral("rodapeCliente"));
        addCaption(customer.header(), QStringLiteral("lblCliente"), QStringLiteral("Cliente:"), 0, 1, 12);
        addCaptionField(customer.header(), QStringLiteral("DESCRICAO_CLIENTE"), 12, 1, 150);
        customer.header().setHeightMm(rowMm + 1);
        // Keyed by customer text, which must match the rows' DESCRICAO_CLIENTE exactly: at() in
        // the footer throws for a name that is not in the map. The map is copied into the cells'
        // functions, so it outlives this block.
        std::map<QString, ComparedFigures> totals;
        for (const ComparedCustomer& each : comparison_.customers)
            totals[each.customer] = each.totals;
        Rows* rows = rows_.get();
        const int field = rows->fieldIndex(QStringLiteral("DESCRICAO_CLIENTE"));
        columns.addRow(customer.footer(), rowTopMm, QStringLiteral("calcCliente"),
                       captionedRow(QStringLiteral("Total Cliente:"), {figureCells([totals, rows, field] {
                                        return totals.at(rows->value(field).toString());
                                    })}));
        customer.footer().setHeightMm(rowMm);
    }
    columns.addFields(report_.addDetail(QStringLiteral("detalhe"), style::lineMm), 0, QStringLiteral("db"));

    report::Band& summary = report_.addSummary(QStringLiteral("resumo"), 0);
    // The pointer to member picks the figures of a total row, so one loop lays out all the rows in
    // this order.
    const struct {
        const char* name;
        QString caption;
        ComparedFigures PeriodComparison::*figures;
    } totalRows[] = {
        {"calcGeral", QStringLiteral("Total Geral:"), &PeriodComparison::sales},
        {"calcDevolucoes", QStringLiteral("Total Devoluções/Bonificações:"), &PeriodComparison::returns},
        {"calcCustoBonificacoes", QStringLiteral("Custo das Bonificações:"), &PeriodComparison::bonusCost},
        {"calcLiquido", QStringLiteral("Total Líquido:"), &PeriodComparison::net},
    };
    double rowTop = 1;
    for (const auto& row : totalRows) {
        const ComparedFigures figures = comparison_.*row.figures;
        // The bonus cost row is left out when neither period has one. rowTop has not advanced yet,
        // so the net total moves up and takes its place without a gap.
        if (row.figures == &PeriodComparison::bonusCost && !figures.current && !figures.other)
            continue;
        // The figures are captured by value, since the loop's variable is gone by the time the
        // cells are computed.
        columns.addRow(summary, rowTop, QLatin1String(row.name),
                       captionedRow(row.caption, {figureCells([figures] { return figures; })}));
        rowTop += rowMm;
    }
    // The band was added with height 0, as its height is known only once the rows are counted.
    summary.setHeightMm(rowTop + rowTopMm);

    // Runs when printing begins, so the marks and captions follow the request and header texts as
    // they are then. It captures this: the object must stay alive and in place for as long as its
    // report can print.
    report_.beforePrint = [this](report::Report&) {
        loadLogoOnce(*furniture_.logo, inputs_);
        setValueMarks(furniture_, inputs_.request());
        setSalesMarks(furniture_, inputs_.request().sales);
        setHeaderCaptions(furniture_, inputs_.headerTexts());
    };
    if (inputs_.request().charts)
        addChartPage(report_, inputs_, inputs_.request().reportType());
}

// The enum's value is used as an index, so the items of the "compare" field must be listed in the
// order of Comparison; at() throws for a value beyond them.
QString comparisonCaption(Comparison comparison)
{
    const std::vector<ChoiceItem>& items = requestField(QStringLiteral("compare")).items;
    return QString::fromUtf8(items.at(static_cast<std::size_t>(comparison)).caption);
}

} // namespace statement
