#pragma once

#include "platform/report/document.h"

#include <QString>

namespace statement::testing {

// A page document as text, one printed line per line: its top in
// millimetres, then each text with its left edge ("12.7:Total:"), marks as
// [x] or [ ], pictures as [imagem]. The issue date and time read
// "<emissão>", so a dump is the same whenever it is made.
QString dumpDocument(const report::Document& document);

} // namespace statement::testing
