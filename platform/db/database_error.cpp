/*
 * Hands the message to the core error and keeps the SQLSTATE and lost-session flag beside it.
 */
#include "platform/db/database_error.h"

namespace db {

DatabaseError::DatabaseError(const QString& message, const QString& sqlState, bool connectionLost)
    : core::Error(message), sqlState_(sqlState), connectionLost_(connectionLost)
{}

} // namespace db
