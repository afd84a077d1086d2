/*
 * Reads a finished xlsx package back and throws unless its parts are whole. The zip is walked part
 * by part; each part is fed to an XML reader that also counts cells, and the counts of worksheets
 * are set against the caller's once the walk is over. A damaged part therefore fails during the
 * walk, a missing or short worksheet after it.
 */
#include "framework/export/xlsx_package_check.h"

#include "platform/core/error.h"

#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <array>
#include <memory>
#include <unzip.h>

namespace framework {
namespace {

[[noreturn]] void fail(const QString& reason)
{
    throw core::Error(QStringLiteral("Erro ao gravar a planilha: %1").arg(reason));
}

[[noreturn]] void incomplete(const QString& part)
{
    fail(QStringLiteral("a parte %1 do arquivo ficou incompleta").arg(part));
}

// Closes the zip on every way out, including the exceptions thrown in the middle of the walk.
struct ZipCloser {
    void operator()(void* zip) const { unzClose(zip); }
};

// The worksheet a part holds ("xl/worksheets/sheet3.xml": 3), 0 for other parts.
int worksheetNumber(const QString& part)
{
    // A number too large for an int converts to 0 and so counts as no worksheet.
    static const QRegularExpression sheet(QStringLiteral("^xl/worksheets/sheet(\\d+)\\.xml$"));
    const QRegularExpressionMatch match = sheet.match(part);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

// Reads the zip's current part as XML; returns its count of cells ("c"
// elements), or fails when the part is not one complete document.
qint64 readPart(unzFile zip, const QString& part)
{
    if (unzOpenCurrentFile(zip) != UNZ_OK)
        incomplete(part);
    QXmlStreamReader xml;
    qint64 cells = 0;
    int depth = 0;
    bool rootClosed = false;
    std::array<char, 65536> buffer{};
    int read = 0;
    // The read gives a positive byte count, 0 at the end of the part and a negative value on
    // error, so the last value tells a full read from a broken one.
    while ((read = unzReadCurrentFile(zip, buffer.data(), static_cast<unsigned>(buffer.size()))) > 0) {
        xml.addData(QByteArray(buffer.data(), read));
        // A chunk may end inside a tag; the reader then stops with a premature end and resumes
        // when more data is added. Depth and count live outside the loop for that reason.
        while (!xml.atEnd()) {
            switch (xml.readNext()) {
            case QXmlStreamReader::StartElement:
                ++depth;
                cells += xml.name() == u"c" ? 1 : 0;
                break;
            case QXmlStreamReader::EndElement:
                // True only when the outermost element closes: after <a><b></b> the depth is still
                // 1 and the document counts as cut short.
                rootClosed = --depth == 0;
                break;
            default:
                break;
            }
        }
        if (xml.hasError() && xml.error() != QXmlStreamReader::PrematureEndOfDocumentError)
            break;
    }
    // A bad CRC shows when the part is closed.
    const bool readWhole = read == 0 && unzCloseCurrentFile(zip) == UNZ_OK;
    // A premature end is let through here because the reader also reports it between chunks;
    // rootClosed decides whether the document really ended.
    const bool wellFormed = !xml.hasError() || xml.error() == QXmlStreamReader::PrematureEndOfDocumentError;
    if (!readWhole || !wellFormed || !rootClosed)
        incomplete(part);
    return cells;
}

} // namespace

void checkXlsxPackage(const QString& fileName, const std::vector<qint64>& cellsPerSheet)
{
    const std::unique_ptr<void, ZipCloser> zip(unzOpen64(QFile::encodeName(fileName).constData()));
    if (!zip)
        fail(QStringLiteral("o arquivo gravado não pôde ser lido de volta"));
    // With -1 as the start value, a worksheet missing from the package fails even when it should
    // hold 0 cells.
    std::vector<qint64> found(cellsPerSheet.size(), -1);
    for (int status = unzGoToFirstFile(zip.get()); status != UNZ_END_OF_LIST_OF_FILE;
         status = unzGoToNextFile(zip.get())) {
        std::array<char, 512> name{};
        if (status != UNZ_OK ||
            unzGetCurrentFileInfo64(zip.get(), nullptr, name.data(), static_cast<uLong>(name.size()), nullptr,
                                    0, nullptr, 0) != UNZ_OK)
            fail(QStringLiteral("o arquivo gravado está danificado"));
        const QString part = QString::fromUtf8(name.data());
        const qint64 cells = readPart(zip.get(), part);
        const int sheet = worksheetNumber(part);
        // Part numbers start at 1 and the list at 0: sheet3.xml fills found[2].
        if (sheet >= 1 && static_cast<std::size_t>(sheet) <= found.size())
            found[static_cast<std::size_t>(sheet - 1)] = cells;
    }
    for (std::size_t sheet = 0; sheet < found.size(); ++sheet) {
        if (found[sheet] != cellsPerSheet[sheet])
            incomplete(QStringLiteral("xl/worksheets/sheet%1.xml").arg(sheet + 1));
    }
}

} // namespace framework
