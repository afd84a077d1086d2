#pragma once

#include <QString>
#include <QStringList>

namespace db::sql {

// Rewrites the Oracle-only forms the module's statements use into their
// PostgreSQL equivalents, outside strings, comments and quoted identifiers.
// This is the one place where that mapping lives:
//  - "DELETE t ..." without FROM            -> "DELETE FROM t ..."
//  - "BEGIN s1; s2; END;"                    -> the statements s1, s2 in order
//    (db::StatementRun runs them all or nothing),
//    a procedure call "X(args)" or "X"      -> "SELECT X(args)" / "SELECT X()"
//  - "SCHEMA.PKG.MEMBER" (three-part name)  -> "SCHEMA.PKG__MEMBER", with "()"
//    added when the member is called without parentheses
//  - SYSDATE                                 -> LOCALTIMESTAMP(0)
//  - "SET ROLE r IDENTIFIED BY pwd"          -> "SET ROLE r" (the password is
//    dropped: PostgreSQL roles take none there, and it must not travel or
//    reach a message)
// Returns the statements to run in order (one for anything but a block).
QStringList rewriteOracleForms(const QString& statement);

} // namespace db::sql
