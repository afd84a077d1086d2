#pragma once

#include "platform/files/checked_file.h"
#include "platform/files/output_target.h"

#include <QString>

#include <memory>
#include <vector>

class QIODevice;

namespace files {

class RemovedOnSignal;

// An output written under a hidden temporary name and put in place only once
// complete, so that a failed write never leaves a half-written file under the
// target's name nor spoils the file that was there.
//
// - A regular file or a new name: the temporary file (".name.xxxxxxxx.tmp",
//   the name shortened when the whole would be longer than a file name may
//   be) is made beside the target, readable by its owner alone while it is
//   written, and renamed over the target; a target that existed keeps its
//   permissions (and its owner, where the process may give it), a new one
//   gets the usual ones (0666 less the umask). A read-only file is refused.
// - A device, a FIFO or a descriptor of the process (output_target.h): the
//   output is staged the same way in the temporary folder and copied to it;
//   it is never replaced by a regular file.
// - Anything else (a folder, a block device, a socket) is refused.
//
// The temporary file is removed unless renamed, also when the process is
// interrupted (signal_cleanup.h). Every failure throws core::Error "Não foi
// possível gravar o arquivo <target>: <reason>".
class StagedFile {
public:
    explicit StagedFile(const QString& target);
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    // The temporary file, for writers that open it by name themselves.
    const QString& path() const { return temporary_; }
    // The temporary file open for writing, for writers that take a device.
    // A write that fails is remembered and fails prepare().
    QIODevice& device();

    // The first step of committing: checks every write, makes the data
    // durable and, for a device or FIFO, opens it (a FIFO waits for its
    // reader). Nothing is in place yet, so several outputs can all be
    // prepared before any is published.
    void prepare();
    // Puts the prepared output in place: renames it over the target, or
    // copies it to the device or descriptor.
    void publish();
    // prepare(), then publish().
    void commit();

    // The target as messages name it.
    const QString& shownName() const { return shown_; }
    // Whether the output goes to a device, a FIFO or a descriptor.
    bool writesToStream() const { return target_.isStream(); }

private:
    void create(const QString& folder, const QString& name);
    void renameOverTarget();
    void copyToStream();
    [[noreturn]] void fail(const QString& reason) const;

    OutputTarget target_;
    QString shown_;
    QString temporary_;
    CheckedFile file_;
    std::unique_ptr<RemovedOnSignal> cleanup_;
    int stream_ = -1;
    bool ownsStream_ = false;
    bool prepared_ = false;
    bool renamed_ = false;
};

// Commits several outputs together: every one is prepared before any is
// published, so that a failed write, a full disk or a device that cannot be
// opened leaves all the targets as they were; then devices, FIFOs and
// descriptors are written before any file is renamed, so that one of them
// failing still replaces no file.
void commitTogether(const std::vector<StagedFile*>& outputs);

} // namespace files
