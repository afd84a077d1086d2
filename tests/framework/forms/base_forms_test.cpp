// The base form chain: Enter in each kind of control, Escape on the Sair
// path, the consult form's commands, field exits, and sorting a query by a
// column title on the database.

#include "framework/forms/field_exit.h"
#include "framework/forms/tf_consult_form5.h"
#include "framework/forms/tf_single_form5.h"
#include "framework/numedit/num_edit.h"
#include "platform/core/abort.h"
#include "platform/db/query.h"
#include "platform/ui/grid/data_grid.h"
#include "tests/support/test_session.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A screen with two edits, a memo, a data grid and an Office-style grid.
template <class Base>
class FieldsForm : public Base {
public:
    // The controls are created in the order they are declared, and Qt's default tab order follows
    // creation, so edit2 comes after edit1. Moving a declaration changes where Enter and Tab lead.
    // Each one is a child of the client area, which deletes it.
    QLineEdit* edit1 = new QLineEdit(this->clientArea());
    QLineEdit* edit2 = new QLineEdit(this->clientArea());
    QPlainTextEdit* memo = new QPlainTextEdit(this->clientArea());
    QTableView* grid = new QTableView(this->clientArea());
    QTableView* officeGrid = new QTableView(this->clientArea());
    // Two rows by three columns, shared by both grids: column 2 is the last one, where Enter has
    // to wrap.
    QStandardItemModel model{2, 3};
    // Counts calls of B_SairClick, so a test can tell a close through Sair from a window closed
    // some other way.
    int sairClicks = 0;

    FieldsForm()
    {
        auto* layout = new QVBoxLayout(this->clientArea());
        // The casts give the braced list a single element type; without them the mixed pointer
        // types would not deduce.
        for (QWidget* w :
             {static_cast<QWidget*>(edit1), static_cast<QWidget*>(edit2), static_cast<QWidget*>(memo),
              static_cast<QWidget*>(grid), static_cast<QWidget*>(officeGrid)})
            layout->addWidget(w);
        grid->setModel(&model);
        officeGrid->setModel(&model);
        // Only this grid is marked; the plain one shows what Enter does in a grid without the
        // mark.
        framework::setGridKeepsEnter(officeGrid);
    }

    // A widget reports hasFocus() only while its window is active, so the focus checks depend on
    // this wait. Returns false when it times out.
    bool showActive()
    {
        this->show();
        this->activateWindow();
        return QTest::qWaitForWindowActive(this);
    }

protected:
    // Counts before handing on to the form's own handler, which closes the form.
    void B_SairClick(QObject* sender) override
    {
        ++sairClicks;
        Base::B_SairClick(sender);
    }
};

using SingleForm = FieldsForm<TF_Single_Form5>;
using ConsultForm = FieldsForm<TF_Consult_Form5>;

// A consult screen whose search records what ran and when.
class SearchForm : public ConsultForm {
public:
    QStringList log;

protected:
    // Logs after the base handler, so "search" appears only when that handler returned normally;
    // if it is left by an exception, no entry is added.
    void B_LocalizaClick(QObject* sender) override
    {
        ConsultForm::B_LocalizaClick(sender);
        log << "search";
    }
};

} // namespace

// Qt Test runs each private slot as a test, in this order. Each one builds its own forms, so no
// focus, text or count carries over from one to the next.
class BaseFormsTest : public QObject {
    Q_OBJECT

private slots:
    void enterMovesToTheNextField();
    void enterInAMemoStartsANewLine();
    void enterInADataGridMovesToTheNextColumnAndWraps();
    void enterStaysWithAnOfficeGrid();
    void escapeClosesThroughSair();
    void sairClosesTheForm();
    void consultFormCommands();
    void localizaLeavesTheFieldBeforeSearching();
    void exitRunsWhenTheUserLeavesAField();
    void numericFieldRunsItsExitOnlyWithinRange();
    void titleClickSortsTheQueryOnce();
};

void BaseFormsTest::enterMovesToTheNextField()
{
    SingleForm form;
    QVERIFY(form.showActive());
    form.edit1->setFocus();
    QTest::keyClick(form.edit1, Qt::Key_Return);
    QVERIFY(form.edit2->hasFocus());
}

