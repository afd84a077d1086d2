#pragma once

#include <QMainWindow>

class HostSession;
class ModuleLibrary;
class QActionGroup;

// The ERP's main window: a menu that opens the statement modal or
// modeless, and the language of the session.
class HostWindow : public QMainWindow {
    Q_OBJECT

public:
    HostWindow(HostSession& session, const ModuleLibrary& module, int language, int company,
               const QString& userName);

    // Hands the parameters to the module (as rows of the session, or in the
    // call on a read-only session) and synchronises it.
    void synchronise();

private:
    void buildMenus();
    void setLanguage(int language);

    HostSession& session_;
    const ModuleLibrary& module_;
    int language_;
    int company_;
    QString userName_;
};
