#include "statement/reports/sales_sheet_guide.h"

#include "statement/reports/analitico_report.h"
#include "statement/reports/report_style.h"
#include "statement/reports/sintetico_reports.h"

#include <QHash>

#include <iterator>

namespace statement {
namespace {

// The mask of percentages: the statements hold them as hundredths already
// ("12.5" is 12,5 %), so the sign is text, not a spreadsheet percentage.
const QString percentMask = QStringLiteral("#,0.00 %");

// The columns the report does not print in its table: its captions, the
// filter block and the figures only its totals use.
struct Description {
    const char* name;
    const char* caption;
    const QString* mask;
};

const Description kDescriptions[] = {
    {"EMPRESA", "Empresa", nullptr},
    {"DATA_FATURAMENTO", "Data Faturamento", nullptr},
    {"CODIGO_QUEBRA", "Código da quebra", nullptr},
    {"DESCRICAO_QUEBRA", "Descrição da quebra", nullptr},
    {"DESCRICAO_GRUPO_QUEBRA", "Título da quebra", nullptr},
    {"CODIGO_CLIENTE", "Código do cliente", nullptr},
    {"DESCRICAO_CLIENTE", "Cliente", nullptr},
    {"UNIDADE", "Unidade", nullptr},
    {"P_DATA_INICIAL", "Período: data inicial", nullptr},
    {"P_DATA_FINAL", "Período: data final", nullptr},
    {"USUARIO", "Usuário que gerou o relatório", nullptr},
    {"P_ESTADO", "Filtro: UF", nullptr},
    {"P_CFOP", "Filtro: CFOP", nullptr},
    {"P_CODIGO_REPRESENTANTE", "Filtro: agente de venda", nullptr},
    {"P_CODIGO_CLIENTE", "Filtro: cliente", nullptr},
    {"P_SEQUENCIAL_PEDIDO", "Filtro: pedido", nullptr},
    {"P_CODIGO_PRODUTO", "Filtro: produto", nullptr},
    {"P_CODIGO_ALMOXARIFADO", "Almoxarifado de custo", nullptr},
    {"CUSTO_TOTAL", "Custo total", &style::valor},
    {"TOTAL_CUSTO", "Custo total", &style::valor},
    {"DESP_ACESSORIAS", "Despesas Acessórias", &style::valor},
    {"VENDA_LIQUIDA", "Venda líquida", &style::valor},
    {"APURACAO", "Lucro Total", &style::valor},
    {"PESO_MEDIO", "Peso médio", &style::valor},
    {"PERC_LIQUIDA", "% Venda Líquida", nullptr},
    {"PERC_MARGEM", "% Margem", nullptr},
    {"PORCENTAGEM_CUSTO", "% Custo", nullptr},
};

// Whose figure a column's name ends in (the break's, the date's, the
// customer's, the period's); the longer endings first.
struct Total {
    const char* ending;
    const char* caption;
};

const Total kTotals[] = {
    {"_GERAL_AGENTE", "da quebra"}, {"_GERAL_DATA", "da data"}, {"_GERAL_CLIENTE", "do cliente"},
    {"_AGENTE", "da quebra"},       {"_DATA", "da data"},       {"_CLIENTE", "do cliente"},
    {"_GERAL", "do período"},
};

// A heading's lines as one caption ("Valor Total Venda Líquida", "PIS/COFINS").
QString captionOf(const QStringList& heading)
{
    return heading.join(u' ').simplified().replace(QStringLiteral("/ "), QStringLiteral("/"));
}

QHash<QString, framework::SheetColumn> printedColumns(ReportType type)
{
    const report::ColumnTable table = type == ReportType::Analitico ? analiticoColumns()
                                      : type == ReportType::Sintetico
                                          ? sinteticoColumns(SinteticoForm::Produto)
                                          : sinteticoColumns(SinteticoForm::Cliente);
    QHash<QString, framework::SheetColumn> columns;
    QString spanning;
    int spanLeft = 0;
    for (const report::Column& column : table.columns()) {
        const QString caption = captionOf(column.heading);
        if (!caption.isEmpty()) {
            spanning = caption;
            spanLeft = column.headingSpan;
        }
        // A column without a heading of its own stands under the one that
        // spans it ("Produto" over the code and the name).
        if (!column.field.isEmpty())
            columns.insert(column.field,
                           {caption.isEmpty() && spanLeft > 0 ? spanning : caption, column.mask, {}});
        --spanLeft;
    }
    for (const Description& description : kDescriptions) {
        const QString name = QString::fromLatin1(description.name);
        if (!columns.contains(name))
            columns.insert(name, {QString::fromUtf8(description.caption),
                                  description.mask ? *description.mask : QString(),
                                  {}});
    }
    return columns;
}

bool isPercentage(const QString& name)
{
    return name.startsWith(QLatin1String("PERC")) || name.startsWith(QLatin1String("PORCENTAGEM"));
}

} // namespace

framework::ColumnGuide salesSheetGuide(ReportType type)
{
    const QHash<QString, framework::SheetColumn> known = printedColumns(type);
    const bool analitico = type == ReportType::Analitico;
    return [known, analitico](const QString& fieldName) {
        // Field names are matched without regard to case, as the reports
        // read them (the database gives them in lower case).
        const QString name = fieldName.toUpper();
        framework::SheetColumn column = known.value(name);
        if (!known.contains(name)) {
            // The unit's variants ("_KG", "_UN") are the same figure.
            QString base = name;
            if (base.endsWith(QLatin1String("_KG")) || base.endsWith(QLatin1String("_UN")))
                base.chop(3);
            for (const Total& total : kTotals) {
                const QLatin1String ending(total.ending);
                if (base.endsWith(ending) && known.contains(base.chopped(ending.size()))) {
                    const framework::SheetColumn totalled = known.value(base.chopped(ending.size()));
                    column = {
                        QStringLiteral("%1 (%2)").arg(totalled.caption, QString::fromUtf8(total.caption)),
                        totalled.mask,
                        {}};
                    break;
                }
            }
        }
        if (isPercentage(name))
            column.mask = percentMask;
        if (analitico && name == QLatin1String("DATA_FATURAMENTO"))
            column.none = core::Variant(core::DateTime::fromDate(1800, 1, 1));
        return column;
    };
}

} // namespace statement
