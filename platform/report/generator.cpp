/*
 * Turns a report into pages by walking its data rows and laying out each band as slices, the
 * strips between which a page may break. Run::execute makes one or two passes over the same walk;
 * the first of two only measures, and its page count feeds the second. In each pass printLayout
 * emits bands, layoutBand turns them into slices, and put and place move a cursor down the page
 * until endPage hands it to the document or the sink. A subreport comes back into printLayout
 * through the render context, but its slices are collected for the parent band instead of being
 * placed.
 */
#include "platform/report/generator.h"

#include "platform/report/document.h"
#include "platform/report/pipeline.h"
#include "platform/report/render_context.h"
#include "platform/report/report.h"

#include <algorithm>
#include <optional>

namespace report {
namespace {

// Rows between two progress reports (and cancel checks).
constexpr int progressEveryRows = 256;

// Whether the layout pass of a two-pass report may read something its
// counting pass leaves behind: a variable (the engine keeps what the events
// stored in it from one pass to the next), or a page count whose text
// decides a height (a stretching one, which would grow differently while the
// count is unknown).
bool layoutReadsCountPass(const std::vector<Component*>& components)
{
    return std::any_of(components.begin(), components.end(), [](Component* component) {
        if (dynamic_cast<Variable*>(component))
            return true;
        // A page count of fixed height does not qualify: its text can be filled in after the
        // layout without moving anything.
        const auto* system = dynamic_cast<SystemVariable*>(component);
        return system && system->stretches() &&
               (system->kind() == SystemVariable::Kind::PageCount ||
                system->kind() == SystemVariable::Kind::PageNofM);
    });
}

// Hidden components count too. That sends the band down the longer path of layoutBand, which
// leaves them out itself.
bool hasStretching(const Band& band)
{
    for (const auto& component : band.components()) {
        if (component->stretches())
            return true;
    }
    return false;
}

// Marks a strip of a slice (y from its top) with the key the report attached.
void markDrill(std::vector<DrillArea>& out, const std::function<QVariant()>& key, Coord top, Coord height)
{
    if (!key)
        return;
    QVariant value = key();
    // The area has no left edge or width yet; place() later stretches it over the page body, so
    // only top and height matter here.
    if (value.isValid())
        out.push_back(DrillArea{QRect(0, top, 0, height), std::move(value)});
}

// Lays out one band instance into slices: fires its event, stretches it and
// moves the components below a stretching one down by its growth. The band
// splits only around the rows of its subreports.
void layoutBand(Band& band, RenderContext& context, std::vector<Slice>& out)
{
    // An instance can drop out at three points: hidden beforehand, refused by printWhen, or hidden
    // by its own event. Each time out stays as it was, which is how printClosingPage can tell that
    // nothing printed. The event also fires in a counting pass, so its effects happen once per
    // pass.
    if (!band.isVisible() || (band.printWhen && !band.printWhen()))
        return;
    if (band.beforePrint) {
        band.beforePrint(band);
        if (!band.isVisible())
            return;
    }

    // Without a stretching component the height is the band's own, whatever its stretch flag says.
    // A counting pass needs only that height, so it renders nothing here.
    if (!hasStretching(band)) {
        Slice slice;
        slice.height = band.height();
        if (context.produceItems) {
            slice.items.reserve(band.components().size());
            for (const auto& component : band.components()) {
                if (!component->isVisible())
                    continue;
                component->render(context, slice.items, component->frame().topLeft());
                markDrill(slice.drills, component->drillKey, component->frame().top(),
                          component->frame().height());
            }
            markDrill(slice.drills, band.drillKey, 0, slice.height);
        }
        out.push_back(std::move(slice));
        return;
    }

    // Where one visible component ends up: designBottom is its lower edge as designed, top and
    // bottom are its edges in this instance.
    struct Placed {
        Component* component;
        Coord designBottom;
        Coord top;
        Coord bottom;
        std::vector<Slice> rows; // subreports only
    };
    std::vector<Component*> order;
    for (const auto& component : band.components()) {
        if (component->isVisible())
            order.push_back(component.get());
    }
    // The shift loop below looks only at components already placed, so those higher in the design
    // must come first.
    std::stable_sort(order.begin(), order.end(), [](const Component* a, const Component* b) {
        return a->frame().top() < b->frame().top();
    });

    std::vector<PageItem> items;
    std::vector<DrillArea> drills;
    std::vector<Placed> placed;
    Coord designBottom = 0;
    Coord finalBottom = 0;
    for (Component* component : order) {
        const QRect& frame = component->frame();
        // Moved by the stretching components that end above it.
        bool moved = false;
        Coord shift = 0;
        // A growth includes the shift its component received, so the largest one covers a whole
        // chain. Say A (top 0, height 10) renders 25 high: growth 15. B (top 10, height 10) starts
        // at 25 and renders 12 high, ending at 37 instead of 20: growth 17. A component designed
        // at 20 then starts at 37.
        for (const Placed& above : placed) {
            if (above.component->stretches() && above.designBottom <= frame.top()) {
                const Coord growth = above.bottom - above.designBottom;
                // The first growth is taken as it is, not compared with 0, because it can be
                // negative: a subreport designed 20 high that prints no rows gives -20 and pulls
                // what is below it up.
                shift = moved ? std::max(shift, growth) : growth;
                moved = true;
            }
        }
        Placed entry{component, frame.top() + component->designHeight(), frame.top() + shift, 0, {}};
        if (SubReport* sub = component->asSubReport()) {
            // A subreport is measured by printing it: its height is the sum of its rows. The rows
            // bring their own drill areas, so its drillKey is not asked.
            sub->printRows(context, entry.rows);
            Coord height = 0;
            for (const Slice& row : entry.rows)
                height += row.height;
            entry.bottom = entry.top + height;
        } else {
            // Runs in a counting pass as well, since the returned height decides where pages
            // break.
            entry.bottom = entry.top + component->render(context, items, QPoint(frame.left(), entry.top));
            if (context.produceItems)
                markDrill(drills, component->drillKey, entry.top, entry.bottom - entry.top);
        }
        designBottom = std::max(designBottom, entry.designBottom);
        finalBottom = std::max(finalBottom, entry.bottom);
        placed.push_back(std::move(entry));
    }

    // Keeps the designed gap below the lowest component: a band 30 high whose lowest edge moves
    // from 20 to 35 becomes 30 + 35 - 20 = 45. The clamp stops a band whose content shrank from
    // getting a negative height.
    const Coord height =
        band.stretch() || std::any_of(placed.begin(), placed.end(),
                                      [](const Placed& p) { return p.component->stretches(); })
            ? std::max<Coord>(0, band.height() + finalBottom - designBottom)
            : band.height();

    // Cut the band around its subreports: the part above each one, its rows,
    // and the rest below the last one.
    std::vector<const Placed*> subs;
    // placed does not grow any more from here on, so pointers to its entries stay valid.
    for (const Placed& p : placed) {
        if (!p.rows.empty() || p.component->asSubReport() != nullptr)
            subs.push_back(&p);
    }
    if (subs.empty()) {
        Slice slice;
        slice.height = height;
        slice.items = std::move(items);
        slice.drills = std::move(drills);
        if (context.produceItems)
            markDrill(slice.drills, band.drillKey, 0, height);
        out.push_back(std::move(slice));
        return;
    }
    std::stable_sort(subs.begin(), subs.end(),
                     [](const Placed* a, const Placed* b) { return a->top < b->top; });
    // segmentTop is where the part of the band not yet cut begins; next and nextDrill index the
    // first item and drill area not yet handed out.
    Coord segmentTop = 0;
    std::size_t next = 0;
    std::size_t nextDrill = 0;
    // takeSegment walks both lists forward and stops at the first top that reaches the cut, so
    // they must be ordered by top.
    std::sort(items.begin(), items.end(),
              [](const PageItem& a, const PageItem& b) { return a.rect.top() < b.rect.top(); });
    std::stable_sort(drills.begin(), drills.end(),
                     [](const DrillArea& a, const DrillArea& b) { return a.rect.top() < b.rect.top(); });
    // Cuts the strip from segmentTop to segmentBottom into a slice whose y starts at 0: an item at
    // 50 in a strip starting at 40 goes to 10. The last call takes whatever is left, even below
    // the bottom edge.
    auto takeSegment = [&](Coord segmentBottom, bool last) {
        Slice slice;
        slice.height = std::max<Coord>(0, segmentBottom - segmentTop);
        while (next < items.size() && (last || items[next].rect.top() < segmentBottom)) {
            PageItem item = std::move(items[next++]);
            item.rect.translate(0, -segmentTop);
            slice.items.push_back(std::move(item));
        }
        while (nextDrill < drills.size() && (last || drills[nextDrill].rect.top() < segmentBottom)) {
            DrillArea area = std::move(drills[nextDrill++]);
            area.rect.translate(0, -segmentTop);
            slice.drills.push_back(std::move(area));
        }
        if (slice.height > 0 && context.produceItems)
            markDrill(slice.drills, band.drillKey, 0, slice.height);
        // A strip without height, as above a subreport at the very top of the band, yields a slice
        // only if it carries items.
        if (slice.height > 0 || !slice.items.empty())
            out.push_back(std::move(slice));
    };
    for (const Placed* sub : subs) {
        takeSegment(sub->top, false);
        // Copied because subs points to const entries, while the rows are shifted and moved out
        // below.
        std::vector<Slice> rows = sub->rows;
        const Coord left = sub->component->frame().left();
        for (Slice& row : rows) {
            // Only the items need the left offset: place() sets the x and width of drill areas
            // itself.
            for (PageItem& item : row.items)
                item.rect.translate(left, 0);
        }
        // Items beside the subreport print with its first row.
        if (!rows.empty()) {
            while (next < items.size() && items[next].rect.top() < sub->bottom) {
                PageItem item = std::move(items[next++]);
                item.rect.translate(0, -sub->top);
                rows.front().items.push_back(std::move(item));
            }
        }
        for (Slice& row : rows)
            out.push_back(std::move(row));
        // With subreports that overlap in height, one that ends higher than an earlier one must
        // not pull the cut back up.
        segmentTop = std::max(segmentTop, sub->bottom);
    }
    takeSegment(std::max(height, segmentTop), true);
}

} // namespace

// One generation of a report: passes, pagination and the data walk.
class Generator::Run {
public:
    // How the pages of a two-pass report are laid out.
    enum class Passes {
        CountFirst, // a counting pass, then the layout pass with the count known
        LayoutFirst // the layout pass alone when it reads nothing the counting pass leaves
    };

