/*
 * Keeps the reason of the first failed write and throws it from finish(), after a last flush, even
 * when that flush succeeds.
 */
#include "platform/files/checked_file.h"

#include "platform/core/error.h"

#include <QDir>

#include <cerrno>
#include <cstring>

namespace files {

qint64 CheckedFile::writeData(const char* data, qint64 length)
{
    // Cleared so that a failure which sets no errno is not given the reason of an earlier call.
    errno = 0;
    const qint64 written = QFile::writeData(data, length);
    if (written != length)
        rememberFailure(errno);
    return written;
}

void CheckedFile::finish(const QString& shownName)
{
    errno = 0;
    if (isOpen() && !flush())
        rememberFailure(errno);
    if (failed())
        failToWrite(shownName, failure_);
}

void CheckedFile::rememberFailure(int error)
{
    if (failed())
        return;
    // The system's reason when there is one: QFile's own text for a failed
    // buffered write is "Unknown error".
    failure_ = error != 0 ? systemErrorText(error) : errorString();
    // failed() goes by this text being non-empty, so an empty reason would hide the failure.
    if (failure_.isEmpty())
        failure_ = QStringLiteral("falha de gravação");
}

void failToWrite(const QString& shownName, const QString& reason)
{
    throw core::Error(QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                          .arg(QDir::toNativeSeparators(shownName), reason));
}

QString systemErrorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace files
