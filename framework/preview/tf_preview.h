#pragma once

#include <QDialog>
#include <QKeySequence>

#include <functional>

class QAction;
class QComboBox;
class QKeyEvent;
class QLabel;
class QMenu;
class QPushButton;
class QToolBar;
class QToolButton;
class QWidget;
class FindBar;
class TNumEdit;

namespace report {
class Report;
class ReportViewer;
} // namespace report

// The preview window: a generated report page by page, with page
// navigation, a page field, zoom choices, a status line, printing and a
// pop-up menu whose shortcuts work anywhere in the window. The report is
// generated once per showing, when the page field first takes the focus;
// its pages show as they are placed.
class TF_Preview : public QDialog {
    Q_OBJECT

public:
    explicit TF_Preview(QWidget* owner = nullptr);
    ~TF_Preview() override;

    // Attaches report to the viewer and shows the window modally (through
    // the modal runner); returns when the user closes it.
    void Execute(report::Report& report);

    // Makes "Screen" output of any report show in this window.
    static void installAsScreenPreview();

    report::ReportViewer* ppViewer1;
    QWidget* Panel1;
    QLabel* Label1;
    QLabel* L_Status;
    QToolBar* ToolBar1;
    QToolButton* B_Imprime;
    QAction* ToolButton7;
    QToolButton* B_Sair;
    QWidget* Panel4;
    QWidget* Panel2;
    QWidget* Panel3;
    QToolButton* SpeedButton3;
    QToolButton* SpeedButton4;
    QToolButton* SpeedButton5;
    QToolButton* SpeedButton6;
    TNumEdit* NumEdit1;
    QLabel* Label2;
    QLabel* Label3;
    QMenu* PopupMenu1;
    QAction* Imprime1;
    QAction* N1;
    QAction* Irparapgina1;
    QAction* Zoom1;
    QAction* N3;
    QAction* Sair1;
    QComboBox* AdrockComboBox1;

    // Beyond the original window: the page count beside the page field ("de
    // …" until it is known), Cancel while the report generates, the find bar
    // (Ctrl+F; F3 and Shift+F3 for the next and previous match) and zoom by
    // keys (Ctrl++ and Ctrl+-; Ctrl with the wheel on the page).
    QLabel* pageCountLabel;
    QPushButton* cancelButton;
    FindBar* findBar;
    QAction* findAction;
    QAction* findNextAction;
    QAction* findPreviousAction;
    QAction* zoomInAction;
    QAction* zoomOutAction;

    // Whether the report was generated during this showing.
    bool executed() const { return Executed; }

    // Handlers (public so the module's code and tests can drive them).
    void FormShow();
    void NumEdit1Enter();
    void NumEdit1Exit();
    // Returns true when the key was handled.
    bool NumEdit1KeyDown(QKeyEvent& key);
    void ppViewer1PageChange();
    void ppViewer1StatusChange();
    void AdrockComboBox1Change();
    void B_ImprimeClick();
    void Imprime1Click();
    void B_SairClick();
    void Sair1Click();
    void Irparapgina1Click();
    void Zoom1Click();
    void SpeedButton1Click();
    void SpeedButton2Click();

protected:
    void showEvent(QShowEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    void buildToolBar();
    void buildMenu();
    void buildFindAndZoomKeys();
    QAction* windowAction(const QString& name, const QList<QKeySequence>& keys,
                          std::function<void()> handler);
    void openFindBar();
    void findNext();
    void findPrevious();
    void showFindCount();
    void followGeneration();
    void showZoomChoice();
    QToolButton* speedButton(const QString& name, const QString& hint, int icon);

    bool Executed = false;
};
