/*
 * Lays out a printed A4 list of accounting inconsistencies, one detail band for each row of the
 * query it is given. The constructor connects the query to the report and builds the page header,
 * detail and footer bands. One column table drives both the titles and the data fields, so the two
 * stay aligned. The company and period labels start without text and are filled by setHeader(),
 * which belongs before printing.
 */
#include "module/error_form/inconsistency_report.h"

#include "platform/report/components.h"

#include <array>

namespace module {
namespace {

// Millimetres on an A4 portrait page inside its margins.
constexpr double kWidth = 197.0;
// Height given to each text by place(), and the step between the header lines at 10 and 15.
constexpr double kLine = 5.0;
const QString kProductName = QStringLiteral("Norva ERP");

// title is the printed heading and field the query column shown beneath it; left and width are in
// millimetres.
struct Column {
    const char* title;
    const char* field;
    double left;
    double width;
    Qt::Alignment alignment;
};

// Positions must stay within kWidth: the last column starts at 106 and is 91 wide, ending exactly
// at 197. The description has to remain last, because buildDetail() makes the last component it
// added the growing one.
constexpr std::array<Column, 6> kColumns{{
    {"Empresa", "CODIGO_EMPRESA", 0, 16, Qt::AlignRight},
    {"Data", "DATA", 19, 20, Qt::AlignLeft},
    {"Chave", "CHAVE", 40, 20, Qt::AlignRight},
    {"Espécie", "ESPECIE", 63, 16, Qt::AlignLeft},
    {"Documento", "DOCUMENTO", 80, 24, Qt::AlignLeft},
    {"Descrição", "DESCRICAO_ERRO", 106, 91, Qt::AlignLeft},
}};

// Applies the common geometry and font, and returns the component with its own type so that
// callers can chain further settings.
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

void buildHeader(report::Band& header)
{
    // The second setGeometry replaces the standard 5 mm height with 8 mm, to make room for the
    // 14-point title.
    place(header.add<report::Label>(QStringLiteral("ppLabel1"),
                                    QStringLiteral("Relação Inconsistências Contabilização")),
          0, 0, kWidth, Qt::AlignRight, 14, true)
        .setGeometry(0, 0, kWidth, 8);
    place(header.add<report::Label>(QStringLiteral("ppLabel2"), QStringLiteral("Empresa:")), 0, 10, 18,
          Qt::AlignLeft, 8, true);
    place(header.add<report::Label>(QStringLiteral("pplbEmpresa")), 19, 10, 120, Qt::AlignLeft);
    place(header.add<report::Label>(QStringLiteral("ppLabel3"), QStringLiteral("Período:")), 0, 15, 18,
          Qt::AlignLeft, 8, true);
    place(header.add<report::Label>(QStringLiteral("pplbPeriodo")), 19, 15, 120, Qt::AlignLeft);
    int index = 0;
    for (const Column& column : kColumns) {
        // The index is raised before use, so the titles are named ppTitulo1 to ppTitulo6.
        place(header.add<report::Label>(QStringLiteral("ppTitulo%1").arg(++index),
                                        QString::fromUtf8(column.title)),
              column.left, 22, column.width, column.alignment, 8, true);
    }
    // The titles start at 22 and are 5 high, ending at 27, so the rule at 27.5 clears them and
    // fits in the 29 mm band.
    header.add<report::Line>(QStringLiteral("ppLine1")).setGeometry(0, 27.5, kWidth, 0.5);
}

void buildDetail(report::Band& detail)
{
    detail.setStretch(true);
    for (const Column& column : kColumns) {
        auto& text =
            place(detail.add<report::DBText>(QStringLiteral("ppDB") + QString::fromUtf8(column.field),
                                             QString::fromUtf8(column.field)),
                  column.left, 0.5, column.width, column.alignment);
        // Compares the characters; comparing the two const char pointers would only test their
        // addresses.
        if (QLatin1String(column.field) == QLatin1String("DATA"))
            text.setMask(QStringLiteral("dd/mm/yyyy"));
    }
    // The whole description, however long: the band grows with it.
    auto* description = dynamic_cast<report::DBText*>(detail.components().back().get());
    // Wrapping and automatic height work with the band's stretch: long text breaks within 91 mm
    // and adds lines downwards.
    description->setWordWrap(true);
    description->setAutoHeight(true);
}

void buildFooter(report::Band& footer)
{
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
    report_.setPipeline(&pipeline_);
    // Each band height covers its fixed contents: in the footer, texts at 1.5 with a height of 5
    // end at 6.5 of 8, and in the detail at 5.5 of 6.
    buildHeader(report_.addPageHeader(QStringLiteral("ppHeaderBand1"), 29));
    buildDetail(report_.addDetail(QStringLiteral("ppDetailBand1"), 6));
    buildFooter(report_.addPageFooter(QStringLiteral("ppFooterBand1"), 8));
}

void InconsistencyReport::setHeader(const QString& company, const QString& period)
{
    // The labels are looked up by name and used at once, so these names must match the ones given
    // in buildHeader().
    report_.find<report::Label>(QStringLiteral("pplbEmpresa"))->setText(company);
    report_.find<report::Label>(QStringLiteral("pplbPeriodo"))->setText(period);
}

} // namespace module
