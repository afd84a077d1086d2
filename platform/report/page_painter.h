#pragma once

#include <QRectF>

class QPainter;

namespace report {

class Document;
struct Page;

// Draws pages of a document with QPainter onto any device: screen, printer,
// PDF. Text stays text (the device embeds the fonts).
class PagePainter {
public:
    explicit PagePainter(const Document& document) : document_(document) {}

    // Draws page with its top-left corner at the painter's origin, scale
    // being device units per hundredth of a millimetre.
    void draw(QPainter& painter, const Page& page, double scale) const;
    // Draws only the items meeting clip (in document units).
    void draw(QPainter& painter, const Page& page, double scale, const QRectF& clip) const;

private:
    const Document& document_;
};

// Device units per document unit for a device of the given resolution.
inline double scaleForResolution(double dotsPerInch)
{
    return dotsPerInch / 2540.0;
}

} // namespace report
