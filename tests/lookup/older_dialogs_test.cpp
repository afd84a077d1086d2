/*
 * Drives two search dialogs as a user would and checks the rows they list and the values they
 * return. Each test first queues a handler on the runner and then calls Open; the handler works
 * the widgets while the dialog is up, and what it returns ends the modal run. Checks on the final
 * result therefore come after Open. The expected codes refer to the rows the fixture inserts into
 * lookup_item.
 */
#include "lookup/tf_pesquisa_global.h"
#include "lookup/tf_pesquisa_global2.h"
#include "platform/ui/grid/data_grid.h"
#include "platform/ui/grid/query_model.h"
#include "tests/lookup/lookup_fixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using lookup::TF_PesquisaGlobal;
using lookup::TF_PesquisaGlobal2;

namespace {

// Rows are read in model order and not sorted here, so comparing the list checks the order as well
// as the content.
QStringList listedCodes(ui::DataGrid& grid, int column = 0)
{
    QStringList codes;
    const ui::QueryModel& model = *grid.queryModel();
    for (int row = 0; row < model.rowCount(); ++row)
        codes << model.value(row, column).toString();
    return codes;
}

} // namespace

class PesquisaGlobalTest : public LookupFixture {
protected:
    void SetUp() override
    {
        LookupFixture::SetUp();
        // The column side is upper-cased, so the dialog has to upper-case the typed text too:
        // "alfa" finds 'Alfa' only as "ALFA".
        dialog.Query.setSql(QStringLiteral("SELECT codigo \"Código\", nome \"Nome\" FROM lookup_item\n"
                                           "WHERE Upper(nome) LIKE :WordSearch ORDER BY 1"));
        // Result columns count from 1, so 2 makes Open return "Nome"; title clicks and the model
        // count from 0.
        dialog.ResultField = 2;
    }
    TF_PesquisaGlobal dialog;
};

TEST_F(PesquisaGlobalTest, SearchesByContentsStartOrEndAndReturnsEveryColumn)
{
    struct Case {
        QRadioButton* mode;
        const char* text;
        QStringList codes;
    };
    // The three buttons search by contents, start and end. "alf" as a start finds 'Alfa' and 'alfa
    // minúscula' but not 'Gama Alfa', while "alfa" as an end finds 'Alfa' and 'Gama Alfa'. The
    // blanks around the first text must be dropped for it to match. The quote comes last on
    // purpose of the checks below: it leaves O'Brien as the single row to accept.
    const Case cases[] = {
        {dialog.RadioButton1, " alfa ", {"1", "6", "10"}},
        {dialog.RadioButton2, "alf", {"1", "10"}},
        {dialog.RadioButton3, "alfa", {"1", "6"}},
        {dialog.RadioButton1, "'", {"3"}},
    };
    runner.then([&](QWidget&) {
        EXPECT_EQ(listedCodes(*dialog.DBGrid1).size(), 7); // the empty text lists every row
        for (const Case& c : cases) {
            c.mode->setChecked(true);
            dialog.Word_Search->setText(QString::fromUtf8(c.text));
            QTest::keyClick(dialog.Word_Search, Qt::Key_Return);
            EXPECT_EQ(listedCodes(*dialog.DBGrid1), c.codes) << c.text;
        }
        // Return in the search box moves the focus to the grid, where a second Return accepts the
        // current row.
        EXPECT_EQ(dialog.focusWidget(), dialog.DBGrid1);
        QTest::keyClick(dialog.DBGrid1, Qt::Key_Return);
        return dialogResult(dialog);
    });
    EXPECT_EQ(dialog.Open().toString(), QStringLiteral("O'Brien"));
    EXPECT_EQ(dialog.GetResults(1).toInt(), 3);
    EXPECT_EQ(dialog.GetResults(2).toString(), QStringLiteral("O'Brien"));
    // The statement has two columns; asking for a third gives a null value instead of an error.
    EXPECT_TRUE(dialog.GetResults(3).isNull());
    EXPECT_FALSE(dialog.Query.isOpen());
}

