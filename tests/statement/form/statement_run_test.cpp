// The run behind Visualiza and Imprime: its checks and messages, the four
// filter lists with their header texts, the parameters each form's
// statement receives, the fallback to the returns report, the output and
// the guard against a second press, and a run cancelled, losing its session
// or meeting a server restart.

#include "erp/data_module.h"
#include "erp/error_form/tf_erro.h"
#include "erp/error_handler.h"
#include "framework/numedit/num_edit.h"
#include "framework/preview/tf_preview.h"
#include "host/host_session.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/report/viewer.h"
#include "platform/ui/error_dispatch.h"
#include "statement/form/date_mask_edit.h"
#include "statement/form/radio_group.h"
#include "statement/reports/run_reports.h"
#include "tests/statement/form/statement_form_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <functional>
#include <map>
#include <unistd.h>

using statement::FilterPanel;

namespace {

// Clicks the button instead of setting its state, so whatever listens for a user's click runs too.
// `item` counts from 0 in the order findChildren returns the buttons and must be below their
// number.
void choose(statement::RadioGroup* group, int item)
{
    group->findChildren<QRadioButton*>()[item]->click();
}

// Records the report a preview window was given, and closes it.
ui::testing::ScriptedModalRunner::Handler previewOf(QString& reportName)
{
    // The caller's string is held by reference and must outlive the handler. It keeps its old
    // content when the window is no TF_Preview or carries no report, so a test that starts with an
    // empty string can tell that no report was shown.
    return [&reportName](QWidget& window) {
        auto* preview = qobject_cast<TF_Preview*>(&window);
        EXPECT_NE(preview, nullptr) << window.metaObject()->className();
        if (preview && preview->ppViewer1->report())
            reportName = preview->ppViewer1->report()->name();
        return 0;
    };
}

// What the form's last run opened.
statement::StatementQueries& queriesOf(TF_RDemonstrativoResultadoVendaNovo& form)
{
    // Call this only after a run that went through: lastRun() is null after a refused, failed or
    // cancelled one. The reference points into that run, so fetch it again after each press.
    return form.lastRun()->snapshot().queries();
}

// Holds a table of the statements locked from a session of its own, so that a
// statement reading it waits on the server until the lock goes (a long run
// as the user meets it).
class TableLock {
public:
    explicit TableLock(const char* table) : session_(QString())
    {
        // The open transaction keeps the lock after this statement returns, and ACCESS EXCLUSIVE
        // conflicts even with a plain SELECT. The table name is pasted into the text, so it has to
        // be a valid SQL name.
        session_.exec(
            QStringLiteral("BEGIN; LOCK TABLE %1 IN ACCESS EXCLUSIVE MODE").arg(QLatin1String(table)));
    }
    ~TableLock()
    {
        // An exception leaving a destructor would end the whole test program, so a failing
        // ROLLBACK is swallowed here.
        try {
            session_.exec(QStringLiteral("ROLLBACK"));
        } catch (const std::exception&) {
            // A restarted server has ended the session and its lock.
        }
    }

private:
    HostSession session_;
};

} // namespace

using StatementRunTest = StatementFormTest;

