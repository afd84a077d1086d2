#include "statement/reports/page_furniture.h"

#include "platform/report/report.h"
#include "statement/reports/report_style.h"

#include <exception>

namespace statement {
namespace {

constexpr double pageWidthMm = 297.0 - 2 * 6.35;
constexpr double headerHeightMm = 48.0;
constexpr double footerHeightMm = 6.0;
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

// One line of the filter block: its caption and what prints beside it, an
// echo field of the report's main pipeline or a caption the run prepared.
struct FilterLine {
    const char* caption;
    const char* field;
    QString FurnitureNames::*captionName;
    report::Label* PageFurniture::*captionLabel;
};

const FilterLine filterLines[] = {
    {"Empresa:", nullptr, &FurnitureNames::empresas, &PageFurniture::empresas},
    {"Agente:", "P_CODIGO_REPRESENTANTE", nullptr, nullptr},
    {"Cliente:", "P_CODIGO_CLIENTE", nullptr, nullptr},
    {"Pedido:", "P_SEQUENCIAL_PEDIDO", nullptr, nullptr},
    {"Linha:", nullptr, &FurnitureNames::linhas, &PageFurniture::linhas},
    {"Produto:", "P_CODIGO_PRODUTO", nullptr, nullptr},
    {"Cfop:", "P_CFOP", nullptr, nullptr},
    {"Estado:", "P_ESTADO", nullptr, nullptr},
    {"Almoxarifado Custo:", "P_CODIGO_ALMOXARIFADO", nullptr, nullptr},
    {"Categoria de Saída:", nullptr, &FurnitureNames::categoriasSaida, &PageFurniture::categoriasSaida},
    {"Categoria de Entrada:", nullptr, &FurnitureNames::categoriasEntrada, &PageFurniture::categoriasEntrada},
};

void addFilterBlock(report::Band& header, const FurnitureNames& names, PageFurniture& furniture)
{
    const double valueWidth = markLeftMm - filterValueLeftMm - 2;
    double top = filterTopMm;
    int line = 1;
    for (const FilterLine& filter : filterLines) {
        addText(header, QStringLiteral("lblFiltro%1").arg(line++), QString::fromUtf8(filter.caption),
                filterCaptionLeftMm, top, filterValueLeftMm - filterCaptionLeftMm);
        if (filter.field) {
            const QString field = QString::fromLatin1(filter.field);
            auto& echo = placed(header.add<report::DBText>(QStringLiteral("db") + field, field),
                                filterValueLeftMm, top, valueWidth, filterLineMm);
            echo.setFont(furnitureFont());
        } else {
            furniture.*filter.captionLabel =
                &addText(header, names.*filter.captionName, {}, filterValueLeftMm, top, valueWidth);
        }
        top += filterLineMm;
    }
    addText(header, QStringLiteral("lblFiltro%1").arg(line), QStringLiteral("Período:"), filterCaptionLeftMm,
            top, filterValueLeftMm - filterCaptionLeftMm);
    const struct {
        const char* name;
        const char* field;
        double left;
    } period[] = {{"dbP_DATA_INICIAL", "P_DATA_INICIAL", 0}, {"dbP_DATA_FINAL", "P_DATA_FINAL", 22}};
    for (const auto& bound : period) {
        auto& date = placed(
            header.add<report::DBText>(QString::fromLatin1(bound.name), QString::fromLatin1(bound.field)),
            filterValueLeftMm + bound.left, top, 18, filterLineMm);
        date.setFont(furnitureFont());
    }
    addText(header, QStringLiteral("lblPeriodoA"), QStringLiteral("a"), filterValueLeftMm + 18.5, top, 3);
}

void addMarks(report::Band& header, const FurnitureNames& names, PageFurniture& furniture)
{
    const struct {
        QString FurnitureNames::*name;
        report::CheckBox* PageFurniture::*mark;
        const char* caption;
    } marks[] = {
        {&FurnitureNames::vendas, &PageFurniture::vendas, "Vendas"},
        {&FurnitureNames::transferencia, &PageFurniture::transferencia, "Transferência"},
        {&FurnitureNames::valorGerencial, &PageFurniture::valorGerencial, "Valor Gerencial"},
        {&FurnitureNames::valorComercial, &PageFurniture::valorComercial, "Valor Comercial"},
        {&FurnitureNames::apurarIcms, &PageFurniture::apurarIcms, "Apurar ICMS"},
    };
    double top = 1;
    for (const auto& mark : marks) {
        const QString& name = names.*mark.name;
        furniture.*mark.mark = &placed(header.add<report::CheckBox>(name), markLeftMm, top, 3, 3);
        addText(header, QStringLiteral("lbl") + name, QString::fromUtf8(mark.caption), markLeftMm + 4.5,
                top - 0.1, pageWidthMm - markLeftMm - 4.5);
        top += markLineMm;
    }
}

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

PageFurniture addPageFurniture(report::Report& report, const FurnitureNames& names)
{
    report.pageSetup = report::PageSetup::a4(report::PageSetup::Orientation::Landscape, 6.35);
    PageFurniture furniture;
    report::Band& header = report.addPageHeader(names.headerBand, headerHeightMm);
    furniture.header = &header;
    furniture.logo = &placed(header.add<report::Image>(names.logo), 0, 0, 38, 24);
    auto& title = placed(header.add<report::Label>(QStringLiteral("lblTitulo"),
                                                   QStringLiteral("Demonstrativo de Resultado de Venda")),
                         60, 0, 164, 6);
    title.setFont(style::font(12, true));
    title.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    addMarks(header, names, furniture);
    addFilterBlock(header, names, furniture);
    addText(header, QStringLiteral("lblCodigoRelatorio"), QStringLiteral("VEN066"), markLeftMm,
            headerHeightMm - 4.5, pageWidthMm - markLeftMm, Qt::AlignRight | Qt::AlignTop);
    placed(header.add<report::Line>(QStringLiteral("lnCabecalho")), 0, headerHeightMm - 0.5, pageWidthMm, 0);
    furniture.contentTopMm = headerHeightMm;

    report::Band& footer = report.addPageFooter(names.footerBand, footerHeightMm);
    furniture.footer = &footer;
    addFooter(footer);
    return furniture;
}

void setSalesMarks(const PageFurniture& furniture, int vendas)
{
    if (vendas < 0 || vendas > 2)
        return;
    furniture.vendas->setChecked(vendas != 1);
    furniture.transferencia->setChecked(vendas != 0);
}

void setValueMarks(const PageFurniture& furniture, const PanelOptions& options)
{
    furniture.valorGerencial->setChecked(options.opcaoValor == 0);
    furniture.valorComercial->setChecked(options.opcaoValor == 1);
    furniture.apurarIcms->setChecked(options.recuperaIcms);
}

void setHeaderCaptions(const PageFurniture& furniture, const HeaderTexts& texts)
{
    furniture.empresas->setText(texts.empresas);
    furniture.categoriasSaida->setText(texts.categoriasSaida);
    furniture.categoriasEntrada->setText(texts.categoriasEntrada);
    furniture.linhas->setText(texts.linhas);
}

void loadLogoOnce(report::Image& logo, ReportInputs& inputs)
{
    if (!logo.isVisible() || logo.tag != 0)
        return;
    logo.tag = 1;
    try {
        logo.setImage(inputs.companyLogo());
    } catch (...) {
        // The report prints without the logo.
    }
}

} // namespace statement
