// The lookup buttons and F3: each button's statement, dialog and preselected
// search, what a choice does to its field, cancelling, and the lookups
// narrowed by other fields.

#include "framework/numedit/num_edit.h"
#include "lookup/tf_pesquisa_global5.h"
#include "lookup/tf_pesquisa_global5_report.h"
#include "platform/ui/grid/data_grid.h"
#include "platform/ui/grid/query_model.h"
#include "statement/form/date_mask_edit.h"
#include "tests/statement/form/statement_form_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

namespace {

// What a test sees of the lookup dialog that opened.
struct SeenDialog {
    // Taken from the window's meta object, so the namespace is part of it, as in
    // "lookup::TF_PesquisaGlobal5".
    QString className;
    QString statement;    // the caller's statement inside the dialog's working one
    // The -1 here and below can't be mistaken for a preselected entry: a dialog that never opened
    // leaves it in place and fails the comparison with 0, 1 or 2.
    int searchField = -1; // 0-based, as preselected
    int searchOperator = -1;
    // Rows are appended and never cleared, so a test that compares this list needs a fresh
    // SeenDialog for each lookup.
    QStringList firstColumn; // the first column of every row listed
};

// The value a handler hands back as the dialog's result. A dialog still visible after the click
// did not close, so it counts as rejected instead of passing on a result that was never set. The
// window must be a QDialog, because the cast is not checked.
int dialogResult(QWidget& window)
{
    auto& dialog = static_cast<QDialog&>(window);
    return dialog.isVisible() ? QDialog::Rejected : dialog.result();
}

// Answers the next lookup: records it, then accepts row `row` (or cancels
// with row -1).
ui::testing::ScriptedModalRunner::Handler answer(SeenDialog& seen, int row)
{
    // `seen` is held by reference and must outlive the lookup, while `row` is copied. Callers
    // therefore declare the SeenDialog in the same scope as the click that opens the dialog.
    return [&seen, row](QWidget& window) {
        auto& dialog = static_cast<lookup::SearchDialog&>(window);
        seen.className = QString::fromLatin1(window.metaObject()->className());
        seen.statement = dialog.Query.sql().join('\n');
        seen.searchField = dialog.ComboBox1->currentIndex();
        seen.searchOperator = dialog.ComboBox2->currentIndex();
        // Everything is recorded before a button is clicked, while the dialog still shows what it
        // opened with.
        const ui::QueryModel& model = *dialog.grid().queryModel();
        for (int r = 0; r < model.rowCount(); ++r)
            seen.firstColumn << model.value(r, 0).toString();
        // A negative row presses the cancel button. Otherwise the row is made current first,
        // because OK takes the row that is current; row 1 is the second one listed.
        if (row < 0) {
            dialog.B_Cancela->click();
        } else {
            dialog.grid().setCurrentRow(row);
            dialog.B_OK->click();
        }
        return dialogResult(window);
    };
}

// Reads either kind of lookup field. Anything that is not a QPlainTextEdit is taken to be a
// QLineEdit without a check, so pass no other widget.
QString textOf(QWidget* field)
{
    if (auto* memo = qobject_cast<QPlainTextEdit*>(field))
        return memo->toPlainText();
    return static_cast<QLineEdit*>(field)->text();
}

} // namespace

using PanelLookupsTest = StatementFormTest;

