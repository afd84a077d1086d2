/*
 * Checks the total rows of a printed report against the detail rows printed above them, using
 * nothing but the document's own texts and a lookup of each product's unit. linesOf first turns
 * the pages into lines of cells by column; Checker then reads those lines once, in print order,
 * collecting detail rows into scopes that the matching total rows compare and mostly clear. Net
 * rows depend on the sales total, returns and bonus-cost line read before them, so the order of
 * lines matters throughout. Differences are gathered as failures in the result, and reading goes
 * on after each.
 */
#include "tests/statement/reports/total_rows_check.h"

#include "platform/core/decimal_value.h"
#include "statement/reports/totals/totals_accumulator.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace statement::testing {
namespace {

using core::Decimal;

const QString returnsTitle = QStringLiteral("Devoluções / Bonificações");
const QString resumoTitle = QStringLiteral("Resumo por Produto");

// A printed line: its texts under the table's columns.
struct Line {
    int page;
    std::map<int, QString> cells;

    QString at(int column) const
    {
        // A column without text gives an empty string, which numberOf then turns into no number.
        const auto cell = cells.find(column);
        return cell == cells.end() ? QString() : cell->second;
    }
};

// Every line of the document in print order; a text belongs to the column
// whose left edge it starts at.
std::vector<Line> linesOf(const report::Document& document, const report::ColumnTable& table)
{
    // Added to each column's left edge, since item positions include the page margin while the
    // table's do not.
    const report::Coord margin = report::fromMm(6.35);
    std::vector<Line> lines;
    for (int p = 0; p < document.pageCount(); ++p) {
        // Begun anew for each page, so equal tops on two pages stay two lines; the map's order
        // gives the lines from top to bottom.
        std::map<int, Line> byTop;
        const auto page = document.page(p);
        for (const report::PageItem& item : page->items) {
            if (item.kind != report::ItemKind::Text)
                continue;
            for (int c = 1; c <= table.size(); ++c) {
                // One coordinate unit of play absorbs the rounding of margin and column edge,
                // which are converted separately. Texts that start elsewhere are dropped.
                if (std::abs(item.rect.left() - margin - report::fromMm(table.column(c).leftMm)) <= 1) {
                    Line& line = byTop[item.rect.top()];
                    line.page = p + 1;
                    line.cells[c] = item.text;
                    break;
                }
            }
        }
        for (auto& [top, line] : byTop)
            lines.push_back(std::move(line));
    }
    return lines;
}

// A printed figure ("1.234,567", "-0,50", "12,00 %"), and how many decimals
// it shows.
struct Number {
    Decimal value;
    int decimals;
};

// Reads "1.234,567" as 1234.567 with three decimals, and "12,00 %" as 12.00 with two. Empty text
// and captions give no number.
std::optional<Number> numberOf(QString text)
{
    text.remove(QLatin1Char('%'));
    text = text.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    const int decimals = comma < 0 ? 0 : static_cast<int>(text.size() - comma - 1);
    // The thousands points must go before the comma becomes a point, or "1.234,5" would end up
    // with two points.
    text.remove(QLatin1Char('.'));
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    const auto value = Decimal::fromText(text);
    if (!value)
        return std::nullopt;
    return Number{*value, decimals};
}

// Tells detail rows, whose first cell is a code of digits only, from captions and headings.
bool isCode(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (!c.isDigit())
            return false;
    return true;
}

// The figures that add up from row to row. Those not listed, such as prices and margin, are
// ratios, which compare works out again from the amounts of the total row itself.
const std::set<Figure> amountFigures{Figure::Quantity,   Figure::Weight,   Figure::Gross,     Figure::Freight,
                                     Figure::Commission, Figure::Icms,     Figure::PisCofins, Figure::StIpi,
                                     Figure::Discount,   Figure::Expenses, Figure::NetSale,   Figure::Cost,
                                     Figure::Profit};

// The sums of printed rows, and the units they are in.
struct Sums {
    std::map<Figure, Decimal> amounts;
    std::set<QString> units;
    // The cost as far as the printed figures tell it: net sale less profit
    // for rows that sold something, or the printed cost column.
    Decimal cost;
    // How far cost may be off because it was worked back from rounded figures. It grows with each
    // row added, as the rounding errors may all point the same way.
    Decimal costTolerance;

