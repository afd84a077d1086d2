/*
 * Drives the search dialog through complete Open() calls on a test database. A test fills
 * parametrosPesquisa, usually queues with runner.then a step that works the shown dialog, and only
 * then calls Open(), which returns a list of values or no value. Checks inside the step see the
 * live grid; checks after Open() see the returned list and the reset request. The lookup_item
 * table behind most cases has seven rows, with the codes 1 to 6 and 10.
 */
#include "lookup/tf_pesquisa_global5_report.h"

#include "platform/ui/grid/data_grid.h"
#include "platform/ui/grid/query_model.h"
#include "tests/lookup/lookup_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

using lookup::TF_PesquisaGlobal5Report;

namespace {

// redCodes relies on this column order: code, name, flag. Sorting by the numeric code puts 10
// after 6.
const QString kFlagged =
    QStringLiteral("SELECT codigo \"Código\", nome \"Nome\", ativo \"ATIVO\" FROM lookup_item ORDER BY 1");
// SEL comes first as the tick column, which moves the code to column 1 and is why the sort is on
// the second column. Every row starts at 0, that is, unticked.
const QString kSelectable =
    QStringLiteral("SELECT 0 AS SEL, codigo \"Código\", nome \"Nome\" FROM lookup_item ORDER BY 2");

QStringList listedCodes(TF_PesquisaGlobal5Report& dialog, int codeColumn = 0)
{
    QStringList codes;
    const ui::QueryModel& model = *dialog.cxGrid1->queryModel();
    for (int row = 0; row < model.rowCount(); ++row)
        codes << model.value(row, codeColumn).toString();
    return codes;
}

// The colour is read from the name column and the code from column 0. A row without a colour of
// its own yields an invalid QColor, which is not equal to red, so it is left out.
QStringList redCodes(TF_PesquisaGlobal5Report& dialog)
{
    QStringList codes;
    const ui::QueryModel& model = *dialog.cxGrid1->queryModel();
    for (int row = 0; row < model.rowCount(); ++row)
        if (model.data(model.index(row, 1), Qt::ForegroundRole).value<QColor>() == QColor(Qt::red))
            codes << model.value(row, 0).toString();
    return codes;
}

int visibleColumns(const ui::DataGrid& grid)
{
    int visible = 0;
    for (int column = 0; column < grid.model()->columnCount(); ++column)
        if (!grid.isColumnHidden(column))
            ++visible;
    return visible;
}

QList<int> tickedRows(TF_PesquisaGlobal5Report& dialog)
{
    QList<int> rows;
    const ui::QueryModel& model = *dialog.cxGrid1->queryModel();
    for (int row = 0; row < model.rowCount(); ++row)
        if (model.isChecked(row))
            rows << row;
    return rows;
}

} // namespace

class PesquisaGlobal5ReportTest : public LookupFixture {
protected:
    TF_PesquisaGlobal5Report dialog;
};

