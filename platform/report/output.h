#pragma once

#include <QString>

class QIODevice;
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
// The file is staged (platform/files/staged_file.h): it replaces the one
// that was there only once complete, and any failed write throws
// core::Error naming it, leaving the previous file as it was.
int exportPdf(Report& report, const QString& fileName, Generator* generator = nullptr);

// Writes the report as a PDF document to an open device; returns the page
// count. Failed writes are the device's to report (files::CheckedFile,
// files::StagedFile); a painter that cannot finish the document throws.
int exportPdf(Report& report, QIODevice& device, Generator* generator = nullptr);

// Prints the report to printer as it is set up (page range included).
int printTo(Report& report, QPrinter& printer, Generator* generator = nullptr);

// Prints pages already generated (page range of the printer included).
void printDocument(const Document& document, QPrinter& printer);

// Shows the print dialog (through the modal runner) and prints when the user
// confirms; printing to a file is offered when the report allows it.
// Returns false when the user cancels.
bool printWithDialog(Report& report);

} // namespace report
