/*
 * Shows a report in a modal window with page navigation, zoom, printing and text search, leaving
 * generation, drawing and searching to ppViewer1. Execute hands over the report and runs the
 * dialog; showing it focuses the page field, and that field's entered() signal starts the
 * generation. From then on the viewer's signals update the page number, page count, status, zoom
 * list and match count, while the controls, menu and shortcuts call the viewer. The page field is
 * also the keyboard centre: eventFilter turns its arrow and paging keys into scrolling.
 */
#include "framework/preview/tf_preview.h"

#include "framework/numedit/num_edit.h"
#include "framework/preview/find_bar.h"
#include "platform/core/format.h"
#include "platform/report/report.h"
#include "platform/report/viewer.h"
#include "platform/ui/error_dispatch.h"
#include "platform/ui/modal_runner.h"

#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The zoom list: its texts and what each asks of the viewer (0 = page
// width, -1 = whole page, else a percentage).
struct ZoomItem {
    // UTF-8 text, converted with fromUtf8 when the list is filled.
    const char* text;
    int percentage;
};
// The combo box is filled in this order, so a list index is also an index into this table.
// FormShow relies on page width being first, and 100 stands here twice, which showZoomChoice takes
// into account.
constexpr ZoomItem zoomItems[] = {{"Largura da Página", 0},
                                  {"Página Inteira", -1},
                                  {"Tamanho Normal", 100},
                                  {"10%", 10},
                                  {"25%", 25},
                                  {"50%", 50},
                                  {"75%", 75},
                                  {"100%", 100},
                                  {"150%", 150}};

QToolButton* toolButton(QWidget* parent, const QString& name, const QString& caption, const QString& hint)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(caption);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    // The focus stays in the page field when a button is clicked, so its keys go on scrolling and
    // no exited() fires.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

TF_Preview::TF_Preview(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("F_Preview"));
    setWindowTitle(QStringLiteral("Visualização"));
    // Closing the preview must not count as closing the application's last window.
    setAttribute(Qt::WA_QuitOnClose, false);
    setBackgroundRole(QPalette::Button);

    ppViewer1 = new report::ReportViewer(this);
    ppViewer1->setObjectName(QStringLiteral("ppViewer1"));
    Label1 = new QLabel(ppViewer1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->hide();

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    L_Status = new QLabel(QStringLiteral("..."), Panel1);
    L_Status->setObjectName(QStringLiteral("L_Status"));
    cancelButton = new QPushButton(QStringLiteral("Cancelar"), Panel1);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    cancelButton->setToolTip(QStringLiteral("Parar a geração do relatório"));
    cancelButton->setFocusPolicy(Qt::NoFocus);
    cancelButton->setAutoDefault(false); // Enter is the page field's and the find bar's
    cancelButton->hide();
    auto* statusLayout = new QHBoxLayout(Panel1);
    statusLayout->setContentsMargins(4, 2, 4, 2);
    statusLayout->addWidget(L_Status, 1);
    statusLayout->addWidget(cancelButton);

    findBar = new FindBar(this);
    findBar->hide();

    // The order matters: buildToolBar connects its buttons to ppViewer1, which must exist by now,
    // and the connections below need the page field and zoom list it creates.
    buildToolBar();
    buildMenu();
    buildFindAndZoomKeys();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolBar1);
    layout->addWidget(findBar);
    layout->addWidget(ppViewer1, 1);
    layout->addWidget(Panel1);

    connect(ppViewer1, &report::ReportViewer::pageChanged, this,
            ui::guarded([this](int) { ppViewer1PageChange(); }));
    connect(ppViewer1, &report::ReportViewer::statusChanged, this,
            ui::guarded([this](const QString&) { ppViewer1StatusChange(); }));
    connect(NumEdit1, &TNumEdit::entered, this, ui::guarded([this] { NumEdit1Enter(); }));
    connect(NumEdit1, &TNumEdit::exited, this, ui::guarded([this] { NumEdit1Exit(); }));
    // Connected after the list was filled, because adding the first item already changes the
    // current index and would call the handler during construction.
    connect(AdrockComboBox1, &QComboBox::currentIndexChanged, this,
            ui::guarded([this](int) { AdrockComboBox1Change(); }));
    // Lets this window see the page field's keys before the field does.
    NumEdit1->installEventFilter(this);

    connect(ppViewer1, &report::ReportViewer::pagesChanged, this, ui::guarded([this] {
                // New pages can also change the number of matches, so both the page count and the
                // match count are refreshed.
                followGeneration();
                showFindCount();
            }));
    connect(ppViewer1, &report::ReportViewer::searchChanged, this, ui::guarded([this] { showFindCount(); }));
    connect(ppViewer1, &report::ReportViewer::zoomChanged, this, ui::guarded([this] { showZoomChoice(); }));
    connect(cancelButton, &QPushButton::clicked, this,
            ui::guarded([this](bool) { ppViewer1->cancelGeneration(); }));
    connect(findBar, &FindBar::queryChanged, this,
            ui::guarded([this](const report::SearchQuery& query) { ppViewer1->find(query); }));
    connect(findBar, &FindBar::nextRequested, this, ui::guarded([this] { findNext(); }));
    connect(findBar, &FindBar::previousRequested, this, ui::guarded([this] { findPrevious(); }));
    connect(findBar, &FindBar::closed, this, ui::guarded([this] {
                // Replaces the bar's search with an empty query and returns the focus to the page
                // field, where the scrolling keys work.
                ppViewer1->find({});
                NumEdit1->setFocus();
            }));
}