    Decimal amount(Figure figure) const
    {
        const auto found = amounts.find(figure);
        return found == amounts.end() ? Decimal() : found->second;
    }
    void add(const Sums& other)
    {
        for (const auto& [figure, value] : other.amounts)
            amounts[figure] += value;
        units.insert(other.units.begin(), other.units.end());
        cost += other.cost;
        costTolerance += other.costTolerance;
    }
};

// The kind of a returns row is taken from its type's total, which comes after it, so bonus stays
// false until markSection sets it.
struct Row {
    Sums sums;
    bool bonus = false; // a row of a type other than DEVOLUÇÃO
};

// The divisor of unit values: quantity when all rows share one unit other than KG, weight
// otherwise. Rows in UN alone divide by quantity; UN together with KG divide by weight, as does an
// empty set of units.
Decimal measureOf(const Sums& sums)
{
    const bool byQuantity = sums.units.size() == 1 && *sums.units.begin() != QStringLiteral("KG");
    return sums.amount(byQuantity ? Figure::Quantity : Figure::Weight);
}

// Gives 0 for a zero divisor, which is what a total over no quantity or weight is expected to
// print.
Decimal quotient(const Decimal& a, const Decimal& b)
{
    return b.isZero() ? Decimal() : a.dividedBy(b);
}

Decimal absolute(const Decimal& value)
{
    return value.isNegative() ? -value : value;
}

// Holds the state of one reading of a document. Each scope vector keeps the rows that a coming
// total must add up to, and mode_ says which part of the report the next line belongs to.
class Checker {
public:
    Checker(const report::ColumnTable& table, TotalsLayout layout,
            const std::function<QString(const QString&)>& unitOf)
        : table_(table), layout_(layout), unitOf_(unitOf)
    {
        // Columns whose field has no figure, such as code and description, stay out of figures_
        // and are not checked.
        for (int c = 1; c <= table.size(); ++c) {
            if (const auto figure = figureOfField(table.column(c).field))
                figures_[c] = *figure;
        }
        printsCost_ = false;
        for (const auto& [column, figure] : figures_)
            printsCost_ = printsCost_ || figure == Figure::Cost;
    }

    TotalsCheck run(const std::vector<Line>& lines)
    {
        // A returns report has no sales part before its rows, so it starts in returns mode; other
        // layouts switch when the returns title is read.
        mode_ = layout_ == TotalsLayout::Returns ? Mode::Returns : Mode::Sales;
        for (const Line& line : lines)
            read(line);
        return result_;
    }

private:
    enum class Mode { Sales, Returns, Resumo };

    void read(const Line& line)
    {
        // Captions and codes are recognised by the first column alone. Lines with anything else
        // there, such as page headings, fall through without effect.
        const QString first = line.at(1);
        if (first == returnsTitle) {
            mode_ = Mode::Returns;
        } else if (first == resumoTitle) {
            // Summary rows repeat products already read as sales, so they get a mode of their own
            // and stay out of the sales scopes.
            mode_ = Mode::Resumo;
        } else if (isCode(first)) {
            detail(line);
        } else if (first.startsWith(QStringLiteral("Total"))) {
            total(line, first);
        } else if (first.startsWith(QStringLiteral("Custo das Bonificações"))) {
            bonusCost(line, first);
        }
    }

    // Adds up the printed amounts of one detail row and works out its cost, which not every table
    // prints. The cost comes from the cost column, else from net sale less profit, else from the
    // unit cost.
    Row rowOf(const Line& line) const
    {
        Row row;
        row.sums.units.insert(unitOf_(line.at(1)));
        std::optional<Number> unitCost;
        for (const auto& [column, figure] : figures_) {
            const auto number = numberOf(line.at(column));
            if (!number)
                continue;
            if (amountFigures.count(figure))
                row.sums.amounts[figure] += number->value;
            if (figure == Figure::UnitCost)
                unitCost = number;
        }
        const Decimal netSale = row.sums.amount(Figure::NetSale);
        if (printsCost_) {
            row.sums.cost = row.sums.amount(Figure::Cost);
        } else if (!netSale.isZero() || !unitCost) {
            row.sums.cost = netSale - row.sums.amount(Figure::Profit);
            // A return's profit is taken on its unrounded net sale.
            if (mode_ == Mode::Returns)
                row.sums.costTolerance = Decimal::fromScaled(1, 3);
        } else {
            // Nothing sold (a bonus shipment): its printed unit cost times its
            // measure, within what the rounding of the unit cost leaves out.
            const Decimal measure = measureOf(row.sums);
            // A unit cost printed "4,50" for 3 units gives a cost of 13.5. The true unit cost may
            // lie half a last digit away, 0.005, so the tolerance starts at 0.015 for the three
            // units.
            row.sums.cost =
                Decimal::fromDouble(unitCost->value.toDouble() * measure.toDouble())->roundedTo(6);
            row.sums.costTolerance =
                Decimal::fromDouble(0.5 * std::pow(10.0, -unitCost->decimals) * std::abs(measure.toDouble()))
                    ->roundedTo(6) +
                Decimal::fromScaled(1, 3);
        }
        return row;
    }

