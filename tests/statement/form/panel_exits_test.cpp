// Leaving a filter field: the description labels, "Listar Clientes da Rede"
// and the cost warehouse's refusal, which keeps the focus and abandons the
// action that moved it.

#include "framework/numedit/num_edit.h"
#include "tests/statement/form/statement_form_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

using PanelExitsTest = StatementFormTest;

TEST_F(PanelExitsTest, EachFieldsLabelAfterLeavingIt)
{
    statement::FilterPanel& p = panel();
    // Every field is left for the next one; an empty warehouse would refuse.
    p.dbeAlmoxarifado->setText(QStringLiteral("1"));
    const auto name = [](const char* sql) { return value(QString::fromUtf8(sql)); };
    struct Case {
        QWidget* field;
        const char* typed;
        QLabel* label;
        QString expected;
    };
    const Case cases[] = {
        {p.dbeEmpresa, "", p.lblEmpresa, "<Todos>"},
        {p.dbeEmpresa, "  ", p.lblEmpresa, ""},
        {p.dbeEmpresa, "99", p.lblEmpresa, ""},
        {p.dbeAgente, "1", p.lblAgente,
         name("SELECT razao_social FROM norva_fin.representante WHERE codigo_representante = 1")},
        {p.dbeAgente, "987654", p.lblAgente, ""},
        {p.dbeAgente, "", p.lblAgente, "<Todos>"},
        {p.dbeCliente, "2", p.lblCliente,
         name("SELECT nome_fantazia FROM norva_fin.cliente WHERE codigo_cliente = 2")},
        {p.dbeCliente, "0", p.lblCliente, "<Todos>"},
        {p.dbePedido, "100001", p.lblPedido, ""},
        {p.dbePedido, "", p.lblPedido, "<Todos>"},
        {p.mmLinha, "10", p.lblLinha, ""},
        {p.mmLinha, " \n  ", p.lblLinha, "<Todas>"},
        {p.dbeProduto, "1001", p.lblProduto,
         name("SELECT descricao FROM norva_ven.produto WHERE codigo_produto = '1001'")},
        {p.dbeProduto, "", p.lblProduto, "<Todos>"},
        {p.edtCFOP, "1201", p.lblDescCfop,
         name("SELECT nome FROM norva_mat.natureza_operacao WHERE codigo_natureza_operacao = 1201")},
        {p.edtCFOP, "1", p.lblDescCfop, ""},
        {p.edtCFOP, "", p.lblDescCfop, "<Todos>"},
        {p.edtUF, "SP", p.txtUF, name("SELECT nome FROM norva_mat.estado WHERE uf = 'SP'")},
        {p.edtUF, "XY", p.txtUF, ""},
        // Cleared, the state and the categories read "<Todas>" (at opening
        // they read "<Todos>").
        {p.edtUF, "", p.txtUF, "<Todas>"},
        {p.mmCatSaida, "1", p.lblCatSaida, ""},
        {p.mmCatSaida, "", p.lblCatSaida, "<Todas>"},
        {p.mmCatEntrada, " ", p.lblCatEntrada, ""},
        {p.mmCatEntrada, "", p.lblCatEntrada, "<Todas>"},
        {p.dbeAlmoxarifado, "2", p.lblAlmoxarifado,
         name("SELECT nome FROM norva_mat.almoxarifado WHERE codigo_almoxarifado = 2")},
        // The label never names a warehouse the field no longer holds: an
        // unknown one clears it (the run refuses the code).
        {p.dbeAlmoxarifado, "999", p.lblAlmoxarifado, ""},
    };
    for (const Case& c : cases) {
        typeAndLeave(c.field, QString::fromUtf8(c.typed));
        EXPECT_EQ(c.label->text(), c.expected)
            << c.field->objectName().toStdString() << " '" << c.typed << "'";
    }
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(PanelExitsTest, ListarClientesDaRedeOnlyWithACustomer)
{
    statement::FilterPanel& p = panel();
    typeAndLeave(p.dbeCliente, QStringLiteral("1"));
    EXPECT_TRUE(p.ckbListarClienteRede->isEnabled());
    p.ckbListarClienteRede->setChecked(true);
    typeAndLeave(p.dbeCliente, QStringLiteral("3"));
    EXPECT_TRUE(p.ckbListarClienteRede->isChecked());
    typeAndLeave(p.dbeCliente, QString());
    EXPECT_FALSE(p.ckbListarClienteRede->isChecked());
    EXPECT_FALSE(p.ckbListarClienteRede->isEnabled());
}

class WarehouseRefusalTest : public StatementFormTest {
protected:
    void SetUp() override
    {
        StatementFormTest::SetUp();
        panel().dbeAlmoxarifado->setFocus();
    }

    // The refusal was shown once and the focus is back in the warehouse.
    void expectRefused()
    {
        ASSERT_EQ(dialogs.messages().size(), 1u);
        const ui::Message& message = dialogs.last();
        EXPECT_EQ(message.kind, ui::MessageKind::MessageBox);
        EXPECT_EQ(message.text, QStringLiteral("Informe o Almoxarifado de Custo!"));
        EXPECT_EQ(message.title, QStringLiteral("Atenção"));
        EXPECT_EQ(message.icon, QMessageBox::Warning);
        EXPECT_EQ(QApplication::focusWidget(), panel().dbeAlmoxarifado);
        QApplication::processEvents();
    }
};

TEST_F(WarehouseRefusalTest, TabIsRefused)
{
    QTest::keyClick(panel().dbeAlmoxarifado, Qt::Key_Tab);
    expectRefused();
    // A code lets the user go.
    dialogs.clear();
    typeAndLeave(panel().dbeAlmoxarifado, QStringLiteral("3"));
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(QApplication::focusWidget(), panel().edtCFOP);
}

TEST_F(WarehouseRefusalTest, EnterIsRefused)
{
    panel().dbeAlmoxarifado->setText(QStringLiteral("0"));
    QTest::keyClick(panel().dbeAlmoxarifado, Qt::Key_Return);
    expectRefused();
}

TEST_F(WarehouseRefusalTest, AClickOnACheckBoxDoesNothingElse)
{
    QCheckBox* box = panel().CHK_RecuperaICMS;
    QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
    expectRefused();
    EXPECT_FALSE(box->isChecked());
    // Once the refusal is over, clicks work again.
    panel().dbeAlmoxarifado->setText(QStringLiteral("1"));
    QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
    EXPECT_TRUE(box->isChecked());
}

TEST_F(WarehouseRefusalTest, AnotherFieldsLookupDoesNotOpen)
{
    panel().B_Produto->click();
    expectRefused();
    EXPECT_EQ(runner.count(), 0);
}

TEST_F(WarehouseRefusalTest, VisualizaAndImprimeDoNotRun)
{
    for (QToolButton* button : {form->B_Visualiza, form->B_Imprime}) {
        dialogs.clear();
        button->click();
        expectRefused();
        // No run: neither its messages nor a preview or print dialog.
        EXPECT_EQ(runner.count(), 0);
        EXPECT_FALSE(form->commandRunning());
    }
}
