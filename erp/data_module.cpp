#include "erp/data_module.h"

#include "erp/localizer.h"
#include "erp/module_config.h"
#include "platform/core/error.h"
#include "platform/core/variant.h"
#include "platform/db/query.h"
#include "platform/ui/language.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>

TDataModule_Library* DataModule_Library = nullptr;

namespace {

const QString kSetEmpresa = QStringLiteral("BEGIN NORVA.PKG_NORVA.SET_EMPRESA(:empresa); END;");

// Runs one statement on a temporary query (freed also on error).
void execute(const QString& sql)
{
    db::Query query;
    query.setSql(sql);
    query.execSql();
}

void setCompany(double company)
{
    db::Query query;
    query.setSql(kSetEmpresa);
    query.param(QStringLiteral("empresa")).setFloat(company);
    query.execSql();
}

// "DEFAULT COMPANY" read with the module's number format; 1 when missing or
// not a number.
double defaultCompany(const db::Database& database)
{
    const QString text = database.paramValue(QStringLiteral("DEFAULT COMPANY")).trimmed();
    if (text.isEmpty())
        return 1;
    try {
        return core::Variant(text).toDouble();
    } catch (const core::Error&) {
        return 1;
    }
}

} // namespace

TDataModule_Library::TDataModule_Library(QObject* owner)
    : QObject(owner)
    , siLangDispatcher_Main(ui::LanguageDispatcher::instance())
    , Database1(QStringLiteral("Data_Base"))
{
    setObjectName(QStringLiteral("DataModule_Library"));
    const ModuleConfig config = ModuleConfig::read();
    rolePassword_ = config.rolePassword;
    Database1.setConnectionString(config.connectionString);
    Database1.setParams(defaultParams());
    Database1.setAfterConnect([this](db::Database&) { Database1AfterConnect(); });
    DataModuleCreate();
}

TDataModule_Library::~TDataModule_Library()
{
    if (cxLocalizer_)
        QCoreApplication::removeTranslator(cxLocalizer_.get());
    // Database1's destructor closes an own connection and only detaches the
    // host's.
}

QStringList TDataModule_Library::defaultParams()
{
    return {
        QStringLiteral("NET PROTOCOL=TNS"),      QStringLiteral("OPEN MODE=READ/WRITE"),
        QStringLiteral("SCHEMA CACHE SIZE=8"),   QStringLiteral("LANGDRIVER=BLLT1PT0"),
        QStringLiteral("SQLQRYMODE=SERVER"),     QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT"),
        QStringLiteral("SCHEMA CACHE TIME=-1"),  QStringLiteral("MAX ROWS=-1"),
        QStringLiteral("BATCH COUNT=200"),       QStringLiteral("ENABLE SCHEMA CACHE=FALSE"),
        QStringLiteral("SCHEMA CACHE DIR="),     QStringLiteral("ENABLE BCD=FALSE"),
        QStringLiteral("ENABLE INTEGERS=FALSE"), QStringLiteral("LIST SYNONYMS=NONE"),
        QStringLiteral("ROWSET SIZE=20"),        QStringLiteral("BLOBS TO CACHE=6144"),
        QStringLiteral("BLOB SIZE=8192"),        QStringLiteral("DEFAULT COMPANY=1"),
    };
}

void TDataModule_Library::DataModuleCreate()
{
    // The translations of the controls' built-in texts, next to the host's
    // executable; without the file the controls keep their own texts.
    const QString path =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("traducaodevexpress.ini"));
    auto localizer = std::make_unique<IniLocalizer>();
    if (!localizer->load(path, IniLocalizer::moduleLanguageIndex))
        return;
    cxLocalizer_ = std::move(localizer);
    QCoreApplication::installTranslator(cxLocalizer_.get());
}

QString TDataModule_Library::localizerLanguage() const
{
    return cxLocalizer_ ? cxLocalizer_->language() : QString();
}

void TDataModule_Library::Database1AfterConnect()
{
    // The role's password is spliced into the statement text (a role password
    // cannot be a bound value), so only the shape the installation uses is
    // accepted: letters and digits.
    static const QRegularExpression plainPassword(QStringLiteral("^[A-Za-z0-9]+$"));
    QString setRole = QStringLiteral("SET ROLE NORVA_USER");
    if (!rolePassword_.isEmpty()) {
        if (!plainPassword.match(rolePassword_).hasMatch()) {
            throw core::Error(QStringLiteral(
                "A senha do papel NORVA_USER na configuração contém caracteres não permitidos."));
        }
        setRole += QStringLiteral(" IDENTIFIED BY ") + rolePassword_;
    }
    execute(setRole);
    execute(QStringLiteral("BEGIN NORVA.SET_NLS_PARAMETERS; END;"));
    setCompany(defaultCompany(Database1));
}

void TDataModule_Library::SetEmpresa(double codigo_empresa)
{
    setCompany(codigo_empresa);
}
