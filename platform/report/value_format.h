#pragma once

#include "platform/core/currency.h"

#include <QDateTime>
#include <QString>

namespace report {

// The module's display masks (the dataset's float and date masks, pt-BR
// separators); one place for the report engine to reach them.
QString formatNumber(const QString& mask, double value);
// Shortest text that reads back as the same number ("1234,5").
QString formatPlainNumber(double value);
QString formatCurrency(const QString& mask, core::Currency value);
QString formatDateTime(const QString& mask, const QDateTime& value);

} // namespace report
