/*
 * Tests the single-value search dialog through Open(), which takes a statement, the 1-based result
 * column, search column and operator, and a mode, and returns one value or null. A step queued
 * with runner.then before the call acts as the user while Open() waits. The tests cover what a
 * search matches, and how keys, buttons, focus and sorting lead to acceptance or cancel. Where a
 * test opens the dialog several times it is the same object, so search text outlives a call.
 * Counts and lists rest on the seven lookup_item rows with codes 1 to 6 and 10.
 */
#include "lookup/tf_pesquisa_global5.h"

#include "platform/ui/grid/data_grid.h"
#include "platform/ui/grid/query_model.h"
#include "tests/lookup/lookup_fixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

using lookup::pgSingle;
using lookup::pgWordSearch;
using lookup::TF_PesquisaGlobal5;

namespace {

// Has no WHERE or ORDER BY, so a test can append a condition and a title click can set the order;
// without a sort, the row order is up to the database.
const QString kItems = QStringLiteral("SELECT codigo \"Código\", nome \"Nome\", cadastro \"Cadastro\" "
                                      "FROM lookup_item");

// The first column of every row the dialog lists, in the grid's order.
QStringList listedCodes(TF_PesquisaGlobal5& dialog)
{
    QStringList codes;
    const ui::QueryModel& model = *dialog.DBGrid1->queryModel();
    for (int row = 0; row < model.rowCount(); ++row)
        codes << model.value(row, 0).toString();
    return codes;
}

// Upper is handled by the default branch, so a value other than Lower and Identical also picks
// RadioMaiuscula.
QRadioButton* caseButton(TF_PesquisaGlobal5& dialog, lookup::CaseOption option)
{
    switch (option) {
    case lookup::CaseOption::Lower:
        return dialog.RadioMinuscula;
    case lookup::CaseOption::Identical:
        return dialog.RadioIdentico;
    default:
        return dialog.RadioMaiuscula;
    }
}

} // namespace

class PesquisaGlobal5Test : public LookupFixture {
protected:
    TF_PesquisaGlobal5 dialog;
};

