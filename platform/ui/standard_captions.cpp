/*
 * Looks up message titles and button captions by language. Both lookups end in Captions::in, and a
 * kind or button without an entry yields an empty string.
 */
#include "platform/ui/standard_captions.h"

#include <array>

namespace ui {
namespace {

struct Captions {
    std::array<const char*, 3> texts; // Portuguese, Spanish, English

    QString in(int language) const
    {
        // Language 2 gives index 1, Spanish; 0 or 7 falls back to index 0, Portuguese.
        const int index = language >= 1 && language <= 3 ? language - 1 : 0;
        // The literals are read as UTF-8, so they must be compiled in that encoding for the
        // accents to survive.
        return QString::fromUtf8(texts[static_cast<std::size_t>(index)]);
    }
};

struct ButtonCaptions {
    QMessageBox::StandardButton button;
    Captions captions;
};

// An ampersand marks the shortcut letter. Yes, No, Yes to All and No to All can share one dialog,
// so theirs differ within each language: S, N, T, O in Portuguese and Spanish, Y, N, A, O in
// English.
constexpr ButtonCaptions kButtons[] = {
    {QMessageBox::Ok, {{"OK", "OK", "OK"}}},
    {QMessageBox::Cancel, {{"Cancelar", "Cancelar", "Cancel"}}},
    {QMessageBox::Yes, {{"&Sim", "&Sí", "&Yes"}}},
    {QMessageBox::No, {{"&Não", "&No", "&No"}}},
    {QMessageBox::Abort, {{"&Abortar", "&Abortar", "&Abort"}}},
    {QMessageBox::Retry, {{"&Repetir", "&Reintentar", "&Retry"}}},
    {QMessageBox::Ignore, {{"&Ignorar", "&Ignorar", "&Ignore"}}},
    {QMessageBox::YesToAll, {{"Sim para &todos", "Sí a &todo", "Yes to &All"}}},
    {QMessageBox::NoToAll, {{"Nã&o para todos", "N&o a todo", "N&o to All"}}},
    {QMessageBox::Help, {{"&Ajuda", "&Ayuda", "&Help"}}},
    {QMessageBox::Close, {{"&Fechar", "&Cerrar", "&Close"}}},
};

} // namespace

QString standardTitle(MessageKind kind, int language)
{
    switch (kind) {
    case MessageKind::Information:
        return Captions{{"Informação", "Información", "Information"}}.in(language);
    case MessageKind::Warning:
        return Captions{{"Aviso", "Advertencia", "Warning"}}.in(language);
    case MessageKind::Error:
        return Captions{{"Erro", "Error", "Error"}}.in(language);
    case MessageKind::Confirmation:
        return Captions{{"Confirmação", "Confirmación", "Confirm"}}.in(language);
    case MessageKind::MessageBox:
        break;
    }
    return {};
}

QString standardButtonText(QMessageBox::StandardButton button, int language)
{
    for (const auto& entry : kButtons) {
        if (entry.button == button)
            return entry.captions.in(language);
    }
    return {};
}

} // namespace ui
