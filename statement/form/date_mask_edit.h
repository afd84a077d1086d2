#pragma once

#include "platform/core/date_time.h"

#include <QLineEdit>

#include <optional>

namespace statement {

// A date typed as dd/mm/yyyy through the input mask "99/99/9999": an empty
// field shows the mask's blanks, "  /  /    ". The field holds whatever was
// typed; date() tells whether that is a valid date.
class DateMaskEdit : public QLineEdit {
    Q_OBJECT

public:
    // The text of a field in which nothing was typed.
    static QString emptyMask();

    explicit DateMaskEdit(const QString& objectName, QWidget* parent = nullptr);

    // Nothing typed: the text is the empty mask.
    bool isBlank() const;
    // The typed date; nothing when the text is not a valid date.
    std::optional<core::DateTime> date() const;
    // Shows the date part of `date`.
    void setDate(core::DateTime date);

    QSize sizeHint() const override;
};

} // namespace statement
