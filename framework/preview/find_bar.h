#pragma once

#include "platform/report/text_search.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QToolButton;

// The preview's find bar: the text, "match case" and "whole word", the
// previous and next buttons and the count of matches ("n de m"). Enter goes
// to the next match, Shift+Enter to the previous one, Escape closes the bar.
class FindBar : public QWidget {
    Q_OBJECT

public:
    explicit FindBar(QWidget* parent = nullptr);

    report::SearchQuery query() const;

    // Shows the bar with its text selected and the focus in it.
    void open();
    // Shows where the search stands: current is 1-based (0: none), growing
    // says that pages are still arriving.
    void showCount(int current, int total, bool growing);

    QLineEdit* textField() const { return text_; }
    QCheckBox* matchCaseBox() const { return matchCase_; }
    QCheckBox* wholeWordBox() const { return wholeWord_; }
    QLabel* countLabel() const { return count_; }

signals:
    void queryChanged(const report::SearchQuery& query);
    void nextRequested();
    void previousRequested();
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void dismiss();

    QLineEdit* text_;
    QCheckBox* matchCase_;
    QCheckBox* wholeWord_;
    QToolButton* previous_;
    QToolButton* next_;
    QLabel* count_;
    QToolButton* close_;
};