    Run(Generator& owner, Document& document, PageSink* sink, Passes passes = Passes::CountFirst)
        : owner_(owner), report_(owner.report_), document_(document), sink_(sink), order_(passes)
    {}

    // Returns the page count.
    int execute()
    {
        const bool countsAlone = prepare();
        // Taken once, outside the loop, so that both passes print the same time. The report's own
        // event likewise fires once per run, not once per pass.
        context_.printTime = core::DateTime::now();
        if (report_.beforePrint)
            report_.beforePrint(report_);

        // Without a counting pass the page-count texts wait for the last page,
        // as in a one-pass report.
        const bool layoutFirst = order_ == Passes::LayoutFirst && !countsAlone;
        // LayoutFirst is only a request: it drops the counting pass when prepare() found nothing
        // that depends on it. A report that is not two-pass has one pass either way.
        passes_ = report_.twoPass && !layoutFirst ? 2 : 1;
        for (pass_ = 1; pass_ <= passes_; ++pass_) {
            const bool last = pass_ == passes_;
            // For 12 pages in two passes, pass 1 builds no items, runs with pageCount 0 and leaves
            // 12 in pageCount_; pass 2 then builds the pages with pageCount 12. In a single pass
            // pageCount stays 0 throughout.
            context_.produceItems = last;
            context_.pageCount = last && passes_ > 1 ? pageCount_ : 0;
            document_.clearPages();
            document_.outline().clear();
            // Without this, pass 2 would number its pages on from the last page of pass 1.
            pageNumber_ = 0;
            pageOpen_ = false;
            rows_ = 0;
            printLayout(report_, true);
            printClosingPage();
            // Even a report that printed nothing gets one page, with its header and footer.
            if (pageNumber_ == 0)
                startPage();
            endPage();
            pageCount_ = pageNumber_;
        }
        if (passes_ == 1)
            document_.fillPageCounts(pageCount_);
        return pageCount_;
    }

private:
    // Interns the fonts and wires the context; returns whether the layout
    // pass needs the counting pass before it.
    bool prepare()
    {
        FontTable& fonts = document_.fonts();
        std::vector<Band*> bands;
        report_.collectBands(bands);
        std::vector<Component*> all;
        for (Band* band : bands) {
            for (const auto& component : band->components())
                component->collect(all);
        }
        // fontIndex refers to this document's font table, so it is set anew in each run, before
        // rendering starts.
        for (Component* component : all)
            component->fontIndex = fonts.intern(component->font());

        context_.document = &document_;
        // The callback captures this Run and is held by its own context_, so a subreport met
        // inside layoutBand prints with the state of the running pass.
        context_.runSubReport = [this](Layout& layout, std::vector<Slice>& rows) {
            printSubReport(layout, rows);
        };
        return layoutReadsCountPass(all);
    }

