/*
 * Shows the session's user and company, opens the module's statement as a modal or a free window,
 * and switches the language. A language choice is stored first and then handed to the module by
 * `synchronise`, together with the database session. Building the window does not synchronise.
 */
#include "host/host_window.h"

#include "host/host_session.h"
#include "host/module_library.h"

#include <QActionGroup>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>

#include <stdexcept>

HostWindow::HostWindow(HostSession& session, const ModuleLibrary& module, int language, int company,
                       const QString& userName)
    : session_(session), module_(module), language_(language), company_(company), userName_(userName)
{
    setObjectName(QStringLiteral("HostWindow"));
    setWindowTitle(QStringLiteral("ERP Norva (demonstração)"));
    auto* status =
        new QLabel(QStringLiteral("Usuário: %1    Empresa: %2").arg(userName_).arg(company_), this);
    status->setAlignment(Qt::AlignCenter);
    setCentralWidget(status);
    resize(640, 360);
    buildMenus();
}

void HostWindow::buildMenus()
{
    QMenu* modules = menuBar()->addMenu(QStringLiteral("&Módulos"));
    QAction* modal = modules->addAction(QStringLiteral("Demonstrativo de Resultado de Vendas..."));
    modal->setObjectName(QStringLiteral("actionStatementModal"));
    connect(modal, &QAction::triggered, this, [this] { module_.showStatement(true); });
    QAction* modeless =
        modules->addAction(QStringLiteral("Demonstrativo de Resultado de Vendas (janela livre)"));
    modeless->setObjectName(QStringLiteral("actionStatementModeless"));
    connect(modeless, &QAction::triggered, this, [this] { module_.showStatement(false); });
    modules->addSeparator();
    modules->addAction(QStringLiteral("&Sair"), this, &QWidget::close);

    QMenu* languages = menuBar()->addMenu(QStringLiteral("&Idioma"));
    // An action group is exclusive by default, so checking one language unchecks the others.
    auto* group = new QActionGroup(this);
    const QString names[] = {QStringLiteral("Português"), QStringLiteral("Español"),
                             QStringLiteral("English")};
    for (int language = 1; language <= 3; ++language) {
        QAction* action = languages->addAction(names[language - 1]);
        action->setCheckable(true);
        // Setting the mark from code does not emit `triggered`, so the initial language causes no
        // synchronisation.
        action->setChecked(language == language_);
        group->addAction(action);
        connect(action, &QAction::triggered, this, [this, language] { setLanguage(language); });
    }
}

void HostWindow::synchronise()
{
    // Must run before either module call: on a writable session it stores the rows and returns
    // nothing, and on a read-only one it returns the text to pass along.
    const std::optional<QString> parameters = session_.handParameters(language_, company_, userName_);
    if (parameters)
        module_.dbSyncParams(session_.handle(), *parameters);
    else
        module_.dbSync(session_.handle());
}

void HostWindow::setLanguage(int language)
{
    // Set first because `synchronise` reads it. If that fails, the new language stays chosen and
    // the error is shown here, since an exception must not escape into Qt's event handling.
    language_ = language;
    try {
        synchronise();
    } catch (const std::exception& error) {
        QMessageBox::critical(this, windowTitle(), QString::fromUtf8(error.what()));
    }
}
