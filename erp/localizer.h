#pragma once

#include <QHash>
#include <QString>
#include <QTranslator>

// Translates the built-in texts of the Qt controls (the grid's and the
// editors' menus, buttons and messages) from an INI file, as described in
// docs/localizer.md: a [Languages] section lists the languages by index and
// each language's section maps a control's built-in text to its translation.
class IniLocalizer : public QTranslator {
public:
    // The language the module selects: the one the file declares at index 1
    // of [Languages] (counted from 0).
    static constexpr int moduleLanguageIndex = 1;

    // Reads the file and selects the language declared at `languageIndex`.
    // False when the file cannot be read or declares no such language.
    bool load(const QString& path, int languageIndex);

    QString language() const { return language_; }
    bool isEmpty() const override { return texts_.isEmpty(); }
    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override;

private:
    QString language_;
    QHash<QString, QString> texts_;
};
