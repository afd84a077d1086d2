#include "statement/run/statement_open.h"

#include "platform/db/pending_open.h"
#include "platform/db/query.h"

#include <memory>

namespace statement {

namespace {

// Plans the statements of a run without JIT compilation and puts the
// session's setting back afterwards. A statement has a few hundred
// expressions over tens of thousands of rows: compiling them costs more than
// running them (on the bench month, 38 s with JIT against 8 s without for the
// analytic form).
class JitOff {
public:
    explicit JitOff(const QString& databaseAlias) : setting_(databaseAlias)
    {
        setting_.setSql(
            QStringLiteral("SELECT current_setting('jit') AS ANTERIOR, set_config('jit', 'off', false)"));
        setting_.open();
        previous_ = setting_.field(QStringLiteral("ANTERIOR")).asString();
        setting_.close();
    }
    ~JitOff()
    {
        try {
            setting_.setSql(QStringLiteral("SELECT set_config('jit', CAST(:ANTERIOR AS VARCHAR), false)"));
            setting_.param(QStringLiteral("ANTERIOR")).setValue(core::Variant(previous_));
            setting_.open();
            setting_.close();
        } catch (...) {
            // A lost session has no setting to restore; the statement's own
            // error is the one to report.
        }
    }
    JitOff(const JitOff&) = delete;
    JitOff& operator=(const JitOff&) = delete;

private:
    db::Query setting_;
    QString previous_;
};

} // namespace

void openStatement(db::Query& query, const OpenWaiter& wait)
{
    const JitOff jitOff(query.databaseName());
    const std::unique_ptr<db::PendingOpen> pending = query.openAsync();
    wait(*pending);
}

} // namespace statement