    // One row enters every scope still open, because the same sale counts towards its break, date,
    // customer and period totals.
    void detail(const Line& line)
    {
        const Row row = rowOf(line);
        switch (mode_) {
        case Mode::Sales:
            for (std::vector<Row>* scope : {&break_, &date_, &customer_, &period_})
                scope->push_back(row);
            break;
        case Mode::Returns:
            for (std::vector<Row>* scope : {&returnsCustomer_, &type_, &section_})
                scope->push_back(row);
            break;
        case Mode::Resumo:
            resumo_.push_back(row);
            break;
        }
    }

    // Without a kind given, all rows count; with one, only rows whose bonus flag equals it.
    static Sums sumOf(const std::vector<Row>& rows, std::optional<bool> bonus = std::nullopt)
    {
        Sums sums;
        for (const Row& row : rows) {
            if (!bonus || row.bonus == *bonus)
                sums.add(row.sums);
        }
        return sums;
    }

    // Matches a total row to its scope by caption and mode. The order of the tests matters: in
    // returns mode, customer and section totals are picked out first, since any other caption is
    // taken as the total of a type. "Total Cliente:" therefore means different scopes among sales
    // and among returns.
    void total(const Line& line, const QString& caption)
    {
        const bool returnsMode = mode_ == Mode::Returns;
        if (mode_ == Mode::Resumo && caption == QStringLiteral("Total Produtos")) {
            compare(line, caption, sumOf(resumo_));
        } else if (returnsMode && caption.startsWith(QStringLiteral("Total Cliente"))) {
            compare(line, caption, sumOf(returnsCustomer_));
            returnsCustomer_.clear();
        } else if (returnsMode && caption.startsWith(QStringLiteral("Total Devoluções/Bonificações"))) {
            compare(line, caption, sumOf(section_));
            // The section is kept twice after it closes: in allReturns_ for the period rows, and
            // in lastSection_ for the cost line and net row that follow.
            allReturns_.insert(allReturns_.end(), section_.begin(), section_.end());
            lastSection_ = section_;
            section_.clear();
            // Detail rows after the section are sales again, except in a returns report, which has
            // none.
            if (layout_ != TotalsLayout::Returns)
                mode_ = Mode::Sales;
        } else if (returnsMode) {
            // "Total <type>:" closes a type: its rows are returns or bonus.
            const bool bonus = caption != QStringLiteral("Total DEVOLUÇÃO:");
            // Must run before type_ is cleared, as its size tells which rows of the section to
            // mark.
            markSection(bonus);
            compare(line, caption, sumOf(type_));
            type_.clear();
            returnsCustomer_.clear();
        } else if (caption == QStringLiteral("Total:")) {
            compare(line, caption, sumOf(break_));
            break_.clear();
        } else if (caption == QStringLiteral("Total Cliente:")) {
            compare(line, caption, sumOf(customer_));
            customer_.clear();
        } else if (caption == QStringLiteral("Total Data:") || caption == QStringLiteral("Total Geral:")) {
            // Kept for the net row below. The date total takes the rows since the last date; the
            // general total takes period_, which is never cleared, so the later period rows can
            // use it too.
            lastSales_ = sumOf(caption == QStringLiteral("Total Data:") ? date_ : period_);
            compare(line, caption, lastSales_);
            date_.clear();
            break_.clear();
            // Forgets the returns and cost line of the previous date. A date without returns would
            // otherwise have its net row reduced by those of the date before.
            lastSection_.clear();
            costLine_ = {};
        } else if (caption == QStringLiteral("Total Líquido:")) {
            compareNet(line, caption, lastSales_, lastSection_);
        } else if (caption == QStringLiteral("Total Vendas Período:")) {
            compare(line, caption, sumOf(period_));
        } else if (caption == QStringLiteral("Total Dev./Bonificações Período:")) {
            // With no returns read there is nothing to compare with, so the row is counted as
            // skipped rather than failed.
            if (allReturns_.empty())
                ++result_.skippedRows;
            else
                compare(line, caption, sumOf(allReturns_));
        } else if (caption == QStringLiteral("Total Líquido Período:")) {
            if (allReturns_.empty())
                ++result_.skippedRows;
            else
                compareNet(line, caption, sumOf(period_), allReturns_);
        }
    }

