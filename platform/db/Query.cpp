#include "db/Query.h"

#include "db/DatabaseError.h"

namespace db {

namespace {
[[noreturn]] void notYet()
{
    throw DatabaseError(QStringLiteral("não implementado"));
}
} // namespace

class ResultStore {};

Query::Query(const QString& databaseAlias) : databaseName_(databaseAlias) {}
Query::~Query() = default;
void Query::setDatabaseName(const QString& alias) { databaseName_ = alias; }
void Query::setSql(const QString& text) { sql_ = text.split(QLatin1Char('\n')); }
QString Query::sqlText() const { return sql_.join(QLatin1Char('\n')); }
Param& Query::param(const QString&) { notYet(); }
QStringList Query::paramNames() const { return {}; }
void Query::open() { notYet(); }
void Query::execSql() { notYet(); }
void Query::close() {}
bool Query::isEmpty() const { return true; }
int Query::recordCount() const { return 0; }
void Query::first() {}
void Query::next() {}
void Query::prior() {}
void Query::last() {}
bool Query::eof() const { return true; }
bool Query::bof() const { return true; }
int Query::recNo() const { return 0; }
void Query::setRecNo(int) {}
Field& Query::fieldAt(int) { notYet(); }
Field& Query::field(const QString&) { notYet(); }
Field* Query::findField(const QString&) { return nullptr; }
QStringList Query::fieldNames() const { return {}; }
core::Variant Query::valueAt(int, int) const { notYet(); }
void Query::setFilter(const QString&, const core::Variant&) {}
void Query::clearFilter() {}
void Query::setFiltered(bool) {}
Bookmark Query::bookmark() const { return {}; }
bool Query::bookmarkValid(const Bookmark&) const { return false; }
void Query::gotoBookmark(const Bookmark&) { notYet(); }
void Query::edit() { notYet(); }
void Query::post() {}
void Query::cancel() {}
int Query::subscribe(Listener) { return 0; }
void Query::unsubscribe(int) {}
std::size_t Query::storeBytes() const { return 0; }

} // namespace db
