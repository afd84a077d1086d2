// The numeric edit: key rules as tables of typed keys against the resulting
// text, caret and beeps; the value read from the text; entering, leaving
// with the range check, the first click and the unfocused painting.

#include "framework/numedit/num_edit.h"

#include <QApplication>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>

namespace {

class BeepCountingNumEdit : public TNumEdit {
public:
    using TNumEdit::TNumEdit;
    // Counted from construction, so a test that beeps or might beep while setting up resets it
    // before the keys that matter.
    int beeps = 0;

protected:
    // Takes the place of the sound, which makes a refused key something a test can count.
    void beep() override { ++beeps; }
};

// A window with the numeric edit and a plain edit after it, so that the
// focus has somewhere to go.
struct Window {
    QWidget window;
    // Created before next, so Tab goes from edit to next and Shift+Tab goes back. The window
    // member comes first because both edits need it as their parent.
    BeepCountingNumEdit* edit = new BeepCountingNumEdit(&window);
    QLineEdit* next = new QLineEdit(&window);
    // A constructor cannot return the result of the wait, so it is kept here for tests to check
    // before they rely on focus.
    bool active = false;

    Window()
    {
        edit->setObjectName("NumEdit1");
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(edit);
        layout->addWidget(next);
        window.show();
        window.activateWindow();
        active = QTest::qWaitForWindowActive(&window);
    }
};

// Types the keys one by one; '\b' is backspace.
void typeKeys(QWidget* widget, const QString& keys)
{
    // toLatin1 yields a null character for anything outside Latin-1, so keys must stay within that
    // set.
    for (const QChar key : keys) {
        if (key == u'\b')
            QTest::keyClick(widget, Qt::Key_Backspace);
        else
            QTest::keyClick(widget, key.toLatin1());
    }
}

} // namespace

class NumEditTest : public QObject {
    Q_OBJECT

private slots:
    void typedKeys_data();
    void typedKeys();
    void controlShortcutsOtherThanClipboardAreRefused();
    void charactersThatDoNotPrintAreRefused();
    void readOnlyFieldIsNotRewrittenByKeys();
    void textNeverGrowsBeyondTheField();
    void valueIsReadFromTheText_data();
    void valueIsReadFromTheText();
    void writingTheValueUsesFixedNotation();
    void changingDecimalsRewritesTheText();
    void enteringNormalisesAndSelectsTheText();
    void leavingOutsideTheRangeKeepsTheFocus();
    void leavingOutsideTheRangeWithoutHandlerBeeps();
    void leavingWithoutRangeIsFree();
    void firstClickSelectsAllAndLaterClicksDoNot();
    void unfocusedFieldPaintsTheFormattedValue();
    void disabledFieldPaintsInGrey();
};

