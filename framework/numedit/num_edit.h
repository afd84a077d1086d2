#pragma once

#include <QLineEdit>

#include <functional>

// The single-line edit in which the forms take numbers (codes, page numbers,
// amounts). It accepts only characters that can make up a number, keeps the
// decimal places within `decimals()` while the user types, toggles the sign
// with the minus key, optionally checks a range when the focus leaves it and,
// while it does not have the focus, paints its value formatted and aligned.
// Its value is parsed from the text at every read, so text and value never
// disagree; an empty field reads as 0. Like a classic single-line edit
// without automatic scrolling, it refuses a typed character that would make
// the text wider than the field.
class TNumEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(double Value READ value WRITE setValue)
    Q_PROPERTY(int Decimals READ decimals WRITE setDecimals)
    Q_PROPERTY(double MinValue READ minValue WRITE setMinValue)
    Q_PROPERTY(double MaxValue READ maxValue WRITE setMaxValue)
    Q_PROPERTY(bool ShowSeparator READ showSeparator WRITE setShowSeparator)

public:
    using OutOfRangeHandler = std::function<void(TNumEdit* sender)>;

    explicit TNumEdit(QWidget* parent = nullptr);

    double value() const;
    // Writes the value in fixed notation with `decimals()` places; selects
    // the whole text when the field has the focus.
    void setValue(double value);

    int decimals() const { return decimals_; }
    // Rewrites the text as the current value with the new number of places.
    void setDecimals(int decimals);

    double minValue() const { return minValue_; }
    void setMinValue(double value) { minValue_ = value; }
    double maxValue() const { return maxValue_; }
    void setMaxValue(double value) { maxValue_ = value; }
    // With both bounds 0 there is no range.
    bool inRange() const;

    bool showSeparator() const { return showSeparator_; }
    void setShowSeparator(bool show);

    // Left, right (the default) or centre; selects all text when focused.
    void setAlignment(Qt::Alignment alignment);

    // Called when the range check fails on leaving; without one the field
    // beeps. Runs under the event guard.
    void setOnOutOfRange(OutOfRangeHandler handler) { onOutOfRange_ = std::move(handler); }

    // The text painted while the field does not have the focus.
    QString formattedText() const;

signals:
    // The user entered the field (after the text was normalised).
    void entered();
    // The user left the field and the range check passed.
    void exited();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    // The platform's beep for a refused key or a failed range check.
    virtual void beep();

private:
    // The character a key press types, or a null character for keys that
    // type nothing (navigation, Enter, Escape, Alt shortcuts).
    static QChar typedCharacter(const QKeyEvent& event);
    // Applies the key rules to a typed character; returns the character the
    // base edit should still type, or a null character when it is done with.
    QChar filterCharacter(QChar typed);
    QChar toggleSign();
    QChar moveToOrOpenDecimals(QChar separator);
    QChar keepDecimalLimit(QChar digit);

    int caret() const;
    // Where the text stands inside the frame.
    QRect textArea() const;
    bool wholeTextSelected() const;
    void replaceText(const QString& text, int caretPosition);

    int decimals_ = 2;
    double minValue_ = 0;
    double maxValue_ = 0;
    bool showSeparator_ = true;
    OutOfRangeHandler onOutOfRange_;
    // The field was entered and not left since (losing the focus to another
    // window or a menu does not leave it), so leaving it runs the range check
    // and the exit.
    bool entered_ = false;
    // The field took the focus from a mouse press, which then selects all.
    bool selectOnClick_ = false;
};
