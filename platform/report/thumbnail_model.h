#pragma once

#include <QAbstractListModel>
#include <QCache>
#include <QPixmap>

#include <functional>

namespace report {

class Document;

// The viewer's page thumbnails, a row per page shown so far, each drawn when
// the list asks for it (only rows in sight) and kept for a while. Pages
// with find matches are marked.
class ThumbnailModel : public QAbstractListModel {
public:
    static constexpr int thumbnailWidth = 110;

    // matchesOn: the number of find matches on a page (0-based).
    ThumbnailModel(std::function<int(int)> matchesOn, QObject* parent);

    // A new document, with none of its pages yet.
    void setDocument(const Document* document);
    // The document's pages that arrived since the last call become rows.
    void takeArrivedPages();
    // The pages' texts changed (the page count filled in): drawn again.
    void redrawAll();
    // The find matches changed: the marks follow.
    void remark();

    int rowCount(const QModelIndex& parent) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QPixmap thumbnail(int row) const;

    std::function<int(int)> matchesOn_;
    const Document* document_ = nullptr;
    int rows_ = 0;
    mutable QCache<int, QPixmap> cache_{64};
};

} // namespace report