void NumEditTest::typedKeys_data()
{
    // Each row gives a starting text and caret, the keys, and the text, caret and number of beeps
    // they must lead to. One beep stands for one refused key.
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret"); // -1: the whole text selected
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("expectedText");
    QTest::addColumn<int>("expectedCaret");
    QTest::addColumn<int>("expectedBeeps");

    QTest::newRow("digits") << 0 << "" << 0 << "1234"
                            << "1234" << 4 << 0;
    // Only the comma is refused, with one beep; the 5 after it is still typed, giving "125".
    QTest::newRow("no decimals refuses the comma") << 0 << "" << 0 << "12,5"
                                                   << "125" << 3 << 1;
    QTest::newRow("no decimals refuses the point") << 0 << "" << 0 << "12.5"
                                                   << "125" << 3 << 1;
    // The letter and the blank beep once each, and the digits around them join up.
    QTest::newRow("letters and blanks are refused") << 2 << "" << 0 << "1a 2"
                                                    << "12" << 2 << 2;
    QTest::newRow("decimals typed") << 2 << "" << 0 << "1,5"
                                    << "1,5" << 3 << 0;
    QTest::newRow("point becomes the decimal comma") << 2 << "" << 0 << "1.5"
                                                     << "1,5" << 3 << 0;
    // With both places used and the caret at the end, a new digit would have nothing behind it to
    // push out, so it is refused.
    QTest::newRow("full decimals, caret at the end") << 2 << "1,23" << 4 << "4"
                                                     << "1,23" << 4 << 1;
    // The 9 goes in before the 3, giving "1,293", and the last digit is cut to keep two places.
    QTest::newRow("full decimals, caret before the last") << 2 << "1,23" << 3 << "9"
                                                          << "1,29" << 4 << 0;
    // Shows that the digit is inserted and not typed over: "1,923" loses its last digit and
    // becomes "1,92", so the 2 moves right and the 3 goes.
    QTest::newRow("full decimals, caret after the comma") << 2 << "1,23" << 2 << "9"
                                                          << "1,92" << 3 << 0;
    QTest::newRow("decimals not yet full") << 2 << "1,2" << 3 << "3"
                                           << "1,23" << 4 << 0;
    // The limit applies to the places after the comma only, so the integer part can still grow.
    QTest::newRow("digit in the integer part of full decimals") << 2 << "1,23" << 1 << "5"
                                                                << "15,23" << 2 << 0;
    // The 2 before the caret goes and the 3 moves left; no zero is filled in to keep two places.
    QTest::newRow("backspace inside full decimals drops one character") << 2 << "1,23" << 3 << "\b"
                                                                        << "1,3" << 2 << 0;
    QTest::newRow("backspace at the end of full decimals") << 2 << "1,23" << 4 << "\b"
                                                           << "1,2" << 3 << 0;
    // A value has one comma, so typing another only moves the caret behind the existing one, from
    // 0 to 2, without a beep.
    QTest::newRow("second comma moves after the first") << 2 << "1,23" << 0 << ","
                                                        << "1,23" << 2 << 0;
    QTest::newRow("second point moves after the comma") << 2 << "1,23" << 4 << "."
                                                        << "1,23" << 2 << 0;
    // The comma turns "12345" into "1,2345", and the digits beyond two places are then cut.
    QTest::newRow("comma cuts digits beyond the places") << 2 << "12345" << 1 << ","
                                                         << "1,23" << 2 << 0;
    QTest::newRow("comma within the places cuts nothing") << 2 << "123" << 1 << ","
                                                          << "1,23" << 2 << 0;
    // The selection is replaced first, so the comma stands alone with no digits around it.
    QTest::newRow("comma replaces a whole selection") << 2 << "123" << -1 << ","
                                                      << "," << 1 << 0;
    // The caret moves from 1 to 2 with the new sign, so it stays between the same digits.
    QTest::newRow("minus makes a positive value negative") << 0 << "125" << 1 << "-"
                                                           << "-125" << 2 << 0;
    QTest::newRow("minus twice gives the value back") << 0 << "125" << 1 << "--"
                                                      << "125" << 1 << 0;
    QTest::newRow("minus with the caret at the end") << 0 << "125" << 3 << "-"
                                                     << "-125" << 4 << 0;
    // There is no value to negate yet, so the sign is entered as text and digits can follow it.
    QTest::newRow("minus in an empty field is typed") << 0 << "" << 0 << "-"
                                                      << "-" << 1 << 0;
    // Zero has no negative form, so the key changes nothing, but it is not treated as an error
    // either.
    QTest::newRow("minus on zero does nothing") << 0 << "0" << 1 << "-"
                                                << "0" << 1 << 0;
    QTest::newRow("minus replaces a whole selection") << 0 << "125" << -1 << "-"
                                                      << "-" << 1 << 0;
    // Removing the sign would shift the caret one to the left, but it is already at 0 and stays
    // there.
    QTest::newRow("minus at the front of a negative value") << 0 << "-5" << 0 << "-"
                                                            << "5" << 0 << 0;
    // The digit, the comma and the backspace are each refused in front of the sign, hence three
    // beeps.
    QTest::newRow("nothing in front of the sign") << 0 << "-5" << 0 << "1,\b"
                                                  << "-5" << 0 << 3;
    QTest::newRow("digits after the sign") << 0 << "-5" << 1 << "1"
                                           << "-15" << 2 << 0;
    // Places are counted from the comma, so the sign does not change when the decimals are full.
    QTest::newRow("negative with full decimals at the end") << 2 << "-1,23" << 5 << "4"
                                                            << "-1,23" << 5 << 1;
}

