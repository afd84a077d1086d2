#pragma once

#include "platform/db/database.h"

#include <QObject>
#include <QStringList>

#include <memory>

namespace ui {
class LanguageDispatcher;
}
class IniLocalizer;

// The module's shared non-visual resources: the database connection every
// query reaches through the alias "Data_Base", the language dispatcher and
// the localizer of the controls' built-in texts. One instance,
// DataModule_Library, lives from load to LibExit.
class TDataModule_Library : public QObject {
    Q_OBJECT

public:
    explicit TDataModule_Library(QObject* owner = nullptr);
    ~TDataModule_Library() override;

    // The parameter list of a connection the module opens by itself (the
    // host replaces it in DBSync).
    static QStringList defaultParams();

    // Makes `codigo_empresa` the current company of the database session.
    void SetEmpresa(double codigo_empresa);

    // The localizer's selected language; empty when no translation file was
    // loaded.
    QString localizerLanguage() const;

    ui::LanguageDispatcher& siLangDispatcher_Main;
    db::Database Database1;

private:
    void DataModuleCreate();
    void Database1AfterConnect();

    std::unique_ptr<IniLocalizer> cxLocalizer_;
    QString rolePassword_;
};

// The shared instance (set while the module is loaded).
extern TDataModule_Library* DataModule_Library;
