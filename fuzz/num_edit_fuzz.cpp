// The numeric edit's key filter on any sequence of keys. Input: the number of
// decimals (first character, modulo 5), then one key per character: '<' '>'
// move left and right, '{' '}' extend the selection, '^' '$' go home and to
// the end, '*' selects all, '~' is Backspace, '`' Delete, '!' Ctrl+C, '?'
// Ctrl+X; any other character is typed.
#include "framework/numedit/num_edit.h"
#include "fuzz/fuzz_support.h"
#include "platform/core/format_settings.h"

#include <QApplication>
#include <QKeyEvent>

#include <cmath>

namespace {

class CountingNumEdit : public TNumEdit {
public:
    int beeps = 0;

protected:
    void beep() override { ++beeps; }
};

// Made once and kept to the end of the process: Qt tears its own state down
// at exit, before static objects would be destroyed.
QApplication* application = nullptr;
CountingNumEdit* edit = nullptr;

void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {})
{
    QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(edit, &event);
}

void apply(QChar c)
{
    switch (c.unicode()) {
    case '<':
        return press(Qt::Key_Left);
    case '>':
        return press(Qt::Key_Right);
    case '{':
        return press(Qt::Key_Left, Qt::ShiftModifier);
    case '}':
        return press(Qt::Key_Right, Qt::ShiftModifier);
    case '^':
        return press(Qt::Key_Home);
    case '$':
        return press(Qt::Key_End);
    case '*':
        return edit->selectAll();
    case '~':
        return press(Qt::Key_Backspace);
    case '`':
        return press(Qt::Key_Delete);
    case '!':
        return press(Qt::Key_C, Qt::ControlModifier);
    case '?':
        return press(Qt::Key_X, Qt::ControlModifier);
    default:
        return press(c.isLetterOrNumber() ? c.toUpper().unicode() : Qt::Key_unknown, Qt::NoModifier,
                     QString(c));
    }
}

// What typing alone can leave in the field: at most one decimal separator,
// none without decimals, and no more decimal places than allowed.
bool keepsTheDecimalRules(const QString& text, int decimals)
{
    const QChar separator = core::formatSettings().decimalSeparator;
    const qsizetype at = text.indexOf(separator);
    if (at < 0)
        return true;
    return decimals > 0 && text.count(separator) == 1 && text.size() - at - 1 <= decimals;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    application = new QApplication(*argc, *argv);
    edit = new CountingNumEdit;
    edit->resize(120, 24);
    edit->show();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString input = fuzz::text(data, size);
    if (input.isEmpty())
        return 0;
    const int decimals = input[0].unicode() % 5;
    edit->setDecimals(decimals);
    edit->setText(QString());
    for (const QChar c : input.mid(1)) {
        const QString before = edit->text();
        const int beeps = edit->beeps;
        apply(c);
        if (edit->beeps != beeps)
            fuzz::require(edit->text() == before, "a refused key leaves the text as it was");
        fuzz::require(keepsTheDecimalRules(edit->text(), decimals), "typing keeps the decimal rules");
        fuzz::require(std::isfinite(edit->value()), "the value is a number");
    }
    return 0;
}
