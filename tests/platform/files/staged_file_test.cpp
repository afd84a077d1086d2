/*
 * Exercises output that is written to a temporary file beside its target and takes the target's
 * place on commit. A test builds a StagedFile for a path, writes through its device and commits
 * it, then looks at the target's contents and permissions and at what is left in the folder.
 * Pipes, devices and open descriptors follow another path: they receive the bytes directly and
 * stay what they were. Failure cases cover refused targets, a group commit in which one file
 * cannot be written, and a process ended by a signal.
 */
#include "platform/files/staged_file.h"

#include "platform/core/error.h"
#include "tests/support/fifo_reader.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/scratch_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace files {
namespace {

// Every test gets a fresh temporary folder, removed with the fixture, so a listing of its entries
// reveals a leftover temporary file.
class StagedFileTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return folder.filePath(name); }

    // Every entry of the folder, hidden ones included.
    QStringList entries() const { return testsupport::folderEntries(folder.path()); }

    static mode_t modeOf(const QString& fileName)
    {
        // Zeroed first, so a failed stat yields mode 0, which matches none of the modes or file
        // types expected below.
        struct stat status {};
        ::stat(QFile::encodeName(fileName).constData(), &status);
        return status.st_mode;
    }

    QTemporaryDir folder;
};

TEST_F(StagedFileTest, IsReadableByItsOwnerAloneWhileWrittenAndThenTakesTheTargetsPermissions)
{
    // The umask belongs to the whole process, so the old one is kept and put back at the end. With
    // 022, a mode of 0666 becomes 0644, which is what the new file must end up with.
    const mode_t mask = ::umask(022);
    const struct {
        const char* name;
        int existing; // permissions of the file there before, -1: none
        mode_t committed;
    } cases[] = {{"segredo.csv", 0600, 0600}, {"publico.csv", 0644, 0644}, {"novo.csv", -1, 0644}};
    for (const auto& c : cases) {
        const QString target = path(QString::fromLatin1(c.name));
        if (c.existing >= 0) {
            testsupport::writeFile(target, "anterior");
            ::chmod(QFile::encodeName(target).constData(), static_cast<mode_t>(c.existing));
        }
        StagedFile file(target);
        // Checked before the commit: even when the target is readable by all (0644), the file
        // being written is open to its owner alone.
        EXPECT_EQ(modeOf(file.path()) & 0777, 0600u) << c.name;
        file.device().write("linha\n");
        file.commit();
        EXPECT_EQ(modeOf(target) & 0777, c.committed) << c.name;
        EXPECT_EQ(testsupport::contents(target), "linha\n") << c.name;
    }
    ::umask(mask);
}

// A name may take 255 bytes on the usual Linux file systems. With 14 bytes added, 241 characters
// just fit (255) and 242 do not (256), so the longer names need a shorter temporary name. The last
// name is 127 x 2 + 1 = 255 bytes in only 128 characters, which shows that bytes must be counted
// and not characters.
TEST_F(StagedFileTest, NamesAsLongAsAFileNameMayBeAreWritten)
{
    // The temporary name adds 14 bytes to the target's; "ç" takes two.
    for (const QString& name : {QString(236, u'a'), QString(241, u'b'), QString(242, u'c'),
                                QString(255, u'd'), QString(127, u'ç') + u'e'}) {
        const QString target = path(name);
        StagedFile file(target);
        file.device().write("conteúdo");
        file.commit();
        EXPECT_EQ(testsupport::contents(target), "conteúdo") << name.size();
        // Removing the target lets the final check see whether any temporary file was left behind.
        ASSERT_TRUE(QFile::remove(target));
    }
    EXPECT_TRUE(entries().isEmpty()) << entries().join(u' ').toStdString();
}

