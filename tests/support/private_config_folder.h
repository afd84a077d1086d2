#pragma once

#include <QTemporaryDir>
#include <QtGlobal>

namespace testsupport {

// Keeps what the module remembers for the user (the statement's last
// request, in the user's configuration folder) out of the user's own folder
// when a test runs outside ctest, which gives each test a folder of its own:
// without XDG_CONFIG_HOME, an empty folder for the life of the process.
class PrivateConfigFolder {
public:
    PrivateConfigFolder()
    {
        if (qEnvironmentVariableIsEmpty("XDG_CONFIG_HOME"))
            qputenv("XDG_CONFIG_HOME", folder_.path().toLocal8Bit());
    }

private:
    QTemporaryDir folder_;
};

} // namespace testsupport