// The table may hold other rows, so the expected codes are read from it after the insert instead
// of being written out. The dialog can list the uncommitted rows only because it works on the same
// connection as session.
TEST_F(PesquisaGlobal5ReportTest, TheWarehouseLookupListsActiveWarehousesAndReturnsTheCode)
{
    // Warehouses of a range no demo row uses, inside a transaction undone at the end.
    session.exec(QStringLiteral("BEGIN"));
    session.exec(
        QStringLiteral("INSERT INTO norva_mat.almoxarifado (codigo_almoxarifado, nome, ativo) VALUES "
                       "(990001, 'Teste Ativo A', 'S'), (990002, 'Teste Ativo B', 'S'), "
                       "(990003, 'Teste Inativo', 'N')"));
    const QStringList active = column(QStringLiteral(
        "SELECT codigo_almoxarifado FROM norva_mat.almoxarifado WHERE ativo = 'S' ORDER BY 1"));
    // PostgreSQL folds the unquoted ATIVO to lower case, and the flag holds S or N; hiding the
    // column and filtering on it must work here as they do for the quoted "ATIVO" of kFlagged.
    dialog.parametrosPesquisa.Sql = QStringLiteral(
        "SELECT CODIGO_ALMOXARIFADO \"Código\", NOME \"Descrição\", ATIVO FROM NORVA_MAT.ALMOXARIFADO "
        "ORDER BY \"Código\"");
    runner.then([&](QWidget&) {
        EXPECT_TRUE(dialog.pnlAtivo->isVisible());
        EXPECT_TRUE(dialog.chkAtivos->isChecked());
        EXPECT_FALSE(dialog.chkInativos->isChecked());
        EXPECT_FALSE(dialog.pnlMultiplasSelecao->isVisible());
        EXPECT_EQ(visibleColumns(*dialog.cxGrid1), 2);
        EXPECT_EQ(listedCodes(dialog), active);
        EXPECT_TRUE(redCodes(dialog).isEmpty());
        dialog.cxGrid1->setCurrentRow(1);
        dialog.B_OK->click();
        return dialogResult(dialog);
    });
    const std::optional<QStringList> rows = dialog.Open();
    // Rolls back before the ASSERT below, which leaves the test at once on failure and would
    // otherwise keep the transaction open.
    session.exec(QStringLiteral("ROLLBACK"));
    ASSERT_TRUE(rows.has_value());
    EXPECT_EQ(rows->value(0), active.value(1));
    // Three values although two columns were visible: the hidden flag is part of the returned row.
    EXPECT_EQ(rows->size(), 3);
}

