#pragma once

#include <QString>

class QPlainTextEdit;

namespace db {
class Query;
}

namespace statement {

// One of the run's list filters: the memo with one code per line, the key
// of its list in NORVA.CLAUSULA_IN, and the look-up statement that checks a
// typed code and gives the code stored, the text shown in the header for
// several codes, and the description shown for a single one.
struct FilterList {
    QPlainTextEdit* memo;
    int key;
    db::Query* lookup;
    QString param;
    QString codeColumn;
    QString shownColumn;
    QString descriptionColumn;
    QString messagePrefix; // "Empresa (": the message is prefix, line, ") não cadastrada!"
};

struct FilterListResult {
    int flag = 0;   // 1 when the list restricts the statement
    QString header; // the single code's description, codes joined by " - ", or "<Todas>"
};

// Rewrites the list: deletes its rows, then looks up each non-blank line of
// the memo (bound as typed, never spliced into the statement) and stores
// the codes, all in one statement. An unknown code shows "<prefix><line>)
// não cadastrada!", puts the focus on the memo and ends the run with a
// silent abort, the list left empty; a line the database cannot read as a
// code fails with the database's error.
FilterListResult writeFilterList(const FilterList& list);

} // namespace statement
