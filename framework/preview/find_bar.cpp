/*
 * Lets the user enter a search and reports it through signals; the searching itself is done by
 * whoever listens. A change to the text or to a check box sends the whole query, and the buttons
 * and Enter ask for the next or previous match. The listener answers through showCount. Opening
 * the bar sends the query again, and dismissing it hides the bar before emitting closed().
 */
#include "framework/preview/find_bar.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

QToolButton* barButton(QWidget* parent, const QString& name, const QString& hint)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    // Clicking a button leaves the focus in the text field, where eventFilter handles Enter and
    // Escape.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

FindBar::FindBar(QWidget* parent)
    : QWidget(parent)
    , text_(new QLineEdit(this))
    , matchCase_(new QCheckBox(QStringLiteral("Diferenciar maiúsculas"), this))
    , wholeWord_(new QCheckBox(QStringLiteral("Palavra inteira"), this))
    , previous_(
          barButton(this, QStringLiteral("findPrevious"), QStringLiteral("Ocorrência anterior (Shift+F3)")))
    , next_(barButton(this, QStringLiteral("findNext"), QStringLiteral("Próxima ocorrência (F3)")))
    , count_(new QLabel(this))
    , close_(barButton(this, QStringLiteral("findClose"), QStringLiteral("Fechar (Esc)")))
{
    setObjectName(QStringLiteral("findBar"));
    setAutoFillBackground(true);
    text_->setObjectName(QStringLiteral("findText"));
    text_->setPlaceholderText(QStringLiteral("Localizar no relatório"));
    text_->setClearButtonEnabled(true);
    text_->setMinimumWidth(200);
    text_->installEventFilter(this);
    matchCase_->setObjectName(QStringLiteral("findMatchCase"));
    wholeWord_->setObjectName(QStringLiteral("findWholeWord"));
    previous_->setArrowType(Qt::UpArrow);
    next_->setArrowType(Qt::DownArrow);
    close_->setText(QStringLiteral("✕"));
    count_->setObjectName(QStringLiteral("findCount"));
    // Reserves the width of the longest fixed message, so the label keeps its place as the count
    // changes.
    count_->setMinimumWidth(count_->fontMetrics().horizontalAdvance(QStringLiteral("Nenhuma ocorrência…")));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 3, 6, 3);
    auto* caption = new QLabel(QStringLiteral("Localizar:"), this);
    caption->setBuddy(text_);
    for (QWidget* widget :
         std::initializer_list<QWidget*>{caption, text_, previous_, next_, matchCase_, wholeWord_, count_})
        layout->addWidget(widget);
    layout->addStretch();
    layout->addWidget(close_);

    // Sends text and options together, so a listener need not remember the parts that did not
    // change.
    const auto changed = [this] { emit queryChanged(query()); };
    connect(text_, &QLineEdit::textChanged, this, changed);
    connect(matchCase_, &QCheckBox::toggled, this, changed);
    connect(wholeWord_, &QCheckBox::toggled, this, changed);
    connect(previous_, &QToolButton::clicked, this, &FindBar::previousRequested);
    connect(next_, &QToolButton::clicked, this, &FindBar::nextRequested);
    connect(close_, &QToolButton::clicked, this, &FindBar::dismiss);
}

report::SearchQuery FindBar::query() const
{
    return {text_->text(), matchCase_->isChecked(), wholeWord_->isChecked()};
}

void FindBar::open()
{
    show();
    text_->setFocus();
    text_->selectAll();
    // Sent even when the text is the same as before, because a listener may have dropped its
    // search on closed().
    emit queryChanged(query());
}

void FindBar::dismiss()
{
    hide();
    emit closed();
}

void FindBar::showCount(int current, int total, bool growing)
{
    // The ellipsis marks a count that may still rise: match 3 of 12 reads "3 de 12…" while pages
    // arrive and "3 de 12" afterwards.
    const QString more = growing ? QStringLiteral("…") : QString();
    if (text_->text().isEmpty())
        count_->clear();
    else if (total == 0)
        count_->setText(QStringLiteral("Nenhuma ocorrência") + more);
    else
        count_->setText(QStringLiteral("%1 de %2").arg(current).arg(total) + more);
}

bool FindBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != text_)
        return QWidget::eventFilter(watched, event);
    // Escape closes the bar, not the window its shortcut would close.
    if (event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // Accepting a ShortcutOverride tells Qt to deliver the key as an ordinary key press
        // instead of firing the shortcut. That key press then reaches the Escape case below.
        event->accept();
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
    case Qt::Key_Escape:
        dismiss();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (key->modifiers() & Qt::ShiftModifier)
            emit previousRequested();
        else
            emit nextRequested();
        // Swallowing Enter keeps it from travelling on to the window, where a dialog could press
        // its default button.
        return true;
    default:
        return false;
    }
}
