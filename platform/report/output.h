#pragma once

#include <QString>

class QPrinter;

namespace report {

class Document;
class Generator;
class Report;

// Generates the report and sends it to its device ("Screen", "Printer" or
// "PDFFile"); an unknown device type is an error.
void printReport(Report& report);

// Writes the report as a PDF file (text embedded and searchable); returns
// the page count. With a generator given, its progress and cancel apply.
int exportPdf(Report& report, const QString& fileName, Generator* generator = nullptr);

// Prints the report to printer as it is set up (page range included).
int printTo(Report& report, QPrinter& printer, Generator* generator = nullptr);

// Prints pages already generated (page range of the printer included).
void printDocument(const Document& document, QPrinter& printer);

// Shows the print dialog (through the modal runner) and prints when the user
// confirms; printing to a file is offered when the report allows it.
// Returns false when the user cancels.
bool printWithDialog(Report& report);

} // namespace report
