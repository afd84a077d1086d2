#pragma once

#include <QString>

namespace module {

// The text the user reads for a technical error message, as the database's
// translation table gives it. When the translation cannot be had (the
// query fails, for example with the connection lost) or is empty, the
// technical message itself.
QString translatedErrorMessage(const QString& technicalMessage);

// Whether an error is a failure of the accounting integration.
bool isAccountingIntegrationError(const QString& technicalMessage);

// Records the pending accounting inconsistencies; and resets their state,
// emptying the table.
void recordAccountingInconsistencies();
void resetAccountingInconsistencies();

} // namespace module
