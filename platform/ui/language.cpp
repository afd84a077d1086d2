/*
 * Switches the texts of forms between languages. A Translator registers with the dispatcher on
 * construction and stores texts by object name and property; setLanguage walks the registered
 * translators, and each writes its texts as Qt properties, then runs its custom callbacks. Texts
 * added later are applied at once in the dispatcher's current language.
 */
#include "platform/ui/language.h"

#include <QVariant>

#include <algorithm>

namespace ui {

LanguageDispatcher& LanguageDispatcher::instance()
{
    static LanguageDispatcher dispatcher;
    return dispatcher;
}

void LanguageDispatcher::setLanguage(int language)
{
    // Stored before the loop so that a form created by a translator's callback picks up the new
    // language when its own texts are added.
    language_ = language;
    // A copy: applying texts may create or destroy forms.
    const std::vector<Translator*> translators = translators_;
    for (Translator* translator : translators) {
        // A translator destroyed earlier in this loop has left translators_, so its stale pointer
        // in the copy is skipped and not dereferenced.
        if (std::find(translators_.begin(), translators_.end(), translator) != translators_.end()) {
            translator->apply(language);
        }
    }
    emit languageChanged(language);
}

void LanguageDispatcher::registerTranslator(Translator* translator)
{
    if (std::find(translators_.begin(), translators_.end(), translator) == translators_.end()) {
        translators_.push_back(translator);
    }
}

void LanguageDispatcher::unregisterTranslator(Translator* translator)
{
    std::erase(translators_, translator);
}

const QString* Texts::in(int language) const
{
    switch (language) {
    case Portuguese:
        return &portuguese;
    case Spanish:
        return &spanish;
    case English:
        return &english;
    default:
        return nullptr;
    }
}

Translator::Translator(QObject* form, LanguageDispatcher& dispatcher)
    : QObject(form), dispatcher_(&dispatcher)
{
    setObjectName(QStringLiteral("translator"));
    dispatcher.registerTranslator(this);
}

Translator::~Translator()
{
    // The QPointer is null when the dispatcher was destroyed first.
    if (dispatcher_)
        dispatcher_->unregisterTranslator(this);
}

void Translator::add(const QString& objectName, const char* property, Texts texts)
{
    entries_.push_back({objectName, QByteArray(property), std::move(texts)});
    if (dispatcher_)
        applyEntry(entries_.back(), dispatcher_->language());
}

void Translator::addCustom(std::function<void(int)> apply)
{
    custom_.push_back(std::move(apply));
    // Texts{}.in() serves only as a range test: for language 7 it gives nullptr, so the callback
    // is stored but waits for a change to 1, 2 or 3.
    if (dispatcher_ && Texts{}.in(dispatcher_->language()))
        custom_.back()(dispatcher_->language());
}

void Translator::apply(int language)
{
    if (!Texts{}.in(language))
        return; // a language without texts keeps the current ones
    for (const Entry& entry : entries_)
        applyEntry(entry, language);
    for (const auto& applyCustom : custom_)
        applyCustom(language);
}

void Translator::applyEntry(const Entry& entry, int language)
{
    const QString* text = entry.texts.in(language);
    QObject* form = parent();
    if (!text || !form)
        return;
    // Looked up by name at each application, so an object that does not exist yet is skipped now
    // and found at a later change.
    QObject* target = entry.objectName.isEmpty() ? form : form->findChild<QObject*>(entry.objectName);
    if (target)
        target->setProperty(entry.property.constData(), *text);
}

} // namespace ui
