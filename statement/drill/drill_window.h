#pragma once

#include "platform/db/query.h"
#include "statement/drill/item_sums.h"

#include <QDialog>

class QLabel;
class QSortFilterProxyModel;
class QTableView;
class QTableWidget;

namespace ui {
class QueryModel;
}

namespace statement {

class ReportInputs;

// Drill-down (ours, beyond the original screen): the invoice items behind
// a printed line, which can be sorted by any column, exported to xlsx or
// CSV and whose invoice numbers are copied (Ctrl+C, context menu); under
// them, the items' sums and the line's printed figures side by side.
class DrillWindow : public QDialog {
    Q_OBJECT
public:
    // Opens the items at once; database errors are thrown.
    DrillWindow(ReportInputs& run, const DrillLine& line, QWidget* parent = nullptr);
    ~DrillWindow() override;

    db::Query& items() { return items_; }
    const ItemSums& sums() const { return sums_; }
    const std::vector<AmountCheck>& checks() const { return checks_; }
    // Every printed figure equals its items' sum.
    bool reconciles() const;
    QTableView* list() const { return list_; }
    QTableWidget* reconciliation() const { return reconciliation_; }
    QLabel* verdict() const { return verdict_; }

    // The invoice numbers of the selected items (each once, in list order)
    // to the clipboard, one a line.
    void copyInvoiceNumbers();
    // The items as the query holds them, typed by field (xlsx) or as
    // CSV; the xlsx export asks whether to open the file.
    void exportXlsx(const QString& fileName);
    void exportCsv(const QString& fileName);

private:
    void buildList();
    void buildReconciliation();
    void buildButtons();
    void chooseAndExport(bool xlsx);

    DrillLine line_;
    db::Query items_;
    ItemSums sums_;
    std::vector<AmountCheck> checks_;
    ui::QueryModel* model_ = nullptr;
    QSortFilterProxyModel* sorted_ = nullptr;
    QTableView* list_ = nullptr;
    QTableWidget* reconciliation_ = nullptr;
    QLabel* verdict_ = nullptr;
};

} // namespace statement
