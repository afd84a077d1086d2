#pragma once

#include "statement/run/report_inputs.h"

#include <QString>

#include <map>

namespace report {
class Band;
class CheckBox;
class Image;
class Label;
class Report;
} // namespace report

namespace statement {

// What the report's handlers change while it generates.
struct PageFurniture {
    report::Band* header = nullptr;
    report::Band* footer = nullptr;
    report::Image* logo = nullptr;
    report::CheckBox* vendas = nullptr;
    report::CheckBox* transferencia = nullptr;
    report::CheckBox* valorGerencial = nullptr;
    report::CheckBox* valorComercial = nullptr;
    report::CheckBox* apurarIcms = nullptr;
    // The captions the run prepares, by the header text each shows.
    std::map<HeaderText, report::Label*> headerCaptions;
    // Where the page header's own content (headings) may start, in mm.
    double contentTopMm = 0;
};

// The page header and footer that the six reports share: company logo,
// title, report code "VEN066", option marks, the filter block (a line per
// filter of the request's table: an echo field of the report's main
// pipeline or a caption the run prepared, then the period), and the footer
// with "Vestrano Software", the user, the issue date and the page. The
// report is set to A4 landscape with 6.35 mm margins.
PageFurniture addPageFurniture(report::Report& report);

// "Vendas" and "Transferência" from the sales/transfer choice: 0 sales
// only, 1 transfers only, 2 both; no choice (-1) leaves both as they are.
void setSalesMarks(const PageFurniture& furniture, int sales);
// "Valor Gerencial", "Valor Comercial" and "Apurar ICMS".
void setValueMarks(const PageFurniture& furniture, const Request& request);
void setHeaderCaptions(const PageFurniture& furniture, const HeaderTexts& texts);
// The company logo, loaded into the header image the first time only (its
// tag then stays 1 for the life of the reports); a failing load leaves the
// report without a logo.
void loadLogoOnce(report::Image& logo, ReportInputs& inputs);

} // namespace statement
