#pragma once

#include <QFile>
#include <QString>

namespace files {

// A file written through QFile that remembers the first write that failed (a
// full disk, a file-size limit, an I/O error) with its reason. Writers such
// as QPdfWriter ignore the results of their writes, and QFile keeps what it
// could not write in its buffer until a later flush, so a failure is only
// sure to be seen by asking this file once everything is written: finish().
class CheckedFile : public QFile {
public:
    using QFile::QFile;

    // Writes out what is buffered; throws core::Error "Não foi possível
    // gravar o arquivo <shownName>: <reason>" when any write failed.
    void finish(const QString& shownName);

    bool failed() const { return !failure_.isEmpty(); }
    const QString& failure() const { return failure_; }

protected:
    qint64 writeData(const char* data, qint64 length) override;

private:
    void rememberFailure(int error);

    QString failure_;
};

// The message of a file that could not be written, as every output names it.
[[noreturn]] void failToWrite(const QString& shownName, const QString& reason);

// The system's text for an errno value.
QString systemErrorText(int error);

} // namespace files
