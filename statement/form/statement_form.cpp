#include "statement/form/statement_form.h"

#include "framework/forms/field_exit.h"
#include "framework/numedit/num_edit.h"
#include "module/routines.h"
#include "platform/report/report.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/error_dispatch.h"
#include "platform/ui/language.h"
#include "statement/form/date_mask_edit.h"
#include "statement/form/filter_lists.h"
#include "statement/form/filter_panel.h"
#include "statement/form/panel_exits.h"
#include "statement/form/panel_lookups.h"
#include "statement/form/radio_group.h"
#include "statement/form/run_checks.h"
#include "statement/form/statement_open.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

using statement::ReportType;

namespace {

// The form's height for the analytic form, which shows the break format,
// and for the two synthetic ones.
constexpr int kAnaliticoHeight = 793;
constexpr int kSinteticoHeight = 743;

// VENDAS and TRANSFERENCIA by the item of "Categoria": the operation
// categories admitted ("V" sale, "R" transfer, " " none).
constexpr std::pair<const char*, const char*> kCategorias[] = {{"V", " "}, {" ", "R"}, {"V", "R"}};

// The sales and returns statements of each report type.
struct FormStatements {
    db::Query statement::StatementQueries::*sales;
    db::Query statement::StatementQueries::*returns;
};

FormStatements statementsOf(ReportType type)
{
    using statement::StatementQueries;
    switch (type) {
    case ReportType::Analitico:
        return {&StatementQueries::Q_Relatorio, &StatementQueries::Q_Devolucoes};
    case ReportType::Sintetico:
        return {&StatementQueries::Q_RelatorioSintetico, &StatementQueries::Q_DevolucaoSintetico};
    case ReportType::SinteticoCliente:
        break;
    }
    return {&StatementQueries::Q_RelatorioSinteticoCliente, &StatementQueries::Q_DevolucaoSinteticoCliente};
}

double checked(const QCheckBox* box)
{
    return box->isChecked() ? 1 : 0;
}

} // namespace

TF_RDemonstrativoResultadoVendaNovo::TF_RDemonstrativoResultadoVendaNovo(QWidget* parent)
    : TF_Print_Form5(parent), panel(new statement::FilterPanel(clientArea())), reports_(*this)
{
    setObjectName(QStringLiteral("F_RDemonstrativoResultadoVendaNovo"));
    // The screen's own caption, the same in every language.
    const QString caption = QStringLiteral("Demonstrativo de Resultado de Vendas");
    siLang_F_Print_Form5->add({}, "windowTitle", {caption, caption, caption});

    auto* layout = new QVBoxLayout(clientArea());
    layout->addWidget(panel);
    statement::bindPanelExits(*panel);
    statement::bindPanelLookups(*panel);
    connect(panel->rdgTipoRel, &statement::RadioGroup::itemIndexChanged, this,
            ui::guarded([this](int) { rdgTipoRelPropertiesChange(); }));
    // A shortcut of its own: the button's caption sets its mnemonic again at
    // each change of language.
    B_Exportar->show();
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_E), this, B_Exportar, &QToolButton::click);
}

TF_RDemonstrativoResultadoVendaNovo::~TF_RDemonstrativoResultadoVendaNovo() = default;

ReportType TF_RDemonstrativoResultadoVendaNovo::reportType() const
{
    return static_cast<ReportType>(panel->rdgTipoRel->itemIndex());
}

void TF_RDemonstrativoResultadoVendaNovo::FormShow()
{
    TF_Print_Form5::FormShow();
    const core::Variant company = GetCurrentCompany();
    panel->dbeEmpresa->setPlainText(company.isNull() ? QString() : QString::number(company.toInt()));
    framework::runExitHandler(panel->dbeEmpresa);
    panel->cxDataInicial->setDate(GetServerDateTime());
    panel->cxDataFinal->setDate(GetServerDateTime());
}

