/*
 * Resolves an output name to one of the process's own descriptors, a file, a device, or a refusal
 * with its reason. Descriptor names are recognised by their text before the file system is asked.
 * Both the extension rule and the comparison of two outputs start from this resolution.
 */
#include "platform/files/output_target.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <fcntl.h>
#include <optional>
#include <sys/stat.h>

namespace files {
namespace {

// The descriptor a name stands for, when it names one of the process's own.
std::optional<int> ownDescriptor(const QString& name)
{
    if (name == QStringLiteral("-") || name == QStringLiteral("/dev/stdout"))
        return 1;
    if (name == QStringLiteral("/dev/stderr"))
        return 2;
    // Nine digits at most, so toInt() cannot overflow; a longer number is taken as a path.
    static const QRegularExpression numbered(QStringLiteral("^/(?:dev|proc/self)/fd/(\\d{1,9})$"));
    const QRegularExpressionMatch match = numbered.match(name);
    if (match.hasMatch())
        return match.captured(1).toInt();
    return std::nullopt;
}

std::optional<struct stat> statusOf(const OutputTarget& target)
{
    // A descriptor refused as not open has an empty path and so yields no status.
    struct stat status {};
    if (target.kind == OutputTarget::Kind::Descriptor) {
        if (::fstat(target.descriptor, &status) == 0)
            return status;
    } else if (!target.path.isEmpty() && ::stat(QFile::encodeName(target.path).constData(), &status) == 0) {
        return status;
    }
    return std::nullopt;
}

} // namespace

OutputTarget outputTarget(const QString& name)
{
    OutputTarget target;
    if (const std::optional<int> descriptor = ownDescriptor(name)) {
        target.descriptor = *descriptor;
        // Reading the flags changes nothing and fails when the descriptor is not open.
        if (::fcntl(*descriptor, F_GETFL) < 0) {
            target.refusal = QStringLiteral("o descritor %1 não está aberto").arg(*descriptor);
        } else {
            target.kind = OutputTarget::Kind::Descriptor;
        }
        return target;
    }
    // As writing in place would: through a link, the linked file is written.
    const QFileInfo given(name);
    // A link whose target is missing keeps its own absolute path, since canonicalFilePath() is
    // empty for a file that does not exist.
    target.path = given.isSymLink() && given.exists() ? given.canonicalFilePath() : given.absoluteFilePath();
    struct stat status {};
    // Any failure of stat() counts as a new file, not only a missing name.
    if (::stat(QFile::encodeName(target.path).constData(), &status) != 0) {
        target.kind = OutputTarget::Kind::File; // a new file
    } else if (S_ISREG(status.st_mode)) {
        target.kind = OutputTarget::Kind::File;
    } else if (S_ISCHR(status.st_mode) || S_ISFIFO(status.st_mode)) {
        target.kind = OutputTarget::Kind::Device;
    } else if (S_ISDIR(status.st_mode)) {
        target.refusal = QStringLiteral("é uma pasta");
    } else {
        target.refusal = QStringLiteral("não é um arquivo comum, um dispositivo de caracteres nem um pipe");
    }
    return target;
}

QString withExtension(const QString& name, const QString& extension)
{
    // Descriptors, devices and refused names stay as given: "-" or "/dev/null" must not gain an
    // extension. With ".pdf", "report" becomes "report.pdf" and "report.PDF" is kept.
    if (name.isEmpty() || name.endsWith(extension, Qt::CaseInsensitive) ||
        outputTarget(name).kind != OutputTarget::Kind::File)
        return name;
    return name + extension;
}

bool sameOutput(const QString& first, const QString& second)
{
    const OutputTarget a = outputTarget(first);
    const OutputTarget b = outputTarget(second);
    // Different names may mean one descriptor, as "-" and "/dev/fd/1" do.
    if (a.kind == OutputTarget::Kind::Descriptor && b.kind == OutputTarget::Kind::Descriptor &&
        a.descriptor == b.descriptor)
        return true;
    // Paths are compared before any status because two names of a file not yet created have no
    // inode to compare.
    if (a.kind != OutputTarget::Kind::Descriptor && b.kind != OutputTarget::Kind::Descriptor &&
        a.path == b.path)
        return true;
    const std::optional<struct stat> aStatus = statusOf(a);
    const std::optional<struct stat> bStatus = statusOf(b);
    // Device and inode together identify a file, which catches hard links and a descriptor open on
    // a file that the other name gives by path. Without both statuses the outputs count as
    // different.
    return aStatus && bStatus && aStatus->st_dev == bStatus->st_dev && aStatus->st_ino == bStatus->st_ino;
}

} // namespace files