TEST_F(PesquisaGlobal5ReportTest, TheActiveFilterHasThreeStatesAndAMessageForNone)
{
    struct Case {
        bool active;
        bool inactive;
        QStringList codes;
        QStringList red;
    };
    const QStringList all{"1", "2", "3", "4", "5", "6", "10"};
    // The order matters: the last case must leave only chkAtivos ticked, so that one more click
    // after the loop leaves neither.
    const Case cases[] = {
        {false, true, {"2", "4", "10"}, {"2", "4", "10"}},
        {true, true, all, {"2", "4", "10"}},
        {true, false, {"1", "3", "5", "6"}, {}},
    };
    dialog.parametrosPesquisa.Sql = kFlagged;
    runner.then([&](QWidget&) {
        for (const Case& c : cases) {
            // Clicking a box runs the search; set the other one first.
            dialog.chkAtivos->setChecked(!c.active);
            // For {false, true} chkAtivos was just set to true; the click below flips it to false,
            // and the search then runs with both boxes at their final values.
            dialog.chkInativos->setChecked(c.inactive);
            dialog.chkAtivos->click();
            EXPECT_EQ(listedCodes(dialog), c.codes) << c.active << c.inactive;
            EXPECT_EQ(redCodes(dialog), c.red) << c.active << c.inactive;
        }
        dialog.chkAtivos->click(); // now neither box is ticked
        EXPECT_EQ(dialogs.texts(),
                  QStringList{QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !")});
        EXPECT_EQ(listedCodes(dialog), (QStringList{"1", "3", "5", "6"}));
        return QDialog::Rejected;
    });
    EXPECT_FALSE(dialog.Open().has_value());
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(PesquisaGlobal5ReportTest, MultiSelectReturnsTheTickedCodesInRowOrder)
{
    struct Case {
        QList<int> ticks;
        QStringList result;
    };
    // No ticks still count as an accepted dialog, giving an empty list rather than no value.
    // Ticking rows 3, 0 and 2 gives the codes of rows 0, 2 and 3, which are 1, 3 and 4; row 6
    // holds code 10.
    const Case cases[] = {
        {{}, {}},
        {{3, 0, 2}, {"1", "3", "4"}},
        {{6}, {"10"}},
    };
    for (const Case& c : cases) {
        dialog.parametrosPesquisa.Sql = kSelectable;
        dialog.parametrosPesquisa.utilizaMultiplasSelecao = true;
        runner.then([&](QWidget&) {
            EXPECT_TRUE(dialog.pnlMultiplasSelecao->isVisible());
            EXPECT_EQ(dialog.cxGrid1->queryModel()->checkColumn(), 0);
            EXPECT_EQ(dialog.cxGrid1->model()->headerData(0, Qt::Horizontal).toString(), QString());
            EXPECT_EQ(dialog.ComboBox1->count(), 2); // SEL is not searchable
            EXPECT_EQ(dialog.ComboBox1->currentText(), QStringLiteral("Nome"));
            ui::QueryModel& model = *dialog.cxGrid1->queryModel();
            for (int row : c.ticks)
                model.setData(model.index(row, 0), Qt::Checked, Qt::CheckStateRole);
            QTest::keyClick(dialog.cxGrid1, Qt::Key_Return); // accepts without ticking
            return dialogResult(dialog);
        });
        const std::optional<QStringList> rows = dialog.Open();
        ASSERT_TRUE(rows.has_value());
        EXPECT_EQ(*rows, c.result);
    }
    EXPECT_EQ(column(QStringLiteral("SELECT count(*) FROM lookup_item")), QStringList{"7"});
}

// With one row left the search itself accepts the dialog, and the whole row comes back: SEL, still
// 0 as nothing was ticked, then code and name. Ticked rows, in contrast, give their codes alone.
TEST_F(PesquisaGlobal5ReportTest, MultiSelectWithOneRowLeftReturnsAllItsColumns)
{
    dialog.parametrosPesquisa.Sql = kSelectable;
    dialog.parametrosPesquisa.utilizaMultiplasSelecao = true;
    runner.then([&](QWidget&) {
        dialog.RadioIdentico->setChecked(true);
        dialog.Word_Search->setText(QStringLiteral("Beta"));
        dialog.B_Localiza->click();
        return dialogResult(dialog);
    });
    EXPECT_EQ(dialog.Open(), (QStringList{"0", "2", "Beta"}));
}

TEST_F(PesquisaGlobal5ReportTest, DoubleClickTicksTheCurrentRowAndAccepts)
{
    dialog.parametrosPesquisa.Sql = kSelectable;
    dialog.parametrosPesquisa.utilizaMultiplasSelecao = true;
    runner.then([&](QWidget&) {
        // Needed because the signal is emitted by hand and no mouse press moves the current row.
        // Row 4 holds code 5.
        dialog.cxGrid1->setCurrentRow(4);
        emit dialog.cxGrid1->doubleClicked(dialog.cxGrid1->model()->index(4, 1));
        return dialogResult(dialog);
    });
    EXPECT_EQ(dialog.Open(), QStringList{"5"});
}

TEST_F(PesquisaGlobal5ReportTest, SelectionButtonsKeepTheCurrentRow)
{
    dialog.parametrosPesquisa.Sql = kSelectable + QStringLiteral(" LIMIT 4");
    dialog.parametrosPesquisa.utilizaMultiplasSelecao = true;
    runner.then([&](QWidget&) {
        ui::QueryModel& model = *dialog.cxGrid1->queryModel();
        model.setChecked(0, true);
        model.setChecked(2, true);
        dialog.cxGrid1->setCurrentRow(1);
        dialog.b_InverterSelecao->click();
        EXPECT_EQ(tickedRows(dialog), (QList<int>{1, 3}));
        // recNo counts from 1 and grid rows from 0, so record 2 is row 1.
        EXPECT_EQ(dialog.Query.recNo(), 2);
        EXPECT_EQ(dialog.cxGrid1->currentRow(), 1);
        dialog.b_SelecionarTodos->click();
        EXPECT_EQ(tickedRows(dialog), (QList<int>{0, 1, 2, 3}));
        dialog.b_DesmarcarTodos->click();
        EXPECT_EQ(tickedRows(dialog), QList<int>{});
        EXPECT_EQ(dialog.cxGrid1->currentRow(), 1);
        // A search starts again from the statement: the marks are gone.
        model.setChecked(3, true);
        dialog.Pesquisar1Click();
        EXPECT_EQ(tickedRows(dialog), QList<int>{});
        return QDialog::Rejected;
    });
    EXPECT_FALSE(dialog.Open().has_value());
}

TEST_F(PesquisaGlobal5ReportTest, EachUseShowsItsOwnColumns)
{
    const QString four =
        QStringLiteral("SELECT codigo \"A\", nome \"B\", cadastro \"C\", codigo * 2 \"D\" FROM lookup_item");
    const QString two = QStringLiteral("SELECT codigo \"A\", nome \"B\" FROM lookup_item");
    // Wide, narrow, wide: the second pass shows that leftover columns go away, the third that they
    // come back on the same dialog.
    for (const auto& [sql, columns] : {std::pair{four, 4}, std::pair{two, 2}, std::pair{four, 4}}) {
        dialog.parametrosPesquisa.Sql = sql;
        int shown = -1;
        int searchable = -1;
        runner.then([&](QWidget&) {
            shown = visibleColumns(*dialog.cxGrid1);
            searchable = dialog.ComboBox1->count();
            return QDialog::Rejected;
        });
        dialog.Open();
        EXPECT_EQ(shown, columns);
        EXPECT_EQ(searchable, columns);
    }
}

TEST_F(PesquisaGlobal5ReportTest, CancelAndFailuresReturnNoListAndResetTheRequest)
{
    const QString tooWide = QStringLiteral("SELECT 1 a, 2 b, 3 c, 4 d, 5 e, 6 f, 7 g, 8 h, 9 i, 10 j");
    struct Case {
        QString sql;
        int dialogsShown;
    };
    // No step is queued, so the first case, the only one that shows a dialog, ends as a cancel.
    // The other two fail before anything is shown.
    const Case cases[] = {
        {kFlagged, 1},                                      // cancelled
        {tooWide, 0},                                       // more columns than the grid
        {QStringLiteral("SELECT * FROM no_such_table"), 0}, // cannot open
    };
    for (const Case& c : cases) {
        dialog.parametrosPesquisa.Sql = c.sql;
        dialog.parametrosPesquisa.utilizaMultiplasSelecao = false;
        dialog.parametrosPesquisa.DefaultOperator = 1;
        const int before = runner.count();
        EXPECT_FALSE(dialog.Open().has_value()) << c.sql.toStdString();
        EXPECT_EQ(runner.count() - before, c.dialogsShown);
        EXPECT_TRUE(dialog.parametrosPesquisa.Sql.isEmpty());
        EXPECT_EQ(dialog.parametrosPesquisa.DefaultOperator.toInt(), 3);
        EXPECT_EQ(dialog.parametrosPesquisa.DefaultField.toInt(), 2);
        EXPECT_EQ(dialog.parametrosPesquisa.ResultField.toInt(), 1);
    }
    // Neither failing statement produces a message or a reported error; the caller learns of it
    // from the missing value.
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(PesquisaGlobal5ReportTest, AFirstSearchLeavingOneRowAcceptsItAtOnce)
{
    // Text already present when Open() is called filters the first list. It fits one row, so the
    // dialog is never shown and no step is needed.
    dialog.Word_Search->setText(QStringLiteral("O'Brien"));
    dialog.parametrosPesquisa.Sql = kFlagged;
    EXPECT_EQ(dialog.Open(), (QStringList{"3", "O'Brien", "1"}));
    EXPECT_EQ(runner.count(), 0);
    EXPECT_TRUE(dialog.parametrosPesquisa.Sql.isEmpty());
}

// Field 1 is the numeric code, so comparing it with abc makes the database fail, while 5 is a
// valid value that leaves one row and accepts the dialog within the same step.
TEST_F(PesquisaGlobal5ReportTest, AFailingSearchLeavesTheDialogOpenWithAnEmptyGrid)
{
    dialog.parametrosPesquisa.Sql = kFlagged;
    dialog.parametrosPesquisa.DefaultField = 1;
    dialog.parametrosPesquisa.DefaultOperator = 4; // "="
    runner.then([&](QWidget&) {
        dialog.RadioIdentico->setChecked(true);
        dialog.Word_Search->setText(QStringLiteral("abc")); // not a number
        dialog.B_Localiza->click();
        EXPECT_EQ(errors.size(), 1);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.cxGrid1->queryModel()->rowCount(), 0);
        dialog.Word_Search->setText(QStringLiteral("5"));
        dialog.B_Localiza->click();
        return dialogResult(dialog);
    });
    EXPECT_EQ(dialog.Open(), (QStringList{"5", "a_b", "1"}));
}