void BaseFormsTest::enterInAMemoStartsANewLine()
{
    SingleForm form;
    QVERIFY(form.showActive());
    form.memo->setFocus();
    // Text on both sides of the Return shows that the new line went in at the cursor and that
    // typing went on in the memo.
    QTest::keyClicks(form.memo, "1");
    QTest::keyClick(form.memo, Qt::Key_Return);
    QTest::keyClicks(form.memo, "2");
    QVERIFY(form.memo->hasFocus());
    QCOMPARE(form.memo->toPlainText(), QString("1\n2"));
}

void BaseFormsTest::enterInADataGridMovesToTheNextColumnAndWraps()
{
    SingleForm form;
    QVERIFY(form.showActive());
    form.grid->setFocus();
    // Starts one column before the last: the first Enter goes from 1 to 2, the second from 2 back
    // to 0 in the same row.
    form.grid->setCurrentIndex(form.model.index(1, 1));
    QTest::keyClick(form.grid, Qt::Key_Return);
    QCOMPARE(form.grid->currentIndex(), form.model.index(1, 2));
    QTest::keyClick(form.grid, Qt::Key_Return);
    QCOMPARE(form.grid->currentIndex(), form.model.index(1, 0));
    QVERIFY(form.grid->hasFocus());
}

void BaseFormsTest::enterStaysWithAnOfficeGrid()
{
    SingleForm form;
    QVERIFY(form.showActive());
    form.officeGrid->setFocus();
    // A middle column, so a move to either side would show.
    form.officeGrid->setCurrentIndex(form.model.index(0, 1));
    QTest::keyClick(form.officeGrid, Qt::Key_Return);
    QCOMPARE(form.officeGrid->currentIndex(), form.model.index(0, 1));
    QVERIFY(form.officeGrid->hasFocus());
}

void BaseFormsTest::escapeClosesThroughSair()
{
    // Runs the same check on both form chains. The two types are unrelated templates, so their
    // common parts are reached through plain pointers; the unique_ptrs keep the form alive after
    // it closes, while the count and visibility are read.
    for (const bool consult : {false, true}) {
        std::unique_ptr<SingleForm> single;
        std::unique_ptr<ConsultForm> consultForm;
        QWidget* form = nullptr;
        QLineEdit* field = nullptr;
        const int* clicks = nullptr;
        if (consult) {
            consultForm = std::make_unique<ConsultForm>();
            QVERIFY(consultForm->showActive());
            form = consultForm.get();
            field = consultForm->edit2;
            clicks = &consultForm->sairClicks;
        } else {
            single = std::make_unique<SingleForm>();
            QVERIFY(single->showActive());
            form = single.get();
            field = single->edit2;
            clicks = &single->sairClicks;
        }
        field->setFocus();
        // The key goes to a field, not to the form, so Escape has to work from inside a control.
        QTest::keyClick(field, Qt::Key_Escape);
        QCOMPARE(*clicks, 1);
        QVERIFY(!form->isVisible());
    }
}

void BaseFormsTest::sairClosesTheForm()
{
    SingleForm form;
    QVERIFY(form.showActive());
    QCOMPARE(form.B_Sair->text(), QString("&Sair"));
    QCOMPARE(form.B_Sair->toolTip(), QString("Fechar a tela"));
    form.B_Sair->click();
    QCOMPARE(form.sairClicks, 1);
    QVERIFY(!form.isVisible());
}

void BaseFormsTest::consultFormCommands()
{
    ConsultForm form;
    QVERIFY(form.showActive());
    QCOMPARE(form.B_Sair->toolTip(), QString("Fechar a janela"));
    QCOMPARE(form.B_Localiza->text(), QString("&Localizar"));
    QCOMPARE(form.b_detalhe->toolTip(), QString("Exibir detalhes do item selecionado"));
    QCOMPARE(form.b_imprime->text(), QString("&Imprime"));
    QVERIFY(form.b_detalhe->isVisible());
    QVERIFY(!form.b_grafico->isVisible());
    QCOMPARE(form.windowTitle(), QString("F_Consult_Form5"));
}