TF_Preview::~TF_Preview() = default;

// Takes a QStyle::StandardPixmap as an int and casts it back. Panel2 must exist before the first
// call, as it becomes the button's parent.
QToolButton* TF_Preview::speedButton(const QString& name, const QString& hint, int icon)
{
    QToolButton* button = toolButton(Panel2, name, QString(), hint);
    button->setIcon(style()->standardIcon(static_cast<QStyle::StandardPixmap>(icon)));
    return button;
}

void TF_Preview::buildToolBar()
{
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);

    B_Imprime = toolButton(ToolBar1, QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                           QStringLiteral("Imprimir o relatório"));
    B_Imprime->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    B_Imprime->setMinimumSize(87, 50);
    B_Imprime->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    B_Sair = toolButton(ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                        QStringLiteral("Fechar a janela"));
    B_Sair->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    B_Sair->setMinimumSize(87, 50);
    B_Sair->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    ToolBar1->addWidget(B_Imprime);
    ToolButton7 = ToolBar1->addSeparator();
    ToolButton7->setObjectName(QStringLiteral("ToolButton7"));
    ToolBar1->addWidget(B_Sair);
    connect(B_Imprime, &QToolButton::clicked, this, ui::guarded([this](bool) { B_ImprimeClick(); }));
    connect(B_Sair, &QToolButton::clicked, this, ui::guarded([this](bool) { B_SairClick(); }));

    Panel4 = new QWidget(ToolBar1);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    Panel2 = new QWidget(Panel4);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel3 = new QWidget(Panel4);
    Panel3->setObjectName(QStringLiteral("Panel3"));

    Label2 = new QLabel(QStringLiteral("Paginação"), Panel2);
    Label2->setObjectName(QStringLiteral("Label2"));
    SpeedButton3 = speedButton(QStringLiteral("SpeedButton3"), QStringLiteral("Primeira página"),
                               QStyle::SP_MediaSkipBackward);
    SpeedButton4 = speedButton(QStringLiteral("SpeedButton4"), QStringLiteral("Página anterior"),
                               QStyle::SP_MediaSeekBackward);
    NumEdit1 = new TNumEdit(Panel2);
    NumEdit1->setObjectName(QStringLiteral("NumEdit1"));
    NumEdit1->setToolTip(QStringLiteral("Ir para a página ..."));
    NumEdit1->setAlignment(Qt::AlignCenter);
    // With no decimal places TNumEdit refuses the separator key, so a page number is typed as a
    // whole number.
    NumEdit1->setDecimals(0);
    NumEdit1->setShowSeparator(true);
    NumEdit1->setValue(1);
    NumEdit1->setMaximumWidth(80);
    pageCountLabel = new QLabel(Panel2);
    pageCountLabel->setObjectName(QStringLiteral("pageCountLabel"));
    SpeedButton5 = speedButton(QStringLiteral("SpeedButton5"), QStringLiteral("Próxima página"),
                               QStyle::SP_MediaSeekForward);
    SpeedButton6 = speedButton(QStringLiteral("SpeedButton6"), QStringLiteral("Última página"),
                               QStyle::SP_MediaSkipForward);
    auto* pages = new QHBoxLayout(Panel2);
    pages->setContentsMargins(4, 0, 4, 0);
    for (QWidget* widget : std::initializer_list<QWidget*>{Label2, SpeedButton3, SpeedButton4, NumEdit1,
                                                           pageCountLabel, SpeedButton5, SpeedButton6})
        pages->addWidget(widget);

    Label3 = new QLabel(QStringLiteral("Zoom"), Panel3);
    Label3->setObjectName(QStringLiteral("Label3"));
    AdrockComboBox1 = new QComboBox(Panel3);
    AdrockComboBox1->setObjectName(QStringLiteral("AdrockComboBox1"));
    AdrockComboBox1->setToolTip(QStringLiteral("Zoom"));
    // showZoomChoice shows percentages outside the list as placeholder text, which suits a list
    // that cannot be typed into.
    AdrockComboBox1->setEditable(false);
    for (const ZoomItem& item : zoomItems)
        AdrockComboBox1->addItem(QString::fromUtf8(item.text));
    auto* zoom = new QHBoxLayout(Panel3);
    zoom->setContentsMargins(4, 0, 4, 0);
    zoom->addWidget(Label3);
    zoom->addWidget(AdrockComboBox1);

    auto* groups = new QHBoxLayout(Panel4);
    groups->setContentsMargins(0, 0, 0, 0);
    groups->addWidget(Panel2);
    groups->addWidget(Panel3);
    groups->addStretch();
    ToolBar1->addWidget(Panel4);

    // The navigation buttons act on the viewer directly.
    connect(SpeedButton3, &QToolButton::clicked, ppViewer1, &report::ReportViewer::firstPage);
    connect(SpeedButton4, &QToolButton::clicked, ppViewer1, &report::ReportViewer::priorPage);
    connect(SpeedButton5, &QToolButton::clicked, ppViewer1, &report::ReportViewer::nextPage);
    connect(SpeedButton6, &QToolButton::clicked, ppViewer1, &report::ReportViewer::lastPage);
    // The page field is the first control that takes the focus.
    setTabOrder(NumEdit1, AdrockComboBox1);
}

