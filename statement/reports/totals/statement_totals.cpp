#include "statement/reports/totals/statement_totals.h"

#include "platform/core/error.h"
#include "platform/report/report.h"
#include "statement/report_inputs.h"
#include "statement/reports/totals/exact_amount.h"

namespace statement {

const SyntheticNetTotals sinteticoNetTotals{
    &StatementQueries::Q_RelatorioSintetico,
    &StatementQueries::Q_DevolucaoSintetico,
    "DESP_ACESSORIAS_GERAL",
    "vQtdeSint",
    "vPesoSint",
    "vVendaBrutaSint",
    "vComissaoSint",
    "vIcmsSint",
    "vPisCofinsSint",
    "vSTIPISint",
    "vValorFreteLiquidoSint",
    "vVendaLiquidaUniSint",
    "vCustoUniSint",
    "vCustoSint",
    "vBonificacaoSint",
    "vDespesasAcessoriasSint",
    "vMargemContribSint",
    "vPercMargemContribSint",
    "vPercentualLucro",
    "vVendaLiqSint",
};

const SyntheticNetTotals sinteticoClienteNetTotals{
    &StatementQueries::Q_RelatorioSinteticoCliente,
    &StatementQueries::Q_DevolucaoSinteticoCliente,
    "DESPESAS_ACESSORIAS_GERAL",
    "vQtdeSintCli",
    "vPesoSintCli",
    "vVendaBrutaSintCli",
    "vComissaoSintCli",
    "vIcmsSintCli",
    "vPisCofinsSintCli",
    "vSTIPISintCli",
    "vValorFreteSintCli",
    "vVendaLinquidaUniSintCli",
    "vCustoUniSintCli",
    "vCustoSintCli",
    "vBonificacaoSintCli",
    "vDespAcessoriasSintCli",
    "vMargemContribSintCli",
    "vPercMargemContribSintCli",
    "vPercLucro",
    "vVendaLiqSintCli",
};

namespace {

// The report's variables by name, as the handlers of a form find them.
class Variables {
public:
    explicit Variables(report::Report& report) : report_(report) {}

