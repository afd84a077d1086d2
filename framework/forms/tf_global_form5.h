#pragma once

#include "framework/forms/tool_bar_strip.h"

#include <QWidget>

// The base of the ERP's ordinary screens: a white tool-bar strip above the
// screen's own controls. Each screen sets its caption.
class TF_Global_Form5 : public QWidget {
    Q_OBJECT

public:
    explicit TF_Global_Form5(QWidget* parent = nullptr);

    // Where a screen puts its controls, under the tool-bar strip.
    QWidget* clientArea() const { return clientArea_; }

protected:
    framework::ToolBarStrip& toolBarStrip() { return strip_; }
    void showEvent(QShowEvent* event) override;

private:
    framework::ToolBarStrip strip_;
    QWidget* clientArea_;
    bool placed_ = false;
};