    // --- the data walk ---------------------------------------------------------

    static std::vector<DBCalc*> calcsOf(const Layout& layout)
    {
        std::vector<Band*> bands;
        layout.collectBands(bands);
        std::vector<DBCalc*> calcs;
        for (Band* band : bands) {
            for (const auto& component : band->components()) {
                std::vector<Component*> all;
                // A subreport is listed but not entered: its calcs are found when printLayout runs
                // for its own layout, and must not add up the parent's rows as well.
                if (component->asSubReport())
                    all.push_back(component.get());
                else
                    component->collect(all);
                for (Component* inner : all) {
                    if (auto* calc = dynamic_cast<DBCalc*>(inner))
                        calcs.push_back(calc);
                }
            }
        }
        return calcs;
    }

    // With main set the slices go onto pages; otherwise they are appended to collected, which must
    // then not be null. A null band is one the layout was never given.
    void emitBand(Band* band, bool main, std::vector<Slice>* collected)
    {
        if (!band)
            return;
        std::vector<Slice> slices;
        layoutBand(*band, context_, slices);
        if (main) {
            for (Slice& slice : slices)
                put(std::move(slice));
        } else {
            for (Slice& slice : slices)
                collected->push_back(std::move(slice));
        }
    }

    void printSubReport(Layout& layout, std::vector<Slice>& rows)
    {
        // printLayout leaves context_.pipeline on the subreport's data, so the parent's is put
        // back for the components still to be laid out in its band.
        DataPipeline* saved = context_.pipeline;
        printLayout(layout, false, &rows);
        context_.pipeline = saved;
    }