void TF_Preview::buildMenu()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // Creates a menu entry whose trigger calls the given member function under the guard; adding
    // it to the window as well makes its key work while the menu is closed.
    auto item = [this](const QString& name, const QString& text, const QKeySequence& shortcut,
                       void (TF_Preview::*handler)()) {
        QAction* action = PopupMenu1->addAction(text);
        action->setObjectName(name);
        action->setShortcut(shortcut);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this,
                ui::guarded([this, handler](bool) { (this->*handler)(); }));
        addAction(action); // the shortcut works anywhere in the window
        return action;
    };
    auto separator = [this](const QString& name) {
        QAction* action = PopupMenu1->addSeparator();
        action->setObjectName(name);
        return action;
    };
    Imprime1 = item(QStringLiteral("Imprime1"), QStringLiteral("Imprime"), QKeySequence(Qt::CTRL | Qt::Key_P),
                    &TF_Preview::Imprime1Click);
    N1 = separator(QStringLiteral("N1"));
    Irparapgina1 = item(QStringLiteral("Irparapgina1"), QStringLiteral("Ir para página ..."),
                        QKeySequence(Qt::CTRL | Qt::Key_G), &TF_Preview::Irparapgina1Click);
    Zoom1 = item(QStringLiteral("Zoom1"), QStringLiteral("Zoom"), QKeySequence(Qt::CTRL | Qt::Key_Z),
                 &TF_Preview::Zoom1Click);
    N3 = separator(QStringLiteral("N3"));
    // Escape takes the same path as the Sair button. While the find bar's text field has the
    // focus, the bar claims the key first and closes itself instead.
    Sair1 = item(QStringLiteral("Sair1"), QStringLiteral("Sair"), QKeySequence(Qt::Key_Escape),
                 &TF_Preview::Sair1Click);
}

