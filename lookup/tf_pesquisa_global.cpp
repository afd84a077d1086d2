/*
 * Runs a modal lookup over the statement the caller puts in Query and returns one column of the
 * accepted row. Open only shows the dialog; it is showEvent that first opens the query, so each
 * showing starts with fresh rows. Later searches have bindSearchText write the pattern into the
 * statement's parameter and then reopen Query, leaving the statement's text alone. After OK, Open
 * copies the current row into Results before it closes the query.
 */
#include "lookup/tf_pesquisa_global.h"

#include "lookup/dialog_parts.h"
#include "lookup/ordenar_por_coluna.h"
#include "platform/ui/error_dispatch.h"
#include "platform/ui/grid/data_grid.h"
#include "platform/ui/modal_runner.h"

#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace lookup {

namespace {
const QString kSearchParameter = QStringLiteral("WordSearch");

QRadioButton* modeButton(QWidget* parent, const QString& name, const QString& caption, const QString& hint)
{
    auto* button = new QRadioButton(caption, parent);
    button->setObjectName(name);
    button->setToolTip(hint);
    return button;
}
} // namespace

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal"));
    setWindowTitle(QStringLiteral("Pesquisa "));
    // Without this, closing the dialog as the last visible window could end the application.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(426, 336);

    Panel_ToolBar = new QFrame(this);
    Panel_ToolBar->setObjectName(QStringLiteral("Panel_ToolBar"));
    auto* toolLayout = new QHBoxLayout(Panel_ToolBar);
    toolLayout->setContentsMargins(2, 2, 2, 2);
    ToolBar2 = new QToolBar(Panel_ToolBar);
    ToolBar2->setObjectName(QStringLiteral("ToolBar2"));
    toolLayout->addWidget(ToolBar2);
    B_OK = toolButton(ToolBar2, QStringLiteral("B_OK"), QStringLiteral("&OK"));
    B_Cancela = toolButton(ToolBar2, QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"));

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::StyledPanel);
    Label1 = new QLabel(QStringLiteral("Modo de Pesquisa:"), Panel1);
    Word_Search = new QLineEdit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    // The three radio buttons share Panel1 as parent, which makes them exclusive in Qt. One is
    // checked from the start, so bindSearchText can test two of them and take "contains" as the
    // remaining case.
    RadioButton1 = modeButton(Panel1, QStringLiteral("RadioButton1"), QStringLiteral("Conteúdo"),
                              QStringLiteral("Considera o conteúdo do campo para executar a pesquisa"));
    RadioButton1->setChecked(true);
    RadioButton2 = modeButton(Panel1, QStringLiteral("RadioButton2"), QStringLiteral("Iniciado por"),
                              QStringLiteral("Considera o início do campo para executar a pesquisa"));
    RadioButton3 = modeButton(Panel1, QStringLiteral("RadioButton3"), QStringLiteral("Finalizado por"),
                              QStringLiteral("Considera o final do campo para executar a pesquisa"));
    B_Pesquisa = new QPushButton(QStringLiteral("&Pesquisar"), Panel1);
    B_Pesquisa->setObjectName(QStringLiteral("B_Pesquisa"));
    // Push buttons in a QDialog are auto-default and would take Enter for themselves; here Enter
    // belongs to the key handling set up below.
    B_Pesquisa->setAutoDefault(false);
    auto* panelLayout = new QGridLayout(Panel1);
    panelLayout->addWidget(Label1, 0, 0);
    panelLayout->addWidget(Word_Search, 0, 1, 1, 3);
    panelLayout->addWidget(B_Pesquisa, 0, 4);
    panelLayout->addWidget(RadioButton1, 1, 1);
    panelLayout->addWidget(RadioButton2, 1, 2);
    panelLayout->addWidget(RadioButton3, 1, 3);

    DBGrid1 = new ui::DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setQuery(Query);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel_ToolBar);
    layout->addWidget(Panel1);
    // Only the grid stretches, so it takes over the height of Panel1 when showEvent hides the
    // panel.
    layout->addWidget(DBGrid1, 1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Pesquisar1 = menuItem(PopupMenu1, QStringLiteral("Pesquisar1"), QStringLiteral("&Pesquisar"),
                          QKeySequence(Qt::Key_F3));
    PopupMenu1->addSeparator();
    OK1 = menuItem(PopupMenu1, QStringLiteral("OK1"), QStringLiteral("OK"), QKeySequence(Qt::Key_Return));
    Cancela1 = menuItem(PopupMenu1, QStringLiteral("Cancela1"), QStringLiteral("Cancela"),
                        QKeySequence(Qt::Key_Escape));
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Pesquisar2 = menuItem(PopupMenu2, QStringLiteral("Pesquisar2"), QStringLiteral("&Localizar"),
                          QKeySequence(Qt::Key_Return));

    // Shared by the key handling and the menu item. showEvent disables Pesquisar1 when WordSearch
    // is false, and the test then keeps the search from binding a parameter that the caller's
    // statement need not have.
    const auto search = [this] {
        if (Pesquisar1->isEnabled())
            B_PesquisaClick();
    };
    // The callbacks are, in order: search, search and move to the grid, accept, cancel.
    // Word_Search is passed along because Enter means something different inside the search text.
    new LookupKeys(this, Word_Search,
                   {search, [this] { Pesquisar2Click(); }, [this] { accept(); }, [this] { reject(); }});
    connect(B_OK, &QToolButton::clicked, this, &QDialog::accept);
    connect(B_Cancela, &QToolButton::clicked, this, &QDialog::reject);
    connect(B_Pesquisa, &QPushButton::clicked, this, ui::guarded([this](bool) { B_PesquisaClick(); }));
    connect(Pesquisar1, &QAction::triggered, this, ui::guarded([search](bool) { search(); }));
    connect(OK1, &QAction::triggered, this, &QDialog::accept);
    connect(Cancela1, &QAction::triggered, this, &QDialog::reject);
    connect(Pesquisar2, &QAction::triggered, this, ui::guarded([this](bool) { Pesquisar2Click(); }));
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &QDialog::accept);
    connect(DBGrid1, &ui::DataGrid::titleClicked, this,
            [this](int column) { ui::guard([&] { DBGrid1TitleClick(column); }); });
    // A scroll area reports the position relative to its viewport, not to its frame and headers,
    // so the viewport must do the mapping.
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(at)); });
    Panel1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Panel1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu2->popup(Panel1->mapToGlobal(at)); });
}

