#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

namespace ui {

// Language numbers as the host passes them.
enum Language : int { Portuguese = 1, Spanish = 2, English = 3 };

class Translator;

// Holds the active language and switches every registered translator (one
// per translated form) at once when it changes. One process-wide instance.
class LanguageDispatcher : public QObject {
    Q_OBJECT

public:
    static LanguageDispatcher& instance();

    int language() const { return language_; }
    // Any number is kept as it is; translators apply only the languages they
    // carry texts for (1 to 3) and leave their texts unchanged otherwise.
    void setLanguage(int language);

    void registerTranslator(Translator* translator);
    void unregisterTranslator(Translator* translator);
    std::size_t translatorCount() const { return translators_.size(); }

signals:
    void languageChanged(int language);

private:
    LanguageDispatcher() = default;

    int language_ = Portuguese;
    std::vector<Translator*> translators_;
};

// One text in each of the three languages.
struct Texts {
    QString portuguese;
    QString spanish;
    QString english;

    // The text for a language number; nullptr outside 1 to 3.
    const QString* in(int language) const;
};

// A form's translator: per-language texts for properties of named objects
// of the form (widgets, actions, the form itself). Created as a child of the
// form, it registers with the dispatcher and unregisters when destroyed.
class Translator : public QObject {
    Q_OBJECT

public:
    explicit Translator(QObject* form, LanguageDispatcher& dispatcher = LanguageDispatcher::instance());
    ~Translator() override;

    // objectName empty means the form itself; property names a Qt property
    // ("windowTitle", "text", "toolTip", "title", ...). The text of the
    // current language is applied at once.
    void add(const QString& objectName, const char* property, Texts texts);
    // For texts that are not a single property (list items, column titles):
    // called with the language now and at every change.
    void addCustom(std::function<void(int language)> apply);

    // Applies the texts of a language (unchanged for numbers outside 1 to 3).
    void apply(int language);

private:
    struct Entry {
        QString objectName;
        QByteArray property;
        Texts texts;
    };

    void applyEntry(const Entry& entry, int language);

    QPointer<LanguageDispatcher> dispatcher_;
    std::vector<Entry> entries_;
    std::vector<std::function<void(int)>> custom_;
};

} // namespace ui
