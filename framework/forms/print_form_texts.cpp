/*
 * Keeps the form's captions and hints in one table and hands each row to the translator as an
 * object name, a property and three texts.
 */
#include "framework/forms/print_form_texts.h"

#include "platform/ui/language.h"

namespace framework {
namespace {

// Plain pointers to literals let the table be constexpr; the QString objects are made when the
// rows are added.
struct TextEntry {
    const char* objectName; // empty: the form itself
    const char* property;
    const char* portuguese;
    const char* spanish;
    const char* english;
};

constexpr TextEntry kTexts[] = {
    {"", "windowTitle", "Relatorio", "Reporte", "Report"},
    {"B_Visualiza", "text", "&Visualiza", "&Ver", "&View"},
    {"B_Imprime", "text", "&Imprime", "&Imprime", "&Print"},
    {"B_Envia", "text", "&Envia", "&Envia", "&Send"},
    {"B_Sair", "text", "&Sair", "&Salir", "E&xit"},
    {"B_Visualiza", "toolTip", "Exibir o relatório em vídeo", "Vea el informe en video",
     "View the report on video"},
    {"B_Imprime", "toolTip", "Imprimir o relatório", "Imprimir el informe", "Print the report"},
    {"B_Envia", "toolTip", "Enviar E-mail", "Enviar correo", "Send E-mail"},
    {"B_Sair", "toolTip", "Fechar a janela", "Cierre la ventana", "Close the window"},
};

} // namespace

void addPrintFormTexts(ui::Translator& translator)
{
    for (const TextEntry& entry : kTexts) {
        // fromUtf8 needs the literals' bytes in UTF-8, so accented texts such as "Imprimir o
        // relatório" rely on this source keeping that encoding.
        translator.add(QString::fromUtf8(entry.objectName), entry.property,
                       ui::Texts{QString::fromUtf8(entry.portuguese), QString::fromUtf8(entry.spanish),
                                 QString::fromUtf8(entry.english)});
    }
}

} // namespace framework
