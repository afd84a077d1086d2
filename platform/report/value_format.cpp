#include "platform/report/value_format.h"

#include "platform/core/date_time.h"
#include "platform/core/format.h"

namespace report {

QString formatNumber(const QString& mask, double value)
{
    return core::formatFloat(mask, value);
}

QString formatCurrency(const QString& mask, core::Currency value)
{
    return core::formatFloat(mask, value);
}

QString formatPlainNumber(double value)
{
    return core::floatToString(value);
}

QString formatDateTime(const QString& mask, const QDateTime& value)
{
    return core::formatDateTime(mask, core::DateTime::fromQDateTime(value));
}

} // namespace report
