/*
 * Keeps a set of radio buttons in one QButtonGroup whose ids are the items' positions, so reading,
 * setting and signalling all speak of the same index.
 */
#include "statement/form/radio_group.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

namespace statement {

RadioGroup::RadioGroup(const QString& objectName, const QString& caption, const QStringList& items,
                       int columns, QWidget* parent)
    : QGroupBox(caption, parent), buttons_(new QButtonGroup(this))
{
    setObjectName(objectName);
    auto* layout = new QGridLayout(this);
    const int margin = caption.isEmpty() ? 0 : layout->contentsMargins().left();
    layout->setContentsMargins(margin, margin / 3, margin, margin / 3);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        button->setObjectName(objectName + QStringLiteral("_") + QString::number(i));
        buttons_->addButton(button, i);
        // Items fill row by row: with 2 columns, item 3 lands in row 1, column 1.
        layout->addWidget(button, i / columns, i % columns);
    }
    for (int column = 0; column < columns; ++column)
        layout->setColumnStretch(column, 1);
    // A change toggles two buttons, the old one off and the new one on; passing on only the
    // checked one gives one signal.
    connect(buttons_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            emit itemIndexChanged(id);
    });
}

void RadioGroup::paintEvent(QPaintEvent* event)
{
    if (!title().isEmpty())
        QGroupBox::paintEvent(event);
}

int RadioGroup::itemIndex() const
{
    return buttons_->checkedId();
}

void RadioGroup::setItemIndex(int index)
{
    // An index without a button, such as -1, leaves the selection as it is.
    if (QAbstractButton* button = buttons_->button(index))
        button->setChecked(true);
}

int RadioGroup::count() const
{
    return static_cast<int>(buttons_->buttons().size());
}

} // namespace statement