// Makes a shortcut that has no menu entry. One action can carry several key combinations, and the
// handler is moved into the connection, which lasts as long as the action.
QAction* TF_Preview::windowAction(const QString& name, const QList<QKeySequence>& keys,
                                  std::function<void()> handler)
{
    auto* action = new QAction(this);
    action->setObjectName(name);
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this,
            ui::guarded([handler = std::move(handler)](bool) { handler(); }));
    addAction(action);
    return action;
}

void TF_Preview::buildFindAndZoomKeys()
{
    findAction = windowAction(QStringLiteral("findAction"), {QKeySequence(Qt::CTRL | Qt::Key_F)},
                              [this] { openFindBar(); });
    // With the bar hidden, F3 opens it, which sends its query to the viewer, instead of stepping
    // through matches.
    findNextAction = windowAction(QStringLiteral("findNextAction"), {QKeySequence(Qt::Key_F3)}, [this] {
        if (findBar->isVisible())
            findNext();
        else
            openFindBar();
    });
    findPreviousAction = windowAction(QStringLiteral("findPreviousAction"),
                                      {QKeySequence(Qt::SHIFT | Qt::Key_F3)}, [this] { findPrevious(); });
    // Ctrl+= is Ctrl++ without Shift on keyboards that put + above =.
    zoomInAction =
        windowAction(QStringLiteral("zoomInAction"),
                     {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)},
                     [this] { ppViewer1->zoomIn(); });
    zoomOutAction = windowAction(QStringLiteral("zoomOutAction"), {QKeySequence(Qt::CTRL | Qt::Key_Minus)},
                                 [this] { ppViewer1->zoomOut(); });
}

void TF_Preview::Execute(report::Report& report)
{
    // The report must be set before the dialog runs, because showing the dialog moves the focus to
    // the page field and that starts the generation.
    ppViewer1->setReport(&report);
    // Adding the flag to the current state keeps the window's other state flags.
    setWindowState(windowState() | Qt::WindowMaximized);
    ui::execModal(*this);
}

void TF_Preview::installAsScreenPreview()
{
    report::Report::setScreenPreview([](report::Report& report) {
        // The dialog is a local variable: a new one is built for each report shown and destroyed
        // once Execute returns.
        TF_Preview preview;
        preview.Execute(report);
    });
}

void TF_Preview::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A restore by the window system must not run FormShow, which resets Executed and so would let
    // the report be generated again.
    if (!event->spontaneous())
        ui::guard([this] { FormShow(); });
}

void TF_Preview::FormShow()
{
    // Must come before setFocus below, since entering the page field leads to NumEdit1Enter, which
    // tests this flag.
    Executed = false;
    // Keeps the index change from reaching AdrockComboBox1Change, which would set the viewer's
    // zoom and move the focus.
    const QSignalBlocker quiet(AdrockComboBox1);
    AdrockComboBox1->setCurrentIndex(0);
    // If the window is not active yet, the focus arrives with its activation. TNumEdit still
    // counts that first focus as an entering, so the generation starts in that case too.
    NumEdit1->setFocus();
}

void TF_Preview::NumEdit1Enter()
{
    // The field is entered again whenever the focus comes back, for example from the zoom list;
    // without this test each return would generate the report anew.
    if (Executed || ppViewer1->isGenerating())
        return;
    ppViewer1->generate();
    // Set after generate() returns, so if it throws, the next entering tries again. An entering in
    // the meantime is held back by isGenerating().
    Executed = true;
}

void TF_Preview::openFindBar()
{
    findBar->open();
}

void TF_Preview::findNext()
{
    ppViewer1->findNext();
}

void TF_Preview::findPrevious()
{
    // Opening the bar emits queryChanged, so the viewer receives the bar's query before it is
    // asked for the previous match.
    if (!findBar->isVisible())
        findBar->open();
    ppViewer1->findPrevious();
}

void TF_Preview::showFindCount()
{
    findBar->showCount(ppViewer1->currentMatch(), ppViewer1->matchCount(), ppViewer1->isGenerating());
}

// The page count beside the page field and Cancel follow the generation.
void TF_Preview::followGeneration()
{
    // While pages arrive their total is not final, so an ellipsis stands in for it. Once complete,
    // 1234 pages read "de 1.234" where the point separates thousands.
    if (ppViewer1->isComplete())
        pageCountLabel->setText(QStringLiteral("de ") +
                                core::formatFloat(QStringLiteral("#,##0"), ppViewer1->pageCount()));
    else if (ppViewer1->isGenerating())
        pageCountLabel->setText(QStringLiteral("de …"));
    else
        pageCountLabel->clear();
    cancelButton->setVisible(ppViewer1->isGenerating());
}