void TF_RDemonstrativoResultadoVendaNovo::rdgTipoRelPropertiesChange()
{
    const bool analitico = reportType() == ReportType::Analitico;
    panel->rdgFormatoQuebra->setVisible(analitico);
    setFormHeight(analitico ? kAnaliticoHeight : kSinteticoHeight);
    update();
}

void TF_RDemonstrativoResultadoVendaNovo::setFormHeight(int height)
{
    // The window takes the size its layout asks for; the client area's
    // minimum height makes that the given height, unless the controls need
    // more (a large font).
    clientArea()->setMinimumHeight(0);
    layout()->activate();
    const int toolBar = this->height() - clientArea()->height();
    clientArea()->setMinimumHeight(std::max(0, height - toolBar));
    layout()->activate();
}

bool TF_RDemonstrativoResultadoVendaNovo::FormKeyPress(QWidget* focused, QKeyEvent& key)
{
    if (key.key() == Qt::Key_F3 && key.modifiers() == Qt::NoModifier) {
        if (QToolButton* button = statement::lookupButtonOf(*panel, focused)) {
            button->click();
            return true;
        }
    }
    return TF_Print_Form5::FormKeyPress(focused, key);
}

void TF_RDemonstrativoResultadoVendaNovo::B_ImprimeClick(QObject* sender)
{
    B_VisualizaClick(sender);
}

void TF_RDemonstrativoResultadoVendaNovo::B_VisualizaClick(QObject* sender)
{
    TF_Print_Form5::B_VisualizaClick(sender);
    report::Report& report = runStatement();
    if (sender == B_Imprime) {
        report.allowPrintToFile = true;
        report.deviceType = report::device::printer;
        report.print();
    } else {
        report.deviceType = report::device::screen;
        Preview(sender, report);
    }
}

void TF_RDemonstrativoResultadoVendaNovo::B_ExportarClick(QObject*)
{
    if (!lastRun_) {
        ui::Dialogs::instance().information(QStringLiteral("O demonstrativo ainda não foi gerado!"));
        return;
    }
    exportar_relatorio(*lastRun_->sales, *lastRun_->report, 0);
}

report::Report& TF_RDemonstrativoResultadoVendaNovo::runStatement()
{
    statement::checkCostWarehouse(*panel);
    statement::checkPeriod(*panel);
    writeFilterLists();
    const ReportType type = reportType();
    // A run that fails leaves its statements closed or half-read: nothing to
    // export until one succeeds.
    lastRun_.reset();
    report::Report& report = openStatements(type);
    lastRun_ = LastRun{&(queries_.*statementsOf(type).sales), &report};
    return report;
}

db::Query& TF_RDemonstrativoResultadoVendaNovo::salesStatement()
{
    return queries_.*statementsOf(reportType()).sales;
}

