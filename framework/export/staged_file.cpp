#include "framework/export/staged_file.h"

#include "platform/core/error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace framework {
namespace {

// Hidden, and unlikely to collide with a file of the user's.
QString temporaryName(const QFileInfo& target)
{
    return target.dir().filePath(QStringLiteral(".%1.%2.tmp")
                                     .arg(target.fileName())
                                     .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
}

std::filesystem::path nativePath(const QString& path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

} // namespace

StagedFile::StagedFile(const QString& target)
{
    // As writing in place would: through a link, the linked file is
    // replaced; a read-only file is not.
    const QFileInfo given(target);
    target_ = given.isSymLink() && given.exists() ? given.canonicalFilePath() : given.absoluteFilePath();
    const QFileInfo info(target_);
    if (info.isFile() && !info.isWritable())
        fail(QStringLiteral("o arquivo é somente leitura"));
    // A new file takes the usual permissions (0666 less the umask).
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QString candidate = temporaryName(info);
        QFile file(candidate);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            temporary_ = candidate;
            return;
        }
        if (!QFileInfo::exists(candidate))
            fail(file.errorString());
    }
    fail(QStringLiteral("não foi possível criar um arquivo temporário"));
}

StagedFile::~StagedFile()
{
    if (!committed_ && !temporary_.isEmpty())
        QFile::remove(temporary_);
}

void StagedFile::commit()
{
    QFile written(temporary_);
    if (!written.open(QIODevice::ReadOnly))
        fail(written.errorString());
    // A full disk may only show when the data reaches it.
    if (::fsync(written.handle()) != 0)
        fail(QString::fromLocal8Bit(std::strerror(errno)));
    written.close();
    if (QFileInfo::exists(target_))
        QFile::setPermissions(temporary_, QFile::permissions(target_));
    std::error_code error;
    std::filesystem::rename(nativePath(temporary_), nativePath(target_), error);
    if (error)
        fail(QString::fromLocal8Bit(error.message()));
    committed_ = true;
}

void StagedFile::fail(const QString& reason) const
{
    throw core::Error(QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                          .arg(QDir::toNativeSeparators(target_), reason));
}

} // namespace framework