// Query is a member and is destroyed right after this body, whereas child widgets are deleted
// later, by the QWidget base. Left to its parent, the grid would outlive the query it shows.
TF_PesquisaGlobal::~TF_PesquisaGlobal()
{
    // The grid's model follows Query: it goes before the query does.
    delete DBGrid1;
}

void TF_PesquisaGlobal::bindSearchText()
{
    // Typed "ana" becomes "%ANA%", "ANA%" or "%ANA" by mode. Because the text is put in upper
    // case, the caller's condition must compare an upper-case form of its column. Empty text gives
    // a pattern of '%' alone, which matches every value that is not null.
    const QString text = Word_Search->text().trimmed().toUpper();
    QString pattern = QLatin1Char('%') + text + QLatin1Char('%');
    if (RadioButton2->isChecked())
        pattern = text + QLatin1Char('%');
    else if (RadioButton3->isChecked())
        pattern = QLatin1Char('%') + text;
    Query.param(kSearchParameter).setString(pattern);
}

void TF_PesquisaGlobal::B_PesquisaClick()
{
    WaitCursor wait;
    // The parameter is set before the query reopens, since the new value takes effect only when
    // the statement runs again.
    bindSearchText();
    Query.close();
    Query.open();
}

void TF_PesquisaGlobal::Pesquisar2Click()
{
    B_PesquisaClick();
    DBGrid1->setFocus();
}

void TF_PesquisaGlobal::DBGrid1TitleClick(int column)
{
    OrdenarPorColuna(*DBGrid1, column);
}

void TF_PesquisaGlobal::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The caller's WordSearch is applied at each showing, so it may change between two calls of
    // Open. The search text starts empty, but the chosen mode stays as the user left it.
    Pesquisar1->setEnabled(WordSearch);
    Word_Search->clear();
    Panel1->setVisible(WordSearch);
    // Qt does not support exceptions that leave an event handler, so the database work runs inside
    // ui::guard.
    ui::guard([this] {
        if (WordSearch) {
            Word_Search->setFocus();
            // The text has just been cleared, so this binds a pattern that lets all rows with a
            // value through. Without WordSearch the parameter is left untouched.
            bindSearchText();
        }
        Query.close();
        Query.open();
    });
}

core::Variant TF_PesquisaGlobal::Open()
{
    // Results of the previous call must not survive a cancelled one.
    Results.clear();
    core::Variant value = core::Variant::null();
    setResult(QDialog::Rejected);
    // OK can also be pressed while the query is closed or has no row; the call then returns Null
    // and Results stays empty.
    if (ui::execModal(*this) == QDialog::Accepted && Query.isOpen() && !Query.isEmpty()) {
        for (int column = 0; column < Query.fieldCount(); ++column)
            Results << Query.fieldAt(column).value();
        value = GetResults(ResultField);
    }
    // The row's values have been copied by now, so closing the query does not affect what the
    // caller gets.
    Query.close();
    return value;
}

core::Variant TF_PesquisaGlobal::GetResults(int index) const
{
    // Index 1 reads Results.at(0). Index 0, a negative one or one past the last column gives Null,
    // as does any index after a cancelled Open.
    return index >= 1 && index <= Results.size() ? Results.at(index - 1) : core::Variant::null();
}

} // namespace lookup
