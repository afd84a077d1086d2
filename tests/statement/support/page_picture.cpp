/*
 * Draws one page of a report into an image sized by the page and the asked resolution, then saves
 * it.
 */
#include "tests/statement/support/page_picture.h"

#include "platform/report/document.h"
#include "platform/report/page_painter.h"

#include <QImage>
#include <QPainter>

namespace statement::testing {

bool savePagePicture(const report::Document& document, int page, double dpi, const QString& fileName)
{
    // Keeps the shared page alive for as long as source refers to it.
    const std::shared_ptr<const report::Page> read = document.page(page);
    const report::Page& source = *read;
    const double scale = report::scaleForResolution(dpi);
    QImage image(static_cast<int>(source.width * scale), static_cast<int>(source.height * scale),
                 QImage::Format_RGB32);
    // A new QImage starts with undefined pixels.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    report::PagePainter(document).draw(painter, source, scale);
    painter.end();
    return image.save(fileName);
}

} // namespace statement::testing
