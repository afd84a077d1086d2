/*
 * Checks the table model and the grid that display an open query. Each test starts with three rows
 * of a temporary table, read through one query, and builds a model or a grid over it. The model
 * reads its cells from the query and follows it through filtering, closing and reopening, while
 * the grid also keeps its selected row in step with the query's current record. Edits in the check
 * column stay in the query's client rows and do not reach the table.
 */
#include "platform/ui/grid/query_model.h"

#include "platform/db/query.h"
#include "platform/ui/grid/data_grid.h"
#include "tests/support/test_session.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Rows of a temporary table of the test's own rolled-back session.
class GridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The second row differs on purpose: its valor is NULL and its sel is 1, so one set of
        // rows serves the tests of empty text, filters, check boxes and colours.
        session.exec(QStringLiteral("CREATE TEMP TABLE grid_item (codigo integer, nome text, valor numeric, "
                                    "sel integer);"
                                    "INSERT INTO grid_item VALUES (1, 'um', 1.5, 0), (2, 'dois', NULL, 1), "
                                    "(3, 'três', 2.25, 0)"));
        query.setSql(QStringLiteral("SELECT codigo, nome, valor, sel FROM grid_item ORDER BY codigo"));
        query.open();
    }

    // Declared before the query, so it is destroyed after it.
    testsupport::DataBaseSession session;
    db::Query query;
};

QStringList columnTexts(const QAbstractItemModel& model, int column)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts << model.index(row, column).data().toString();
    return texts;
}

} // namespace

TEST_F(GridTest, ShowsTheRowsAsTextWithTheFieldsDisplayNames)
{
    query.fieldAt(0).setDisplayName(QStringLiteral("Código"));
    ui::QueryModel model(query);
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.columnCount(), 4);
    // A field without a display name falls back to its column name, as the next column shows.
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Código"));
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("nome"));
    // Numbers appear with a decimal comma, so 1.5 becomes "1,5", and NULL becomes empty text.
    EXPECT_EQ(columnTexts(model, 2), (QStringList{"1,5", "", "2,25"}));
    EXPECT_EQ(columnTexts(model, 1), (QStringList{"um", "dois", "três"}));
    // The mask picks out the right-align bit, so a vertical flag in the same value does not
    // matter.
    EXPECT_EQ(model.index(0, 0).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight, Qt::AlignRight);
    EXPECT_FALSE(model.flags(model.index(0, 1)) & Qt::ItemIsEditable);
}

TEST_F(GridTest, FollowsTheQueryAsItFiltersClosesAndReopens)
{
    ui::QueryModel model(query);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    // The filter keeps the rows where sel is 0, the first and third, but takes effect only with
    // setFiltered(true).
    query.setFilter(QStringLiteral("sel"), core::Variant(0));
    query.setFiltered(true);
    EXPECT_EQ(columnTexts(model, 1), (QStringList{"um", "três"}));
    query.close();
    query.clearFilter();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.columnCount(), 0);
    // The new statement has a single column, so nome moves from column 1 to column 0 and the model
    // must drop its old layout.
    query.setSql(QStringLiteral("SELECT nome FROM grid_item WHERE codigo = 2"));
    query.open();
    EXPECT_EQ(columnTexts(model, 0), QStringList{"dois"});
    // Six calls on the query give three resets, one for each change in the visible rows:
    // filtering, closing and reopening.
    EXPECT_EQ(resets.count(), 3);
}

TEST_F(GridTest, TheCheckColumnEditsOnlyTheClientCopy)
{
    ui::QueryModel model(query);
    model.setCheckColumn(3);
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    EXPECT_TRUE(model.flags(model.index(0, 3)) & Qt::ItemIsUserCheckable);
    EXPECT_EQ(model.index(1, 3).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(model.index(1, 3).data().toString(), QString()); // the box, no text
    EXPECT_EQ(model.headerData(3, Qt::Horizontal).toString(), QString());

    // Both ways of changing a box, setData() and setChecked(), must announce the change, which
    // makes the two signals counted below.
    EXPECT_TRUE(model.setData(model.index(0, 3), Qt::Checked, Qt::CheckStateRole));
    model.setChecked(1, false);
    EXPECT_EQ(changes.count(), 2);
    EXPECT_TRUE(model.isChecked(0));
    EXPECT_FALSE(model.isChecked(1));
    EXPECT_EQ(query.valueAt(0, 3).toInt(), 1);

    // A second query reads the table again. It still holds "0,1,0", while the client rows now hold
    // 1,0,0.
    db::Query stored;
    stored.setSql(QStringLiteral("SELECT string_agg(sel::text, ',' ORDER BY codigo) FROM grid_item"));
    stored.open();
    EXPECT_EQ(stored.fieldAt(0).asString(), QStringLiteral("0,1,0"));
}

TEST_F(GridTest, RowColoursComeFromTheCaller)
{
    ui::QueryModel model(query);
    EXPECT_FALSE(model.index(0, 0).data(Qt::ForegroundRole).isValid());
    // An invalid QColor means no colour of its own: row 1 has sel 1 and turns red, row 0 stays
    // without a foreground.
    model.setRowColour(
        [&](int row) { return model.value(row, 3).toInt() == 1 ? QColor(Qt::red) : QColor(); });
    EXPECT_EQ(model.index(1, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_FALSE(model.index(0, 0).data(Qt::ForegroundRole).isValid());
}

TEST_F(GridTest, TheGridAndTheQueryShareTheCurrentRow)
{
    ui::DataGrid grid;
    grid.setQuery(query);
    grid.setHiddenColumnRule([](int, const QString& name) { return name == QLatin1String("sel"); });
    EXPECT_EQ(grid.currentRow(), 0);
    EXPECT_TRUE(grid.isColumnHidden(3));

    grid.setCurrentRow(2);
    // Grid rows count from 0 and record numbers from 1, so row 2 is record 3.
    EXPECT_EQ(query.recNo(), 3);
    query.prior();
    EXPECT_EQ(grid.currentRow(), 1);
    // Column names are matched without regard to case.
    EXPECT_EQ(grid.columnOf(QStringLiteral("NOME")), 1);

    query.close();
    query.open();
    EXPECT_EQ(grid.currentRow(), 0);
    // Reopening builds the columns again, so the hiding rule has to be applied again too.
    EXPECT_TRUE(grid.isColumnHidden(3));
    // The inactive colours are used when the window loses focus; the selected row must keep this
    // highlight then.
    EXPECT_EQ(grid.palette().color(QPalette::Inactive, QPalette::Highlight), QColor(10, 36, 106));
}
