#pragma once

#include <QString>

namespace report {
class Document;
}

namespace statement::testing {

// Writes page `page` of the document as a PNG picture at `dpi` (96: the
// preview at 100 %); false when the file cannot be written.
bool savePagePicture(const report::Document& document, int page, double dpi, const QString& fileName);

} // namespace statement::testing
