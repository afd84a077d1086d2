// The statement form's panel: what the user finds when the form opens, the
// order of the fields, and the report type's effect on the break format and
// the form's height.

#include "framework/numedit/num_edit.h"
#include "statement/form/date_mask_edit.h"
#include "statement/form/radio_group.h"
#include "tests/statement/form/statement_form_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

namespace {

// The field a focused control belongs to: a radio button counts as its group.
QString fieldName(QWidget* focused)
{
    // qobject_cast gives null for a null pointer, so with no focus this test fails and the return
    // below yields an empty name.
    if (qobject_cast<QRadioButton*>(focused))
        return focused->parentWidget()->objectName();
    return focused ? focused->objectName() : QString();
}

} // namespace

using FilterPanelTest = StatementFormTest;

TEST_F(FilterPanelTest, OpensWithTheCurrentCompanyTodaysServerDateAndTheDefaults)
{
    const statement::FilterPanel& p = panel();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Demonstrativo de Resultado de Vendas"));
    // Read from the server function instead of being written out, so the test follows whichever
    // company the session is in.
    EXPECT_EQ(p.dbeEmpresa->toPlainText(), value(QStringLiteral("SELECT norva.pkg_norva__get_empresa()")));
    // The company's exit ran: its label is empty.
    EXPECT_EQ(p.lblEmpresa->text(), QString());
    const QString today = value(QStringLiteral("SELECT to_char(LOCALTIMESTAMP, 'DD/MM/YYYY')"));
    EXPECT_EQ(p.cxDataInicial->text(), today);
    EXPECT_EQ(p.cxDataFinal->text(), today);

    const std::pair<QLabel*, const char*> labels[] = {
        {p.lblAgente, "<Todos>"},     {p.lblCliente, "<Todos>"}, {p.lblPedido, "<Todos>"},
        {p.lblLinha, "<Todas>"},      {p.lblProduto, "<Todos>"}, {p.lblAlmoxarifado, "<Todos>"},
        {p.lblDescCfop, "<Todos>"},   {p.txtUF, "<Todos>"},      {p.lblCatSaida, "<Todos>"},
        {p.lblCatEntrada, "<Todos>"},
    };
    for (const auto& [label, text] : labels) {
        EXPECT_EQ(label->text(), QString::fromUtf8(text)) << label->objectName().toStdString();
        EXPECT_TRUE(label->font().bold()) << label->objectName().toStdString();
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0, 0, 0x80));
    }
    // The company field is left out of this list because it opens filled in.
    for (TNumEdit* code :
         {p.dbeAgente, p.dbeCliente, p.dbePedido, p.dbeProduto, p.dbeAlmoxarifado, p.edtCFOP}) {
        EXPECT_EQ(code->text(), QString()) << code->objectName().toStdString();
        EXPECT_EQ(code->decimals(), 0);
        EXPECT_TRUE(code->showSeparator());
        // alignment() is a set of flags; masking it checks the horizontal part and leaves the
        // vertical one open.
        EXPECT_TRUE(code->alignment() & Qt::AlignRight);
    }
    for (QPlainTextEdit* memo : {p.mmLinha, p.mmCatSaida, p.mmCatEntrada})
        EXPECT_EQ(memo->toPlainText(), QString());
    EXPECT_EQ(p.dbeEmpresa->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

    // The indexes count from 0 in the order of the captions checked in the next test: Gerencial,
    // Somente Vendas, Sintético and Clientes.
    EXPECT_EQ(p.rdgOpcaoValor->itemIndex(), 0);
    EXPECT_EQ(p.rdjVendas->itemIndex(), 0);
    EXPECT_EQ(p.rdgTipoRel->itemIndex(), 1);
    EXPECT_EQ(p.rdgFormatoQuebra->itemIndex(), 0);
    // The form opens as designed: Sintético, with the break format shown.
    // The break format belongs to Analítico alone.
    EXPECT_FALSE(p.rdgFormatoQuebra->isVisible());
    for (QCheckBox* box : {p.cbAgruparDataFaturramento, p.CHK_RecuperaICMS, p.ckbListarClienteRede})
        EXPECT_FALSE(box->isChecked());
    // It needs a customer, and that field opens empty.
    EXPECT_FALSE(p.ckbListarClienteRede->isEnabled());
    // The warehouse is empty too, but it refuses only when it is left, so opening the form shows
    // no message.
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(FilterPanelTest, CaptionsAndItemsOfTheOptions)
{
    const statement::FilterPanel& p = panel();
    const std::pair<QAbstractButton*, const char*> boxes[] = {
        {p.cbAgruparDataFaturramento, "Agrupar por Data Faturamento"},
        {p.CHK_RecuperaICMS, "Recupera ICMS"},
        {p.ckbListarClienteRede, "Listar Clientes da Rede"},
    };
    for (const auto& [box, caption] : boxes)
        EXPECT_EQ(box->text(), QString::fromUtf8(caption));
    const std::tuple<statement::RadioGroup*, const char*, QStringList> groups[] = {
        {p.rdgOpcaoValor, "Opção Valor", {"Gerencial", "Comercial"}},
        {p.rdjVendas, "", {"Somente Vendas", "Transferências", "Vendas e Transferências"}},
        {p.rdgTipoRel, "Opção", {"Analítico", "Sintético", "Sintético por Cliente"}},
        {p.rdgFormatoQuebra, "Formato Quebra", {"Clientes", "UF", "CFOP", "Agente Venda"}},
    };
    for (const auto& [group, title, items] : groups) {
        EXPECT_EQ(group->title(), QString::fromUtf8(title));
        QStringList texts;
        // The buttons come in the order they were added to the group, which is also what gives
        // itemIndex its meaning: for the report type, 0 is Analítico and 1 is Sintético.
        for (const QRadioButton* button : group->findChildren<QRadioButton*>())
            texts << button->text();
        EXPECT_EQ(texts, items);
    }
    EXPECT_EQ(p.gbCategoria->title(), QStringLiteral("Categoria"));
    // The sales group has an empty title of its own and stands inside the Categoria box, which
    // supplies the heading.
    EXPECT_EQ(p.rdjVendas->parentWidget(), p.gbCategoria);
    // "Listar Clientes da Rede" sits under the customer field.
    EXPECT_GT(p.ckbListarClienteRede->y(), p.dbeCliente->y());
    // y() is relative to the parent widget, so these comparisons hold only while the three fields
    // share one parent.
    EXPECT_LT(p.ckbListarClienteRede->y(), p.dbePedido->y());
}

TEST_F(FilterPanelTest, TabVisitsTheFieldsInOrder)
{
    const statement::FilterPanel& p = panel();
    // Analítico shows the break format; the warehouse refuses to be left
    // empty.
    p.rdgTipoRel->setItemIndex(0);
    p.dbeAlmoxarifado->setText(QStringLiteral("1"));
    // Leaving a filled customer field enables "Listar Clientes da Rede"; while disabled, Tab would
    // pass over it and the last name would be missing.
    p.dbeCliente->setText(QStringLiteral("1"));
    p.dbeEmpresa->setFocus();
    QStringList visited;
    // The name is noted before each Tab, so 20 rounds cover 20 fields and where the last Tab leads
    // is not checked. A radio group counts as one stop, and Tab leaves a memo instead of typing
    // into it.
    for (int i = 0; i < 20; ++i) {
        visited << fieldName(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(visited, (QStringList{"dbeEmpresa",
                                    "dbeAgente",
                                    "dbeCliente",
                                    "dbePedido",
                                    "mmLinha",
                                    "dbeProduto",
                                    "dbeAlmoxarifado",
                                    "edtCFOP",
                                    "edtUF",
                                    "mmCatSaida",
                                    "mmCatEntrada",
                                    "cxDataInicial",
                                    "cxDataFinal",
                                    "cbAgruparDataFaturramento",
                                    "rdgOpcaoValor",
                                    "rdjVendas",
                                    "rdgTipoRel",
                                    "rdgFormatoQuebra",
                                    "CHK_RecuperaICMS",
                                    "ckbListarClienteRede"}));
}

TEST_F(FilterPanelTest, EnterMovesOnExceptInAMemoWhereItStartsANewLine)
{
    const statement::FilterPanel& p = panel();
    p.dbeAgente->setFocus();
    QTest::keyClick(p.dbeAgente, Qt::Key_Return);
    // Enter goes to the same field that Tab reaches from here.
    EXPECT_EQ(QApplication::focusWidget(), p.dbeCliente);
    p.mmLinha->setFocus();
    QTest::keyClicks(p.mmLinha, QStringLiteral("10"));
    QTest::keyClick(p.mmLinha, Qt::Key_Return);
    QTest::keyClicks(p.mmLinha, QStringLiteral("20"));
    EXPECT_EQ(p.mmLinha->toPlainText(), QStringLiteral("10\n20"));
    // The line break came from Enter itself, and the focus never left the memo.
    EXPECT_EQ(QApplication::focusWidget(), p.mmLinha);
}

TEST_F(FilterPanelTest, TheDateFieldsShowTheirMaskWhenEmptyAndTellValidDates)
{
    statement::DateMaskEdit& date = *panel().cxDataInicial;
    date.clear();
    // Eight blanks stand for the digits, and the slashes of the mask stay in place.
    EXPECT_EQ(date.displayText(), QStringLiteral("  /  /    "));
    EXPECT_TRUE(date.isBlank());
    EXPECT_FALSE(date.date());
    date.setText(QStringLiteral("29/02/2024"));
    ASSERT_TRUE(date.date());
    EXPECT_EQ(*date.date(), core::DateTime::fromDate(2024, 2, 29));
    // In turn: 29 February outside a leap year, the 31st of a 30-day month, a month with a digit
    // missing, and day zero. Each is neither blank nor a date, so callers can tell an empty field
    // from a wrong one.
    for (const char* invalid : {"29/02/2026", "31/04/2026", "12/3 /2026", "00/01/2026"}) {
        date.setText(QString::fromLatin1(invalid));
        EXPECT_FALSE(date.isBlank()) << invalid;
        EXPECT_FALSE(date.date()) << invalid;
    }
    // Only digits go in.
    date.clear();
    date.setFocus();
    // Keys go in at the cursor, so it is put on the first digit of the mask.
    date.setCursorPosition(0);
    // 1 and 5 fill the day, a and x are refused without moving the cursor, and 0 skips the slash
    // to become the first digit of the month.
    QTest::keyClicks(&date, QStringLiteral("1a5x0"));
    EXPECT_EQ(date.displayText(), QStringLiteral("15/0 /    "));
}

TEST_F(FilterPanelTest, TheBreakFormatShowsOnlyForAnaliticoAndTheHeightFollowsThePanel)
{
    const statement::FilterPanel& p = panel();
    // It opens on Sintético, without the break format.
    EXPECT_FALSE(p.rdgFormatoQuebra->isVisible());
    // Starts with the height at opening, stored under type 1, so that returning to Sintético is
    // compared with it.
    std::map<int, int> heights{{1, form->height()}};
    // Types 0 and 2 are new on their first turn and only recorded; 1 is then checked against the
    // opening height, and the second 0 against the first. This shows that the height depends on
    // the type and not on the path to it.
    for (int type : {0, 2, 1, 0}) {
        // Clicked as a user would, where setItemIndex() would set the choice from code.
        p.rdgTipoRel->findChildren<QRadioButton*>()[type]->click();
        EXPECT_EQ(p.rdgFormatoQuebra->isVisible(), type == 0) << type;
        // No empty strip: the window is as tall as what it shows.
        EXPECT_EQ(form->height(), form->sizeHint().height()) << type;
        // Checked before the entry is overwritten below, or the height would be compared with
        // itself.
        if (heights.count(type)) {
            EXPECT_EQ(form->height(), heights[type]) << type;
        }
        heights[type] = form->height();
    }
    // Analítico is taller by the break format; the other two types hide it and so share one
    // height.
    EXPECT_GT(heights[0], heights[1]);
    EXPECT_EQ(heights[1], heights[2]);
}

TEST_F(FilterPanelTest, TheStateIsTypedInCapitals)
{
    panel().edtUF->setFocus();
    // Sent as key presses, since the capitals are expected from typing.
    QTest::keyClicks(panel().edtUF, QStringLiteral("sp"));
    EXPECT_EQ(panel().edtUF->text(), QStringLiteral("SP"));
}
