/*
 * Serves page numbers, match marks and small page images to a list view. Rows follow rows_, not
 * the document's page count, so pages added to the document stay out of sight until
 * takeArrivedPages() announces them. Images are drawn on request and cached by row; match counts
 * are asked for anew on each request, so remark() has only to tell the view to ask again.
 */
#include "platform/report/thumbnail_model.h"

#include "platform/report/document.h"
#include "platform/report/page_painter.h"

#include <QBrush>
#include <QPainter>

#include <cmath>

namespace report {
namespace {

const QColor markedPageColour(255, 236, 120);

} // namespace

ThumbnailModel::ThumbnailModel(std::function<int(int)> matchesOn, QObject* parent)
    : QAbstractListModel(parent), matchesOn_(std::move(matchesOn))
{}

void ThumbnailModel::setDocument(const Document* document)
{
    beginResetModel();
    document_ = document;
    rows_ = 0;
    cache_.clear();
    endResetModel();
    takeArrivedPages();
}

void ThumbnailModel::takeArrivedPages()
{
    const int pages = document_ ? document_->pageCount() : 0;
    if (pages <= rows_)
        return;
    // rows_ changes between the begin and end calls, as Qt's views need the old count before and
    // the new one after.
    beginInsertRows(QModelIndex(), rows_, pages - 1);
    rows_ = pages;
    endInsertRows();
}

void ThumbnailModel::redrawAll()
{
    cache_.clear();
    if (rows_ > 0)
        emit dataChanged(index(0), index(rows_ - 1), {Qt::DecorationRole});
}

void ThumbnailModel::remark()
{
    if (rows_ > 0)
        emit dataChanged(index(0), index(rows_ - 1), {Qt::DisplayRole, Qt::BackgroundRole});
}

int ThumbnailModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows_;
}

QVariant ThumbnailModel::data(const QModelIndex& index, int role) const
{
    if (!document_ || !index.isValid() || index.row() >= rows_)
        return {};
    switch (role) {
    case Qt::DisplayRole: {
        const int matches = matchesOn_(index.row());
        const QString page = QString::number(index.row() + 1);
        return matches > 0 ? QStringLiteral("%1\n(%2)").arg(page).arg(matches) : page;
    }
    case Qt::BackgroundRole:
        return matchesOn_(index.row()) > 0 ? QVariant(QBrush(markedPageColour)) : QVariant();
    case Qt::DecorationRole:
        return thumbnail(index.row());
    default:
        return {};
    }
}

QPixmap ThumbnailModel::thumbnail(int row) const
{
    if (QPixmap* cached = cache_.object(row))
        return *cached;
    const Page page = document_->readPage(row, PageParts::Drawing);
    // Pixels per document unit: a page of 21000 by 29700 units becomes 110 by 156 pixels.
    const double scale = static_cast<double>(thumbnailWidth) / page.width;
    auto* pixmap = new QPixmap(thumbnailWidth, static_cast<int>(std::lround(page.height * scale)));
    pixmap->fill(Qt::white);
    QPainter painter(pixmap);
    PagePainter(*document_).draw(painter, page, scale);
    painter.end();
    // Copied before insert() hands the pixmap to the cache, which owns it and may delete it; the
    // copy shares its pixels.
    QPixmap result = *pixmap;
    cache_.insert(row, pixmap);
    return result;
}

} // namespace report
