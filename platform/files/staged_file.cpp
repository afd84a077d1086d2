#include "platform/files/staged_file.h"

#include "platform/files/signal_cleanup.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files {
namespace {

// What the temporary name adds to the target's: "." before, ".xxxxxxxx.tmp" after.
constexpr qsizetype kTemporaryNameExtra = 14;

// The name cut, whole characters at a time, to fit `bytes` in the file
// system's encoding.
QString shortened(QString name, qsizetype bytes)
{
    while (!name.isEmpty() && QFile::encodeName(name).size() > bytes)
        name.chop(name.size() > 1 && name.back().isLowSurrogate() ? 2 : 1);
    return name;
}

QString temporaryName(const QString& folder, const QString& name)
{
    return QDir(folder).filePath(QStringLiteral(".%1.%2.tmp")
                                     .arg(shortened(name, NAME_MAX - kTemporaryNameExtra))
                                     .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
}

// The permissions a new file gets: 0666 less the process's umask (read by
// setting it and setting it back).
mode_t newFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

StagedFile::StagedFile(const QString& target) : target_(outputTarget(target))
{
    shown_ = target_.kind == OutputTarget::Kind::File ? target_.path : target;
    if (target_.kind == OutputTarget::Kind::Refused)
        fail(target_.refusal);
    if (target_.kind == OutputTarget::Kind::File) {
        const QFileInfo info(target_.path);
        if (info.isFile() && !info.isWritable())
            fail(QStringLiteral("o arquivo é somente leitura"));
        create(info.absolutePath(), info.fileName());
    } else {
        const QString name = target_.kind == OutputTarget::Kind::Device
                                 ? QFileInfo(target_.path).fileName()
                                 : QStringLiteral("fd%1").arg(target_.descriptor);
        create(QDir::tempPath(), name);
    }
}

void StagedFile::create(const QString& folder, const QString& name)
{
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QString candidate = temporaryName(folder, name);
        // Known to the signal handler before it exists, so that no moment is
        // left in which an interruption would leave it behind.
        cleanup_ = std::make_unique<RemovedOnSignal>(QFile::encodeName(candidate));
        file_.setFileName(candidate);
        if (file_.open(QIODevice::ReadWrite | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner)) {
            temporary_ = candidate;
            return;
        }
        cleanup_.reset();
        if (!QFileInfo::exists(candidate))
            fail(file_.errorString());
    }
    fail(QStringLiteral("não foi possível criar um arquivo temporário"));
}

StagedFile::~StagedFile()
{
    if (ownsStream_)
        ::close(stream_);
    file_.close();
    if (!renamed_ && !temporary_.isEmpty())
        QFile::remove(temporary_);
}

QIODevice& StagedFile::device()
{
    return file_;
}

void StagedFile::prepare()
{
    file_.finish(shown_);
    // A full disk may only show when the data reaches it.
    if (::fsync(file_.handle()) != 0)
        fail(systemErrorText(errno));
    if (target_.kind == OutputTarget::Kind::Device && !ownsStream_) {
        stream_ = ::open(QFile::encodeName(target_.path).constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        if (stream_ < 0)
            fail(systemErrorText(errno));
        ownsStream_ = true;
    } else if (target_.kind == OutputTarget::Kind::Descriptor) {
        stream_ = target_.descriptor;
    }
    prepared_ = true;
}

void StagedFile::publish()
{
    if (!prepared_)
        prepare();
    if (target_.kind == OutputTarget::Kind::File) {
        renameOverTarget();
        return;
    }
    copyToStream();
    // A FIFO's reader sees the end of the output when it is closed.
    if (ownsStream_) {
        ownsStream_ = false;
        if (::close(stream_) != 0)
            fail(systemErrorText(errno));
    }
}

void StagedFile::commit()
{
    prepare();
    publish();
}

void StagedFile::renameOverTarget()
{
    const int descriptor = file_.handle();
    struct stat existing {};
    const bool existed = ::stat(QFile::encodeName(target_.path).constData(), &existing) == 0;
    if (existed) {
        // As writing in place would keep them; the owner only where the
        // process may give it (root, or a group it belongs to).
        if (::fchown(descriptor, existing.st_uid, existing.st_gid) != 0 &&
            ::fchown(descriptor, static_cast<uid_t>(-1), existing.st_gid) != 0) {
            // Neither may be given: the file is the process's, as a new one.
        }
    }
    const mode_t mode = existed ? existing.st_mode & 0777 : newFileMode();
    if (::fchmod(descriptor, mode) != 0)
        fail(systemErrorText(errno));
    if (::rename(QFile::encodeName(temporary_).constData(), QFile::encodeName(target_.path).constData()) != 0)
        fail(systemErrorText(errno));
    renamed_ = true;
}

void StagedFile::copyToStream()
{
    const int source = file_.handle();
    char buffer[65536];
    off_t offset = 0;
    for (;;) {
        const ssize_t read = ::pread(source, buffer, sizeof buffer, offset);
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0)
            fail(systemErrorText(errno));
        if (read == 0)
            return;
        offset += read;
        for (ssize_t done = 0; done < read;) {
            const ssize_t written = ::write(stream_, buffer + done, static_cast<std::size_t>(read - done));
            if (written < 0 && errno == EINTR)
                continue;
            if (written < 0)
                fail(systemErrorText(errno));
            done += written;
        }
    }
}

void StagedFile::fail(const QString& reason) const
{
    failToWrite(shown_, reason);
}

void commitTogether(const std::vector<StagedFile*>& outputs)
{
    for (StagedFile* output : outputs)
        output->prepare();
    // Devices and pipes first: they are the ones likely to fail now (a full
    // device, a reader gone), and no file has been replaced yet.
    for (const bool streams : {true, false}) {
        for (StagedFile* output : outputs) {
            if (output->writesToStream() == streams)
                output->publish();
        }
    }
}

} // namespace files