void NumEditTest::typedKeys()
{
    QFETCH(int, decimals);
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(QString, keys);
    QFETCH(QString, expectedText);
    QFETCH(int, expectedCaret);
    QFETCH(int, expectedBeeps);

    Window w;
    QVERIFY(w.active);
    // Order matters: changing the decimals rewrites the text, and entering the field normalises
    // and selects it. Both come before setText so that the row's text and caret are kept.
    w.edit->setDecimals(decimals);
    w.edit->setFocus();
    w.edit->setText(text);
    if (caret < 0)
        w.edit->selectAll();
    else
        w.edit->setCursorPosition(caret);
    // Only beeps caused by the typed keys are to be counted.
    w.edit->beeps = 0;

    typeKeys(w.edit, keys);

    QCOMPARE(w.edit->text(), expectedText);
    QCOMPARE(w.edit->cursorPosition(), expectedCaret);
    QCOMPARE(w.edit->beeps, expectedBeeps);
}

void NumEditTest::charactersThatDoNotPrintAreRefused()
{
    Window w;
    w.edit->setFocus();
    w.edit->setText(QStringLiteral("12"));
    w.edit->setCursorPosition(2);
    w.edit->beeps = 0;
    // A zero-width space, a private-use character and a soft hyphen: none of them would be visible
    // in the field, so each must be refused with one beep.
    for (const char16_t c : {u'\u200B', u'\uE000', u'\u00AD'}) {
        // The event is built by hand to carry the character as its text without a matching key
        // code.
        QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(QChar(c)));
        QApplication::sendEvent(w.edit, &key);
    }
    QCOMPARE(w.edit->text(), QStringLiteral("12"));
    QCOMPARE(w.edit->beeps, 3);
}

void NumEditTest::controlShortcutsOtherThanClipboardAreRefused()
{
    Window w;
    QVERIFY(w.active);
    w.edit->setFocus();
    w.edit->setText("12");
    w.edit->setCursorPosition(2);
    QTest::keyClick(w.edit, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(w.edit->beeps, 1);
    // Ctrl+A was refused, so nothing became selected.
    QCOMPARE(w.edit->selectedText(), QString());

    // Copy and paste go through: the field ends with its text twice.
    w.edit->selectAll();
    QTest::keyClick(w.edit, Qt::Key_C, Qt::ControlModifier);
    // Drops the selection and goes to the end; with "12" still selected, the paste would replace
    // it and leave "12".
    w.edit->setCursorPosition(2);
    QTest::keyClick(w.edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(w.edit->text(), QString("1212"));
    QCOMPARE(w.edit->beeps, 1);
}

void NumEditTest::readOnlyFieldIsNotRewrittenByKeys()
{
    Window w;
    QVERIFY(w.active);
    w.edit->setFocus();
    w.edit->setReadOnly(true);
    w.edit->setText("125");
    w.edit->setCursorPosition(1);
    // Minus, comma and a digit are each keys that could change the text of an editable field; here
    // none of them may.
    typeKeys(w.edit, "-,9");
    QCOMPARE(w.edit->text(), QString("125"));
}

void NumEditTest::textNeverGrowsBeyondTheField()
{
    Window w;
    QVERIFY(w.active);
    // Set before the text is cleared, since changing the decimals rewrites the text.
    w.edit->setDecimals(0);
    // Room for about four digits plus a margin. How many fit depends on the font, so the checks
    // below do not name a number.
    w.edit->setFixedWidth(w.edit->fontMetrics().horizontalAdvance("0000") + 20);
    w.edit->setFocus();
    w.edit->setText("");
    w.edit->beeps = 0;
    typeKeys(w.edit, "1234567890123");
    QVERIFY(w.edit->text().size() < 13);
    // The accepted digits must be the first ones typed: once the field is full, no later digit may
    // slip in.
    QVERIFY(QString("1234567890123").startsWith(w.edit->text()));
    // Each refused digit beeps once; if 5 of the 13 fit, for instance, 8 beeps are expected.
    QCOMPARE(w.edit->beeps, 13 - w.edit->text().size());
}

void NumEditTest::valueIsReadFromTheText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("lone minus") << "-" << 0.0;
    QTest::newRow("minus zero") << "-0" << 0.0;
    // Points are skipped and the comma marks the decimals, so "1.234,5" reads as 1234.5.
    QTest::newRow("thousands and decimals") << "1.234,5" << 1234.5;
    QTest::newRow("negative") << "-12,5" << -12.5;
    // The second comma is skipped like a letter, and the 3 after it becomes the next decimal.
    QTest::newRow("only the first comma counts") << "1,2,3" << 1.23;
    QTest::newRow("letters are skipped") << "a1b2" << 12.0;
    // The blank puts the minus in second position, where it no longer counts as a sign.
    QTest::newRow("sign only at the start") << " -5" << 5.0;
    QTest::newRow("trailing comma") << "7," << 7.0;
    // By the rule for letters this would read as 1. A text equal to the object name is an
    // exception and gives 0.
    QTest::newRow("the component name reads as zero") << "NumEdit1" << 0.0;
}

void NumEditTest::valueIsReadFromTheText()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    BeepCountingNumEdit edit;
    // Has to match the text of the last row, or that row would test only the skipping of letters.
    edit.setObjectName("NumEdit1");
    edit.setText(text);
    QCOMPARE(edit.value(), value);
}

