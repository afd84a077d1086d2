#include "platform/report/document.h"

#include <QStringList>

#include <algorithm>

namespace report {

quint16 Document::addImage(const QImage& image)
{
    for (std::size_t i = 0; i < images_.size(); ++i) {
        if (images_[i].cacheKey() == image.cacheKey())
            return static_cast<quint16>(i);
    }
    images_.push_back(image);
    return static_cast<quint16>(images_.size() - 1);
}

QStringList Document::pageTexts(int page) const
{
    std::vector<const PageItem*> texts;
    for (const PageItem& item : pages_.at(static_cast<std::size_t>(page)).items) {
        if (item.kind == ItemKind::Text)
            texts.push_back(&item);
    }
    std::stable_sort(texts.begin(), texts.end(), [](const PageItem* a, const PageItem* b) {
        return a->rect.top() != b->rect.top() ? a->rect.top() < b->rect.top()
                                              : a->rect.left() < b->rect.left();
    });
    QStringList result;
    for (const PageItem* item : texts)
        result << item->text;
    return result;
}

int Document::drillAreaAt(int page, QPoint point) const
{
    if (page < 0 || page >= pageCount())
        return -1;
    const std::vector<DrillArea>& areas = pages_[static_cast<std::size_t>(page)].drillAreas;
    int found = -1;
    for (std::size_t i = 0; i < areas.size(); ++i) {
        if (areas[i].rect.contains(point) &&
            (found < 0 || areas[i].rect.height() < areas[static_cast<std::size_t>(found)].rect.height()))
            found = static_cast<int>(i);
    }
    return found;
}

} // namespace report