void TF_RDemonstrativoResultadoVendaNovo::writeFilterLists()
{
    using statement::HeaderTexts;
    struct Target {
        statement::FilterList list;
        int TF_RDemonstrativoResultadoVendaNovo::*flag;
        QString HeaderTexts::*header;
    };
    const Target targets[] = {
        {{panel->dbeEmpresa, 2, &queries_.Q_Empresa, QStringLiteral("codigo_empresa"),
          QStringLiteral("codigo_empresa"), QStringLiteral("codigo_empresa"), QStringLiteral("razao_social"),
          QStringLiteral("Empresa (")},
         &TF_RDemonstrativoResultadoVendaNovo::Empresa,
         &HeaderTexts::empresas},
        {{panel->mmCatSaida, 3, &queries_.qryCatSaida, QStringLiteral("CODIGO"), QStringLiteral("CODIGO"),
          QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"), QStringLiteral("Categoria de Saída (")},
         &TF_RDemonstrativoResultadoVendaNovo::CategoriaSaida,
         &HeaderTexts::categoriasSaida},
        {{panel->mmCatEntrada, 4, &queries_.qryCatEntrada, QStringLiteral("CODIGO"), QStringLiteral("CODIGO"),
          QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"), QStringLiteral("Categoria de Entrada (")},
         &TF_RDemonstrativoResultadoVendaNovo::CategoriaEntrada,
         &HeaderTexts::categoriasEntrada},
        {{panel->mmLinha, 25, &queries_.qryLinha, QStringLiteral("CODIGO_LINHA"), QStringLiteral("CODIGO"),
          QStringLiteral("CODIGO_LINHA"), QStringLiteral("DESCRICAO"), QStringLiteral("Linha (")},
         &TF_RDemonstrativoResultadoVendaNovo::Linha,
         &HeaderTexts::linhas},
    };
    for (const Target& target : targets) {
        (headerTexts_.*target.header).clear();
        const statement::FilterListResult result = statement::writeFilterList(target.list);
        this->*target.flag = result.flag;
        headerTexts_.*target.header = result.header;
    }
}

report::Report& TF_RDemonstrativoResultadoVendaNovo::openStatements(ReportType type)
{
    const FormStatements statements = statementsOf(type);
    db::Query& sales = queries_.*statements.sales;
    db::Query& returns = queries_.*statements.returns;
    if (type == ReportType::Analitico) {
        returns.close();
        returns.clearFilter();
    }
    bind(sales);
    statement::openStatement(sales, this);
    if (type == ReportType::Analitico) {
        bind(returns);
        statement::openStatement(returns, this);
    }
    if (!sales.isEmpty())
        return reports_.salesReport(type);
    // A period without sales prints its returns alone. The synthetic forms
    // open their returns statement here; otherwise their report does.
    if (type != ReportType::Analitico) {
        bind(returns);
        statement::openStatement(returns, this);
    }
    return reports_.returnsReport(type);
}

void TF_RDemonstrativoResultadoVendaNovo::bind(db::Query& query)
{
    query.close();
    filters().bind(query);
}

db::Query& TF_RDemonstrativoResultadoVendaNovo::AbrirConsulta(db::Query& query)
{
    bind(query);
    query.open();
    return query;
}

StatementFilters TF_RDemonstrativoResultadoVendaNovo::filters() const
{
    StatementFilters f;
    f.representante = panel->dbeAgente->value();
    f.cliente = panel->dbeCliente->value();
    f.listarRedeCliente = checked(panel->ckbListarClienteRede);
    f.pedido = panel->dbePedido->value();
    f.produto = panel->dbeProduto->value();
    f.dataInicial = panel->cxDataInicial->date().value_or(core::DateTime());
    f.dataFinal = panel->cxDataFinal->date().value_or(core::DateTime());
    f.cfop = panel->edtCFOP->value();
    f.uf = panel->edtUF->text().trimmed();
    f.agruparFaturamento = checked(panel->cbAgruparDataFaturramento);
    f.almoxarifado = panel->dbeAlmoxarifado->value();
    const int categoria = panel->rdjVendas->itemIndex();
    const bool known = categoria >= 0 && categoria < static_cast<int>(std::size(kCategorias));
    f.vendas = QLatin1String(known ? kCategorias[categoria].first : " ");
    f.transferencia = QLatin1String(known ? kCategorias[categoria].second : " ");
    f.empresa = Empresa;
    f.categoriaSaida = CategoriaSaida;
    f.categoriaEntrada = CategoriaEntrada;
    f.linha = Linha;
    f.opcaoValor = panel->rdgOpcaoValor->itemIndex();
    // The break format belongs to the analytic statement alone.
    if (reportType() == ReportType::Analitico)
        f.quebra = panel->rdgFormatoQuebra->itemIndex();
    else
        f.quebra.reset();
    f.apurarIcms = checked(panel->CHK_RecuperaICMS);
    return f;
}

statement::PanelOptions TF_RDemonstrativoResultadoVendaNovo::panelOptions() const
{
    return {panel->rdjVendas->itemIndex(), panel->rdgOpcaoValor->itemIndex(),
            panel->CHK_RecuperaICMS->isChecked(), panel->cbAgruparDataFaturramento->isChecked()};
}

QImage TF_RDemonstrativoResultadoVendaNovo::companyLogo()
{
    return GetCompanyLogo();
}
