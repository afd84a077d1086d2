/*
 * Gives the error form its database calls, each on a query that lives only as long as the call. Of
 * the three calls, only the translation absorbs a failure; the two inconsistency calls let theirs
 * reach the caller.
 */
#include "erp/error_form/error_translation.h"

#include "platform/db/query.h"

namespace module {

QString translatedErrorMessage(const QString& technicalMessage)
{
    try {
        db::Query query;
        query.setSql(QStringLiteral("select norva.pkg_erro.mensagem_erro(:1) mensagem from dual"));
        query.param(QStringLiteral("1")).setString(technicalMessage);
        query.open();
        const QString translated = query.field(QStringLiteral("mensagem")).asString();
        return translated.isEmpty() ? technicalMessage : translated;
    } catch (const std::exception&) {
        // Showing the technical message beats showing nothing at all.
        return technicalMessage;
    }
}

bool isAccountingIntegrationError(const QString& technicalMessage)
{
    // The match is case-sensitive and finds the marker at any position; "ctb_online" would not
    // count.
    return technicalMessage.contains(QStringLiteral("CTB_ONLINE"));
}

void recordAccountingInconsistencies()
{
    db::Query block;
    // The leading spaces keep "BEGIN" apart from the procedure's name once the pieces are joined.
    block.setSql(QStringLiteral("BEGIN") +
                 QStringLiteral("  NORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;") +
                 QStringLiteral("END;"));
    block.execSql();
}

void resetAccountingInconsistencies()
{
    db::Query block;
    // If the procedure raises an error, the block ends there and the DELETE does not run.
    block.setSql(QStringLiteral("BEGIN") +
                 QStringLiteral("  NORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;") +
                 QStringLiteral("  DELETE NORVA_FIS.INCONSISTENCIA_CONTABILIZACAO;") +
                 QStringLiteral("END;"));
    block.execSql();
}

} // namespace module
