#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;

namespace statement {

// A captioned group of radio buttons laid out in columns, read and set by
// item index (-1 when none is checked), like the classic radio group control.
// The buttons form one tab stop; the arrow keys move between them. A group
// without a caption draws no frame (it sits inside a captioned box).
class RadioGroup : public QGroupBox {
    Q_OBJECT

public:
    RadioGroup(const QString& objectName, const QString& caption, const QStringList& items, int columns,
               QWidget* parent = nullptr);

    int itemIndex() const;
    void setItemIndex(int index);
    int count() const;

protected:
    void paintEvent(QPaintEvent* event) override;

signals:
    // The checked item changed (by the user or by setItemIndex).
    void itemIndexChanged(int index);

private:
    QButtonGroup* buttons_;
};

} // namespace statement
