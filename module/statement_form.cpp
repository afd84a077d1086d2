#include "module/statement_form.h"

#include "platform/ui/language.h"

TF_RDemonstrativoResultadoVendaNovo::TF_RDemonstrativoResultadoVendaNovo(QWidget* parent)
    : TF_Print_Form5(parent)
{
    setObjectName(QStringLiteral("F_RDemonstrativoResultadoVendaNovo"));
    // The screen's own caption, the same in every language.
    const QString caption = QStringLiteral("Demonstrativo de Resultado de Vendas");
    siLang_F_Print_Form5->add({}, "windowTitle", {caption, caption, caption});
}