    report::Variable& operator[](const char* name) const
    {
        auto* variable = report_.find<report::Variable>(QString::fromLatin1(name));
        if (!variable)
            throw core::Error(QStringLiteral("%1: variável %2 não encontrada").arg(report_.name(), name));
        return *variable;
    }
    // Stores value and returns what the variable now holds.
    core::Currency set(const char* name, core::Currency value) const
    {
        report::Variable& variable = (*this)[name];
        variable.setValue(value);
        return variable.type() == report::Variable::Type::Currency
                   ? variable.currency()
                   : core::Currency::fromScaled(static_cast<qint64>(variable.value()) *
                                                core::Currency::Scale);
    }

private:
    report::Report& report_;
};

// part / whole x 100 on stored values; 0 when whole is 0.
core::Currency percentOf(core::Currency part, core::Currency whole)
{
    const core::Currency hundred = core::Currency::fromScaled(100 * core::Currency::Scale);
    return ExactAmount::fromCurrency(part * hundred).dividedBy(ExactAmount::fromCurrency(whole));
}

// gross - (commission + freight + ICMS + PIS/COFINS + ST/IPI + accessory
// expenses + bonus), as the net sale of the net totals is defined.
core::Currency netSale(core::Currency gross, std::initializer_list<core::Currency> deductions)
{
    core::Currency sum;
    for (core::Currency deduction : deductions)
        sum += deduction;
    return gross - sum;
}

// A's differences: the date's sales total less the returns of the date.
struct DateDifference {
    const char* variable;
    const char* sales;
    const char* returns; // nullptr: nothing deducted
};

const DateDifference dateDifferences[] = {
    {"vQtdeLiquida", "QUANTIDADE_GERAL_DATA", "QUANTIDADE_GERAL"},
    {"vPesoLiquido", "PESO_GERAL_DATA", "PESO_GERAL"},
    {"vPesoMedioLiq", "PESO_MEDIO_GERAL_DATA", "PESO_MEDIO_GERAL"},
    {"vVendaBrutaLiq", "VENDA_BRUTA_GERAL_DATA", "VENDA_BRUTA_GERAL"},
    {"vComissaoLiquida", "COMISSAO_GERAL_DATA", "COMISSAO_GERAL"},
    {"vIcmsLiquido", "ICMS_GERAL_DATA", "ICMS_GERAL"},
    {"vPisCofinsLiq", "PIS_COFINS_GERAL_DATA", "PIS_COFINS_GERAL"},
    {"vSTIPILiq", "STIPI_GERAL_DATA", "STIPI_GERAL"},
    {"vCustoTotalLiq", "CUSTO_TOTAL_GERAL_DATA", "CUSTO_TOTAL_GERAL"},
    {"vBonificacao", "DESCONTO_GERAL_DATA", nullptr},
    {"vDespesasAcessorias", "DESP_ACESSORIAS_GERAL_DATA", "DESPESAS_ACESSORIAS_GERAL"},
    {"vFreteLiquido", "FRETE_GERAL_DATA", "FRETE_GERAL"},
};

ExactAmount difference(db::Query& sales, const char* salesField, db::Query& returns, const char* returnsField)
{
    const ExactAmount sold = ExactAmount::field(sales, QString::fromLatin1(salesField));
    return returnsField ? sold - ExactAmount::field(returns, QString::fromLatin1(returnsField)) : sold;
}

// The sales totals that Q_Total receives as its _V parameters.
const char* const periodSalesTotals[] = {
    "CUSTO_TOTAL_GERAL",
    "QUANTIDADE_GERAL",
    "PESO_GERAL",
    "VENDA_BRUTA_GERAL",
    "COMISSAO_GERAL",
    "ICMS_GERAL",
    "STIPI_GERAL",
    "PIS_COFINS_GERAL",
    "DESCONTO_GERAL",
    "DESPESAS_ACESSORIAS_GERAL",
    "TOTAL_VENDA_LIQUIDA_GERAL",
    "FRETE_GERAL",
};

} // namespace

void StatementTotals::netTotalOfDate(report::Report& analitico)
{
    StatementQueries& queries = inputs_.queries();
    db::Query& sales = queries.Q_Relatorio;
    db::Query& returns = queries.Q_Devolucoes;
    const core::DateTime date = sales.field(QStringLiteral("DATA_FATURAMENTO")).asDateTime();
    if (date == DataDevolucao)
        return;
    // The date's returns, without querying again: the last row of the date
    // carries its running totals.
    returns.setFiltered(false);
    returns.setFilter(QStringLiteral("DATA_MOVIMENTO"), core::Variant(date));
    returns.setFiltered(true);
    returns.last();
    DataDevolucao = date;

    const Variables variables(analitico);
    for (const DateDifference& each : dateDifferences)
        variables.set(each.variable, difference(sales, each.sales, returns, each.returns).toCurrency());
    const auto value = [&](const char* name) { return variables[name].currency(); };
    const core::Currency vendaBruta = value("vVendaBrutaLiq");
    const core::Currency vendaLiquida =
        variables.set("vVendaLiquida",
                      netSale(vendaBruta, {value("vComissaoLiquida"), value("vFreteLiquido"),
                                           value("vIcmsLiquido"), value("vPisCofinsLiq"), value("vSTIPILiq"),
                                           value("vDespesasAcessorias"), value("vBonificacao")}));
    const core::Currency margem = variables.set("vMargemContrib", vendaLiquida - value("vCustoTotalLiq"));
    const core::Currency percentual = variables.set("vPercMargemContrib", percentOf(margem, vendaBruta));
    variables.set("vPercLucroAnalitico", percentual);
    // The returns subreport of the same footer prints the date's rows.
    returns.first();
}

void StatementTotals::openPeriodTotals()
{
    if (AbriuResumo)
        return;
    StatementQueries& queries = inputs_.queries();
    db::Query& sales = queries.Q_Relatorio;
    if (sales.isOpen() && sales.recordCount() > 0) {
        db::Query& total = queries.Q_Total;
        total.close();
        inputs_.filters().bind(total);
        for (const char* name : periodSalesTotals)
            total.param(QString::fromLatin1(name) + QStringLiteral("_V"))
                .setValue(sales.field(QString::fromLatin1(name)).value());
        total.open();
        inputs_.AbrirConsulta(queries.Q_ResumoProduto);
    }
    AbriuResumo = true;
}

void StatementTotals::netTotalsOfSynthetic(report::Report& report, const SyntheticNetTotals& names)
{
    StatementQueries& queries = inputs_.queries();
    db::Query& sales = queries.*names.sales;
    db::Query& returns = queries.*names.returns;
    if (!AbriuResumo) {
        inputs_.AbrirConsulta(returns);
        AbriuResumo = true;
    }
    // R reads the first row: its _GERAL fields are whole-period totals.
    returns.first();
    const auto diff = [&](const char* salesField, const char* returnsField = nullptr) {
        return difference(sales, salesField, returns, returnsField ? returnsField : salesField);
    };
    const auto own = [&](const char* salesField) {
        return ExactAmount::field(sales, QString::fromLatin1(salesField));
    };

    const Variables variables(report);
    variables.set(names.qtde, diff("QUANTIDADE_GERAL").toCurrency());
    variables.set(names.peso, diff("PESO_GERAL").toCurrency());
    const core::Currency vendaBruta = variables.set(names.vendaBruta, diff("VENDA_BRUTA_GERAL").toCurrency());
    const core::Currency comissao = variables.set(names.comissao, diff("COMISSAO_GERAL").toCurrency());
    const core::Currency icms = variables.set(names.icms, diff("ICMS_GERAL").toCurrency());
    const core::Currency pisCofins = variables.set(names.pisCofins, diff("PIS_COFINS_GERAL").toCurrency());
    const core::Currency stipi = variables.set(names.stipi, diff("STIPI_GERAL").toCurrency());
    // The returns' freight is not deducted here.
    const core::Currency frete = variables.set(names.frete, own("FRETE_GERAL").toCurrency());
    // Unit values per kilogram of net weight, whatever the unit; 0 when the
    // net weight is 0 (no weight sold, or all of it returned).
    const ExactAmount pesoLiquido = diff("PESO_GERAL");
    const core::Currency vendaLiquidaUni =
        variables.set(names.vendaLiquidaUni, diff("TOTAL_VENDA_LIQUIDA_GERAL").dividedBy(pesoLiquido));
    const core::Currency custoUni =
        variables.set(names.custoUni, diff("CUSTO_TOTAL_GERAL").dividedBy(pesoLiquido));
    variables.set(names.custo, vendaLiquidaUni - custoUni);
    const core::Currency bonificacao = variables.set(names.bonificacao, own("DESCONTO_GERAL").toCurrency());
    const core::Currency despesas =
        variables.set(names.despesas, diff(names.salesDespesas, "DESPESAS_ACESSORIAS_GERAL").toCurrency());
    const core::Currency margem = variables.set(names.margem, diff("APURACAO_GERAL").toCurrency());
    const core::Currency percentual = variables.set(
        names.percMargem, margem == core::Currency() ? core::Currency() : percentOf(margem, vendaBruta));
    variables.set(names.percLucro, percentual);
    variables.set(names.vendaLiquida,
                  netSale(vendaBruta, {comissao, frete, icms, pisCofins, stipi, despesas, bonificacao}));
}

} // namespace statement