TEST_F(StagedFileTest, DevicesPipesAndDescriptorsAreWrittenToNeverReplaced)
{
    // A log that standard output appends to, reached as /dev/fd/N.
    const QString log = path(QStringLiteral("job.log"));
    testsupport::writeFile(log, "anterior\n");
    // Opened for appending and without truncation, so the earlier line must still be there after
    // the commit.
    const int appending = ::open(QFile::encodeName(log).constData(), O_WRONLY | O_APPEND);
    ASSERT_GE(appending, 0);
    StagedFile toDescriptor(QStringLiteral("/dev/fd/%1").arg(appending));
    toDescriptor.device().write("novo\n");
    toDescriptor.commit();
    ::close(appending);
    EXPECT_EQ(testsupport::contents(log), "anterior\nnovo\n");

    // A FIFO, read while it is written.
    const QString fifo = path(QStringLiteral("saida.fifo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // The reader waits for a writer a while only: a FIFO replaced by a file
    // would leave it waiting.
    testsupport::FifoReader read(fifo);
    // Opening a FIFO for writing normally blocks until someone has it open for reading, so the
    // reader has to be set up first.
    StagedFile toFifo(fifo);
    toFifo.device().write("pelo pipe");
    toFifo.commit();
    EXPECT_EQ(read.result(), QByteArray("pelo pipe")) << "nothing was written to the FIFO";
    EXPECT_TRUE(S_ISFIFO(modeOf(fifo)));

    // A character device (the null device, made here when the process may).
    const QString device = path(QStringLiteral("nulo"));
    // Creating a device node takes privileges that an ordinary process lacks. When the call fails,
    // this part is skipped without failing the test.
    if (::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0) {
        StagedFile toDevice(device);
        toDevice.device().write("descartado");
        toDevice.commit();
        EXPECT_TRUE(S_ISCHR(modeOf(device)));
    }
    // None of the three targets may have had a temporary file staged in the folder.
    EXPECT_EQ(entries().filter(QStringLiteral(".tmp")), QStringList());
}

TEST_F(StagedFileTest, WhatIsNeitherAFileNorADeviceIsRefused)
{
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("pasta")));
    const QString socketPath = path(QStringLiteral("soquete"));
    const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray encoded = QFile::encodeName(socketPath);
    // The path must be strictly shorter than sun_path, so that the zeroed structure still ends it
    // with a null byte.
    ASSERT_LT(static_cast<std::size_t>(encoded.size()), sizeof address.sun_path);
    std::copy(encoded.begin(), encoded.end(), address.sun_path);
    // Binding is what creates the socket's entry in the folder.
    ASSERT_EQ(::bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

    const std::pair<QString, const char*> refused[] = {
        {path(QStringLiteral("pasta")), "é uma pasta"},
        {socketPath, "não é um arquivo comum"},
        {QStringLiteral("/dev/fd/999"), "não está aberto"},
    };
    // A try block is used because the message matters as well as the exception: it has to name the
    // reason. The refusal comes from the constructor, before anything is written.
    for (const auto& [target, reason] : refused) {
        try {
            StagedFile file(target);
            ADD_FAILURE() << target.toStdString() << " was accepted";
        } catch (const core::Error& error) {
            EXPECT_TRUE(error.message().contains(QString::fromUtf8(reason))) << error.message().toStdString();
        }
    }
    ::close(listening);
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("pasta"))).isDir());
    EXPECT_EQ(entries(), (QStringList{QStringLiteral("pasta"), QStringLiteral("soquete")}));
}

// Two outputs that belong together are either both replaced or both left alone, even when the
// first could have been committed by itself.
TEST_F(StagedFileTest, OutputsCommittedTogetherAllStayAsTheyWereWhenOneCannotBeWritten)
{
    const QString small = path(QStringLiteral("pequeno.csv"));
    const QString large = path(QStringLiteral("grande.pdf"));
    testsupport::writeFile(small, "pequeno anterior");
    testsupport::writeFile(large, "grande anterior");
    {
        // The first output is 12 bytes and fits under the limit of 4096, while the second is 8192
        // and does not. The inner block ends the life of the limit and of both staged files before
        // the folder is inspected.
        testsupport::FileSizeLimit fullDisk(4096);
        StagedFile first(small);
        first.device().write("pequeno novo");
        StagedFile second(large);
        second.device().write(QByteArray(8192, 'x'));
        EXPECT_THROW(commitTogether({&first, &second}), core::Error);
    }
    EXPECT_EQ(testsupport::contents(small), "pequeno anterior");
    EXPECT_EQ(testsupport::contents(large), "grande anterior");
    EXPECT_EQ(entries(), (QStringList{QStringLiteral("grande.pdf"), QStringLiteral("pequeno.csv")}));
}

TEST_F(StagedFileTest, AnInterruptedProcessLeavesNoTemporaryFile)
{
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) {
        const QString target = path(QStringLiteral("relatorio.pdf"));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // If the signal does not end the child, _exit keeps it from running the rest of the tests,
        // and the parent sees a normal exit where it expects a signal.
        if (child == 0) {
            StagedFile file(target);
            file.device().write(QByteArray(100000, 'x'));
            ::raise(signal);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // The child must die by the very signal it raised. Cleaning up and then exiting with a
        // plain code would not pass.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << signal;
        EXPECT_TRUE(entries().isEmpty()) << signal << ": " << entries().join(u' ').toStdString();
    }
}

} // namespace
} // namespace files