    // One walk serves the report and its subreports. For each row it accumulates, prints the
    // detail, looks one row ahead, closes the groups that end and opens those that begin. Without
    // a pipeline, or without rows, only title and summary are left.
    void printLayout(Layout& layout, bool main, std::vector<Slice>* collected = nullptr)
    {
        DataPipeline* pipeline = layout.pipeline();
        context_.pipeline = pipeline;
        const std::vector<DBCalc*> calcs = calcsOf(layout);
        // Totals left by an earlier pass, or by an earlier printing of the same subreport, must
        // not run on into this one.
        for (DBCalc* calc : calcs)
            calc->reset();
        layout.resetAccumulators();
        const auto& groups = layout.groups();
        const std::size_t groupCount = groups.size();

        emitBand(layout.title(), main, collected);
        if (pipeline) {
            pipeline->first();
            std::vector<QString> current(groupCount);
            std::vector<QString> upcoming(groupCount);
            auto readKeys = [&](std::vector<QString>& keys) {
                for (std::size_t g = 0; g < groupCount; ++g) {
                    // A break field the pipeline does not have gives the same empty key for each
                    // row, so its group ends only together with an outer group or the data.
                    const int field = groups[g]->binding().index(*pipeline);
                    keys[g] = field < 0 ? QString() : pipeline->value(field).toString();
                }
            };
            // Starts a new instance of each group from this level inward. The reset comes before
            // the header and before the new row is accumulated, so that row is the first to count.
            auto openGroups = [&](std::size_t from) {
                for (std::size_t g = from; g < groupCount; ++g) {
                    Group* group = groups[g].get();
                    for (DBCalc* calc : calcs) {
                        if (calc->resetGroup() == group)
                            calc->reset();
                    }
                    for (const Layout::GroupAccumulator& entry : layout.accumulators()) {
                        if (entry.resetGroup == group)
                            entry.accumulator->reset();
                    }
                    // The last value is the depth: page nodes have 0, so the outermost group gets
                    // 1. place() fills in page and y.
                    pendingOutline_ = main && report_.outline && group->outline
                                          ? std::optional<OutlineNode>(
                                                OutlineNode{current[g], 0, 0, static_cast<int>(g) + 1})
                                          : std::nullopt;
                    emitBand(&group->header(), main, collected);
                    // A header that placed nothing must not leave its node to the next band.
                    pendingOutline_.reset();
                }
            };
            auto closeGroups = [&](std::size_t downTo) {
                // Inner footers print before outer ones. The index is unsigned, so it is tested
                // before it is decremented: with 3 groups and downTo 1 it visits 2, then 1.
                for (std::size_t g = groupCount; g-- > downTo;)
                    emitBand(&groups[g]->footer(), main, collected);
            };

            if (!pipeline->eof()) {
                readKeys(current);
                openGroups(0);
                for (;;) {
                    // Added before the detail prints, so a running total in the detail includes
                    // its own row.
                    for (DBCalc* calc : calcs)
                        calc->accumulate(*pipeline);
                    for (const Layout::GroupAccumulator& entry : layout.accumulators())
                        entry.accumulator->accumulate(*pipeline);
                    emitBand(layout.detail(), main, collected);
                    // Rows of subreports are not counted. A report of 600 rows gets here at rows
                    // 256 and 512; finished pages report on their own.
                    if (main && ++rows_ % progressEveryRows == 0)
                        reportProgress();
                    pipeline->next();
                    // The outermost group whose key changed; it ends together with the groups
                    // inside it, even where their own keys are equal. Going from (A, 1) to (B, 1)
                    // gives level 0 and closes both. At the end of the data level stays 0, which
                    // closes them all.
                    std::size_t level = 0;
                    if (!pipeline->eof()) {
                        readKeys(upcoming);
                        while (level < groupCount && upcoming[level] == current[level])
                            ++level;
                    }
                    if (level < groupCount) {
                        // Footers read the last row of their group.
                        const bool moved = !pipeline->eof();
                        if (moved)
                            pipeline->prior();
                        closeGroups(level);
                        if (moved)
                            pipeline->next();
                        context_.pipeline = pipeline;
                    }
                    if (pipeline->eof())
                        break;
                    // current must hold the new row's keys before openGroups takes the outline
                    // text from it.
                    std::swap(current, upcoming);
                    openGroups(level);
                }
            }
        }
        emitBand(layout.summary(), main, collected);
    }