TEST_F(PesquisaGlobal5Test, SearchesEachOperatorAndCaseOptionWithTheTextAsAValue)
{
    using lookup::CaseOption;
    struct Case {
        int field; // 1-based column
        int op;    // 1-based operator
        CaseOption option;
        const char* text;
        QStringList codes;
    };
    // Going by the expected codes, operators 1 to 4 are starts with, ends with, contains and
    // equals, and 5 to 9 are <, <=, >, >= and <>. Upper and Lower ignore case; Identical does not,
    // so Alf finds 1 but not 10. The ordering operators compare numbers: in text order 10 would be
    // among the codes up to 5. Starts with treats the code as text, hence 1 and 10.
    const Case cases[] = {
        {2, 1, CaseOption::Upper, "alf", {"1", "10"}},
        {2, 3, CaseOption::Upper, "alfa", {"1", "6", "10"}},
        {2, 2, CaseOption::Upper, "ALFA", {"1", "6"}},
        {2, 3, CaseOption::Lower, "ALFA", {"1", "6", "10"}},
        {2, 1, CaseOption::Identical, "Alf", {"1"}},
        {2, 4, CaseOption::Identical, "O'Brien", {"3"}},
        {2, 3, CaseOption::Upper, "'", {"3"}},
        {2, 3, CaseOption::Upper, "50%", {"4"}},
        {2, 3, CaseOption::Upper, "A_F", {"1", "6", "10"}}, // '_' matches one character
        {2, 3, CaseOption::Upper, "x' OR '1'='1", {}},      // SQL is only text
        {2, 4, CaseOption::Upper, "beta'); DROP TABLE lookup_item; --", {}},
        {1, 4, CaseOption::Identical, "2", {"2"}},
        {1, 6, CaseOption::Identical, "5", {"1", "2", "3", "4", "5"}}, // numeric, not text order
        {1, 8, CaseOption::Identical, "5", {"5", "6", "10"}},
        {1, 7, CaseOption::Identical, "5", {"6", "10"}},
        {1, 5, CaseOption::Identical, "3", {"1", "2"}},
        {1, 9, CaseOption::Identical, "1", {"2", "3", "4", "5", "6", "10"}},
        {1, 1, CaseOption::Upper, "1", {"1", "10"}},
        {3, 1, CaseOption::Upper, "15/", {"1", "2"}}, // dates as dd/mm/yyyy
        {2, 3, CaseOption::Upper, "", {"1", "2", "3", "4", "5", "6", "10"}},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        QStringList codes;
        runner.then([&](QWidget&) {
            caseButton(dialog, c.option)->setChecked(true);
            dialog.Word_Search->setText(text);
            // Called directly, because B_Localiza is disabled while the text is empty and clicking
            // it would do nothing in the last case.
            dialog.Pesquisar1Click();
            codes = listedCodes(dialog);
            return dialogResult(dialog);
        });
        const core::Variant result =
            dialog.Open(kItems, 1, c.field, c.op, pgWordSearch, QStringLiteral("Código"));
        EXPECT_EQ(codes, c.codes) << "column " << c.field << " operator " << c.op << " text " << c.text;
        // One row left is accepted at once; several leave the dialog open.
        EXPECT_EQ(result.isNull(), c.codes.size() != 1) << c.text;
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    // Seven rows left show that the DROP TABLE text above never ran as a statement.
    EXPECT_EQ(column(QStringLiteral("SELECT count(*) FROM lookup_item")), QStringList{"7"});
}

TEST_F(PesquisaGlobal5Test, ASingleMatchClosesTheDialogWithThatRowsValue)
{
    // Starts as true so that the test fails if the step never runs.
    bool stillOpen = true;
    runner.then([&](QWidget&) {
        dialog.RadioIdentico->setChecked(true);
        dialog.Word_Search->setText(QStringLiteral("Beta"));
        QTest::keyClick(dialog.Word_Search, Qt::Key_Return);
        stillOpen = dialog.isVisible();
        return dialogResult(dialog);
    });
    const core::Variant result = dialog.Open(kItems, 2, 2, 1, pgWordSearch);
    EXPECT_FALSE(stillOpen);
    EXPECT_EQ(result.toString(), QStringLiteral("Beta"));
}

TEST_F(PesquisaGlobal5Test, SeveralMatchesStayOpenOnTheFirstRowWithTheGridFocused)
{
    runner.then([&](QWidget&) {
        dialog.RadioMaiuscula->setChecked(true);
        dialog.Word_Search->setText(QStringLiteral("alfa"));
        dialog.DBGrid1->setCurrentRow(0);
        QTest::keyClick(dialog.Word_Search, Qt::Key_Return);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.Query.recNo(), 1);
        EXPECT_EQ(dialog.DBGrid1->currentRow(), 0);
        EXPECT_EQ(listedCodes(dialog), (QStringList{"1", "6", "10"}));
        // The focus has to be in the grid here, so that the user's next Enter accepts a row
        // instead of searching again.
        EXPECT_EQ(dialog.focusWidget(), dialog.DBGrid1);
        // Moving down and pressing Enter in the grid accepts that row.
        QTest::keyClick(dialog.DBGrid1, Qt::Key_Down);
        QTest::keyClick(dialog.DBGrid1, Qt::Key_Return);
        return dialogResult(dialog);
    });
    EXPECT_EQ(dialog.Open(kItems, 1, 2, 3, pgWordSearch, QStringLiteral("Código")).toInt(), 6);
}