// The zoom list shows the viewer's zoom however it was reached (keys,
// wheel): its item when it has one, else the percentage.
void TF_Preview::showZoomChoice()
{
    // Without the blocker, selecting an item here would run AdrockComboBox1Change, which sends the
    // zoom back to the viewer and pulls the focus into the page field.
    const QSignalBlocker quiet(AdrockComboBox1);
    const int count = static_cast<int>(std::size(zoomItems));
    const auto percentageOf = [](int index) { return zoomItems[index].percentage; };
    // Uses the coding of zoomItems: 0 for page width, -1 for the whole page, otherwise a
    // percentage.
    int wanted = 0;
    switch (ppViewer1->zoomSetting()) {
    case report::ReportViewer::ZoomSetting::PageWidth:
        wanted = 0;
        break;
    case report::ReportViewer::ZoomSetting::WholePage:
        wanted = -1;
        break;
    case report::ReportViewer::ZoomSetting::Percentage:
        wanted = ppViewer1->zoomPercentage();
        break;
    }
    const int current = AdrockComboBox1->currentIndex();
    // Keeps the user's own choice between equal items: after picking "Tamanho Normal" (index 2)
    // the viewer reports 100, which matches, and the list does not jump to "100%" (index 7).
    if (current >= 0 && current < count && percentageOf(current) == wanted)
        return;
    // "100%" rather than "Tamanho Normal" for a percentage reached by steps.
    for (int index = count - 1; index >= 0; --index) {
        if (percentageOf(index) == wanted) {
            AdrockComboBox1->setCurrentIndex(index);
            return;
        }
    }
    // A zoom of 120 has no item, so the selection is cleared and the list shows "120%" as its
    // placeholder.
    AdrockComboBox1->setPlaceholderText(QStringLiteral("%1%").arg(wanted));
    AdrockComboBox1->setCurrentIndex(-1);
}

// Runs on Enter and also when the focus leaves the page field, so moving to the zoom list first
// goes to the page typed.
void TF_Preview::NumEdit1Exit()
{
    // An empty field asks for page 0. The number is passed on as typed, without comparing it with
    // the page count here.
    const int page = static_cast<int>(std::lround(NumEdit1->text().isEmpty() ? 0.0 : NumEdit1->value()));
    ppViewer1->gotoPage(page);
}

// Returns true for the keys it uses, which the field then does not see; digits, Backspace and the
// rest return false and edit the page number. Left and Right scroll the page, so they do not move
// the caret in the field.
bool TF_Preview::NumEdit1KeyDown(QKeyEvent& key)
{
    QScrollBar* vertical = ppViewer1->verticalScrollBar();
    QScrollBar* horizontal = ppViewer1->horizontalScrollBar();
    const int increment = vertical->singleStep();
    // Ignoring the keypad flag lets Ctrl+Home and Ctrl+End work from the numeric keypad too. A
    // further modifier such as Shift makes this false, and the key then scrolls within the page.
    const bool ctrlAlone = (key.modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
    switch (key.key()) {
    // The tests below run in order, so openPickedLine() is called only if the number typed is the
    // page shown. With page 3 shown and 7 typed, Enter goes to page 7; with 3 typed, it goes to
    // the page only if no line was opened.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Ours: Enter opens the line picked on the page shown (drill-down),
        // unless another page was typed.
        if (NumEdit1->text().isEmpty() || std::lround(NumEdit1->value()) != ppViewer1->absolutePageNo() ||
            !ppViewer1->openPickedLine())
            NumEdit1Exit();
        return true;
    case Qt::Key_Down:
        vertical->setValue(vertical->value() + increment);
        return true;
    case Qt::Key_Up:
        vertical->setValue(vertical->value() - increment);
        return true;
    case Qt::Key_Right:
        horizontal->setValue(horizontal->value() + horizontal->singleStep());
        return true;
    case Qt::Key_Left:
        horizontal->setValue(horizontal->value() - horizontal->singleStep());
        return true;
    case Qt::Key_PageDown:
        // Moves ten single steps at a time until the bottom is reached, then turns to the top of
        // the next page. The scroll bar limits the value to its range, so a step past the end
        // stops at the end.
        if (vertical->value() >= ppViewer1->scrollBottom()) {
            ppViewer1->nextPage();
            vertical->setValue(0);
        } else {
            vertical->setValue(vertical->value() + 10 * increment);
        }
        return true;
    case Qt::Key_PageUp:
        // The reverse of Page Down: from the top of a page it continues at the bottom of the page
        // before, so reading backwards skips nothing.
        if (vertical->value() == 0) {
            ppViewer1->priorPage();
            vertical->setValue(ppViewer1->scrollBottom());
        } else {
            vertical->setValue(vertical->value() - 10 * increment);
        }
        return true;
    case Qt::Key_Home:
        if (ctrlAlone)
            ppViewer1->firstPage();
        else
            vertical->setValue(0);
        return true;
    case Qt::Key_End:
        if (ctrlAlone)
            ppViewer1->lastPage();
        else
            vertical->setValue(ppViewer1->scrollBottom());
        return true;
    default:
        return false;
    }
}

bool TF_Preview::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == NumEdit1 && event->type() == QEvent::KeyPress) {
        // Carries the result out of the guarded lambda. It stays false if the handler does not
        // finish, and the field then handles the key itself.
        bool handled = false;
        ui::guard([&] { handled = NumEdit1KeyDown(*static_cast<QKeyEvent*>(event)); });
        return handled;
    }
    return QDialog::eventFilter(watched, event);
}

