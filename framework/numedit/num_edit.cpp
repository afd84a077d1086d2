/*
 * Implements a numeric line edit whose text is its only store of the value. A key press is turned
 * into a character by typedCharacter, judged by filterCharacter and its helpers, and then
 * inserted, passed to QLineEdit or dropped. Entering the field rewrites the text in fixed
 * notation; leaving it checks the range and either emits exited() or takes the focus back.
 * entered_ ties the two together, so a switch of windows counts as neither. Without the focus,
 * paintEvent draws the formatted value in place of the text.
 */
#include "framework/numedit/num_edit.h"

#include "framework/numedit/number_text.h"
#include "platform/core/format_settings.h"
#include "platform/ui/error_dispatch.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

// Ctrl with a letter types that letter's position in the alphabet: C is 3, V is 22 (0x16) and X is
// 24 (0x18).
constexpr QChar kCopy{0x03};
constexpr QChar kPaste{0x16};
constexpr QChar kCut{0x18};
constexpr QChar kBackspace{0x08};

QChar decimalSeparator()
{
    return core::formatSettings().decimalSeparator;
}

bool isDigit(QChar c)
{
    // Accepts ASCII digits alone. QChar::isDigit would also accept digits of other scripts, which
    // parseNumberText skips.
    return c >= u'0' && c <= u'9';
}

// Focus moves caused by switching windows or opening a menu do not leave
// the field.
bool isFieldFocusChange(Qt::FocusReason reason)
{
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
           reason != Qt::MenuBarFocusReason;
}

} // namespace

