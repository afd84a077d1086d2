#pragma once

#include <QString>

// The installation's settings for a connection the module opens by itself
// (when the host never synchronised it). They come from the INI file named
// by DEMONSTRATIVO_CONFIG, else "demonstrativo_resultado_vendas.ini" next
// to the module's library:
//
//   [Database]
//   ConnectionString=host=... dbname=... user=...   (libpq; empty: PG* environment)
//   RolePassword=...                                (the NORVA_USER role's password)
//
// The environment variable NORVA_ROLE_PASSWORD overrides RolePassword.
// Passwords of the database user belong in libpq's password file.
struct ModuleConfig {
    QString connectionString;
    QString rolePassword;

    static ModuleConfig read();
    static QString defaultPath();
};
