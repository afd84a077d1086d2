/*
 * Builds the common screen frame, a tool-bar strip above a stretching client area, and centres the
 * window the first time it is shown.
 */
#include "framework/forms/tf_global_form5.h"

#include "framework/forms/form_window.h"

#include <QShowEvent>
#include <QVBoxLayout>

TF_Global_Form5::TF_Global_Form5(QWidget* parent)
    : QWidget(parent), strip_(this, framework::formLayout(this)), clientArea_(new QWidget(this))
{
    framework::initFormWindow(this, Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("<Inserir um Título>"));
    strip_.addSpacer(QStringLiteral("Panel_Separator_1"), 1);
    clientArea_->setObjectName(QStringLiteral("ClientArea"));
    static_cast<QVBoxLayout*>(layout())->addWidget(clientArea_, 1);
    resize(398, 210);
}

void TF_Global_Form5::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, as when a minimized window is restored;
    // later shows keep the position the user chose.
    if (!placed_ && !event->spontaneous()) {
        placed_ = true;
        framework::centreOnScreen(this);
    }
}