TEST_F(PesquisaGlobalTest, TitleClicksAlternateTheOrderAndKeepTheCondition)
{
    runner.then([&](QWidget&) {
        dialog.Word_Search->setText(QStringLiteral("a"));
        dialog.B_Pesquisa->click();
        // Rows 3 and 4 have no "a" in their names, so their absence after each click shows that
        // the condition was kept. Code 10 comes after 6 because the codes sort as integers; as
        // text it would follow 1.
        const QStringList ascending{"1", "2", "5", "6", "10"};
        EXPECT_EQ(listedCodes(*dialog.DBGrid1), ascending);
        dialog.DBGrid1TitleClick(0);
        EXPECT_EQ(listedCodes(*dialog.DBGrid1), ascending);
        dialog.DBGrid1TitleClick(0);
        EXPECT_EQ(listedCodes(*dialog.DBGrid1), (QStringList{"10", "6", "5", "2", "1"}));
        return QDialog::Rejected;
    });
    // A rejected dialog returns null and leaves no results behind, even though rows were listed.
    EXPECT_TRUE(dialog.Open().isNull());
    EXPECT_TRUE(dialog.Results.isEmpty());
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(PesquisaGlobalTest, TitleClicksSortStatementsThatMentionClauseWords)
{
    // The literal 'where' and the commented "order by" both stand before the real clauses. Cutting
    // the statement at the first occurrence of either word would break it.
    dialog.Query.setSql(QStringLiteral("SELECT codigo \"Código\", 'where' \"Onde\" /* order by */\n"
                                       "FROM lookup_item WHERE Upper(nome) LIKE :WordSearch ORDER BY nome"));
    runner.then([&](QWidget&) {
        dialog.Word_Search->setText(QStringLiteral("a"));
        dialog.B_Pesquisa->click();
        dialog.DBGrid1TitleClick(0);
        // Ordering by name would put 'alfa minúscula' before 'Beta' or 'a_b' after 'Gama Alfa', so
        // this list shows that the old order was replaced, not extended.
        EXPECT_EQ(listedCodes(*dialog.DBGrid1), (QStringList{"1", "2", "5", "6", "10"}));
        dialog.DBGrid1TitleClick(0);
        EXPECT_EQ(listedCodes(*dialog.DBGrid1), (QStringList{"10", "6", "5", "2", "1"}));
        EXPECT_EQ(listedCodes(*dialog.DBGrid1, 1).first(), QStringLiteral("where"));
        return QDialog::Rejected;
    });
    dialog.Open();
    EXPECT_TRUE(dialogs.texts().isEmpty());
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(PesquisaGlobalTest, AFailingSortSaysSoAndRestoresTheStatement)
{
    // json values have no order: sorting by that column fails on the server.
    dialog.Query.setSql(QStringLiteral("SELECT codigo \"Código\", CAST('{}' AS json) \"Dados\" "
                                       "FROM lookup_item WHERE nome LIKE :WordSearch"));
    runner.then([&](QWidget&) {
        // Taken once the dialog is open, so the comparison below covers just what the failed sort
        // changes.
        const QString before = dialog.Query.sqlText();
        // Column 1 is the json one. The sort fails when the query reopens, so the dialog has to
        // put the former text back and open it again for the user to go on.
        dialog.DBGrid1->titleClicked(1);
        EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Erro no filtro!")});
        EXPECT_EQ(dialogs.last().kind, ui::MessageKind::Error);
        EXPECT_EQ(dialog.Query.sqlText(), before);
        EXPECT_TRUE(dialog.Query.isOpen());
        return QDialog::Rejected;
    });
    dialog.Open();
    EXPECT_TRUE(errors.isEmpty()); // the silent abort ends it
}

TEST_F(LookupFixture, TheSecondDialogStartsWithContainsAndNeverAcceptsBySearching)
{
    TF_PesquisaGlobal2 dialog;
    runner.then([&](QWidget&) {
        EXPECT_EQ(dialog.ComboBox2->itemText(0), QStringLiteral("Contendo"));
        EXPECT_EQ(dialog.ComboBox2->currentText(), QStringLiteral("Contendo"));
        EXPECT_EQ(dialog.ComboBox1->currentText(), QStringLiteral("Nome"));
        EXPECT_TRUE(dialog.B_Pesquisa->isEnabled());
        EXPECT_EQ(dialog.focusWidget(), dialog.Word_Search);
        dialog.Word_Search->setText(QStringLiteral("beta"));
        dialog.B_Pesquisa->click();
        EXPECT_TRUE(dialog.isVisible()); // one row, still open
        EXPECT_EQ(listedCodes(*dialog.DBGrid1), QStringList{"2"});
        dialog.DBGrid1TitleClick(1);
        // The sort rebuilds the statement, and the condition with its parameter must survive that,
        // or the grid would list all rows again.
        EXPECT_TRUE(dialog.Query.sqlText().contains(QStringLiteral("LIKE :VALOR_PESQUISA")));
        // Accepting takes this key press in the grid; the search that found a single row left the
        // dialog open.
        QTest::keyClick(dialog.DBGrid1, Qt::Key_Return);
        return dialogResult(dialog);
    });
    // The search ran on "Nome", yet the value returned is the code of 'Beta', 2.
    EXPECT_EQ(dialog
                  .Open(QStringLiteral("SELECT codigo \"Código\", nome \"Nome\" FROM lookup_item"), 1, 2, 1,
                        lookup::pgWordSearch)
                  .toInt(),
              2);
}
