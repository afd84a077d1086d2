/*
 * Builds the strip as three stacked rows (a spacer, the button bar and a sunken line) and adds it
 * to the form's layout. The add methods create their widget as a child of the bar and hand it to
 * append, which relies on the stretch the constructor put into the bar's layout. Qt's parent chain
 * owns the widgets, so the class keeps plain pointers and frees nothing.
 */
#include "framework/forms/tool_bar_strip.h"

#include "platform/ui/panel_style.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace framework {
namespace {

constexpr int kTopSpacer = 5;
constexpr int kBevelHeight = 3;
constexpr QSize kButtonSize{70, 26};

QFrame* whitePanel(QWidget* parent, const QString& name)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    ui::paintWhite(*panel);
    return panel;
}

} // namespace

ToolBarStrip::ToolBarStrip(QWidget* form, QVBoxLayout* layout)
{
    QFrame* strip = whitePanel(form, QStringLiteral("Panel_ToolBar"));
    strip->setMinimumHeight(ui::toolBarStripHeight);
    auto* stripLayout = new QVBoxLayout(strip);
    // Layouts take margins and spacing from the style unless told otherwise; zeros keep the three
    // rows touching.
    stripLayout->setContentsMargins(0, 0, 0, 0);
    stripLayout->setSpacing(0);

    QFrame* topSpacer = whitePanel(strip, QStringLiteral("Panel_TopToolBar"));
    topSpacer->setFixedHeight(kTopSpacer);
    stripLayout->addWidget(topSpacer);

    toolBar_ = whitePanel(strip, QStringLiteral("ToolBar1"));
    buttons_ = new QHBoxLayout(toolBar_);
    buttons_->setContentsMargins(0, 0, 0, 0);
    buttons_->setSpacing(0);
    // Must be added before the first item: append inserts at count() - 1, so the first item goes
    // to index 0 and the second to index 1, with the stretch behind them.
    buttons_->addStretch();
    stripLayout->addWidget(toolBar_);

    auto* bevel = new QFrame(strip);
    bevel->setObjectName(QStringLiteral("Bevel_Panel"));
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setFixedHeight(kBevelHeight);
    stripLayout->addWidget(bevel);

    layout->addWidget(strip);
}

QToolButton* ToolBarStrip::addButton(const QString& name, const QString& caption, const QString& hint,
                                     QStyle::StandardPixmap glyph)
{
    auto* button = new QToolButton(toolBar_);
    button->setObjectName(name);
    button->setText(caption);
    button->setToolTip(hint);
    button->setIcon(button->style()->standardIcon(glyph));
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setMinimumSize(kButtonSize);
    button->setStyleSheet(QStringLiteral("QToolButton { color: navy; font-weight: bold; }"));
    button->setCursor(Qt::PointingHandCursor);
    // A click leaves the keyboard focus where it was, so pressing a button does not by itself make
    // the edited field lose the focus.
    button->setFocusPolicy(Qt::NoFocus);
    append(button);
    return button;
}

void ToolBarStrip::addDivider(const QString& name)
{
    auto* divider = new QFrame(toolBar_);
    divider->setObjectName(name);
    divider->setFrameShape(QFrame::VLine);
    divider->setFrameShadow(QFrame::Sunken);
    append(divider);
}

void ToolBarStrip::addSpacer(const QString& name, int width)
{
    QFrame* spacer = whitePanel(toolBar_, name);
    spacer->setFixedWidth(width);
    append(spacer);
}

void ToolBarStrip::append(QWidget* item)
{
    // Items go before the closing stretch, so the buttons stay packed left.
    buttons_->insertWidget(buttons_->count() - 1, item);
}

} // namespace framework
