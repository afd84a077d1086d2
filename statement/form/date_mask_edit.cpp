#include "statement/form/date_mask_edit.h"

#include <QDate>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionFrame>

namespace statement {
namespace {

const QString kFormat = QStringLiteral("dd/MM/yyyy");

} // namespace

QString DateMaskEdit::emptyMask()
{
    return QStringLiteral("  /  /    ");
}

DateMaskEdit::DateMaskEdit(const QString& objectName, QWidget* parent) : QLineEdit(parent)
{
    setObjectName(objectName);
    // Digits may be left out while typing, so a half-typed date stays in the
    // field for the run to refuse; blanks show as spaces.
    setInputMask(QStringLiteral("00/00/0000; "));
}

bool DateMaskEdit::isBlank() const
{
    return displayText() == emptyMask();
}

std::optional<core::DateTime> DateMaskEdit::date() const
{
    const QDate date = QDate::fromString(displayText(), kFormat);
    if (!date.isValid())
        return std::nullopt;
    return core::DateTime::fromQDate(date);
}

void DateMaskEdit::setDate(core::DateTime date)
{
    setText(date.toQDate().toString(kFormat));
}

QSize DateMaskEdit::sizeHint() const
{
    // Wide enough for the date and a little room, at any font size.
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QFontMetrics metrics(font());
    const QSize text(metrics.horizontalAdvance(QStringLiteral("00/00/00000")), metrics.height());
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, text, this);
}

} // namespace statement