    // The closing page's band, laid out first so that a band its event
    // hides adds no page.
    void printClosingPage()
    {
        Band* band = report_.closingPage();
        if (!band)
            return;
        std::vector<Slice> slices;
        layoutBand(*band, context_, slices);
        if (slices.empty())
            return;
        if (pageOpen_)
            endPage();
        std::vector<Component*> hidden;
        // Only components visible now are remembered, so one that was already hidden stays hidden.
        // They are shown again once startPage has laid out the page header.
        for (Component* component : report_.hiddenOnClosingPage) {
            if (component->isVisible())
                hidden.push_back(component);
            component->setVisible(false);
        }
        startPage();
        for (Component* component : hidden)
            component->setVisible(true);
        for (Slice& slice : slices)
            put(std::move(slice));
    }

    // --- pagination ------------------------------------------------------------

    Coord bodyBottom() const
    {
        // The lowest y the body may fill: a page 3000 high with a bottom margin of 100 and a
        // footer of 150 gives 2750. A hidden footer leaves its room to the body.
        const Band* footer = report_.pageFooter();
        const Coord footerHeight = footer && footer->isVisible() ? footer->height() : 0;
        return report_.pageSetup.pageHeight() - fromMm(report_.pageSetup.marginsMm.bottom()) - footerHeight;
    }

