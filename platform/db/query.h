#pragma once

#include "platform/core/variant.h"
#include "platform/db/field.h"
#include "platform/db/param.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace db {

class Database;
class PendingOpen;
class ResultStore;
class StatementRun;

// A position in an open query's rows; valid until the query closes.
struct Bookmark {
    quint64 generation = 0;
    int row = -1;
};

// What changed in a query, for views that follow it (grid models).
struct QueryEvent {
    enum class Type {
        Opened, // new rows and fields
        Closed,
        Scrolled,      // the current row moved; row is the new recNo() - 1
        RowChanged,    // cached edit posted on visible row `row` (0-based)
        FilterChanged, // the visible rows changed
        StateChanged,  // edit started or ended
    };
    Type type;
    int row = -1;
};

// A SQL statement on a database alias, with named parameters and a
// client-side copy of its result.
//
// The statement is a list of lines. ":NAME" marks a parameter (letters,
// digits, '_', '$', '#'), except inside '...' strings, "..." identifiers,
// comments and dollar-quoted text, and except the "::" cast; names match
// without regard to case and every occurrence of a name is one value.
// A few Oracle forms are rewritten for PostgreSQL before that (see
// db/sql/OracleForms.h).
//
// open() fetches the whole result into a compact column-wise store, reading
// it in pieces as it arrives; openAsync() does the same without blocking.
// Fields are read at the current row. Navigation follows
// the usual dataset rules: after open() the first row is current and bof()
// is true; next() past the last row sets eof(); an empty result is both.
// A filter restricts the visible rows without querying again; bookmarks
// return to a row; edit()/post() change the client copy only.
class Query {
public:
    enum class State { Inactive, Browse, Edit };
    using Listener = std::function<void(const QueryEvent&)>;

    explicit Query(const QString& databaseAlias = QStringLiteral("Data_Base"));
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    const QString& databaseName() const { return databaseName_; }
    void setDatabaseName(const QString& alias);
    // A name for messages ("Q_Relatorio: campo 'X' não encontrado").
    const QString& name() const { return name_; }
    void setName(const QString& name) { name_ = name; }

    // The statement's lines. Changing them takes effect at the next open()
    // or execSql(); parameter values are kept by name.
    QStringList& sql() { return sql_; }
    const QStringList& sql() const { return sql_; }
    void setSql(const QStringList& lines) { sql_ = lines; }
    void setSql(const QString& text);
    QString sqlText() const; // lines joined by '\n'

    // The parameter of that name in the current statement (any letter case);
    // throws DatabaseError when the statement has none of that name.
    Param& param(const QString& name);
    QStringList paramNames() const; // in order of first appearance

    // Runs the statement and keeps its rows; throws DatabaseError (the query
    // stays closed) when it fails or returns no rows set. Does nothing when
    // already open.
    void open();
    // Sends the statement and returns at once; the query is open when the
    // returned object's poll() says finished (see pending_open.h). Binding
    // errors and a failed send throw here. The parameter values are taken
    // now. Already open: a finished PendingOpen.
    std::unique_ptr<PendingOpen> openAsync();
    // Runs the statement without keeping rows.
    void execSql();
    void close();
    bool isOpen() const { return state_ != State::Inactive; }
    State state() const { return state_; }
    qint64 rowsAffected() const { return rowsAffected_; }

    // Navigation over the visible rows (all, or those the filter admits).
    bool isEmpty() const;
    int recordCount() const;
    void first();
    void next();
    void prior();
    void last();
    bool eof() const;
    bool bof() const;
    int recNo() const; // 1-based; 0 when empty or closed
    void setRecNo(int recNo);

    // Fields. field() throws DatabaseError for an unknown name or a closed
    // query; findField() returns nullptr instead.
    int fieldCount() const { return static_cast<int>(fields_.size()); }
    Field& fieldAt(int index);
    Field& field(const QString& name);
    Field* findField(const QString& name);
    QStringList fieldNames() const;
    // A visible row's value (0-based), without moving the current row.
    core::Variant valueAt(int row, int column) const;

    // Row filter: rows whose field equals the value (numbers by value, text
    // exactly, dates to the millisecond). Takes effect while filtered.
    void setFilter(const QString& fieldName, const core::Variant& value);
    void clearFilter(); // no condition and not filtered
    void setFiltered(bool filtered);
    bool isFiltered() const { return filtered_; }

    Bookmark bookmark() const;
    bool bookmarkValid(const Bookmark& bookmark) const;
    // Throws DatabaseError when the bookmark is stale or its row is hidden by
    // the filter.
    void gotoBookmark(const Bookmark& bookmark);

    // Cached edits of the client copy; never sent to the database. Moving to
    // another row posts a pending edit.
    void edit();
    void post();
    void cancel();

    int subscribe(Listener listener);
    void unsubscribe(int id);

    // Bytes the result store holds, and bytes of the result's values as the
    // server sent them as text (for the memory benchmarks).
    std::size_t storeBytes() const;
    std::size_t resultTextBytes() const;

private:
    friend class Field;
    friend class PendingOpen;
    struct Prepared;

    Database& database() const;
    const Prepared& prepared() const;
    // The statements sent with the current values; none when there is no SQL.
    std::unique_ptr<StatementRun> startRun(bool keepRows);
    void adoptResult(std::unique_ptr<ResultStore> store, qint64 rowsAffected);
    void requireOpen() const;
    int currentRow() const; // physical row of the cursor, -1 when none
    int physicalRow(int visibleIndex) const;
    int visibleCount() const;
    const core::Variant* editedValue(int physicalRow, int column) const;
    core::Variant cellValue(int physicalRow, int column) const;
    void applyFilter();
    void moveTo(int visibleIndex, bool bof, bool eof);
    void postIfEditing();
    void notify(QueryEvent::Type type, int row = -1);

    QString databaseName_;
    QString name_;
    QStringList sql_;
    mutable std::unique_ptr<Prepared> prepared_;
    std::map<QString, std::unique_ptr<Param>> params_; // key: upper-case name
    std::map<QString, QString> displayNames_;          // key: upper-case field name

    State state_ = State::Inactive;
    std::unique_ptr<ResultStore> store_;
    std::vector<std::unique_ptr<Field>> fields_;
    qint64 rowsAffected_ = 0;
    quint64 generation_ = 0;

    // Navigation over the visible rows: all rows, or filteredRows_ (physical
    // indexes in order) while a filter applies.
    bool filterActive_ = false;
    std::vector<int> filteredRows_;
    int cursor_ = 0;
    bool bof_ = true;
    bool eof_ = true;

    QString filterField_;
    core::Variant filterValue_;
    bool filtered_ = false;

    // Cached edits: (physical row, column) -> value; pending_ holds the row
    // being edited until post().
    std::map<std::pair<int, int>, core::Variant> edits_;
    std::map<int, core::Variant> pending_;

    std::map<int, Listener> listeners_;
    int nextListenerId_ = 1;
};

} // namespace db