void NumEditTest::writingTheValueUsesFixedNotation()
{
    BeepCountingNumEdit edit;
    edit.setValue(1234.5);
    // Two places by default, and no thousands separator in the text itself.
    QCOMPARE(edit.text(), QString("1234,50"));
    edit.setValue(-0.0);
    // Negative zero must not show a sign.
    QCOMPARE(edit.text(), QString("0,00"));
}

void NumEditTest::changingDecimalsRewritesTheText()
{
    BeepCountingNumEdit edit;
    // setText keeps the typed form; it is the change of decimals that reads the value and writes
    // it again.
    edit.setText("1.234,5");
    edit.setDecimals(3);
    QCOMPARE(edit.text(), QString("1234,500"));
    edit.setDecimals(0);
    // The half is rounded up; rounding to the even digit would give 1234.
    QCOMPARE(edit.text(), QString("1235"));
}

void NumEditTest::enteringNormalisesAndSelectsTheText()
{
    Window w;
    QVERIFY(w.active);
    w.next->setFocus();
    // Set while the focus is elsewhere, so the typed form is still there when the field is
    // entered.
    w.edit->setText("1.234,5");
    // Created after the window is up, so an entry during its showing is not counted.
    QSignalSpy entered(w.edit, &TNumEdit::entered);
    QTest::keyClick(w.next, Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(w.edit->hasFocus());
    QCOMPARE(w.edit->text(), QString("1234,50"));
    QCOMPARE(w.edit->selectedText(), QString("1234,50"));
    QCOMPARE(entered.count(), 1);
}

void NumEditTest::leavingOutsideTheRangeKeepsTheFocus()
{
    Window w;
    QVERIFY(w.active);
    w.edit->setDecimals(0);
    // Both limits belong to the range: 11 is refused, and 10 is accepted further down.
    w.edit->setMinValue(1);
    w.edit->setMaxValue(10);
    int outOfRange = 0;
    w.edit->setOnOutOfRange([&](TNumEdit* sender) {
        QCOMPARE(sender, w.edit);
        ++outOfRange;
    });
    QSignalSpy exited(w.edit, &TNumEdit::exited);
    w.edit->setFocus();
    w.edit->setText("11");

    // The field takes the focus back before this call returns, as no events are processed before
    // the checks.
    w.next->setFocus(Qt::TabFocusReason);

    QVERIFY(w.edit->hasFocus());
    QCOMPARE(w.edit->selectedText(), QString("11"));
    QCOMPARE(outOfRange, 1);
    // A handler replaces the beep; the next test covers the field without one.
    QCOMPARE(w.edit->beeps, 0);
    // A refused exit is no exit: the signal comes only once the focus may really leave.
    QCOMPARE(exited.count(), 0);

    w.edit->setText("10");
    w.next->setFocus(Qt::TabFocusReason);
    QVERIFY(w.next->hasFocus());
    QCOMPARE(exited.count(), 1);
}

void NumEditTest::leavingOutsideTheRangeWithoutHandlerBeeps()
{
    Window w;
    QVERIFY(w.active);
    // A range wholly below zero, so that 0 lies above its maximum and a negative limit is checked
    // as well.
    w.edit->setMinValue(-5);
    w.edit->setMaxValue(-1);
    w.edit->setFocus();
    w.edit->setText("0");
    w.next->setFocus(Qt::TabFocusReason);
    QVERIFY(w.edit->hasFocus());
    QCOMPARE(w.edit->beeps, 1);
}

void NumEditTest::leavingWithoutRangeIsFree()
{
    Window w;
    QVERIFY(w.active);
    QSignalSpy exited(w.edit, &TNumEdit::exited);
    w.edit->setFocus();
    // No limits were set, so even this value may leave, and the exit is signalled once.
    w.edit->setText("-99999");
    w.next->setFocus(Qt::TabFocusReason);
    QVERIFY(w.next->hasFocus());
    QCOMPARE(exited.count(), 1);
    // Leaving repaints only: the text keeps its typed form.
    QCOMPARE(w.edit->text(), QString("-99999"));
}

void NumEditTest::firstClickSelectsAllAndLaterClicksDoNot()
{
    Window w;
    QVERIFY(w.active);
    w.edit->setDecimals(0);
    w.edit->setText("12345");
    // The first click must be the one that brings the focus, so the field may not have it already.
    w.next->setFocus();
    QTest::mouseClick(w.edit, Qt::LeftButton, {}, QPoint(5, w.edit->height() / 2));
    QVERIFY(w.edit->hasFocus());
    QCOMPARE(w.edit->selectedText(), QString("12345"));
    // The field already has the focus, so this click only places the caret, which drops the
    // selection.
    QTest::mouseClick(w.edit, Qt::LeftButton, {}, QPoint(5, w.edit->height() / 2));
    QCOMPARE(w.edit->selectedText(), QString());
}

void NumEditTest::unfocusedFieldPaintsTheFormattedValue()
{
    Window w;
    QVERIFY(w.active);
    w.edit->setDecimals(0);
    w.edit->setValue(1234567);
    // The separators belong to the painted text only; the text being edited does not have them, as
    // checked after the focus below.
    QCOMPARE(w.edit->formattedText(), QString("1.234.567"));
    w.edit->setShowSeparator(false);
    QCOMPARE(w.edit->formattedText(), QString("1234567"));
    w.edit->setShowSeparator(true);
    w.edit->setFocus();
    QCOMPARE(w.edit->text(), QString("1234567"));
    w.edit->setDecimals(2);
    w.edit->setText("-1234,5");
    // Built from the value and the decimals, not from the typed text, and available while the
    // field has the focus.
    QCOMPARE(w.edit->formattedText(), QString("-1.234,50"));
}

void NumEditTest::disabledFieldPaintsInGrey()
{
    BeepCountingNumEdit edit;
    edit.resize(200, 30);
    edit.setDecimals(0);
    edit.setValue(888888);
    QPalette palette = edit.palette();
    // Black in the other two groups makes painting with the wrong group show up as black pixels.
    palette.setColor(QPalette::Active, QPalette::Text, Qt::black);
    palette.setColor(QPalette::Inactive, QPalette::Text, Qt::black);
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(128, 128, 128));
    palette.setColor(QPalette::Disabled, QPalette::Base, Qt::white);
    edit.setPalette(palette);
    edit.setEnabled(false);

    // The image starts uninitialised, so it is filled with white; otherwise stray dark pixels
    // could count as text.
    QImage image(edit.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    edit.render(&image);

    bool grey = false;
    bool black = false;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Comparing the darkest and lightest channel forces all three into the band, so a
            // coloured edge pixel such as (255, 128, 0) is not taken for grey.
            const int darkest = std::min({c.red(), c.green(), c.blue()});
            const int lightest = std::max({c.red(), c.green(), c.blue()});
            grey = grey || (darkest >= 100 && lightest <= 160);
            black = black || lightest < 60;
        }
    }
    QVERIFY(grey);
    // Needed besides the grey check: black text on white has grey pixels along its smoothed edges
    // and could pass that check alone. Grey text blended with white never gets darker than 128.
    QVERIFY(!black);
}

QTEST_MAIN(NumEditTest)
#include "num_edit_test.moc"