    void put(Slice&& slice)
    {
        if (!pageOpen_)
            startPage();
        // A slice that does not fit moves whole to a new page. The second test prevents this while
        // the body is still empty: a slice taller than the body is placed anyway, as another page
        // would give it no more room.
        if (cursor_ + slice.height > bodyBottom() && cursor_ > bodyTop_) {
            endPage();
            startPage();
        }
        place(std::move(slice));
    }

    // Puts a slice at the cursor without checking for room. Page headers and footers come here
    // directly, because put() could break the page while it is being started or ended.
    void place(Slice&& slice)
    {
        const QPoint offset(fromMm(report_.pageSetup.marginsMm.left()), cursor_);
        if (context_.produceItems) {
            for (PageItem& item : slice.items) {
                item.rect.translate(offset);
                page_.items.push_back(std::move(item));
            }
            // A drill area spans the body: a line is picked anywhere along it.
            const Coord bodyWidth = report_.pageSetup.pageWidth() -
                                    fromMm(report_.pageSetup.marginsMm.left()) -
                                    fromMm(report_.pageSetup.marginsMm.right());
            for (DrillArea& area : slice.drills) {
                area.rect = QRect(offset.x(), area.rect.top() + offset.y(), bodyWidth, area.rect.height());
                page_.drillAreas.push_back(std::move(area));
            }
            if (pendingOutline_) {
                OutlineNode node = *pendingOutline_;
                // pageNumber_ counts from 1, outline pages from 0. Clearing the pending node
                // afterwards keeps a header of several slices from adding it twice.
                node.page = pageNumber_ - 1;
                node.y = cursor_;
                document_.outline().push_back(std::move(node));
                pendingOutline_.reset();
            }
        }
        cursor_ += slice.height;
    }

    void startPage()
    {
        checkCancel();
        ++pageNumber_;
        pageOpen_ = true;
        // Set before the header is laid out, so that a page number in it is the new page's.
        context_.page = pageNumber_;
        page_ = Page{report_.pageSetup.pageWidth(), report_.pageSetup.pageHeight(), {}};
        cursor_ = fromMm(report_.pageSetup.marginsMm.top());
        if (context_.produceItems && report_.outline) {
            document_.outline().push_back(
                OutlineNode{QStringLiteral("Página %1").arg(pageNumber_), pageNumber_ - 1, 0, 0});
        }
        // The page header reads the pipeline of the main report, wherever
        // the page broke.
        DataPipeline* saved = context_.pipeline;
        context_.pipeline = report_.pipeline();
        // Set aside because the header's slices also pass through place() and would take the
        // group's node. The reset is needed since a moved-from optional still holds a value.
        std::optional<OutlineNode> outline = std::move(pendingOutline_);
        pendingOutline_.reset();
        std::vector<Slice> slices;
        if (report_.pageHeader())
            layoutBand(*report_.pageHeader(), context_, slices);
        for (Slice& slice : slices)
            place(std::move(slice));
        pendingOutline_ = std::move(outline);
        context_.pipeline = saved;
        // put() compares the cursor with this to tell whether the body is still empty.
        bodyTop_ = cursor_;
    }

