/*
 * Loads one language's section of an INI file into a hash and answers Qt's lookups from it.
 */
#include "erp/localizer.h"

#include <QFileInfo>
#include <QSettings>

bool IniLocalizer::load(const QString& path, int languageIndex)
{
    if (!QFileInfo(path).isReadable())
        return false;
    QSettings file(path, QSettings::IniFormat);
    if (file.status() != QSettings::NoError)
        return false;
    const QString language =
        file.value(QStringLiteral("Languages/%1").arg(languageIndex)).toString().trimmed();
    if (language.isEmpty())
        return false;

    // Filled locally and moved into the member only at the end, so a load that returns false
    // leaves the earlier language and texts in place.
    QHash<QString, QString> texts;
    file.beginGroup(language);
    for (const QString& key : file.childKeys()) {
        // An unquoted value with commas reads as a list; keep it as one text.
        const QVariant value = file.value(key);
        texts.insert(key, value.typeId() == QMetaType::QStringList
                              ? value.toStringList().join(QStringLiteral(", "))
                              : value.toString());
    }
    file.endGroup();
    language_ = language;
    texts_ = std::move(texts);
    return true;
}

QString IniLocalizer::translate(const char* /*context*/, const char* sourceText,
                                const char* /*disambiguation*/, int /*n*/) const
{
    // A text that is not in the hash gives a null string, which Qt takes as no translation. The
    // context is ignored, so equal texts share one translation.
    return texts_.value(QString::fromUtf8(sourceText));
}
