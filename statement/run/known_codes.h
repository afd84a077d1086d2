#pragma once

#include "statement/request.h"
#include "statement/run/refusal.h"

#include <vector>

namespace statement {

// A request whose codes were looked up again, and what was dropped.
struct KnownCodes {
    Request request;
    // One per code dropped, in the panel's tab order: the message its field
    // gives for an unknown code.
    std::vector<Refusal> dropped;
};

// Keeps of a remembered request the codes that still name something: each
// line of the four lists is looked up as the run looks it up (an unknown
// one dropped with "<prefix><line>) não cadastrada!"); the cost warehouse as
// the run checks it ("Almoxarifado de Custo Inválido!"); the codes and the
// state with a description, through their description ("<caption>: <code>
// não existe mais; o filtro foi retirado."). "Listar Clientes da Rede"
// goes with a customer dropped. Codes without a description (the order)
// stay. Runs on the module's session.
KnownCodes keepKnownCodes(const Request& request);

} // namespace statement
