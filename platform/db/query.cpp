/*
 * Runs SQL and serves its result as an in-memory dataset with a cursor, one row filter and cached
 * edits. The SQL lines are parsed on demand, bound to the current parameter values and handed to a
 * StatementRun; the finished store arrives through adoptResult(), which builds the fields and puts
 * the query in Browse. Reads go from visible index to physical row, then through pending and
 * posted edits, down to the store. Cursor moves and filter changes post an open edit first, and
 * listeners hear of changes through notify().
 */
#include "platform/db/query.h"

#include "platform/db/bound_statement.h"
#include "platform/db/database.h"
#include "platform/db/database_error.h"
#include "platform/db/pending_open.h"
#include "platform/db/result_store.h"
#include "platform/db/sql/oracle_forms.h"
#include "platform/db/sql/parameters.h"
#include "platform/db/statement_run.h"

#include <algorithm>
#include <cstdlib>

namespace db {

// The statement text as last prepared: Oracle forms rewritten, parameters
// numbered. Rebuilt when the SQL lines change.
struct Query::Prepared {
    // The exact text that was parsed; prepared() compares it with the current SQL to decide
    // whether to parse again.
    QString source;
    std::vector<sql::ParsedStatement> statements;
};

Query::Query(const QString& databaseAlias) : databaseName_(databaseAlias) {}

// Defined here, where Prepared and ResultStore are complete types, since the unique_ptr members
// need that to delete them. It does not go through close(), so listeners get no Closed event.
Query::~Query() = default;

void Query::setDatabaseName(const QString& alias)
{
    // An open result belongs to the old alias, so it is dropped before the name changes.
    close();
    databaseName_ = alias;
}

void Query::setSql(const QString& text)
{
    sql_ = text.split(QLatin1Char('\n'));
}

QString Query::sqlText() const
{
    return sql_.join(QLatin1Char('\n'));
}

Database& Query::database() const
{
    Database* database = Database::find(databaseName_);
    if (!database)
        throw DatabaseError(QStringLiteral("Banco de dados '%1' não encontrado").arg(databaseName_));
    return *database;
}

// Parses lazily and caches the outcome. sql() hands out a mutable list, so a change cannot be
// noticed when it happens; comparing the joined text on each call catches it. The returned
// reference holds until a call that finds different text.
const Query::Prepared& Query::prepared() const
{
    const QString source = sqlText();
    if (!prepared_ || prepared_->source != source) {
        auto fresh = std::make_unique<Prepared>();
        fresh->source = source;
        for (const QString& statement : sql::rewriteOracleForms(source))
            fresh->statements.push_back(sql::parseParameters(statement));
        // Replaced only after parsing has succeeded, so an exception leaves the previous cache
        // whole.
        prepared_ = std::move(fresh);
    }
    return *prepared_;
}

// Creates the parameter on first use, provided that some statement of the current SQL declares it.
// Entries are not erased when the SQL changes, so a value set for one text is found again when a
// later text uses the same name.
Param& Query::param(const QString& name)
{
    const QString key = name.trimmed().toUpper();
    const auto& statements = prepared().statements;
    const bool declared = std::any_of(statements.begin(), statements.end(),
                                      [&](const sql::ParsedStatement& s) { return s.names.contains(key); });
    if (!declared)
        throw DatabaseError(QStringLiteral("%1Parâmetro '%2' não encontrado")
                                .arg(name_.isEmpty() ? QString() : name_ + QStringLiteral(": "), name));
    auto& slot = params_[key];
    if (!slot)
        slot = std::make_unique<Param>(key);
    return *slot;
}

QStringList Query::paramNames() const
{
    QStringList names;
    for (const sql::ParsedStatement& statement : prepared().statements)
        for (const QString& name : statement.names)
            if (!names.contains(name))
                names.append(name);
    return names;
}

// Binds each parsed statement and starts them as one run. Without any statement the result is
// nullptr when no rows are wanted, which execSql() treats as nothing to do, and an exception
// otherwise.
std::unique_ptr<StatementRun> Query::startRun(bool keepRows)
{
    const auto paramFor = [this](const QString& name) -> const Param* {
        const auto it = params_.find(name);
        // A declared parameter that param() was never asked for has no entry, so the binding gets
        // nullptr for it.
        return it == params_.end() ? nullptr : it->second.get();
    };
    std::vector<BoundStatement> statements;
    for (const sql::ParsedStatement& statement : prepared().statements)
        statements.emplace_back(statement, paramFor);
    if (statements.empty()) {
        if (keepRows)
            throw DatabaseError(QStringLiteral("A consulta não tem instrução SQL"));
        return nullptr;
    }
    return std::make_unique<StatementRun>(database(), std::move(statements), keepRows);
}

std::unique_ptr<PendingOpen> Query::openAsync()
{
    return std::unique_ptr<PendingOpen>(new PendingOpen(*this, isOpen() ? nullptr : startRun(true)));
}

void Query::open()
{
    if (!isOpen())
        openAsync()->wait();
}

// Takes over a fetched store and makes the query open. Fields are built before the filter, because
// applyFilter() finds its column through them.
void Query::adoptResult(std::unique_ptr<ResultStore> store, qint64 rowsAffected)
{
    rowsAffected_ = rowsAffected;
    store_ = std::move(store);
    for (int c = 0; c < store_->columnCount(); ++c) {
        const StoredColumn& column = store_->column(c);
        fields_.push_back(std::unique_ptr<Field>(new Field(*this, c, column.name(), column.fieldType())));
    }
    state_ = State::Browse;
    // Both opening and closing advance the generation. A bookmark taken at generation 1 is stale
    // after close() makes it 2, and stays stale when the next open makes it 3, even if its row
    // number exists again.
    ++generation_;
    filterActive_ = false;
    if (filtered_ && !filterField_.isEmpty()) {
        try {
            applyFilter();
        } catch (...) {
            // A filter that cannot be applied, such as one on a column this result lacks, leaves
            // the query closed rather than open with unfiltered rows.
            state_ = State::Inactive;
            fields_.clear();
            store_.reset();
            throw;
        }
    }
    // close() left the cursor at 0, so this sets the flags without a Scrolled event ahead of
    // Opened.
    moveTo(0, true, visibleCount() == 0);
    notify(QueryEvent::Type::Opened);
}

void Query::execSql()
{
    const std::unique_ptr<StatementRun> run = startRun(false);
    // Reset before waiting, so a run that fails, or an empty statement, does not leave the count
    // of an earlier one.
    rowsAffected_ = 0;
    if (run) {
        run->wait();
        rowsAffected_ = run->rowsAffected();
    }
}

// Drops the rows, the fields and all edits, including one not yet posted; Field references
// obtained earlier dangle afterwards. SQL, parameters and filter settings stay for the next open.
void Query::close()
{
    if (!isOpen())
        return;
    state_ = State::Inactive;
    fields_.clear();
    store_.reset();
    edits_.clear();
    pending_.clear();
    filteredRows_.clear();
    // clear() keeps the capacity; this asks for the memory back, as the list can be as long as the
    // result.
    filteredRows_.shrink_to_fit();
    filterActive_ = false;
    cursor_ = 0;
    bof_ = eof_ = true;
    ++generation_;
    notify(QueryEvent::Type::Closed);
}

void Query::requireOpen() const
{
    if (!isOpen())
        throw DatabaseError(QStringLiteral("%1A consulta está fechada")
                                .arg(name_.isEmpty() ? QString() : name_ + QStringLiteral(": ")));
}

int Query::visibleCount() const
{
    if (!store_)
        return 0;
    return filterActive_ ? static_cast<int>(filteredRows_.size()) : store_->rowCount();
}

// Maps a visible index to a store row. With filteredRows_ {2, 5, 9}, index 1 is row 5; without a
// filter both are equal. The index is not checked, so callers must keep it below visibleCount().
int Query::physicalRow(int visibleIndex) const
{
    return filterActive_ ? filteredRows_[static_cast<std::size_t>(visibleIndex)] : visibleIndex;
}

int Query::currentRow() const
{
    if (!isOpen() || visibleCount() == 0)
        return -1;
    return physicalRow(cursor_);
}

bool Query::isEmpty() const
{
    return visibleCount() == 0;
}

int Query::recordCount() const
{
    return visibleCount();
}

bool Query::eof() const
{
    return eof_;
}

bool Query::bof() const
{
    return bof_;
}

int Query::recNo() const
{
    return currentRow() < 0 ? 0 : cursor_ + 1;
}

// The single place navigation sets the cursor and both flags. The index is clamped, and an empty
// result forces bof and eof to true whatever was passed. Scrolled is sent only when the index
// really changes, so reaching eof on the last row is silent.
void Query::moveTo(int visibleIndex, bool bof, bool eof)
{
    const int count = visibleCount();
    const int previous = cursor_;
    cursor_ = count == 0 ? 0 : std::clamp(visibleIndex, 0, count - 1);
    bof_ = bof || count == 0;
    eof_ = eof || count == 0;
    if (previous != cursor_ && isOpen())
        notify(QueryEvent::Type::Scrolled, cursor_);
}

void Query::first()
{
    requireOpen();
    postIfEditing();
    moveTo(0, true, visibleCount() == 0);
}

void Query::last()
{
    requireOpen();
    postIfEditing();
    moveTo(visibleCount() - 1, visibleCount() == 0, true);
}

void Query::next()
{
    requireOpen();
    postIfEditing();
    if (eof_)
        return;
    if (cursor_ + 1 < visibleCount())
        moveTo(cursor_ + 1, false, false);
    else
        moveTo(cursor_, false, true);
}

void Query::prior()
{
    requireOpen();
    postIfEditing();
    if (bof_)
        return;
    if (cursor_ > 0)
        moveTo(cursor_ - 1, false, false);
    else
        moveTo(cursor_, true, false);
}

void Query::setRecNo(int recNo)
{
    requireOpen();
    postIfEditing();
    // Out-of-range numbers land on the nearest row: with 10 rows, 99 selects the tenth and 0 the
    // first. Neither flag is set unless the result is empty.
    moveTo(recNo - 1, false, false);
}

Field& Query::fieldAt(int index)
{
    requireOpen();
    if (index < 0 || index >= fieldCount())
        throw DatabaseError(QStringLiteral("Índice de campo %1 fora do intervalo").arg(index));
    return *fields_[static_cast<std::size_t>(index)];
}

Field* Query::findField(const QString& name)
{
    const QString wanted = name.trimmed();
    for (const auto& field : fields_)
        if (field->name().compare(wanted, Qt::CaseInsensitive) == 0)
            return field.get();
    return nullptr;
}

Field& Query::field(const QString& name)
{
    requireOpen();
    if (Field* found = findField(name))
        return *found;
    throw DatabaseError(QStringLiteral("%1Campo '%2' não encontrado")
                            .arg(name_.isEmpty() ? QString() : name_ + QStringLiteral(": "), name));
}

QStringList Query::fieldNames() const
{
    QStringList names;
    for (const auto& field : fields_)
        names.append(field->name());
    return names;
}

// Finds the newest edited value of a cell, or nullptr when the store's value stands. Values of the
// row being edited win over those posted earlier. The pointer refers into the edit maps and is
// good only until they change.
const core::Variant* Query::editedValue(int physicalRow, int column) const
{
    if (state_ == State::Edit && physicalRow == currentRow()) {
        const auto pending = pending_.find(column);
        if (pending != pending_.end())
            return &pending->second;
    }
    if (edits_.empty())
        return nullptr;
    const auto it = edits_.find({physicalRow, column});
    return it == edits_.end() ? nullptr : &it->second;
}

core::Variant Query::cellValue(int physicalRow, int column) const
{
    if (const core::Variant* edited = editedValue(physicalRow, column))
        return *edited;
    return store_->column(column).value(physicalRow);
}

core::Variant Query::valueAt(int row, int column) const
{
    requireOpen();
    if (row < 0 || row >= visibleCount() || column < 0 || column >= fieldCount())
        throw DatabaseError(QStringLiteral("Posição (%1, %2) fora do resultado").arg(row).arg(column));
    return cellValue(physicalRow(row), column);
}

// Scans all rows once and records the matches in ascending order. The list is a snapshot: posting
// an edit that changes the filtered field does not add or remove the row until the filter is
// applied again. Edited values take part, as cells are read through cellValue().
void Query::applyFilter()
{
    const Field* field = findField(filterField_);
    if (!field)
        throw DatabaseError(
            QStringLiteral("%1Campo '%2' do filtro não encontrado")
                .arg(name_.isEmpty() ? QString() : name_ + QStringLiteral(": "), filterField_));
    // Compare in the field's own terms: a date with a date, a number with a
    // number, text with text.
    core::Variant wanted = filterValue_;
    if (!wanted.isNullOrEmpty()) {
        switch (field->type()) {
        case FieldType::Date:
        case FieldType::DateTime:
            wanted = core::Variant(wanted.toDateTime());
            break;
        case FieldType::Integer:
        case FieldType::Float:
        case FieldType::Numeric:
            wanted = core::Variant(wanted.toDouble());
            break;
        case FieldType::String:
            wanted = core::Variant(wanted.toString());
            break;
        default:
            break;
        }
    } else {
        // An empty filter value is treated as null, so it is compared with null instead of being
        // converted to a date or to zero.
        wanted = core::Variant::null();
    }
    filteredRows_.clear();
    const int column = field->index();
    for (int row = 0; row < store_->rowCount(); ++row)
        if (cellValue(row, column) == wanted)
            filteredRows_.push_back(row);
    filterActive_ = true;
}

// While filtering is off this only stores the condition; setFiltered(true) or a later open puts it
// to use.
void Query::setFilter(const QString& fieldName, const core::Variant& value)
{
    filterField_ = fieldName;
    filterValue_ = value;
    if (filtered_)
        setFiltered(true);
}

void Query::clearFilter()
{
    filterField_.clear();
    filterValue_ = core::Variant();
    setFiltered(false);
}

// On a closed query only the flag is kept, and adoptResult() applies it. On an open one the rows
// are filtered anew and the cursor returns to the first.
void Query::setFiltered(bool filtered)
{
    filtered_ = filtered;
    if (!isOpen())
        return;
    // Must come before the row list is cleared, because post() finds its row through it. With
    // filteredRows_ {2, 5} and the cursor at 1 the edit belongs to row 5; without the list it
    // would go to row 1.
    postIfEditing();
    filterActive_ = false;
    filteredRows_.clear();
    if (filtered_ && !filterField_.isEmpty())
        applyFilter();
    cursor_ = 0;
    bof_ = true;
    eof_ = visibleCount() == 0;
    notify(QueryEvent::Type::FilterChanged);
}

Bookmark Query::bookmark() const
{
    requireOpen();
    return Bookmark{generation_, currentRow()};
}

bool Query::bookmarkValid(const Bookmark& bookmark) const
{
    return isOpen() && bookmark.generation == generation_ && bookmark.row >= 0 &&
           bookmark.row < store_->rowCount();
}

void Query::gotoBookmark(const Bookmark& bookmark)
{
    requireOpen();
    if (!bookmarkValid(bookmark))
        throw DatabaseError(QStringLiteral("Marcador inválido"));
    int visible = bookmark.row;
    if (filterActive_) {
        // The binary search relies on the ascending order applyFilter() produces. For rows {2, 5,
        // 9} a bookmark on row 5 gives visible index 1.
        const auto it = std::lower_bound(filteredRows_.begin(), filteredRows_.end(), bookmark.row);
        if (it == filteredRows_.end() || *it != bookmark.row)
            throw DatabaseError(QStringLiteral("Registro não encontrado"));
        visible = static_cast<int>(it - filteredRows_.begin());
    }
    // Posted only after the checks above, so a rejected bookmark leaves the edit in progress.
    postIfEditing();
    moveTo(visible, false, false);
}

void Query::edit()
{
    requireOpen();
    if (state_ == State::Edit)
        return;
    if (currentRow() < 0)
        throw DatabaseError(QStringLiteral("Não há registro para editar"));
    state_ = State::Edit;
    pending_.clear();
    notify(QueryEvent::Type::StateChanged, cursor_);
}

// Moves the pending values into the cached edits under the physical row, so they stay with that
// row when the filter changes. State and maps are settled before the events go out, so listeners
// read the posted values.
void Query::post()
{
    if (state_ != State::Edit)
        return;
    const int row = currentRow();
    for (auto& [column, value] : pending_)
        edits_[{row, column}] = std::move(value);
    pending_.clear();
    state_ = State::Browse;
    notify(QueryEvent::Type::RowChanged, cursor_);
    notify(QueryEvent::Type::StateChanged, cursor_);
}

void Query::cancel()
{
    if (state_ != State::Edit)
        return;
    // Views need to redraw the row only if some value had been entered.
    const bool changed = !pending_.empty();
    pending_.clear();
    state_ = State::Browse;
    if (changed)
        notify(QueryEvent::Type::RowChanged, cursor_);
    notify(QueryEvent::Type::StateChanged, cursor_);
}

void Query::postIfEditing()
{
    if (state_ == State::Edit)
        post();
}

int Query::subscribe(Listener listener)
{
    const int id = nextListenerId_++;
    listeners_.emplace(id, std::move(listener));
    return id;
}

void Query::unsubscribe(int id)
{
    listeners_.erase(id);
}

// Works on a copy of the ids because a listener may subscribe or unsubscribe others during the
// call. Each id is looked up again, so one removed meanwhile is skipped, and one added meanwhile
// waits for the next event.
void Query::notify(QueryEvent::Type type, int row)
{
    const QueryEvent event{type, row};
    std::vector<int> ids;
    for (const auto& [id, listener] : listeners_)
        ids.push_back(id);
    for (const int id : ids) {
        const auto it = listeners_.find(id);
        if (it != listeners_.end())
            it->second(event);
    }
}

std::size_t Query::storeBytes() const
{
    return store_ ? store_->memoryBytes() : 0;
}

std::size_t Query::resultTextBytes() const
{
    return store_ ? store_->textBytes() : 0;
}

} // namespace db
