/*
 * Lays out the printed list once, at construction, with positions in millimetres. The constructor
 * makes one column table and uses it for the headings and for the detail fields, so both come from
 * the same positions and widths. The rows reach the report through the pipeline over the caller's
 * query. The company and the period are not known yet at that point: setHeader() fills them in
 * later, before printing.
 */
#include "erp/error_form/inconsistency_report.h"

#include "erp/error_form/inconsistency_columns.h"
#include "platform/report/column_table.h"
#include "platform/report/components.h"

namespace module {
namespace {

// Millimetres on an A4 portrait page inside its margins.
constexpr double kWidth = 197.0;
// The height of one text row: place() gives it to its components and the column table receives the
// same value.
constexpr double kLine = 5.0;
constexpr double kHeadingsTop = 22.0;
const QString kProductName = QStringLiteral("Norva ERP");

report::FontStyle boldFont()
{
    report::FontStyle font;
    font.bold = true;
    return font;
}

report::ColumnTable columnTable()
{
    std::vector<report::Column> columns;
    // The added AlignTop keeps the short fields level with the first line of the description when
    // that text wraps and the row grows.
    for (const InconsistencyColumn& column : inconsistencyColumns)
        columns.push_back({{QString::fromUtf8(column.title)},
                           QString::fromUtf8(column.reportField),
                           QString::fromUtf8(column.reportMask),
                           column.leftMm,
                           column.widthMm,
                           column.alignment | Qt::AlignTop,
                           column.wholeText});
    return report::ColumnTable(std::move(columns), report::FontStyle(), kLine);
}

// A template, so that labels and system variables go through the same steps. The component is
// returned so that the caller can still adjust it, as the title does with its height.
template <class T>
T& place(T& component, double left, double top, double width, Qt::Alignment alignment, double pointSize = 8.0,
         bool bold = false)
{
    component.setGeometry(left, top, width, kLine);
    component.setAlignment(alignment | Qt::AlignTop);
    component.font().pointSize = pointSize;
    component.font().bold = bold;
    return component;
}

void buildHeader(report::Band& header, const report::ColumnTable& columns)
{
    // place() first gives the title the common height of 5; the second setGeometry() raises it to
    // 8 for the 14-point text and leaves the font and alignment as they were set.
    place(header.add<report::Label>(QStringLiteral("ppLabel1"),
                                    QStringLiteral("Relação Inconsistências Contabilização")),
          0, 0, kWidth, Qt::AlignRight, 14, true)
        .setGeometry(0, 0, kWidth, 8);
    place(header.add<report::Label>(QStringLiteral("ppLabel2"), QStringLiteral("Empresa:")), 0, 10, 18,
          Qt::AlignLeft, 8, true);
    // Created without a text. setHeader() looks this label and pplbPeriodo up by name, so a rename
    // has to be made in both places.
    place(header.add<report::Label>(QStringLiteral("pplbEmpresa")), 19, 10, 120, Qt::AlignLeft);
    place(header.add<report::Label>(QStringLiteral("ppLabel3"), QStringLiteral("Período:")), 0, 15, 18,
          Qt::AlignLeft, 8, true);
    place(header.add<report::Label>(QStringLiteral("pplbPeriodo")), 19, 15, 120, Qt::AlignLeft);
    columns.addHeadings(header, kHeadingsTop, QStringLiteral("ppTitulo"), boldFont());
    // The headings start at 22 and a text row is 5 high, which brings them to 27; the rule takes
    // 27.5 to 28, inside the band's 29.
    header.add<report::Line>(QStringLiteral("ppLine1")).setGeometry(0, 27.5, kWidth, 0.5);
}

void buildFooter(report::Band& footer)
{
    // The texts below start at 1.5 and are 5 high, so they end at 6.5, inside the band's 8.
    footer.add<report::Line>(QStringLiteral("ppLine2")).setGeometry(0, 0, kWidth, 0.5);
    place(footer.add<report::Label>(QStringLiteral("ppLabel4"), kProductName), 0, 1.5, 60, Qt::AlignLeft);
    place(footer.add<report::Label>(QStringLiteral("ppLabel5"), QStringLiteral("Emissão:")), 70, 1.5, 15,
          Qt::AlignLeft);
    place(footer.add<report::SystemVariable>(QStringLiteral("ppSystemVariable1"),
                                             report::SystemVariable::Kind::PrintDateTime),
          86, 1.5, 40, Qt::AlignLeft);
    place(footer.add<report::Label>(QStringLiteral("ppLabel6"), QStringLiteral("Pag.:")), 160, 1.5, 15,
          Qt::AlignRight);
    place(footer.add<report::SystemVariable>(QStringLiteral("ppSystemVariable2"),
                                             report::SystemVariable::Kind::PageNumber),
          177, 1.5, 20, Qt::AlignRight);
}

} // namespace

InconsistencyReport::InconsistencyReport(db::Query& inconsistencies)
    : pipeline_(inconsistencies), report_(QStringLiteral("Relatorio"))
{
    report_.pageSetup = report::PageSetup::a4(report::PageSetup::Orientation::Portrait);
    // The report is given the address of a member. pipeline_ is declared before report_, so it is
    // built first and destroyed last; swapping the two declarations would break that.
    report_.setPipeline(&pipeline_);
    const report::ColumnTable columns = columnTable();
    buildHeader(report_.addPageHeader(QStringLiteral("ppHeaderBand1"), 29), columns);
    report::Band& detail = report_.addDetail(QStringLiteral("ppDetailBand1"), 6);
    detail.setStretch(true); // the whole description, however long
    columns.addFields(detail, 0.5, QStringLiteral("ppDB"));
    buildFooter(report_.addPageFooter(QStringLiteral("ppFooterBand1"), 8));
}

void InconsistencyReport::setHeader(const QString& company, const QString& period)
{
    report_.find<report::Label>(QStringLiteral("pplbEmpresa"))->setText(company);
    report_.find<report::Label>(QStringLiteral("pplbPeriodo"))->setText(period);
}

} // namespace module