TEST_F(PesquisaGlobal5Test, SortAndSearchKeepEachOther)
{
    runner.then([&](QWidget&) {
        // Sort by name, then search: the order stays.
        dialog.DBGrid1TitleClick(1);
        // Code 5 is named a_b and comes after O'Brien, code 3, so the order expected here puts
        // upper case before lower case, as byte order does. A database with a language-aware
        // collation would list the rows differently.
        EXPECT_EQ(listedCodes(dialog), (QStringList{"4", "1", "2", "6", "3", "5", "10"}));
        dialog.Word_Search->setText(QStringLiteral("alfa"));
        dialog.Pesquisar1Click();
        EXPECT_EQ(listedCodes(dialog), (QStringList{"1", "6", "10"}));
        // Sort by code: the condition stays.
        dialog.DBGrid1TitleClick(0);
        EXPECT_EQ(listedCodes(dialog), (QStringList{"1", "6", "10"}));
        dialog.DBGrid1TitleClick(1);
        EXPECT_EQ(listedCodes(dialog), (QStringList{"1", "6", "10"}));
        // The three matches come in the order 1, 6, 10 by code and by name alike, so only the
        // statement text shows which sort is in force.
        EXPECT_TRUE(dialog.Query.sqlText().contains(QStringLiteral("ORDER BY \"Nome\"")));
        return dialogResult(dialog);
    });
    dialog.Open(kItems, 1, 2, 3, pgWordSearch);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// DefaultField 3 is counted over the statement's columns, ROWID included, and so means Nome,
// although the list of searchable columns has only two entries and Nome is its second.
TEST_F(PesquisaGlobal5Test, ARowIdColumnIsHiddenWhileDefaultFieldStillCountsIt)
{
    const QString sql =
        QStringLiteral("SELECT codigo AS \"ROWID\", codigo \"Código\", nome \"Nome\" FROM lookup_item");
    runner.then([&](QWidget&) {
        EXPECT_TRUE(dialog.DBGrid1->isColumnHidden(0));
        EXPECT_FALSE(dialog.DBGrid1->isColumnHidden(1));
        EXPECT_EQ(dialog.ComboBox1->count(), 2);
        EXPECT_EQ(dialog.ComboBox1->currentText(), QStringLiteral("Nome"));
        EXPECT_EQ(dialog.ComboBox2->currentText(), QStringLiteral("Contendo"));
        return QDialog::Accepted;
    });
    EXPECT_EQ(dialog.Open(sql, 2, 3, 3, pgWordSearch, QStringLiteral("Código")).toInt(), 1);
}

TEST_F(PesquisaGlobal5Test, CancelEscAndAnEmptyListGiveNull)
{
    runner.then([&](QWidget&) {
        QTest::keyClick(dialog.DBGrid1, Qt::Key_Escape);
        return dialogResult(dialog);
    });
    EXPECT_TRUE(dialog.Open(kItems, 1, 1, 1, pgWordSearch).isNull());

    runner.then([&](QWidget&) {
        dialog.B_Cancela->click();
        return dialogResult(dialog);
    });
    EXPECT_TRUE(dialog.Open(kItems, 1, 1, 1, pgWordSearch).isNull());

    // With no row to take, even B_OK leads to null, so a caller can't tell an empty list from a
    // cancel by the value.
    runner.then([&](QWidget&) {
        EXPECT_EQ(dialog.DBGrid1->queryModel()->rowCount(), 0);
        dialog.B_OK->click();
        return dialogResult(dialog);
    });
    EXPECT_TRUE(dialog.Open(kItems + QStringLiteral(" WHERE false"), 1, 1, 1, pgWordSearch).isNull());
}

TEST_F(PesquisaGlobal5Test, DoubleClickAcceptsTheCurrentRow)
{
    // Row 2 is the third row, code 3. The signal is emitted by hand, so the current row has to be
    // set first; result column 2 then gives the name.
    runner.then([&](QWidget&) {
        dialog.DBGrid1->setCurrentRow(2);
        const QModelIndex cell = dialog.DBGrid1->queryModel()->index(2, 1);
        emit dialog.DBGrid1->doubleClicked(cell);
        return dialogResult(dialog);
    });
    EXPECT_EQ(dialog.Open(kItems, 2, 1, 1, pgWordSearch, QStringLiteral("Código")).toString(),
              QStringLiteral("O'Brien"));
}

TEST_F(PesquisaGlobal5Test, F3SearchesEvenWithTheButtonDisabledButNotInThePlainList)
{
    runner.then([&](QWidget&) {
        EXPECT_EQ(dialog.focusWidget(), dialog.Word_Search);
        dialog.Word_Search->clear();
        EXPECT_FALSE(dialog.B_Localiza->isEnabled());
        dialog.ComboBox2->setCurrentIndex(2); // "Contendo": every row with a name
        // The key is sent to the grid, not to the text field, and the button is still disabled: F3
        // must reach the search without either.
        QTest::keyClick(dialog.DBGrid1, Qt::Key_F3);
        EXPECT_TRUE(dialog.Query.sqlText().contains(QStringLiteral("WHERE Upper(\"Nome\")")));
        dialog.Word_Search->setText(QStringLiteral("x"));
        EXPECT_TRUE(dialog.B_Localiza->isEnabled());
        return dialogResult(dialog);
    });
    dialog.Open(kItems, 1, 2, 1, pgWordSearch);

    // In pgSingle mode the search panel is hidden and the grid has the focus, so F3 must leave the
    // statement without a condition.
    runner.then([&](QWidget&) {
        EXPECT_FALSE(dialog.Panel1->isVisible());
        EXPECT_FALSE(dialog.B_Localiza->isVisible());
        EXPECT_EQ(dialog.focusWidget(), dialog.DBGrid1);
        QTest::keyClick(dialog.DBGrid1, Qt::Key_F3);
        EXPECT_FALSE(dialog.Query.sqlText().contains(QStringLiteral("WHERE Upper")));
        return dialogResult(dialog);
    });
    dialog.Open(kItems, 1, 1, 1, pgSingle);
}

TEST_F(PesquisaGlobal5Test, AFailingSearchLeavesTheDialogOpenWithAnEmptyGrid)
{
    runner.then([&](QWidget&) {
        dialog.RadioIdentico->setChecked(true);
        dialog.Word_Search->setText(QStringLiteral("abc")); // not a number
        dialog.B_Localiza->click();
        EXPECT_EQ(errors.size(), 1);
        EXPECT_TRUE(dialog.isVisible());
        // The failed query is closed and its rows are gone, so no row of the earlier list can be
        // accepted by mistake.
        EXPECT_FALSE(dialog.Query.isOpen());
        EXPECT_EQ(dialog.DBGrid1->queryModel()->rowCount(), 0);
        // A wait cursor left behind by the failing search would stay over the whole application.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        // A new search works again.
        dialog.Word_Search->setText(QStringLiteral("6"));
        dialog.B_Localiza->click();
        return dialogResult(dialog);
    });
    EXPECT_EQ(dialog.Open(kItems, 2, 1, 4, pgWordSearch).toString(), QStringLiteral("Gama Alfa"));
}

// The exception reaches the caller, whereas TF_PesquisaGlobal5Report answers the same statement
// with no value.
TEST_F(PesquisaGlobal5Test, AStatementThatCannotOpenThrowsWithoutShowingTheDialog)
{
    EXPECT_ANY_THROW(dialog.Open(QStringLiteral("SELECT * FROM no_such_table"), 1, 1, 1, pgWordSearch));
    EXPECT_EQ(runner.count(), 0);
}

// The text survives on the dialog object and is selected, so typing replaces it. It does not
// filter the new list, which has all seven rows; in TF_PesquisaGlobal5Report text present at
// Open() does filter.
TEST_F(PesquisaGlobal5Test, ReopeningKeepsTheSearchTextSelectedWithAnUnfilteredList)
{
    runner.then([&](QWidget&) {
        dialog.Word_Search->setText(QStringLiteral("alfa"));
        dialog.Pesquisar1Click();
        return QDialog::Rejected;
    });
    dialog.Open(kItems, 1, 2, 3, pgWordSearch);
    runner.then([&](QWidget&) {
        EXPECT_EQ(dialog.Word_Search->text(), QStringLiteral("alfa"));
        EXPECT_EQ(dialog.Word_Search->selectedText(), QStringLiteral("alfa"));
        EXPECT_EQ(dialog.DBGrid1->queryModel()->rowCount(), 7);
        return QDialog::Rejected;
    });
    dialog.Open(kItems, 1, 2, 3, pgWordSearch);
}