    // The rows of the current type, kept in the section too, take its kind;
    // a bonus shipment prints no profit of its own (its cost is the line
    // below the returns total).
    void markSection(bool bonus)
    {
        // Relies on detail adding each row to type_ and section_ together, so the current type is
        // the tail of the section: with five rows in the section and two in the type, indices 3
        // and 4 are marked.
        const std::size_t typeRows = type_.size();
        for (std::size_t i = section_.size() - typeRows; i < section_.size(); ++i) {
            section_[i].bonus = bonus;
            if (bonus && !section_[i].sums.amount(Figure::Profit).isZero())
                result_.failures << QStringLiteral("a bonus row prints the profit %1")
                                        .arg(section_[i].sums.amount(Figure::Profit).toText());
        }
    }

    // "Custo das Bonificações:" under a date's or the summary's returns,
    // "... Período:" under the period's: minus the cost of the bonus rows
    // printed above, as far as their unit costs tell it.
    void bonusCost(const Line& line, const QString& caption)
    {
        const bool period = caption.endsWith(QStringLiteral("Período:"));
        const std::vector<Row>& above = period ? allReturns_ : lastSection_;
        const Sums bonus = sumOf(above, true);
        std::optional<Number> printed;
        for (const auto& [column, figure] : figures_) {
            // The line may carry a figure in the profit column only; text under any other figure
            // column is a failure.
            if (figure == Figure::Profit)
                printed = numberOf(line.at(column));
            else if (!line.at(column).isEmpty())
                fail(line, caption, column, QStringLiteral("nothing"));
        }
        // The line has a reason to be printed only when bonus goods cost something, so a missing
        // or zero amount fails.
        if (!printed || printed->value.isZero()) {
            result_.failures << QStringLiteral("page %1, %2 without a cost").arg(line.page).arg(caption);
            return;
        }
        (period ? periodCostLine_ : costLine_) = printed->value;
        if (above.empty()) {
            ++result_.skippedRows; // period rows of a report not grouped by date
            return;
        }
        ++result_.checkedRows;
        // The printed amount is negative, so it cancels the cost: -13.5 against rows costing 13.5
        // leaves 0. The extra 0.0005 is half a unit of the third decimal.
        if (std::abs((printed->value + bonus.cost).toDouble()) > bonus.costTolerance.toDouble() + 0.0005)
            result_.failures << QStringLiteral("page %1, %2: printed %3, bonus rows cost %4")
                                    .arg(line.page)
                                    .arg(caption, printed->value.toText(), bonus.cost.toText());
    }

    // A net row: column by column the sales total less the returns-and-bonus
    // total, and the profit plus the bonus-cost line printed between them
    // (none: 0), to the last digit; its unit cost is what its net sale and
    // profit leave.
    void compareNet(const Line& line, const QString& caption, const Sums& sales,
                    const std::vector<Row>& returns)
    {
        // Every returns row is taken off, bonus or not; only the cost line treats bonus rows
        // apart.
        const Sums returnsAndBonus = sumOf(returns);
        const bool period = caption == QStringLiteral("Total Líquido Período:");
        Sums net;
        for (Figure figure : amountFigures) {
            if (figure != Figure::Cost)
                net.amounts[figure] = sales.amount(figure) - returnsAndBonus.amount(figure);
        }
        // Added, as the line is already negative. With sales profit 75, returns 15 and a line of
        // -13.5, the net profit is 46.5; a net sale of 96 then leaves a cost of 49.5.
        net.amounts[Figure::Profit] += period ? periodCostLine_ : costLine_;
        net.cost = net.amount(Figure::NetSale) - net.amount(Figure::Profit);
        net.units = sales.units;
        // Units of both sides count: sales in UN with returns in KG make the net row's unit values
        // per kilogram.
        net.units.insert(returnsAndBonus.units.begin(), returnsAndBonus.units.end());
        compare(line, caption, net);
    }