void TF_Preview::ppViewer1PageChange()
{
    // Overwrites what was typed with the page now shown. While the field has the focus, setValue
    // also selects the text, so the next digit typed replaces it.
    NumEdit1->setValue(ppViewer1->absolutePageNo());
}

void TF_Preview::ppViewer1StatusChange()
{
    L_Status->setText(ppViewer1->status());
}

void TF_Preview::AdrockComboBox1Change()
{
    const int index = AdrockComboBox1->currentIndex();
    // The index is -1 when the list shows a percentage it has no item for; the zoom is left as it
    // is then.
    if (index >= 0 && index < static_cast<int>(std::size(zoomItems))) {
        const int percentage = zoomItems[index].percentage;
        if (percentage == 0)
            ppViewer1->setZoomSetting(report::ReportViewer::ZoomSetting::PageWidth);
        else if (percentage < 0)
            ppViewer1->setZoomSetting(report::ReportViewer::ZoomSetting::WholePage);
        else
            ppViewer1->setZoomPercentage(percentage);
    }
    // Gives the keys back to the page field after a choice. This enters the field again, but
    // Executed keeps the report from being generated a second time.
    NumEdit1->setFocus();
}

void TF_Preview::B_ImprimeClick()
{
    ppViewer1->print();
}
void TF_Preview::Imprime1Click()
{
    // Goes through the button, so the menu entry and its shortcut do nothing while B_Imprime is
    // disabled.
    B_Imprime->click();
}
void TF_Preview::B_SairClick()
{
    // For a visible dialog QDialog turns close() into reject(), which ends in done(), where a
    // running generation is cancelled.
    close();
}
void TF_Preview::Sair1Click()
{
    B_Sair->click();
}
void TF_Preview::Irparapgina1Click()
{
    // Entering the field selects its text, so a page number can be typed at once over the old one.
    NumEdit1->setFocus();
}
void TF_Preview::Zoom1Click()
{
    AdrockComboBox1->setFocus();
}
void TF_Preview::SpeedButton1Click()
{
    ppViewer1->print();
}
void TF_Preview::SpeedButton2Click()
{
    close();
}

void TF_Preview::contextMenuEvent(QContextMenuEvent* event)
{
    // popup() returns at once; the chosen entry runs later through its action's triggered signal.
    PopupMenu1->popup(event->globalPos());
}

void TF_Preview::done(int result)
{
    // Closing while the report generates stops the generation.
    ppViewer1->cancelGeneration();
    // Called after the cancellation, because this hides the dialog and ends the modal run, after
    // which installAsScreenPreview's local dialog is destroyed.
    QDialog::done(result);
}
