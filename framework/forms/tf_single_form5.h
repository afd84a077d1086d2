#pragma once

#include "framework/forms/enter_key.h"
#include "framework/forms/tf_global_form5.h"

class QAction;
class QKeyEvent;
class QMenu;
class QToolButton;

// Adds the Sair command to the strip, Escape to close (through the same path
// as Sair, so a descendant's handler on B_Sair runs for both) and Enter to
// move to the next field. Descendants that override a handler call the
// inherited one first.
class TF_Single_Form5 : public TF_Global_Form5 {
    Q_OBJECT

public:
    explicit TF_Single_Form5(QWidget* parent = nullptr);

    QToolButton* const B_Sair;
    QMenu* const PopupMenu3;
    QAction* const Sair1;

protected:
    // Closes the form (which hides it; its owner frees it).
    virtual void B_SairClick(QObject* sender);
    // Escape: clicks B_Sair.
    virtual void Sair1Click(QObject* sender);
    // Sees every key pressed in the form before the control does; returns
    // true to swallow it. Handles Enter only.
    virtual bool FormKeyPress(QWidget* focused, QKeyEvent& key);
    // Runs each time the form is shown.
    virtual void FormShow() {}

    void showEvent(QShowEvent* event) override;

private:
    framework::KeyPreview keyPreview_;
};