// Each case starts from a panel that would pass and spoils one part of it, so the single message
// can be traced to that part. One form serves all cases.
TEST_F(StatementRunTest, EachRefusalShowsItsMessageAndNothingRuns)
{
    // `setUp` runs after fillValidPanel and overwrites only what the case is about.
    struct Case {
        const char* what;
        std::function<void(FilterPanel&)> setUp;
        QString text;
        ui::MessageKind kind;
    };
    const auto warehouse = [](const char* code) {
        return [code](FilterPanel& p) { p.dbeAlmoxarifado->setText(QString::fromLatin1(code)); };
    };
    const auto dates = [](const char* initial, const char* final) {
        return [initial, final](FilterPanel& p) {
            p.cxDataInicial->setText(QString::fromLatin1(initial));
            p.cxDataFinal->setText(QString::fromLatin1(final));
        };
    };
    const QString invalidWarehouse = QStringLiteral("Almoxarifado de Custo Inválido!");
    const QString noPeriod = QStringLiteral("É necessário informar um período válido!");
    const QString badPeriod = QStringLiteral("Período não informado corretamente!");
    // An empty date counts as no period, while one that is filled but unusable counts as a badly
    // given period: 31/02/2026 has the right shape but is no calendar day, and 31/12/20 lacks two
    // digits of its year. With 02/01/2026 to 01/01/2026 both dates are good and only their order
    // is refused.
    const Case cases[] = {
        {"warehouse never typed", warehouse(""), invalidWarehouse, ui::MessageKind::MessageBox},
        {"unknown warehouse", warehouse("999"), invalidWarehouse, ui::MessageKind::MessageBox},
        {"no initial date", dates("", "31/12/2026"), noPeriod, ui::MessageKind::Information},
        {"no final date", dates("01/01/2026", ""), noPeriod, ui::MessageKind::Information},
        {"final before initial", dates("02/01/2026", "01/01/2026"),
         QStringLiteral("Data Inicial não pode ser maior que Data Final!"), ui::MessageKind::Information},
        {"invalid initial date", dates("31/02/2026", "31/12/2026"), badPeriod, ui::MessageKind::Information},
        {"half-typed final date", dates("01/01/2026", "31/12/20"), badPeriod, ui::MessageKind::Information},
    };
    for (const Case& c : cases) {
        fillValidPanel();
        c.setUp(panel());
        dialogs.clear();
        press(form->B_Visualiza);
        // Has to be an ASSERT: the lines below read the last message, which must exist.
        ASSERT_EQ(dialogs.messages().size(), 1u) << c.what;
        EXPECT_EQ(dialogs.last().text, c.text) << c.what;
        EXPECT_EQ(dialogs.last().kind, c.kind) << c.what;
        if (c.kind == ui::MessageKind::MessageBox) {
            EXPECT_EQ(dialogs.last().title, QStringLiteral("Atenção"));
            EXPECT_EQ(dialogs.last().icon, QMessageBox::Warning);
        }
        // No scripted window was opened and no run is kept, so the refusal came before any output.
        // Both checks hold for the whole loop because no case here ever completes a run.
        EXPECT_EQ(runner.count(), 0) << c.what;
        EXPECT_EQ(form->lastRun(), nullptr) << c.what;
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// Runs the form once per case with one memo filled, then compares the codes, flag and header text
// kept in the run's snapshot. Each case also proves that the other three lists stayed empty.
TEST_F(StatementRunTest, TheListsGoToTheWorkTableWithTheirFlagsAndHeaderTexts)
{
    // The expected names are read from the database, so the test holds whatever the demo data
    // calls them. A single company is shown as its code in two digits and its name, such as "(01)
    // " followed by the name.
    const QString company1 = value(
        QStringLiteral("SELECT '(01) ' || razao_social FROM norva_fis.empresa WHERE codigo_empresa = 1"));
    const QString company3 = value(
        QStringLiteral("SELECT '(03) ' || razao_social FROM norva_fis.empresa WHERE codigo_empresa = 3"));
    const QString output1 = value(QStringLiteral(
        "SELECT '1 - ' || descricao FROM norva_ven.categoria_pedido WHERE sequencial_categoria_pedido = 1"));
    const QString line10 =
        value(QStringLiteral("SELECT descricao FROM norva_ven.linha WHERE codigo_linha = 10"));
    // The line memo takes codigo_linha, but the list holds sequencial_linha. Typing 20 and 10 must
    // therefore store the two sequences in that order, while the header still shows the typed
    // codes, "20 - 10".
    const QString line10Sequence =
        value(QStringLiteral("SELECT sequencial_linha FROM norva_ven.linha WHERE codigo_linha = 10"));
    const QString line20Sequence =
        value(QStringLiteral("SELECT sequencial_linha FROM norva_ven.linha WHERE codigo_linha = 20"));

    using Flag = int statement::ListFlags::*;
    using Codes = QList<double> statement::ListFlags::*;
    using Header = QString statement::HeaderTexts::*;
    // Pointers to members let one loop serve all four lists: `memo` picks the input on the panel,
    // `codes` and `flag` the stored list and its switch, `header` the text printed for it.
    struct Case {
        const char* what;
        QPlainTextEdit* FilterPanel::*memo;
        Codes codes;
        Flag flag;
        Header header;
        const char* typed;
        QStringList stored;
        int expectedFlag;
        QString expectedHeader;
    };
    using F = statement::ListFlags;
    using H = statement::HeaderTexts;
    // The rules behind the rows: one code gives a descriptive header, several give the codes
    // joined by " - ". Repeats are kept, so "2\n2" stores 2 twice and prints "2 - 2". Blank lines
    // and surrounding blanks drop out, so "\n 3 \n\n" is just 3. When nothing remains the flag is
    // 0 and the header "<Todas>".
    const Case cases[] = {
        {"one company",
         &FilterPanel::dbeEmpresa,
         &F::companyCodes,
         &F::companies,
         &H::companies,
         "1",
         {"1"},
         1,
         company1},
        {"two companies",
         &FilterPanel::dbeEmpresa,
         &F::companyCodes,
         &F::companies,
         &H::companies,
         "1\n2",
         {"1", "2"},
         1,
         "1 - 2"},
        {"a repeated company",
         &FilterPanel::dbeEmpresa,
         &F::companyCodes,
         &F::companies,
         &H::companies,
         "2\n2",
         {"2", "2"},
         1,
         "2 - 2"},
        {"blank lines around one",
         &FilterPanel::dbeEmpresa,
         &F::companyCodes,
         &F::companies,
         &H::companies,
         "\n 3 \n\n",
         {"3"},
         1,
         company3},
        {"only blank lines",
         &FilterPanel::dbeEmpresa,
         &F::companyCodes,
         &F::companies,
         &H::companies,
         " \n  \n",
         {},
         0,
         "<Todas>"},
        {"one output category",
         &FilterPanel::mmCatSaida,
         &F::outputCategoryCodes,
         &F::outputCategories,
         &H::outputCategories,
         "1",
         {"1"},
         1,
         output1},
        {"two input categories",
         &FilterPanel::mmCatEntrada,
         &F::inputCategoryCodes,
         &F::inputCategories,
         &H::inputCategories,
         "2\n4",
         {"2", "4"},
         1,
         "2 - 4"},
        {"one line",
         &FilterPanel::mmLinha,
         &F::lineCodes,
         &F::lines,
         &H::lines,
         "10",
         {line10Sequence},
         1,
         line10},
        {"two lines",
         &FilterPanel::mmLinha,
         &F::lineCodes,
         &F::lines,
         &H::lines,
         "20\n10",
         {line20Sequence, line10Sequence},
         1,
         "20 - 10"},
    };
    for (const Case& c : cases) {
        fillValidPanel();
        // The form is kept between cases and fillValidPanel leaves the memos alone, so text from
        // the case before, or from the form's opening, has to be cleared here.
        for (QPlainTextEdit* memo :
             {panel().dbeEmpresa, panel().mmCatSaida, panel().mmCatEntrada, panel().mmLinha})
            memo->clear();
        (panel().*c.memo)->setPlainText(QString::fromUtf8(c.typed));
        // The handler answers the preview with 0, which is QDialog::Rejected; the run stays
        // available through lastRun() afterwards.
        press(form->B_Visualiza, [](QWidget&) { return 0; });
        const statement::RunSnapshot& run = form->lastRun()->snapshot();
        // Turns the codes, held as doubles, into text to compare with the table: 2.0 becomes "2".
        // QString::number keeps six significant digits by default, so a code such as 1234567 would
        // come out in exponent form and need a precision given.
        const auto texts = [](const QList<double>& codes) {
            QStringList numbers;
            for (const double code : codes)
                numbers << QString::number(code);
            return numbers;
        };
        EXPECT_EQ(texts(run.listFlags().*c.codes), c.stored) << c.what;
        EXPECT_EQ(run.listFlags().*c.flag, c.expectedFlag) << c.what;
        EXPECT_EQ(run.headerTexts().*c.header, c.expectedHeader) << c.what;
        // The other lists are empty and apply to nothing.
        for (const auto& [codes, header] :
             {std::pair{&F::companyCodes, &H::companies},
              std::pair{&F::outputCategoryCodes, &H::outputCategories},
              std::pair{&F::inputCategoryCodes, &H::inputCategories}, std::pair{&F::lineCodes, &H::lines}}) {
            // Skips the list under test, recognised by comparing member pointers; the remaining
            // three must be untouched.
            if (codes == c.codes)
                continue;
            EXPECT_TRUE((run.listFlags().*codes).isEmpty()) << c.what;
            EXPECT_EQ(run.headerTexts().*header, QStringLiteral("<Todas>")) << c.what;
        }
        // The codes travel with the statements: the session's work table is
        // not written.
        for (const int key : {2, 3, 4, 25})
            EXPECT_EQ(inList(key), QStringList()) << c.what << " key " << key;
    }
    EXPECT_TRUE(dialogs.messages().empty()) << dialogs.texts().join('\n').toStdString();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// Checks that the message quotes the offending line exactly as typed, that the focus goes to its
// memo, and that no window opens.
TEST_F(StatementRunTest, AnUnknownCodeIsRefusedWithTheLineAsTyped)
{
    struct Case {
        QPlainTextEdit* FilterPanel::*memo;
        const char* typed;
        QString message;
    };
    const Case cases[] = {
        {&FilterPanel::dbeEmpresa, "1\n  99", QStringLiteral("Empresa (  99) não cadastrada!")},
        {&FilterPanel::mmCatSaida, "77 ", QStringLiteral("Categoria de Saída (77 ) não cadastrada!")},
        {&FilterPanel::mmCatEntrada, "1\n\n55", QStringLiteral("Categoria de Entrada (55) não cadastrada!")},
        {&FilterPanel::mmLinha, "1", QStringLiteral("Linha (1) não cadastrada!")},
    };
    for (const Case& c : cases) {
        fillValidPanel();
        for (QPlainTextEdit* memo :
             {panel().dbeEmpresa, panel().mmCatSaida, panel().mmCatEntrada, panel().mmLinha})
            memo->clear();
        (panel().*c.memo)->setPlainText(QString::fromUtf8(c.typed));
        dialogs.clear();
        press(form->B_Visualiza);
        // Comparing the whole list also proves that just one message appeared: the valid 1 ahead
        // of a bad code adds none.
        EXPECT_EQ(dialogs.texts(), QStringList{c.message});
        EXPECT_EQ(dialogs.last().kind, ui::MessageKind::Error);
        // Qt reports a focus widget only while the application has an active window, which is why
        // openAgain waits for the form to become active.
        EXPECT_EQ(QApplication::focusWidget(), panel().*c.memo) << c.typed;
        EXPECT_EQ(runner.count(), 0) << c.typed;
    }
}

TEST_F(StatementRunTest, ALineThatIsNoNumberReachesTheErrorFormWithTheDatabasesMessage)
{
    // Replaces the fixture's collecting handler with the application's own, so the error opens the
    // error form and does not land in `errors`. TearDown removes it again.
    ui::setErrorHandler(module::synchronisedErrorHandler());
    fillValidPanel();
    panel().mmCatSaida->setPlainText(QStringLiteral("1\nabc"));
    // The handler is meant for the error form, the one scripted window expected here.
    press(form->B_Visualiza, [](QWidget&) { return 0; });
    // A progress window would not be counted, because passThrough lets it by without asking the
    // scripted runner.
    ASSERT_EQ(runner.count(), 1);
    EXPECT_EQ(runner.shown().last(), QStringLiteral("TF_Erro/F_Erro"));
    EXPECT_TRUE(module::F_Erro->technicalMessage().contains(QStringLiteral("abc")))
        << module::F_Erro->technicalMessage().toStdString();
    EXPECT_EQ(form->lastRun(), nullptr);
    // Nothing was written to the session's work table.
    EXPECT_TRUE(inList(3).isEmpty()) << inList(3).join(u' ').toStdString();
}

// Opens a fresh form per case, runs it, and reads the parameters back from the queries the run
// opened. Values are compared as text and types separately, so a number sent as a string would
// fail.
TEST_F(StatementRunTest, EachFormsStatementReceivesThePanelsValues)
{
    using Type = db::Param::Type;
    struct Expected {
        QString value;
        Type type;
    };
    // `statements` names the queries that must be open after the run, and `params` is one table
    // checked against all of them.
    struct Case {
        const char* what;
        std::function<void(FilterPanel&)> setUp;
        std::vector<db::Query statement::StatementQueries::*> statements;
        std::map<QString, Expected> params;
        // Read only at the end of the loop: when false, Q_Relatorio must have stayed closed.
        bool bindsQuebra;
    };
    using Q = statement::StatementQueries;
    // These four pair the expected text with a parameter type. The list parameters are the
    // UntypedText ones, written as PostgreSQL array literals: "{1}" holds one element and "{}"
    // none.
    const auto number = [](const char* v) { return Expected{QString::fromLatin1(v), Type::Integer}; };
    const auto text = [](const char* v) { return Expected{QString::fromLatin1(v), Type::String}; };
    const auto date = [](const char* v) { return Expected{QString::fromLatin1(v), Type::DateTime}; };
    const auto array = [](const char* v) { return Expected{QString::fromLatin1(v), Type::UntypedText}; };
    // The sales choice fills two parameters: as opened it gives V and a blank, item 1 a blank and
    // R, item 2 both V and R. The state " SP " arrives trimmed as "SP". Company 1 appears in
    // EMPRESA and EMPRESAS though no case types it, so a newly opened form already has it, while
    // the other lists start with flag 0 and "{}".
    const Case cases[] = {
        {"Analítico with every filter",
         [](FilterPanel& p) {
             choose(p.rdgTipoRel, 0);
             choose(p.rdgFormatoQuebra, 3);
             choose(p.rdjVendas, 1);
             choose(p.rdgOpcaoValor, 1);
             p.CHK_RecuperaICMS->setChecked(true);
             p.cbAgruparDataFaturramento->setChecked(true);
             p.dbeAgente->setText("5");
             p.dbeCliente->setText("19");
             p.ckbListarClienteRede->setEnabled(true);
             p.ckbListarClienteRede->setChecked(true);
             p.dbePedido->setText("100001");
             p.dbeProduto->setText("1001");
             p.edtCFOP->setText("5101");
             p.edtUF->setText(" SP ");
             p.dbeAlmoxarifado->setText("2");
             p.cxDataInicial->setText("05/03/2026");
             p.cxDataFinal->setText("20/03/2026");
         },
         {&Q::Q_Relatorio, &Q::Q_Devolucoes},
         {{"P_CODIGO_REPRESENTANTE", number("5")},
          {"CODIGO_CLIENTE", number("19")},
          {"LISTAR_REDE_CLIENTE", number("1")},
          {"SEQUENCIAL_PEDIDO", number("100001")},
          {"CODIGO_PRODUTO", number("1001")},
          {"P_DATA_INICIAL", date("05/03/2026")},
          {"P_DATA_FINAL", date("20/03/2026")},
          {"CFOP", number("5101")},
          {"UF_CLIENTE", text("SP")},
          {"AGRUPAR_FATURAMENTO", number("1")},
          {"CODIGO_ALMOXARIFADO", number("2")},
          {"VENDAS", text(" ")},
          {"TRANSFERENCIA", text("R")},
          {"EMPRESA", number("1")},
          {"CATEGORIA_SAIDA", number("0")},
          {"CATEGORIA_ENTRADA", number("0")},
          {"LINHA", number("0")},
          {"EMPRESAS", array("{1}")},
          {"CATEGORIAS_SAIDA", array("{}")},
          {"CATEGORIAS_ENTRADA", array("{}")},
          {"LINHAS", array("{}")},
          {"OPCAO_VALOR", number("1")},
          {"QUEBRA", number("3")},
          {"APURAR_ICMS", number("1")}},
         true},
        {"Sintético as opened",
         [](FilterPanel&) {},
         {&Q::Q_RelatorioSintetico},
         {{"P_CODIGO_REPRESENTANTE", number("0")},
          {"CODIGO_CLIENTE", number("0")},
          {"LISTAR_REDE_CLIENTE", number("0")},
          {"UF_CLIENTE", text("")},
          {"AGRUPAR_FATURAMENTO", number("0")},
          {"CODIGO_ALMOXARIFADO", number("1")},
          {"VENDAS", text("V")},
          {"TRANSFERENCIA", text(" ")},
          {"OPCAO_VALOR", number("0")},
          {"APURAR_ICMS", number("0")}},
         false},
        {"Sintético por Cliente, sales and transfers, a break chosen",
         [](FilterPanel& p) {
             choose(p.rdgFormatoQuebra, 2);
             choose(p.rdgTipoRel, 2);
             choose(p.rdjVendas, 2);
             p.mmLinha->setPlainText("10");
         },
         {&Q::Q_RelatorioSinteticoCliente},
         {{"VENDAS", text("V")},
          {"TRANSFERENCIA", text("R")},
          {"LINHA", number("1")},
          {"EMPRESA", number("1")}},
         false},
    };
    for (const Case& c : cases) {
        // A new form for every case, because fillValidPanel resets only the warehouse and the
        // dates; client 19 or state SP from the first case would otherwise filter the second.
        reopen();
        fillValidPanel();
        c.setUp(panel());
        press(form->B_Visualiza, [](QWidget&) { return 0; });
        // Stops here on an error, since queriesOf below needs a run to exist.
        ASSERT_TRUE(errors.isEmpty()) << c.what << ": " << errors.join('\n').toStdString();
        for (auto member : c.statements) {
            db::Query& query = queriesOf(*form).*member;
            EXPECT_TRUE(query.isOpen()) << c.what << " " << query.name().toStdString();
            for (const auto& [name, expected] : c.params) {
                // The statements do not share one set of parameters, so a name the query lacks is
                // skipped. The name in the table must therefore match a real parameter, apart from
                // case, for its row to check anything.
                if (!query.paramNames().contains(name, Qt::CaseInsensitive))
                    continue;
                const db::Param& param = query.param(name);
                EXPECT_EQ(param.value().toString(), expected.value)
                    << c.what << " " << query.name().toStdString() << " " << name.toStdString();
                EXPECT_EQ(param.type(), expected.type) << c.what << " " << name.toStdString();
            }
            // Never bound: stays null.
            if (query.paramNames().contains(QStringLiteral("SEQUENCIAL_LINHA"), Qt::CaseInsensitive)) {
                EXPECT_FALSE(query.param(QStringLiteral("SEQUENCIAL_LINHA")).isBound());
            }
        }
        if (!c.bindsQuebra) {
            EXPECT_FALSE(queriesOf(*form).Q_Relatorio.isOpen()) << c.what;
        }
    }
}

// Runs the three report types over the whole year and over September only. The name of the report
// in the preview tells whether the sales report or the returns report was chosen.
TEST_F(StatementRunTest, APeriodWithoutSalesPrintsTheReturnsReportOfTheForm)
{
    // `returns` is the query that must be open for the case, or null where the case makes no claim
    // about one.
    struct Case {
        int type;
        const char* initial;
        const char* final;
        QString report;
        db::Query statement::StatementQueries::*returns;
    };
    using Q = statement::StatementQueries;
    // The year has sales and gives the PPR_ reports; September has returns but no sales and gives
    // the ppReportDev ones. For type 0 the returns query is expected open in both periods, for
    // types 1 and 2 only when the returns report stands in.
    const Case cases[] = {
        {0, "01/01/2026", "31/12/2026", "PPR_ResultadoVenda", &Q::Q_Devolucoes},
        {1, "01/01/2026", "31/12/2026", "PPR_ResultadoVendaSintetico", nullptr},
        {2, "01/01/2026", "31/12/2026", "PPR_ResultadoVendaSinteticoCliente", nullptr},
        {0, "01/09/2026", "30/09/2026", "ppReportDevAnalitico", &Q::Q_Devolucoes},
        {1, "01/09/2026", "30/09/2026", "ppReportDevSintetico", &Q::Q_DevolucaoSintetico},
        {2, "01/09/2026", "30/09/2026", "ppReportDevSinteticoCliente", &Q::Q_DevolucaoSinteticoCliente},
    };
    for (const Case& c : cases) {
        // Sets the whole year first; the case's own dates then replace it.
        fillValidPanel();
        choose(panel().rdgTipoRel, c.type);
        panel().cxDataInicial->setText(QString::fromLatin1(c.initial));
        panel().cxDataFinal->setText(QString::fromLatin1(c.final));
        QString shown;
        // `shown` is new for each case, so a press that opens no preview leaves it empty and fails
        // the comparison.
        press(form->B_Visualiza, previewOf(shown));
        EXPECT_EQ(shown, c.report) << c.type << " " << c.initial;
        if (c.returns) {
            EXPECT_TRUE((queriesOf(*form).*c.returns).isOpen()) << c.report.toStdString();
        }
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// Covers every report type with both buttons, using a filter that matches nothing. The same
// message must also answer Exportar after the empty run.
TEST_F(StatementRunTest, NeitherSalesNorReturnsShowsTheMessageAndNoReport)
{
    struct Case {
        int type;
        QWidget* button;
        std::function<void(FilterPanel&)> filter;
    };
    const QString nothing = QStringLiteral("Não há vendas nem devoluções para os filtros informados.");
    const auto noSuchState = [](FilterPanel& p) { p.edtUF->setText(QStringLiteral("XX")); };
    // A state no customer is in, and a year without invoices.
    const auto emptyYear = [](FilterPanel& p) {
        p.cxDataInicial->setText(QStringLiteral("01/01/2010"));
        p.cxDataFinal->setText(QStringLiteral("31/12/2010"));
    };
    // The buttons are taken from the current form once, before the loop, so the loop must not
    // reopen the form: the pointers would be left dangling.
    const Case cases[] = {
        {0, form->B_Visualiza, noSuchState}, {1, form->B_Visualiza, noSuchState},
        {2, form->B_Visualiza, emptyYear},   {0, form->B_Imprime, emptyYear},
        {1, form->B_Imprime, emptyYear},     {2, form->B_Imprime, noSuchState},
    };
    for (const Case& c : cases) {
        fillValidPanel();
        choose(panel().rdgTipoRel, c.type);
        c.filter(panel());
        dialogs.clear();
        // Remembers how many windows were scripted so far; an unchanged count after the press
        // proves that no preview or print dialog opened.
        const int shown = runner.count();
        press(c.button);
        const std::string what = std::to_string(c.type) + " " + c.button->objectName().toStdString();
        ASSERT_EQ(dialogs.messages().size(), 1u) << what;
        EXPECT_EQ(dialogs.last().text, nothing) << what;
        EXPECT_EQ(dialogs.last().kind, ui::MessageKind::Information) << what;
        // No preview, no print dialog, and nothing to export: Exportar
        // says the same.
        EXPECT_EQ(runner.count(), shown) << what;
        dialogs.clear();
        press(form->B_Exportar);
        EXPECT_EQ(dialogs.texts(), QStringList{nothing}) << what;
        EXPECT_EQ(runner.count(), shown) << what;
        // fillValidPanel does not touch the state, so "XX" would stay on the panel and make the
        // next case empty for the wrong reason. The dates need no such care, as they are refilled
        // every time.
        panel().edtUF->clear();
    }

    // Returns alone still make a report.
    fillValidPanel();
    // The contrast to the cases above: September has returns only, which is enough for a preview.
    choose(panel().rdgTipoRel, 1);
    panel().cxDataInicial->setText(QStringLiteral("01/09/2026"));
    panel().cxDataFinal->setText(QStringLiteral("30/09/2026"));
    QString report;
    press(form->B_Visualiza, previewOf(report));
    EXPECT_EQ(report, QStringLiteral("ppReportDevSintetico"));
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// The run plans its statements without JIT and leaves the host's session
// setting as it found it.
TEST_F(StatementRunTest, TheRunLeavesTheSessionsJitSettingAsItFoundIt)
{
    // Both values are tried, because a run that simply left JIT switched off would pass with "off"
    // alone.
    for (const char* setting : {"on", "off"}) {
        // The last argument, false, makes the setting last for the session and not just for the
        // current transaction. value() is used here for the effect of running the statement; its
        // result is not needed.
        value(QStringLiteral("SELECT set_config('jit', '%1', false)").arg(QLatin1String(setting)));
        fillValidPanel();
        QString shown;
        press(form->B_Visualiza, previewOf(shown));
        EXPECT_FALSE(shown.isEmpty());
        EXPECT_EQ(value(QStringLiteral("SELECT current_setting('jit')")).toStdString(), setting);
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// Both buttons run the same statement type; they differ in the window opened and in the device set
// on the chosen report.
TEST_F(StatementRunTest, ImprimeGoesToThePrinterAndVisualizaToThePreview)
{
    fillValidPanel();
    // Answers the print dialog with 0, a rejection. The chosen report can still be read from the
    // run afterwards.
    press(form->B_Imprime, [](QWidget&) { return 0; });
    EXPECT_EQ(runner.shown().last(), QStringLiteral("QPrintDialog/"));
    EXPECT_EQ(form->lastRun()->chosen().name(), QStringLiteral("PPR_ResultadoVendaSintetico"));
    EXPECT_EQ(form->lastRun()->chosen().deviceType, QStringLiteral("Printer"));
    EXPECT_TRUE(form->lastRun()->chosen().allowPrintToFile);

    QWidget* owner = nullptr;
    // The parent is noted inside the handler, the only time the window is at hand, and compared
    // once the press has returned.
    press(form->B_Visualiza, [&](QWidget& window) {
        owner = window.parentWidget();
        return 0;
    });
    EXPECT_EQ(runner.shown().last(), QStringLiteral("TF_Preview/F_Preview"));
    EXPECT_EQ(form->lastRun()->chosen().deviceType, QStringLiteral("Screen"));
    EXPECT_EQ(owner, form.get());
}

// The second and third presses are made from inside the preview's handler, while the first press
// has not returned yet.
TEST_F(StatementRunTest, ASecondPressDuringARunIsIgnored)
{
    fillValidPanel();
    press(form->B_Visualiza, [&](QWidget&) {
        EXPECT_TRUE(form->commandRunning());
        // click() runs its slots before it returns. Were a nested run to start, it would open a
        // window of its own and raise the count checked below from 1.
        form->B_Visualiza->click();
        form->B_Imprime->click();
        return 0;
    });
    EXPECT_EQ(runner.count(), 1);
    EXPECT_FALSE(form->commandRunning());
    // A later press runs again.
    press(form->B_Visualiza, [](QWidget&) { return 0; });
    EXPECT_EQ(runner.count(), 2);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// A lock held by another session keeps the statement waiting long enough for the progress window
// to appear, and the test then cancels through that window's own button.
TEST_F(StatementRunTest, ALongRunShowsProgressCancelStopsItSilentlyAndTheNextRunWorks)
{
    fillValidPanel();
    auto lock = std::make_unique<TableLock>("norva_ven.nota_saida");
    // Sends the progress window to the scripted runner, so the handler below can inspect it and
    // press cancel.
    progress.passThrough = false;
    QString elapsed;
    // Queued straight on the runner, ahead of a press without a handler, because it answers the
    // progress window and no preview is to follow.
    runner.then([&](QWidget& window) {
        EXPECT_EQ(window.parentWidget(), form.get());
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Demonstrativo de Resultado de Vendas"));
        // Copies the text now, as the label is only known to be there while the window is open.
        elapsed = window.findChild<QLabel*>(QStringLiteral("elapsed"))->text();
        window.findChild<QPushButton*>(QStringLiteral("cancel"))->click();
        return QDialog::Rejected;
    });
    QElapsedTimer clock;
    clock.start();
    press(form->B_Visualiza);
    // The lock is still held at this point, so the statement cannot have finished by itself: an
    // early return means that the cancel reached the server.
    EXPECT_LT(clock.elapsed(), 30000) << "cancelled on the server";
    EXPECT_EQ(runner.shown(), QStringList{QStringLiteral("QDialog/DatabaseWorkDialog")});
    // The last digits are left open, so small differences in timing do not matter.
    EXPECT_TRUE(elapsed.startsWith(QStringLiteral("Tempo decorrido: 0:0"))) << elapsed.toStdString();
    // Silent, nothing partial, and the form is ready for another run.
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_EQ(form->lastRun(), nullptr);
    EXPECT_FALSE(form->commandRunning());

    // The lock has to go before the next press, or that run would wait as well.
    lock.reset();
    QString shown;
    press(form->B_Visualiza, previewOf(shown));
    EXPECT_EQ(shown, QStringLiteral("PPR_ResultadoVendaSintetico"));
    EXPECT_TRUE(queriesOf(*form).Q_RelatorioSintetico.isOpen());
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

namespace {

// Restarts the database server of the tests with pg_ctl, its programs and
// data directory as the server reports them, run as the data directory's
// owner (through runuser when the tests run as root); every session ends,
// as in a real restart. Empty when done, else what went wrong.
QString restartServer(const QString& binDir, const QString& dataDir)
{
    // Mode fast disconnects the sessions instead of waiting for them to leave, -w returns only
    // once the server is up again or has failed to start, and -l sends the server's output to a
    // file.
    QStringList command{binDir + QStringLiteral("/pg_ctl"),
                        QStringLiteral("restart"),
                        QStringLiteral("-D"),
                        dataDir,
                        QStringLiteral("-m"),
                        QStringLiteral("fast"),
                        QStringLiteral("-w"),
                        QStringLiteral("-l"),
                        dataDir + QStringLiteral("/restart.log")};
    const QFileInfo data(dataDir);
    // pg_ctl must run as the owner of the data directory and refuses to run as root. The owner
    // calls it directly, root goes through runuser, and any other user gets the message back
    // without a restart being tried.
    if (data.ownerId() != geteuid()) {
        if (geteuid() != 0)
            return QStringLiteral("the data directory belongs to another user");
        // Puts the switch of user in front, giving runuser -u owner -- pg_ctl restart and so on;
        // the "--" keeps runuser from reading pg_ctl's options as its own.
        command =
            QStringList{QStringLiteral("runuser"), QStringLiteral("-u"), data.owner(), QStringLiteral("--")} +
            command;
    }
    QProcess process;
    // start takes the arguments by reference, so it sees the list after takeFirst has removed the
    // program, whichever of the two is evaluated first.
    process.start(command.takeFirst(), command);
    // Waits up to two minutes. A false result also covers a program that could not be started, in
    // which case errorString gives the reason and standard error is empty.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return QString::fromLocal8Bit(process.readAllStandardError()) + process.errorString();
    return {};
}

} // namespace

// Breaks the form's session in two ways while its statement waits on a lock, expects one error
// form each time, then resets the connection and runs again on the same form.
TEST_F(StatementRunTest, ALostSessionOrAServerRestartDuringTheRunReachesTheErrorFormAndTheNextRunWorks)
{
    // The server is the one every test uses: the tests run one at a time.
    const QString binDir = value(QStringLiteral("SELECT setting FROM pg_config WHERE name = 'BINDIR'"));
    const QString dataDir = value(QStringLiteral("SHOW data_directory"));
    struct Case {
        const char* what;
        // Ends the form's session (its backend's pid given) while the run
        // waits; empty when done, else what went wrong.
        std::function<QString(const QString& backend)> fault;
    };
    const Case cases[] = {
        {"session ended",
         [](const QString& backend) {
             // A session cannot be counted on to end itself while its statement waits, so a second
             // one does it and closes when the lambda returns.
             HostSession other{QString()};
             other.exec(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(backend));
             return QString();
         }},
        {"server restarted", [&](const QString&) { return restartServer(binDir, dataDir); }},
    };
    ui::setErrorHandler(module::synchronisedErrorHandler());
    fillValidPanel();
    // Type 0 is kept for both cases, which is why the runs after the reset must show
    // PPR_ResultadoVenda.
    choose(panel().rdgTipoRel, 0);
    for (const Case& c : cases) {
        // Asked again for each case: the reset at the end of the previous one gave the connection
        // a new backend with another pid.
        const QString backend = value(QStringLiteral("SELECT pg_backend_pid()"));
        auto lock = std::make_unique<TableLock>("norva_ven.nota_saida");
        progress.passThrough = false;
        // If the progress window never appears, this text remains and the ASSERT below fails, so a
        // fault that was never caused cannot pass as one.
        QString failure = QStringLiteral("not run");
        runner.then([&](QWidget&) {
            failure = c.fault(backend);
            // Accepted and not the cancel button, so the run ends through the lost connection and
            // not as a cancelled one.
            return QDialog::Accepted;
        });
        // The runner keeps its history over both cases; from this index on, shown() lists only the
        // windows of the current case.
        const int before = runner.count();
        press(form->B_Visualiza);
        ASSERT_EQ(failure, QString()) << c.what << ": " << failure.toStdString();
        // The order matters: first the progress window, then the error form. No handler is queued
        // for the error form, so the runner gives its default answer.
        EXPECT_EQ(runner.shown().mid(before), (QStringList{QStringLiteral("QDialog/DatabaseWorkDialog"),
                                                           QStringLiteral("TF_Erro/F_Erro")}))
            << c.what;
        EXPECT_TRUE(module::F_Erro->Memo1->toPlainText().startsWith(
            QStringLiteral("A conexão com o banco de dados foi perdida")))
            << c.what << ": " << module::F_Erro->Memo1->toPlainText().toStdString();
        EXPECT_FALSE(form->commandRunning()) << c.what;
        // In the second case a good run came before, so this also proves that a failed run does
        // not leave the earlier one in place.
        EXPECT_EQ(form->lastRun(), nullptr) << c.what;
        // After a restart the lock's own session is gone too; its ROLLBACK then fails and the
        // destructor swallows that.
        lock.reset();

        // The host resets its session; the next run works on it.
        PGconn* session = DataModule_Library->Database1.connection();
        // PQreset reconnects with the same parameters inside the same PGconn, so the handle bound
        // in SetUp stays valid. It returns nothing, hence the status check that follows.
        PQreset(session);
        ASSERT_EQ(PQstatus(session), CONNECTION_OK) << c.what << ": " << PQerrorMessage(session);
        // Lets the progress window by again; otherwise it could take the answer meant for the
        // preview.
        progress.passThrough = true;
        QString shown;
        press(form->B_Visualiza, previewOf(shown));
        EXPECT_EQ(shown, QStringLiteral("PPR_ResultadoVenda")) << c.what;
        EXPECT_TRUE(queriesOf(*form).Q_Relatorio.isOpen()) << c.what;
        // Still a single error form for the case, so the run after the reset added none.
        EXPECT_EQ(runner.shown().mid(before).filter(QStringLiteral("F_Erro")).size(), 1) << c.what;
    }
}
