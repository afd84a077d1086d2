#pragma once

#include <QString>

namespace files {

// Where an output file named by the user goes. A regular file (or a new
// name) is replaced as a whole once the output is complete; a character
// device, a FIFO or an inherited descriptor (standard output) is written to
// directly, never replaced by a regular file; anything else is refused.
struct OutputTarget {
    enum class Kind {
        File,       // `path`: the regular file to replace or create (a link stands for the file it names)
        Device,     // `path`: a character device or a FIFO, opened and written to
        Descriptor, // `descriptor`: an open descriptor of the process, written to
        Refused,    // `refusal`: why nothing may be written there
    };

    Kind kind = Kind::Refused;
    QString path;
    int descriptor = -1;
    QString refusal;

    bool isStream() const { return kind == Kind::Device || kind == Kind::Descriptor; }
};

// Classifies an output name: "-", "/dev/stdout", "/dev/stderr", "/dev/fd/N"
// and "/proc/self/fd/N" are the process's own descriptors (reopening them
// would truncate a log that standard output appends to); any other name is
// looked at on disk, following links.
OutputTarget outputTarget(const QString& name);

// The name with `extension` (".pdf") added when it does not end in it, in
// any case ("a.PDF" keeps its name); a stream ("-", a device, a FIFO) and a
// name that is refused (a folder) keep their name, as does an empty name.
QString withExtension(const QString& name, const QString& extension);

// Whether two output names end in the same file, device or descriptor (the
// same path, links to one file, or a descriptor open on a named file).
bool sameOutput(const QString& first, const QString& second);

} // namespace files