TNumEdit::TNumEdit(QWidget* parent) : QLineEdit(parent)
{
    QLineEdit::setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

double TNumEdit::value() const
{
    // The component's own name is the placeholder a designer shows for zero.
    if (!objectName().isEmpty() && text() == objectName())
        return 0;
    return framework::parseNumberText(text(), decimalSeparator());
}

void TNumEdit::setValue(double value)
{
    setText(framework::fixedNumberText(value, decimals_, decimalSeparator()));
    if (hasFocus())
        selectAll();
    update();
}

void TNumEdit::setDecimals(int decimals)
{
    // The value is read before the text is rewritten, and the rewrite rounds: "1,26" set to one
    // place becomes "1,3", and going back to two places gives "1,30".
    const double current = value();
    decimals_ = qBound(0, decimals, 255);
    setValue(current);
}

bool TNumEdit::inRange() const
{
    // Setting one bound is enough to switch the check on: a maximum of 10 with the minimum left at
    // 0 also refuses negative values.
    if (minValue_ == 0 && maxValue_ == 0)
        return true;
    const double current = value();
    return minValue_ <= current && current <= maxValue_;
}

void TNumEdit::setShowSeparator(bool show)
{
    if (show == showSeparator_)
        return;
    showSeparator_ = show;
    update();
}

void TNumEdit::setAlignment(Qt::Alignment alignment)
{
    QLineEdit::setAlignment((alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
    if (hasFocus())
        selectAll();
}

QString TNumEdit::formattedText() const
{
    return framework::displayNumberText(value(), decimals_, showSeparator_);
}

void TNumEdit::beep()
{
    QApplication::beep();
}

// ---------------------------------------------------------------------------
// Key filter

QChar TNumEdit::typedCharacter(const QKeyEvent& event)
{
    if (event.matches(QKeySequence::Copy))
        return kCopy;
    if (event.matches(QKeySequence::Paste))
        return kPaste;
    if (event.matches(QKeySequence::Cut))
        return kCut;
    const int key = event.key();
    if (key == Qt::Key_Backspace)
        return kBackspace;
    if (event.modifiers() & Qt::AltModifier)
        return {};
    // Any other Ctrl+letter types its control character, which is refused.
    if ((event.modifiers() & Qt::ControlModifier) && key >= Qt::Key_A && key <= Qt::Key_Z)
        return QChar(key - Qt::Key_A + 1);
    // Every character a key types goes through the filter, also those that
    // do not print (a zero-width space, a private-use character); only
    // control characters (Enter, Escape, Tab) stay with the base edit.
    const QString text = event.text();
    if (text.isEmpty() || text.front().category() == QChar::Other_Control)
        return {};
    return text.front();
}

QChar TNumEdit::filterCharacter(QChar typed)
{
    const QChar separator = decimalSeparator();
    QChar k = typed;
    // Either key stands for the separator in use, so the keypad's point types a comma where the
    // comma is the separator.
    if (k == u',' || k == u'.')
        k = separator;

    const bool accepted = k == kCopy || k == kBackspace || k == kPaste || k == kCut || k == separator ||
                          k == u'-' || isDigit(k);
    // A digit typed before the minus would turn "-5" into "3-5", which parseNumberText reads as
    // 35. With a selection the typed character replaces it instead, so that case passes.
    const bool inFrontOfSign = k != u'-' && value() < 0 && caret() == 0 && !hasSelectedText();
    const bool separatorRefused = k == separator && decimals_ == 0;
    if (!accepted || inFrontOfSign || separatorRefused) {
        beep();
        return {};
    }
    if (k == u'-')
        return toggleSign();
    if (k == separator)
        return moveToOrOpenDecimals(separator);
    if (isDigit(k))
        return keepDecimalLimit(k);
    return k;
}

QChar TNumEdit::toggleSign()
{
    // The minus replaces the selected text and starts a new negative number. An empty field also
    // counts as wholly selected.
    if (wholeTextSelected())
        return u'-';
    const QString current = text();
    const double v = value();
    QString toggled = current;
    if (v > 0)
        toggled.prepend(u'-');
    else if (v < 0)
        toggled.remove(0, 1);
    // The caret moves with the sign: in "12,50" with the caret at 2, the text becomes "-12,50" and
    // the caret 3. A zero value leaves the text alone.
    if (toggled != current)
        replaceText(toggled, caret() + toggled.size() - current.size());
    return {};
}

QChar TNumEdit::moveToOrOpenDecimals(QChar separator)
{
    const QString current = text();
    const qsizetype at = current.indexOf(separator);
    // A second separator is not inserted; the key moves the caret just behind the existing one.
    if (at >= 0 && !wholeTextSelected()) {
        setCursorPosition(static_cast<int>(at) + 1);
        return {};
    }
    const int position = caret();
    // Cuts the digits that would exceed the decimal places. With two places, "123456" and the
    // caret at 2 become "1234", and the separator then makes "12,34".
    if (!wholeTextSelected() && current.size() - position > decimals_)
        replaceText(current.left(position + decimals_), position);
    return separator;
}

QChar TNumEdit::keepDecimalLimit(QChar digit)
{
    const QString current = text();
    const qsizetype at = current.indexOf(decimalSeparator());
    const int position = caret();
    const bool decimalsFull =
        at >= 0 && position > at && !hasSelectedText() && current.size() - at - 1 >= decimals_;
    if (!decimalsFull)
        return digit;
    if (position == current.size()) {
        beep();
        return {};
    }
    // The last decimal makes room for the new digit: typing 7 in "12,50" with the caret at 3 first
    // leaves "12,5" and then gives "12,75".
    replaceText(current.left(current.size() - 1), position);
    return digit;
}

int TNumEdit::caret() const
{
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

bool TNumEdit::wholeTextSelected() const
{
    return selectedText().size() == text().size();
}

void TNumEdit::replaceText(const QString& newText, int caretPosition)
{
    // setText drops the selection and puts the caret at the end, so the caret has to be placed
    // afterwards.
    setText(newText);
    setCursorPosition(qBound(0, caretPosition, static_cast<int>(newText.size())));
}

void TNumEdit::keyPressEvent(QKeyEvent* event)
{
    const QChar typed = typedCharacter(*event);
    if (typed.isNull() || isReadOnly()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // Saved before the filter runs, since filterCharacter may already change the text; a character
    // that does not fit is undone together with that change.
    const QString before = text();
    const int caretBefore = cursorPosition();
    const QChar k = filterCharacter(typed);
    event->accept();
    if (k.isNull())
        return;
    if (k == kCopy || k == kPaste || k == kCut || k == kBackspace) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    insert(QString(k));
    // The text never scrolls: a character that would not fit is refused.
    if (fontMetrics().horizontalAdvance(text()) > textArea().width()) {
        replaceText(before, caretBefore);
        beep();
    }
}

// ---------------------------------------------------------------------------
// Entering and leaving

void TNumEdit::focusInEvent(QFocusEvent* event)
{
    // Getting the focus back with the window is no new entering; the first
    // focus of a window just shown is.
    if (!isFieldFocusChange(event->reason()) && entered_) {
        QLineEdit::focusInEvent(event);
        return;
    }
    setText(framework::fixedNumberText(value(), decimals_, decimalSeparator()));
    QLineEdit::focusInEvent(event);
    selectAll();
    entered_ = true;
    selectOnClick_ = event->reason() == Qt::MouseFocusReason;
    emit entered();
}

void TNumEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (!isFieldFocusChange(event->reason()) || !entered_)
        return;
    // Cleared before the handler runs, so that focus changes the handler causes, such as by
    // showing a message, are not taken for another leaving.
    entered_ = false;
    selectOnClick_ = false;
    if (inRange()) {
        update();
        emit exited();
        return;
    }
    if (onOutOfRange_)
        ui::guard([&] { onOutOfRange_(this); });
    else
        beep();
    selectAll();
    // This enters the field anew: focusInEvent sets entered_ and emits entered(), so the range is
    // checked again at the next leaving.
    setFocus(Qt::OtherFocusReason);
}

void TNumEdit::mousePressEvent(QMouseEvent* event)
{
    QLineEdit::mousePressEvent(event);
    // The press that gives the focus arrives after focusInEvent, and QLineEdit's own handling of
    // it drops the selection made there. Later presses place the caret as usual.
    if (selectOnClick_ && event->button() == Qt::LeftButton)
        selectAll();
    selectOnClick_ = false;
}

// ---------------------------------------------------------------------------
// Painting: the edit paints itself while focused; otherwise the formatted
// value is painted in the edit's own frame and text area.

QRect TNumEdit::textArea() const
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    area = area.marginsRemoved(textMargins());
    // The horizontal inset QLineEdit keeps between its frame and its text.
    constexpr int kTextInset = 2;
    return area.adjusted(kTextInset, 0, -kTextInset, 0);
}

void TNumEdit::paintEvent(QPaintEvent* event)
{
    if (hasFocus()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame option;
    initStyleOption(&option);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);

    const QRect area = textArea();
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    painter.setPen(palette().color(group, QPalette::Text));
    painter.setClipRect(area);
    painter.drawText(area, static_cast<int>(alignment()), formattedText());
}
