#pragma once

#include <QString>

#include <vector>

namespace framework {

// Reads an xlsx package back once libxlsxwriter has written it. The library
// writes a worksheet's rows to temporary files without checking those
// writes, so a full disk or a file-size limit would give a workbook whose
// sheet is cut short while every call reported success. Every part must be
// a complete XML document (the zip reader checks each part's CRC) and the
// n-th worksheet must hold `cellsPerSheet[n]` cells. Throws core::Error
// "Erro ao gravar a planilha: ..." otherwise.
void checkXlsxPackage(const QString& fileName, const std::vector<qint64>& cellsPerSheet);

} // namespace framework
