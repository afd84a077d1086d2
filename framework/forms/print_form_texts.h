#pragma once

namespace ui {
class Translator;
}

namespace framework {

// Fills the report-request form's translator with the Portuguese, Spanish
// and English captions and hints of its window and tool bar.
void addPrintFormTexts(ui::Translator& translator);

} // namespace framework
