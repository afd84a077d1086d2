/*
 * Lays out the page header and footer at fixed millimetre positions and hands back pointers to the
 * parts that change while a report generates. addPageFurniture sets up the page, then fills the
 * header (logo, title, marks, filters, code) and the footer through small helpers. The option
 * boxes, the logo and the captions without a field are created empty, and the functions at the end
 * fill them through the returned PageFurniture. They therefore need a struct that addPageFurniture
 * has filled, and the report must still exist.
 */
#include "statement/reports/page_furniture.h"

#include "platform/report/report.h"
#include "statement/reports/report_style.h"
#include "statement/request_fields.h"

#include <exception>

namespace statement {
namespace {

// A4 landscape is 297 mm wide, and two margins of 6.35 mm leave 284.3 mm. addPageFurniture repeats
// the margin in its page setup; the two must change together, or full-width lines no longer end at
// the margin.
constexpr double pageWidthMm = 297.0 - 2 * 6.35;
constexpr double headerHeightMm = 48.0;
constexpr double footerHeightMm = 6.0;
// From 8 mm down to the line at 47.5 mm there is room for twelve filter lines of 3.2 mm, the
// period included. More filters need a higher header.
constexpr double filterTopMm = 8.0;
constexpr double filterLineMm = 3.2;
constexpr double filterCaptionLeftMm = 40.0;
constexpr double filterValueLeftMm = 70.0;
constexpr double markLeftMm = 240.0;
constexpr double markLineMm = 4.2;

report::FontStyle furnitureFont()
{
    return style::font(7.0);
}

// T is deduced as the concrete component type, so callers can chain setters on the result.
template <class T>
T& placed(T& component, double left, double top, double width, double height)
{
    component.setGeometry(left, top, width, height);
    return component;
}

report::Label& addText(report::Band& band, const QString& name, const QString& text, double left, double top,
                       double width, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop)
{
    auto& label = placed(band.add<report::Label>(name, text), left, top, width, filterLineMm);
    label.setFont(furnitureFont());
    label.setAlignment(alignment);
    return label;
}

void addEcho(report::Band& header, const QString& field, double left, double top, double width)
{
    placed(header.add<report::DBText>(QStringLiteral("db") + field, field), left, top, width, filterLineMm)
        .setFont(furnitureFont());
}

// The filter block: a line per filter of the request's table, then the
// period.
void addFilterBlock(report::Band& header, PageFurniture& furniture)
{
    // 240 - 70 - 2 gives 168 mm, which keeps 2 mm free before the option marks.
    const double valueWidth = markLeftMm - filterValueLeftMm - 2;
    double top = filterTopMm;
    for (const RequestField* filter : reportLines()) {
        const ReportLine& line = filter->report;
        addText(header, QStringLiteral("lblFiltro_") + QLatin1String(filter->name), QString::fromUtf8(line.caption),
                filterCaptionLeftMm, top, filterValueLeftMm - filterCaptionLeftMm);
        // A filter with an echo field prints from the pipeline. One without gets an empty label,
        // kept under its header text until setHeaderCaptions fills it. Each such filter needs a
        // header text of its own, as a second label under the same key would replace the first in
        // the map.
        if (line.echoField)
            addEcho(header, QLatin1String(line.echoField), filterValueLeftMm, top, valueWidth);
        else
            furniture.headerCaptions[line.header] = &addText(
                header, QStringLiteral("lblCabecalho_") + QLatin1String(filter->name), {}, filterValueLeftMm, top,
                valueWidth);
        top += filterLineMm;
    }
    const ReportLine& from = requestField(QStringLiteral("from")).report;
    const ReportLine& to = requestField(QStringLiteral("to")).report;
    addText(header, QStringLiteral("lblFiltro_periodo"), QString::fromUtf8(from.caption), filterCaptionLeftMm, top,
            filterValueLeftMm - filterCaptionLeftMm);
    // The two dates and the "a" between them share one line, at 70 to 88 mm, 88.5 to 91.5 mm and
    // 92 to 110 mm.
    addEcho(header, QLatin1String(from.echoField), filterValueLeftMm, top, 18);
    addText(header, QStringLiteral("lblPeriodoA"), QStringLiteral("a"), filterValueLeftMm + 18.5, top, 3);
    addEcho(header, QLatin1String(to.echoField), filterValueLeftMm + 22, top, 18);
}

void addMarks(report::Band& header, PageFurniture& furniture)
{
    // Each entry pairs a box with the PageFurniture field that will point to it, so one loop can
    // create the box and store it. A new mark needs a field in the struct and an entry here.
    const struct {
        const char* name;
        report::CheckBox* PageFurniture::*mark;
        const char* caption;
    } marks[] = {
        {"cbVendas", &PageFurniture::vendas, "Vendas"},
        {"cbTransferencia", &PageFurniture::transferencia, "Transferência"},
        {"cbValorGerencial", &PageFurniture::valorGerencial, "Valor Gerencial"},
        {"cbValorComercial", &PageFurniture::valorComercial, "Valor Comercial"},
        {"cbApurarICMS", &PageFurniture::apurarIcms, "Apurar ICMS"},
    };
    // The boxes start at 1, 5.2, 9.4, 13.6 and 17.8 mm, so the last one ends at 20.8 mm.
    double top = 1;
    for (const auto& mark : marks) {
        const QString name = QLatin1String(mark.name);
        furniture.*mark.mark = &placed(header.add<report::CheckBox>(name), markLeftMm, top, 3, 3);
        addText(header, QStringLiteral("lbl") + name, QString::fromUtf8(mark.caption), markLeftMm + 4.5,
                top - 0.1, pageWidthMm - markLeftMm - 4.5);
        top += markLineMm;
    }
}

// Each value starts where its caption's width ends: the user caption takes 80 to 93 mm and its
// field begins at 93 mm. Widening a caption means moving its value too.
void addFooter(report::Band& footer)
{
    placed(footer.add<report::Line>(QStringLiteral("lnRodape")), 0, 0, pageWidthMm, 0);
    const double top = 1.5;
    addText(footer, QStringLiteral("lblSistema"), QStringLiteral("Vestrano Software"), 0, top, 50);
    addText(footer, QStringLiteral("lblUsuario"), QStringLiteral("Usuário:"), 80, top, 13);
    placed(footer.add<report::DBText>(QStringLiteral("dbUSUARIO"), QStringLiteral("USUARIO")), 93, top, 60,
           filterLineMm)
        .setFont(furnitureFont());
    addText(footer, QStringLiteral("lblEmissao"), QStringLiteral("Emissão:"), 170, top, 13);
    placed(footer.add<report::SystemVariable>(QStringLiteral("svEmissao"),
                                              report::SystemVariable::Kind::PrintDateTime, style::dataHora),
           183, top, 30, filterLineMm)
        .setFont(furnitureFont());
    addText(footer, QStringLiteral("lblPagina"), QStringLiteral("Página:"), 250, top, 12);
    placed(footer.add<report::SystemVariable>(QStringLiteral("svPagina"),
                                              report::SystemVariable::Kind::PageNumber),
           262, top, pageWidthMm - 262, filterLineMm)
        .setFont(furnitureFont());
}

} // namespace

PageFurniture addPageFurniture(report::Report& report)
{
    report.pageSetup = report::PageSetup::a4(report::PageSetup::Orientation::Landscape, 6.35);
    PageFurniture furniture;
    report::Band& header = report.addPageHeader(QStringLiteral("cabecalhoPagina"), headerHeightMm);
    furniture.header = &header;
    furniture.logo = &placed(header.add<report::Image>(QStringLiteral("imgLogotipo")), 0, 0, 38, 24);
    auto& title = placed(header.add<report::Label>(QStringLiteral("lblTitulo"),
                                                   QStringLiteral("Demonstrativo de Resultado de Venda")),
                         60, 0, 164, 6);
    title.setFont(style::font(12, true));
    title.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    addMarks(header, furniture);
    addFilterBlock(header, furniture);
    addText(header, QStringLiteral("lblCodigoRelatorio"), QStringLiteral("VEN066"), markLeftMm,
            headerHeightMm - 4.5, pageWidthMm - markLeftMm, Qt::AlignRight | Qt::AlignTop);
    placed(header.add<report::Line>(QStringLiteral("lnCabecalho")), 0, headerHeightMm - 0.5, pageWidthMm, 0);
    // Content added from here on lies below the header's set height, so whoever adds it must also
    // raise that height, as buildDevolucaoReport does.
    furniture.contentTopMm = headerHeightMm;

    report::Band& footer = report.addPageFooter(QStringLiteral("rodapePagina"), footerHeightMm);
    furniture.footer = &footer;
    addFooter(footer);
    return furniture;
}

void setSalesMarks(const PageFurniture& furniture, int sales)
{
    // Each test below rules out only the opposite single choice, so 2 passes both and ticks both
    // boxes.
    if (sales < 0 || sales > 2)
        return;
    furniture.vendas->setChecked(sales != 1);
    furniture.transferencia->setChecked(sales != 0);
}

void setValueMarks(const PageFurniture& furniture, const Request& request)
{
    // A value other than 0 or 1 clears both boxes, since each is set from its own comparison.
    furniture.valorGerencial->setChecked(request.value == 0);
    furniture.valorComercial->setChecked(request.value == 1);
    furniture.apurarIcms->setChecked(request.recoverIcms);
}

void setHeaderCaptions(const PageFurniture& furniture, const HeaderTexts& texts)
{
    // The map holds only the filters without an echo field; the rest are not touched here.
    for (const auto& [header, label] : furniture.headerCaptions)
        label->setText(texts.text(header));
}

void loadLogoOnce(report::Image& logo, ReportInputs& inputs)
{
    // A hidden logo returns before the tag is set, so a later call can still load it once it is
    // visible.
    if (!logo.isVisible() || logo.tag != 0)
        return;
    // Set before the load, so that a load that throws is not tried again on the next call.
    logo.tag = 1;
    try {
        logo.setImage(inputs.companyLogo());
    } catch (...) {
        // The report prints without the logo.
    }
}

} // namespace statement
