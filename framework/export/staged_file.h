#pragma once

#include <QString>

namespace framework {

// A file written under a temporary name in its target's folder and moved
// over the target only once complete, so that a failed write (a full disk,
// an error half-way) never leaves a half-written file under the target's
// name nor spoils the file that was there. The temporary file is removed
// unless committed.
class StagedFile {
public:
    // Creates the empty temporary file; throws core::Error when the folder
    // cannot take it or the target is a read-only file. A link as target
    // stands for the file it points to.
    explicit StagedFile(const QString& target);
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    // Where the writer writes.
    const QString& path() const { return temporary_; }

    // Flushes the written file to disk and renames it over the target; a
    // target that existed keeps its permissions. Throws core::Error.
    void commit();

private:
    [[noreturn]] void fail(const QString& reason) const;

    QString target_;
    QString temporary_;
    bool committed_ = false;
};

} // namespace framework