    void endPage()
    {
        if (!pageOpen_)
            return;
        DataPipeline* saved = context_.pipeline;
        context_.pipeline = report_.pipeline();
        std::vector<Slice> slices;
        if (report_.pageFooter())
            layoutBand(*report_.pageFooter(), context_, slices);
        // The footer stands at the foot of the page, however little of the body is filled.
        cursor_ = bodyBottom();
        for (Slice& slice : slices)
            place(std::move(slice));
        context_.pipeline = saved;
        pageOpen_ = false;

        if (context_.produceItems) {
            // In the last of two passes the page count is known, so the page goes straight to the
            // sink and is not stored. In a single pass the page stays in the document, where
            // fillPageCounts can still complete it.
            if (sink_ && passes_ > 1)
                sink_->pageReady(document_, page_);
            else
                document_.appendPage(page_);
        }
        page_ = Page{};
        // Comes after the page is handed over, so a cancel raised here does not lose it.
        reportProgress();
    }

    void reportProgress()
    {
        checkCancel();
        if (owner_.progress_)
            owner_.progress_(Progress{pass_, passes_, pageNumber_, rows_});
        // The handler may have called cancel() itself; this second check stops the run at once
        // instead of at the next page or batch of rows.
        checkCancel();
    }

    void checkCancel() const
    {
        if (owner_.cancelRequested_)
            throw Cancelled();
    }

    Generator& owner_;
    Report& report_;
    Document& document_;
    PageSink* sink_;
    Passes order_;
    RenderContext context_;
    int pass_ = 1;
    int passes_ = 1;
    int pageNumber_ = 0;
    // Result of the last finished pass; still 0 while the first one runs.
    int pageCount_ = 0;
    int rows_ = 0;
    bool pageOpen_ = false;
    // Next free y on the open page, measured from the paper's top edge, margin included.
    Coord cursor_ = 0;
    Coord bodyTop_ = 0;
    Page page_;
    // Set only while a group header is being emitted; the first slice placed with items on takes
    // it.
    std::optional<OutlineNode> pendingOutline_;
};

// Only a reference is kept, so the report must outlive the generator.
Generator::Generator(Report& report) : report_(report) {}
Generator::~Generator() = default;

void Generator::setProgressHandler(std::function<void(const Progress&)> handler)
{
    progress_ = std::move(handler);
}

std::unique_ptr<Document> Generator::generate()
{
    // A cancel left over from an earlier generation must not stop this one.
    cancelRequested_ = false;
    auto document = std::make_unique<Document>();
    Run(*this, *document, nullptr).execute();
    return document;
}

int Generator::generateProgressively(Document& document)
{
    cancelRequested_ = false;
    // With no sink, finished pages are appended to the caller's document, whose earlier pages and
    // outline are cleared when the pass starts.
    return Run(*this, document, nullptr, Run::Passes::LayoutFirst).execute();
}

int Generator::generate(PageSink& sink)
{
    cancelRequested_ = false;
    Document document;
    const int pages = Run(*this, document, &sink).execute();
    // A two-pass report has already sent its pages from endPage. For a one-pass report they go out
    // only now, so a cancel during the layout means the sink receives none.
    if (!report_.twoPass) {
        for (const Page& page : document.pages())
            sink.pageReady(document, page);
    }
    return pages;
}

} // namespace report