    void fail(const Line& line, const QString& caption, int column, const QString& expected)
    {
        result_.failures << QStringLiteral("page %1, %2 column %3: printed %4, expected %5")
                                .arg(line.page)
                                .arg(caption)
                                .arg(column)
                                .arg(line.at(column), expected);
    }

    // The row's printed figures against the sums of its rows (amounts) and
    // against its own printed amounts (ratios).
    void compare(const Line& line, const QString& caption, const Sums& expected,
                 const Decimal& profitTolerance = Decimal())
    {
        // Counts the row once, however many of its columns are compared or fail.
        ++result_.checkedRows;
        Sums printed;
        printed.units = expected.units;
        for (const auto& [column, figure] : figures_) {
            if (const auto number = numberOf(line.at(column)); number && amountFigures.count(figure))
                printed.amounts[figure] = number->value;
        }
        // Taken from the row's own printed amounts, so a wrong sum is reported in its own column
        // while the ratios are still tested against what the reader sees.
        const Decimal basis = measureOf(printed);
        for (const auto& [column, figure] : figures_) {
            const auto number = numberOf(line.at(column));
            // Cells that are blank or hold text are passed over; only printed numbers are
            // compared.
            if (!number)
                continue;
            Decimal want;
            Decimal tolerance;
            switch (figure) {
            case Figure::Profit:
                want = expected.amount(Figure::Profit);
                tolerance = profitTolerance;
                break;
            case Figure::AverageWeight:
                want = quotient(printed.amount(Figure::Weight), printed.amount(Figure::Quantity));
                break;
            case Figure::Price:
                want = quotient(printed.amount(Figure::Gross), basis);
                break;
            case Figure::NetUnit:
                want = quotient(printed.amount(Figure::NetSale), basis);
                break;
            case Figure::UnitProfit:
                want = quotient(printed.amount(Figure::Profit), basis);
                break;
            case Figure::Margin:
                // Profit as a percentage of gross sale: 46.5 of 75 gives 62.
                want = quotient(printed.amount(Figure::Profit).shiftedLeft(2), printed.amount(Figure::Gross));
                break;
            case Figure::UnitCost:
                // The cost as far as the printed figures tell it.
                want = quotient(expected.cost, basis);
                // The tolerance is for the whole cost, so it is divided by the same measure as the
                // cost. A weight or quantity may be negative in a net row, hence the absolute
                // value.
                tolerance = basis.isZero() ? Decimal() : absolute(expected.costTolerance.dividedBy(basis));
                break;
            default:
                want = expected.amount(figure);
                break;
            }
            // Compared at the decimals the cell shows: 15.4286 expected matches a printed "15,43".
            const bool exact = want.roundedTo(number->decimals) == number->value;
            // Applies only where a tolerance was set. Half a unit of the last printed digit is
            // added, because the cell itself is rounded.
            const bool within =
                !tolerance.isZero() && std::abs((want - number->value).toDouble()) <=
                                           tolerance.toDouble() + 0.5 * std::pow(10.0, -number->decimals);
            if (!exact && !within)
                fail(line, caption, column, want.toText());
        }
    }

    const report::ColumnTable& table_;
    TotalsLayout layout_;
    // Held by reference, as is the table, so both must outlive the checker.
    const std::function<QString(const QString&)>& unitOf_;
    std::map<int, Figure> figures_;
    bool printsCost_ = false;
    Mode mode_ = Mode::Sales;
    // The sales scopes, from narrowest to widest, and the summary's rows. Rows wait here until
    // their total is read.
    std::vector<Row> break_, date_, customer_, period_, resumo_;
    std::vector<Row> returnsCustomer_, type_, section_, lastSection_, allReturns_;
    Sums lastSales_;
    Decimal costLine_, periodCostLine_; // the bonus-cost lines read last
    TotalsCheck result_;
};

} // namespace

// Each call makes a new Checker, so no rows or cost lines carry over from one document to the
// next. The table must be the one the document was laid out with, since cells are found by its
// column edges.
TotalsCheck checkTotals(const report::Document& document, const report::ColumnTable& table,
                        TotalsLayout layout, const std::function<QString(const QString& productCode)>& unitOf)
{
    return Checker(table, layout, unitOf).run(linesOf(document, table));
}

} // namespace statement::testing