void BaseFormsTest::localizaLeavesTheFieldBeforeSearching()
{
    SearchForm form;
    QVERIFY(form.showActive());
    framework::setExitHandler(form.edit1, [&] { form.log << "exit"; });
    form.edit1->setFocus();
    // click() does not move the focus as a mouse press can, so the field's exit has to come from
    // the command itself, before the search.
    form.B_Localiza->click();
    QCOMPARE(form.log, (QStringList{"exit", "search"}));

    // A failing validation stops the search.
    form.log.clear();
    // Takes the place of the first handler: "exit" is no longer logged. The focus goes back before
    // the abort, since nothing after abort() runs.
    framework::setExitHandler(form.edit1, [&] {
        form.log << "refused";
        form.edit1->setFocus();
        core::abort();
    });
    form.edit1->setFocus();
    form.B_Localiza->click();
    QCOMPARE(form.log, QStringList{"refused"});
    QVERIFY(form.edit1->hasFocus());
}

void BaseFormsTest::exitRunsWhenTheUserLeavesAField()
{
    SingleForm form;
    QVERIFY(form.showActive());
    int exits = 0;
    framework::setExitHandler(form.edit1, [&] { ++exits; });
    form.edit1->setFocus();
    QTest::keyClick(form.edit1, Qt::Key_Tab);
    QCOMPARE(exits, 1);
    // Moving between fields that were never entered runs nothing.
    form.memo->setFocus();
    // The focus went from edit2 to the memo; edit1 had already been left, so its count stays at 1.
    QCOMPARE(exits, 1);
}

void BaseFormsTest::numericFieldRunsItsExitOnlyWithinRange()
{
    SingleForm form;
    auto* number = new TNumEdit(form.clientArea());
    form.clientArea()->layout()->addWidget(number);
    number->setMinValue(1);
    number->setMaxValue(5);
    // Does nothing, so the refusal shows only in the focus and the exit count.
    number->setOnOutOfRange([](TNumEdit*) {});
    QVERIFY(form.showActive());
    int exits = 0;
    framework::setExitHandler(number, [&] { ++exits; });
    number->setFocus();
    number->setText("9");
    // 9 is above the maximum of 5: the focus returns to the number and its exit does not run. 3
    // lies within 1 to 5, so the second try leaves the field and runs the exit once.
    form.edit1->setFocus(Qt::TabFocusReason);
    QCOMPARE(exits, 0);
    QVERIFY(number->hasFocus());
    number->setText("3");
    form.edit1->setFocus(Qt::TabFocusReason);
    QCOMPARE(exits, 1);
}

void BaseFormsTest::titleClickSortsTheQueryOnce()
{
    testsupport::DataBaseSession session;
    db::Query query;
    // For n from 1 to 5 the letters are h, o, v, c, j (n = 4 gives 28 % 26 = 2, "c"), so ordering
    // by letter differs from ordering by codigo and a sort that did nothing would be caught.
    query.setSql(QStringList{"SELECT n AS codigo, chr(ascii('a') + (n * 7) % 26) AS letra",
                             "FROM generate_series(1, 5) AS n"});
    query.open();
    ConsultForm form;
    auto* grid = new ui::DataGrid(form.clientArea());
    grid->setQuery(query);
    form.sortByClickedTitles(*grid);
    // Sorts by the first column, then by the second through the title signal. The second order
    // must replace the first: a single ORDER BY line is left, the last of the SQL.
    form.CliqueTitulo(query, query.fieldAt(0).name());
    emit grid->titleClicked(1);
    QCOMPARE(query.sql().filter("ORDER BY \"").size(), 1);
    QCOMPARE(query.sql().last(), "ORDER BY \"" + query.fieldAt(1).name() + "\"");
    QVERIFY(query.isOpen());
    // An empty string sorts before any letter, so the first row passes.
    QString previous;
    for (query.first(); !query.eof(); query.next()) {
        const QString letter = query.field("letra").asString();
        QVERIFY(previous <= letter);
        previous = letter;
    }
    QCOMPARE(query.recordCount(), 5);
}

QTEST_MAIN(BaseFormsTest)
#include "base_forms_test.moc"
