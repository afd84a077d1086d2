#pragma once

#include "platform/report/components.h"

#include <functional>
#include <memory>
#include <vector>

namespace report {

class DataPipeline;
struct Slice;

enum class BandKind { Title, PageHeader, GroupHeader, Detail, GroupFooter, Summary, PageFooter };

// A horizontal strip printed as a whole: fixed height, or (stretch) as tall
// as its content. A band is never split across pages, except between the
// rows of a subreport printed inside it. Its before-print event runs just
// before it is laid out, while it is visible, and may hide it.
class Band {
public:
    Band(QString name, BandKind kind, double heightMm);
    Band(const Band&) = delete;
    Band& operator=(const Band&) = delete;

    const QString& name() const { return name_; }
    BandKind kind() const { return kind_; }

    Coord height() const { return height_; }
    void setHeightMm(double heightMm) { height_ = fromMm(heightMm); }
    bool stretch() const { return stretch_; }
    void setStretch(bool stretch) { stretch_ = stretch; }
    bool isVisible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }

    std::function<void(Band&)> beforePrint;
    // When set, an instance of the band prints only where it answers true
    // (asked before the event, which does not run for a skipped instance);
    // unlike hiding the band, this is decided anew for every instance.
    std::function<bool()> printWhen;
    // When set, asked for each instance laid out on a page: a key that marks
    // the strip the instance takes (but the rows of its subreports, which
    // carry their own) as a drill area of the page (document.h). A null
    // QVariant marks nothing.
    std::function<QVariant()> drillKey;

    // Adds a component made from args (the first is its name).
    template <class T, class... Args>
    T& add(Args&&... args)
    {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        components_.push_back(std::move(component));
        return ref;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    QString name_;
    BandKind kind_;
    Coord height_;
    bool stretch_ = false;
    bool visible_ = true;
    std::vector<std::unique_ptr<Component>> components_;
};

// Rows with the same value of the break field form one instance of the group,
// framed by its header and footer bands.
class Group {
public:
    Group(QString name, QString breakField, QString headerName, QString footerName);

    const QString& name() const { return name_; }
    const QString& breakField() const { return field_.field(); }
    FieldBinding& binding() { return field_; }
    Band& header() { return header_; }
    Band& footer() { return footer_; }

    // Whether each instance gets an outline node (under its page's node).
    bool outline = true;

private:
    QString name_;
    FieldBinding field_;
    Band header_;
    Band footer_;
};

// Something a layout gathers from its detail rows, beside its DBCalcs (the
// totals of a group, say): restarted when the layout starts printing and
// when its reset group starts an instance, fed every detail row before the
// row prints.
class Accumulator {
public:
    virtual ~Accumulator() = default;
    virtual void reset() = 0;
    virtual void accumulate(const DataPipeline& pipeline) = 0;
};

// What a report or a subreport prints: its pipeline and bands, groups outer
// first. Bands not added are not printed.
class Layout {
public:
    Layout() = default;
    Layout(const Layout&) = delete;
    Layout& operator=(const Layout&) = delete;

    DataPipeline* pipeline() const { return pipeline_; }
    void setPipeline(DataPipeline* pipeline) { pipeline_ = pipeline; }

    Band& addTitle(QString name, double heightMm);
    Band& addDetail(QString name, double heightMm);
    Band& addSummary(QString name, double heightMm);
    // Adds a group inside the groups added before (the first is outermost).
    Group& addGroup(QString name, QString breakField, QString headerName, QString footerName);

    // An accumulator restarted by resetGroup (nullptr: only when the layout
    // starts printing), made from args.
    template <class T, class... Args>
    T& addAccumulator(Group* resetGroup, Args&&... args)
    {
        auto accumulator = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *accumulator;
        accumulators_.push_back({std::move(accumulator), resetGroup});
        return ref;
    }
    struct GroupAccumulator {
        std::unique_ptr<Accumulator> accumulator;
        Group* resetGroup;
    };
    const std::vector<GroupAccumulator>& accumulators() const { return accumulators_; }
    void resetAccumulators() const;

    Band* title() const { return title_.get(); }
    Band* detail() const { return detail_.get(); }
    Band* summary() const { return summary_.get(); }
    const std::vector<std::unique_ptr<Group>>& groups() const { return groups_; }

    // Every band of the layout (and of the report's page bands when it is one).
    virtual void collectBands(std::vector<Band*>& bands) const;
    virtual ~Layout() = default;

private:
    DataPipeline* pipeline_ = nullptr;
    std::unique_ptr<Band> title_;
    std::unique_ptr<Band> detail_;
    std::unique_ptr<Band> summary_;
    std::vector<std::unique_ptr<Group>> groups_;
    std::vector<GroupAccumulator> accumulators_;
};

// A report printed inside a band of its parent, from its own pipeline (from
// the pipeline's first row), with its own bands and groups. Its rows flow
// across page breaks of the parent; components below it move with its
// height.
class SubReport : public Component {
public:
    explicit SubReport(QString name);

    Layout& layout() { return layout_; }
    const Layout& layout() const { return layout_; }

    // Off: a subreport whose pipeline has no rows prints nothing at all (no
    // title, no summary; its accumulators restart all the same), and what
    // stands below it moves up.
    bool printWhenEmpty = true;
    // Prints the subreport's layout into rows (nothing when it is empty and
    // printWhenEmpty is off).
    void printRows(RenderContext& context, std::vector<Slice>& rows);

    bool stretches() const override { return true; }
    Coord render(RenderContext& context, std::vector<PageItem>& out, QPoint origin) override;
    void collect(std::vector<Component*>& all) override;
    SubReport* asSubReport() override { return this; }

private:
    Layout layout_;
};

} // namespace report