// Goes through the buttons from a table: every case fills the field, accepts the second row of the
// lookup and compares the dialog, its preselected search, the resulting text, the focus and the
// label.
TEST_F(PanelLookupsTest, EachButtonsStatementDialogSearchAndEffect)
{
    struct Case {
        const char* button;
        const char* field;
        const char* before;
        const char* dialog;
        const char* tag; // the comment tag the statement carries; "" for none
        int searchField;
        int searchOperator;
        // With "20" in mmLinha and a chosen code of 30 the memo must read "20", a line break,
        // "30". With "7" in dbeAgente the same choice leaves just "30".
        bool appends; // a memo gets a new line; a code field is replaced
        const char* label;
    };
    const char* single = "lookup::TF_PesquisaGlobal5";
    const Case cases[] = {
        {"B_Empresa", "dbeEmpresa", "3", single, "/*PRG# 8906*/", 0, 0, true, "lblEmpresa"},
        {"B_Agente", "dbeAgente", "7", single, "/*PRG# 8906*/", 0, 0, false, "lblAgente"},
        {"B_Cliente", "dbeCliente", "7", single, "/*PRG# 8906*/", 0, 0, false, "lblCliente"},
        {"B_Pedido", "dbePedido", "7", single, "/*PRG# 8906*/", 0, 0, false, "lblPedido"},
        {"B_Linha", "mmLinha", "20", single, "/*PRG# 8906*/", 0, 0, true, "lblLinha"},
        {"B_Produto", "dbeProduto", "7", single, "/*PRG# 8906*/", 0, 0, false, "lblProduto"},
        {"B_Almoxarifado", "dbeAlmoxarifado", "1", "lookup::TF_PesquisaGlobal5Report", "/*PRG# 8906*/", 1, 2,
         false, "lblAlmoxarifado"},
        {"btnCfop", "edtCFOP", "7", single, "", 1, 2, false, "lblDescCfop"},
        {"btnUF", "edtUF", "XX", single, "/*PRG# 0000*/", 0, 0, false, "txtUF"},
        {"btnCatSaida", "mmCatSaida", "1", single, "/*PRG# 8906*/", 1, 2, true, "lblCatSaida"},
        {"btnCatEntrada", "mmCatEntrada", "1", single, "/*PRG# 8906*/", 1, 2, true, "lblCatEntrada"},
    };
    for (const Case& c : cases) {
        // Each lookup on a fresh form: an agent or customer chosen before
        // would narrow the orders.
        reopen();
        // Set inside the loop because the form was just opened afresh. The warehouse case writes
        // its own "before" text over it further down.
        panel().dbeAlmoxarifado->setText(QStringLiteral("1"));
        auto* button = form->findChild<QToolButton*>(QLatin1String(c.button));
        auto* field = form->findChild<QWidget*>(QLatin1String(c.field));
        auto* label = form->findChild<QLabel*>(QLatin1String(c.label));
        // Stops the whole test on a misspelt object name, since the pointers are dereferenced
        // right after. The streamed button name tells which case it was.
        ASSERT_TRUE(button && field && label) << c.button;
        if (auto* memo = qobject_cast<QPlainTextEdit*>(field))
            memo->setPlainText(QString::fromUtf8(c.before));
        else
            static_cast<QLineEdit*>(field)->setText(QString::fromUtf8(c.before));
        SeenDialog seen;
        // The answer has to be queued before the click: the lookup runs inside click(), and `seen`
        // is read as soon as that returns.
        runner.then(answer(seen, 1));
        button->click();
        EXPECT_EQ(seen.className, QString::fromLatin1(c.dialog)) << c.button;
        EXPECT_EQ(seen.searchField, c.searchField) << c.button;
        EXPECT_EQ(seen.searchOperator, c.searchOperator) << c.button;
        // Looks at the first character only, which is the terminator for an empty tag.
        if (*c.tag) {
            EXPECT_TRUE(seen.statement.contains(QLatin1String(c.tag))) << c.button;
        } else {
            EXPECT_FALSE(seen.statement.contains(QLatin1String("/*PRG#"))) << c.button;
        }
        // Row 1 was accepted, so at least two rows must exist before the second code is read from
        // the list.
        ASSERT_GE(seen.firstColumn.size(), 2) << c.button;
        const QString chosen = seen.firstColumn[1];
        const QString expected = c.appends ? QString::fromUtf8(c.before) + '\n' + chosen : chosen;
        EXPECT_EQ(textOf(field), expected) << c.button;
        // The field has the focus again and its exit ran.
        EXPECT_EQ(QApplication::focusWidget(), field) << c.button;
        if (c.appends) {
            EXPECT_EQ(label->text(), QString()) << c.button;
        } else {
            EXPECT_NE(label->text(), QStringLiteral("<Todos>")) << c.button;
        }
    }
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// A memo field does not filter out a code it already holds. The form starts with an empty memo, so
// the first choice adds no line break before the code and the second adds exactly one.
TEST_F(PanelLookupsTest, ChoosingTheSameCodeTwiceAppendsItTwice)
{
    for (int i = 0; i < 2; ++i) {
        SeenDialog seen;
        runner.then(answer(seen, 0));
        panel().B_Linha->click();
    }
    // Row 0 was accepted both times, so this also relies on the lookup listing the lowest line
    // code first.
    const QString first = value(QStringLiteral("SELECT min(codigo_linha) FROM norva_ven.linha"));
    EXPECT_EQ(panel().mmLinha->toPlainText(), first + '\n' + first);
}

// Contrasts two fields after a cancelled lookup: the agent's label stays as it was, while the
// state's label is filled in although its text did not change.
TEST_F(PanelLookupsTest, CancellingChangesNothingExceptTheStatesLabel)
{
    statement::FilterPanel& p = panel();
    p.dbeAgente->setText(QStringLiteral("1"));
    SeenDialog seen;
    runner.then(answer(seen, -1));
    p.B_Agente->click();
    EXPECT_EQ(p.dbeAgente->text(), QStringLiteral("1"));
    EXPECT_EQ(p.lblAgente->text(), QStringLiteral("<Todos>")); // no exit ran

    // The state's exit runs even when the lookup is cancelled.
    p.edtUF->setText(QStringLiteral("SP"));
    // The same SeenDialog is used again, which is harmless here because nothing of it is compared.
    runner.then(answer(seen, -1));
    p.btnUF->click();
    EXPECT_EQ(p.edtUF->text(), QStringLiteral("SP"));
    EXPECT_EQ(p.txtUF->text(), value(QStringLiteral("SELECT nome FROM norva_mat.estado WHERE uf = 'SP'")));
}

// Accepting the extra last row sets the customer back to 0 and disables the network checkbox that
// depends on a customer.
TEST_F(PanelLookupsTest, TheCustomerLookupEndsWithATodosRowThatClearsTheCustomer)
{
    statement::FilterPanel& p = panel();
    // The field has to be left, not just filled, because the checkbox is enabled by the exit. The
    // assertion after it makes sure there is something to be disabled later.
    typeAndLeave(p.dbeCliente, QStringLiteral("2"));
    ASSERT_TRUE(p.ckbListarClienteRede->isEnabled());
    SeenDialog seen;
    // The number of the last row is known only once the dialog is open, so this handler works it
    // out and then calls the one made by answer() for the recording and the click.
    runner.then([&](QWidget& window) {
        auto& dialog = static_cast<lookup::TF_PesquisaGlobal5&>(window);
        const ui::QueryModel& model = *dialog.grid().queryModel();
        const int last = model.rowCount() - 1;
        EXPECT_EQ(model.rowCount(),
                  value(QStringLiteral("SELECT count(*) + 1 FROM norva_fin.cliente")).toInt());
        EXPECT_EQ(model.value(last, 1).toString(), QStringLiteral("<Todos>"));
        return answer(seen, last)(window);
    });
    p.B_Cliente->click();
    EXPECT_EQ(p.dbeCliente->value(), 0);
    EXPECT_EQ(p.lblCliente->text(), QStringLiteral("<Todos>"));
    EXPECT_FALSE(p.ckbListarClienteRede->isEnabled());
}

// Compares the products listed in the lookup with those of a direct statement: without filters,
// with two lines, and with a line and an order together.
TEST_F(PanelLookupsTest, TheProductLookupIsNarrowedByTheLinesAndTheOrder)
{
    statement::FilterPanel& p = panel();
    const QString order = value(QStringLiteral(
        "SELECT min(i.sequencial_pedido) FROM norva_ven.item_pedido i JOIN norva_ven.produto p USING "
        "(sequencial_produto) JOIN norva_ven.linha l USING (sequencial_linha) WHERE l.codigo_linha = 20"));
    struct Case {
        QString lines;
        QString order;
        QString expected; // the products a direct statement finds, in order
    };
    // %1 goes inside the EXISTS and narrows the order items; %2 goes after it and narrows the
    // lines. Even with both empty, a product must occur in some order item. The codes are text but
    // sorted as numbers, so 9 comes before 10.
    const QString listed = QStringLiteral(
        "SELECT string_agg(p.codigo_produto, ',' ORDER BY p.codigo_produto::numeric) FROM norva_ven.produto "
        "p "
        "JOIN norva_ven.linha l USING (sequencial_linha) WHERE EXISTS (SELECT 1 FROM norva_ven.item_pedido i "
        "WHERE i.sequencial_produto = p.sequencial_produto %1) %2");
    // The second case has an empty line, spaces around 20 and a trailing line break. They must
    // count for nothing, which leaves the codes 10 and 20.
    const Case cases[] = {
        {QString(), QString(), value(listed.arg(QString(), QString()))},
        {QStringLiteral("10\n\n  20 \n"), QString(),
         value(listed.arg(QString(), QStringLiteral("AND l.codigo_linha IN (10, 20)")))},
        {QStringLiteral("20"), order,
         value(listed.arg(QStringLiteral("AND i.sequencial_pedido = ") + order,
                          QStringLiteral("AND l.codigo_linha = 20")))},
    };
    for (const Case& c : cases) {
        // The panel is shared by the cases, so both fields are written on every pass, also when
        // empty; otherwise a filter from the case before would stay. Cancelling leaves the product
        // field alone.
        p.mmLinha->setPlainText(c.lines);
        p.dbePedido->setText(c.order);
        SeenDialog seen;
        runner.then(answer(seen, -1));
        p.B_Produto->click();
        // The lists are compared as joined text, so the order of the rows counts as well as their
        // content.
        EXPECT_EQ(seen.firstColumn.join(','), c.expected)
            << c.lines.toStdString() << " / " << c.order.toStdString();
    }
}

// One bad line is enough: although 10 is a good code, no dialog opens, the error quotes the second
// line exactly as typed, and the focus goes to the memo so that it can be corrected.
TEST_F(PanelLookupsTest, ALineThatIsNoIntegerCodeNeverReachesTheProductStatement)
{
    panel().mmLinha->setPlainText(QStringLiteral("10\n20) OR (1=1"));
    panel().B_Produto->click();
    EXPECT_EQ(runner.count(), 0);
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Linha (20) OR (1=1) inválida!")});
    EXPECT_EQ(dialogs.last().kind, ui::MessageKind::Error);
    EXPECT_EQ(QApplication::focusWidget(), panel().mmLinha);
}

// Takes an agent and a customer who share at least one order, so the expected list cannot be
// empty.
TEST_F(PanelLookupsTest, TheOrderLookupIsNarrowedByTheAgentAndTheCustomer)
{
    statement::FilterPanel& p = panel();
    const QString agent =
        value(QStringLiteral("SELECT codigo_representante FROM norva_ven.pedido ORDER BY 1 LIMIT 1"));
    // Chosen among the orders of the agent just found; two independent minimums might have no
    // order in common.
    const QString customer =
        value(QStringLiteral("SELECT codigo_cliente FROM norva_ven.pedido WHERE codigo_representante = ") +
              agent + QStringLiteral(" ORDER BY 1 LIMIT 1"));
    // Both fields are only filled, not left, so the lookup has to narrow by what they hold when
    // the button is clicked.
    p.dbeAgente->setText(agent);
    p.dbeCliente->setText(customer);
    SeenDialog seen;
    runner.then(answer(seen, -1));
    p.B_Pedido->click();
    const QString expected = value(
        QStringLiteral("SELECT string_agg(sequencial_pedido::text, ',' ORDER BY sequencial_pedido) FROM "
                       "norva_ven.pedido WHERE codigo_representante = %1 AND codigo_cliente = %2")
            .arg(agent, customer));
    // The row order is not under test, so a copy is sorted by number before comparing. As text,
    // "10" would come before "9".
    QStringList sorted = seen.firstColumn;
    std::sort(sorted.begin(), sorted.end(),
              [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
    EXPECT_EQ(sorted.join(','), expected);
}

// Presses F3 in each field that has a lookup and checks by class name that the right dialog opens,
// then checks a field and a key that must open none.
TEST_F(PanelLookupsTest, F3OpensTheLookupOfTheFocusedField)
{
    statement::FilterPanel& p = panel();
    p.dbeAlmoxarifado->setText(QStringLiteral("1"));
    const std::pair<QWidget*, const char*> fields[] = {
        {p.dbeEmpresa, "lookup::TF_PesquisaGlobal5"},
        {p.dbeAgente, "lookup::TF_PesquisaGlobal5"},
        {p.dbeCliente, "lookup::TF_PesquisaGlobal5"},
        {p.dbePedido, "lookup::TF_PesquisaGlobal5"},
        {p.mmLinha, "lookup::TF_PesquisaGlobal5"},
        {p.dbeProduto, "lookup::TF_PesquisaGlobal5"},
        {p.dbeAlmoxarifado, "lookup::TF_PesquisaGlobal5Report"},
        {p.edtCFOP, "lookup::TF_PesquisaGlobal5"},
        {p.edtUF, "lookup::TF_PesquisaGlobal5"},
        {p.mmCatSaida, "lookup::TF_PesquisaGlobal5"},
        {p.mmCatEntrada, "lookup::TF_PesquisaGlobal5"},
    };
    for (const auto& [field, dialog] : fields) {
        field->setFocus();
        SeenDialog seen;
        // Cancelled each time, so no chosen code is left behind to narrow the lookups that follow
        // on the same form.
        runner.then(answer(seen, -1));
        QTest::keyClick(field, Qt::Key_F3);
        EXPECT_EQ(seen.className, QString::fromLatin1(dialog)) << field->objectName().toStdString();
    }
    // Other fields and keys pass through.
    const int shown = runner.count();
    p.cxDataInicial->setFocus();
    QTest::keyClick(p.cxDataInicial, Qt::Key_F3);
    QTest::keyClick(p.dbeAgente, Qt::Key_F2);
    EXPECT_EQ(runner.count(), shown);
}
