/*
 * Gives a form its closing and key handling. The Sair button runs B_SairClick directly, while
 * Escape and the context menu trigger Sair1, whose handler clicks that same button, so a
 * descendant changes closing in one place. Key presses come in through keyPreview_, which asks
 * FormKeyPress whether to swallow them, and showings made by the program end in FormShow.
 */
#include "framework/forms/tf_single_form5.h"

#include "framework/forms/form_window.h"
#include "platform/ui/error_dispatch.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QShowEvent>
#include <QToolButton>

TF_Single_Form5::TF_Single_Form5(QWidget* parent)
    : TF_Global_Form5(parent)
    , B_Sair(toolBarStrip().addButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                                      QStringLiteral("Fechar a tela"), QStyle::SP_DialogCloseButton))
    , PopupMenu3(new QMenu(this))
    , Sair1(new QAction(QStringLiteral("&Sair"), this))
    , keyPreview_(this, [this](QWidget* focused, QKeyEvent& key) { return FormKeyPress(focused, key); })
{
    framework::initFormWindow(this, Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                        Qt::WindowCloseButtonHint);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    Sair1->setObjectName(QStringLiteral("Sair1"));
    Sair1->setShortcut(Qt::Key_Escape);
    Sair1->setShortcutContext(Qt::WindowShortcut);
    PopupMenu3->addAction(Sair1);
    // The form's own action, so its shortcut works anywhere in the window.
    addAction(Sair1);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu3->popup(mapToGlobal(at)); });

    connect(B_Sair, &QToolButton::clicked, this, [this] { ui::guard([this] { B_SairClick(B_Sair); }); });
    connect(Sair1, &QAction::triggered, this, [this] { ui::guard([this] { Sair1Click(Sair1); }); });
}

void TF_Single_Form5::B_SairClick(QObject*)
{
    close();
}

void TF_Single_Form5::Sair1Click(QObject*)
{
    // click() does nothing while the button is disabled, so disabling B_Sair also stops Escape and
    // the menu entry.
    B_Sair->click();
}

bool TF_Single_Form5::FormKeyPress(QWidget* focused, QKeyEvent& key)
{
    if (!framework::isEnterKey(key))
        return false;
    // Returning false leaves Enter to the focused control.
    if (!framework::enterMovesToNextControl(focused, false))
        return false;
    focusNextChild();
    return true;
}

void TF_Single_Form5::showEvent(QShowEvent* event)
{
    TF_Global_Form5::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored, and must not run FormShow again.
    if (!event->spontaneous())
        ui::guard([this] { FormShow(); });
}
