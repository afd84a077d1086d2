/*
 * Implements the pieces a report band is made of: each turns its current value into page items at
 * a given origin and returns the height it took. The same render call serves for measuring, when
 * the context asks for no items, and for drawing, so both must reach the same height. Data texts
 * and calculations find their field through a FieldBinding; calculations are fed row by row with
 * accumulate() and cleared with reset(), and print whatever they hold when rendered. Regions and
 * subreports contain further components and pass rendering and collecting on to them.
 */
#include "platform/report/components.h"

#include "platform/report/layout.h"
#include "platform/report/pipeline.h"
#include "platform/report/render_context.h"
#include "platform/report/value_format.h"

#include <cmath>

namespace report {

Component::Component(QString name) : name_(std::move(name)) {}
Component::~Component() = default;

void Component::setGeometry(double leftMm, double topMm, double widthMm, double heightMm)
{
    // Each value is converted on its own, so the right edge is the converted left plus the
    // converted width, not the converted sum.
    frame_ = QRect(fromMm(leftMm), fromMm(topMm), fromMm(widthMm), fromMm(heightMm));
}

// Containers override this to add their contents after themselves. The pointers are not owning, so
// they hold only while the components exist.
void Component::collect(std::vector<Component*>& all)
{
    all.push_back(this);
}

// --- text components --------------------------------------------------------

Coord TextComponent::render(RenderContext& context, std::vector<PageItem>& out, QPoint origin)
{
    const QRect& box = frame();
    // While measuring, a fixed box needs no text: its height is known. A stretching one goes on,
    // since its height depends on the text.
    if (!context.produceItems && !stretches())
        return box.height();

    PageItem item;
    item.kind = ItemKind::Text;
    item.font = fontIndex;
    item.text = currentText(context);
    // Alignment and wrapping share one word, used both for measuring and in the item.
    item.flags =
        static_cast<quint32>(alignment()) | (wordWrap() ? static_cast<quint32>(Qt::TextWordWrap) : 0u);
    Coord height = box.height();
    if (stretches()) {
        const double needed = context.document->fonts().wrappedHeight(
            fontIndex, box.width(), static_cast<int>(item.flags), item.text);
        // Rounded up so that the last line is not cut, and not below the frame: for a box of 350,
        // a need of 412.3 gives 413 and a need of 200 leaves 350.
        height = std::max(height, static_cast<Coord>(std::ceil(needed)));
    }
    // The origin already includes the component's position, added by the caller as Region::render
    // does; adding the frame's corner here would shift the text twice.
    item.rect = QRect(origin, QSize(box.width(), height));
    if (context.produceItems)
        out.push_back(std::move(item));
    return height;
}

Label::Label(QString name, QString text) : TextComponent(std::move(name)), text_(std::move(text)) {}

QString Label::currentText(RenderContext&)
{
    return text_;
}

Memo::Memo(QString name) : TextComponent(std::move(name))
{
    setWordWrap(true);
    setAutoHeight(true);
}

QString Memo::currentText(RenderContext&)
{
    return lines_.join(QLatin1Char('\n'));
}

// Forgetting the pipeline forces a new lookup, or the index of the former field would stay in use.
void FieldBinding::setField(QString field)
{
    field_ = std::move(field);
    resolvedFor_ = nullptr;
}

// The index is looked up once per pipeline and kept, so a pipeline's fields must hold their
// positions while it is in use. A field not found is looked up again on each call, and is thus
// picked up if it appears later.
int FieldBinding::index(const DataPipeline& pipeline)
{
    if (resolvedFor_ != &pipeline || index_ < 0) {
        index_ = pipeline.fieldIndex(field_);
        resolvedFor_ = &pipeline;
    }
    return index_;
}

namespace {

// With 0 decimals 2.5 gives 3 and -2.5 gives -3; with 1 decimal 1.25 becomes 12.5, then 13, then
// 1.3.
double roundHalfAway(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale; // std::round rounds half away from zero
}

} // namespace

DBText::DBText(QString name, QString field, QString mask)
    : TextComponent(std::move(name)), binding_(std::move(field)), mask_(std::move(mask))
{}

// The text's own pipeline comes before the context's. Without either, or with an unknown field, it
// prints blank.
QString DBText::currentText(RenderContext& context)
{
    DataPipeline* source = pipeline_ ? pipeline_ : context.pipeline;
    const int field = source ? binding_.index(*source) : -1;
    return field < 0 ? QString() : displayText(source->value(field), mask_);
}

DBCalc::DBCalc(QString name, QString field, Kind kind, QString mask)
    : TextComponent(std::move(name)), binding_(std::move(field)), kind_(kind), mask_(std::move(mask))
{}

// Can be read at any time between rows without disturbing the running totals. An average over no
// values returns a default Decimal instead of dividing by zero.
core::Decimal DBCalc::value() const
{
    switch (kind_) {
    case Kind::Sum:
        return sum_;
    case Kind::Average:
        return count_ == 0 ? core::Decimal() : sum_.dividedBy(count_);
    case Kind::Count:
        return core::Decimal::fromInteger(count_);
    }
    return {};
}

void DBCalc::reset()
{
    sum_ = core::Decimal();
    count_ = 0;
}

// To be called once per row. For 10, null and 20 a sum gives 30, an average 30 / 2 = 15, and a
// count 3.
void DBCalc::accumulate(const DataPipeline& pipeline)
{
    const int field = binding_.index(pipeline);
    // Comes before the field is checked: a count takes every row, whether its field is null,
    // unknown or not given.
    if (kind_ == Kind::Count) {
        ++count_;
        return;
    }
    if (field < 0)
        return;
    const core::Variant value = pipeline.value(field);
    // Null values count neither in sums nor in averages.
    if (value.isNullOrEmpty())
        return;
    sum_ += value.toDecimal();
    ++count_;
}

QString DBCalc::currentText(RenderContext&)
{
    return displayText(core::Variant(value()), mask_);
}

Computed::Computed(QString name, std::function<core::Variant()> value, QString mask)
    : TextComponent(std::move(name)), value_(std::move(value)), mask_(std::move(mask))
{}

// Runs the function each time the text is needed, which for a stretching component means when
// measuring and again when drawing; it should give the same value both times. An empty function
// throws std::bad_function_call.
QString Computed::currentText(RenderContext&)
{
    return displayText(value_(), mask_);
}

Variable::Variable(QString name, Type type, QString mask)
    : TextComponent(std::move(name)), type_(type), mask_(std::move(mask))
{}

// An integer is rounded half away from zero as it is stored. A currency goes through the other
// overload, which sets both the exact and the floating value.
void Variable::setValue(double value)
{
    switch (type_) {
    case Type::Integer:
        value_ = roundHalfAway(value, 0);
        break;
    case Type::Currency:
        setValue(core::Currency::fromDouble(value));
        break;
    default:
        value_ = value;
    }
}

// The two overloads call each other, but each passes on only the types the other stores itself, so
// the calls end.
void Variable::setValue(core::Currency value)
{
    if (type_ != Type::Currency) {
        setValue(value.toDouble());
        return;
    }
    currency_ = value;
    value_ = value.toDouble();
}

QString Variable::currentText(RenderContext&)
{
    switch (type_) {
    case Type::String:
        return string_;
    case Type::Currency:
        // Prints the exact amount, not its floating copy.
        return displayText(core::Variant(currency_), mask_);
    default:
        return displayText(core::Variant(value_), mask_);
    }
}

SystemVariable::SystemVariable(QString name, Kind kind, QString mask)
    : TextComponent(std::move(name))
    , kind_(kind)
    , mask_(mask.isEmpty() ? QStringLiteral("dd/mm/yyyy hh:nn") : std::move(mask))
{}

QString pageNofMText(int page, int count)
{
    return QStringLiteral("Página %1 de %2").arg(page).arg(count);
}

QString SystemVariable::currentText(RenderContext& context)
{
    switch (kind_) {
    case Kind::PageNumber:
        return QString::number(context.page);
    case Kind::PageCount:
        // A count of 0 means not known yet, and prints blank.
        return context.pageCount > 0 ? QString::number(context.pageCount) : QString();
    case Kind::PageNofM:
        return context.pageCount > 0 ? pageNofMText(context.page, context.pageCount) : QString();
    case Kind::PrintDateTime:
        return displayText(core::Variant(context.printTime), mask_);
    }
    return {};
}

Coord SystemVariable::render(RenderContext& context, std::vector<PageItem>& out, QPoint origin)
{
    // Comparing sizes tells whether an item was added; when measuring none is, and out.back()
    // would be someone else's item or not exist.
    const std::size_t before = out.size();
    const Coord height = TextComponent::render(context, out, origin);
    // The page count of a one-pass report is known only at its end.
    if (out.size() > before && context.pageCount == 0) {
        if (kind_ == Kind::PageCount)
            out.back().flags |= pendingPageCount;
        else if (kind_ == Kind::PageNofM)
            out.back().flags |= pendingPageNofM;
    }
    return height;
}

// --- graphics -----------------------------------------------------------------

Image::Image(QString name) : Component(std::move(name)) {}

Coord Image::render(RenderContext& context, std::vector<PageItem>& out, QPoint origin)
{
    // The image joins the document only when drawn, not when measured. An empty one draws nothing
    // but still takes its frame's height.
    if (context.produceItems && !image_.isNull()) {
        PageItem item;
        item.kind = ItemKind::Image;
        item.rect = QRect(origin, frame().size());
        item.image = context.document->addImage(image_);
        out.push_back(std::move(item));
    }
    return frame().height();
}

CheckBox::CheckBox(QString name) : Component(std::move(name)) {}

Coord CheckBox::render(RenderContext& context, std::vector<PageItem>& out, QPoint origin)
{
    if (context.produceItems) {
        PageItem item;
        item.kind = ItemKind::Check;
        item.rect = QRect(origin, frame().size());
        // The item is added unchecked too, so the empty box shows.
        item.flags = checked_ ? 1u : 0u;
        item.penWidth = 20;
        out.push_back(std::move(item));
    }
    return frame().height();
}

Line::Line(QString name, Shape shape, double penWidthMm)
    : Component(std::move(name)), shape_(shape), penWidth_(static_cast<quint16>(fromMm(penWidthMm)))
{}

// A line runs along the top or left edge of its frame, the other dimension being set to 0. The
// height returned is still the whole frame's, so a frame taller than the line leaves space below
// it.
Coord Line::render(RenderContext& context, std::vector<PageItem>& out, QPoint origin)
{
    if (context.produceItems) {
        PageItem item;
        item.penWidth = penWidth_;
        const QSize size = frame().size();
        switch (shape_) {
        case Shape::Horizontal:
            item.kind = ItemKind::Line;
            item.rect = QRect(origin, QSize(size.width(), 0));
            break;
        case Shape::Vertical:
            item.kind = ItemKind::Line;
            item.rect = QRect(origin, QSize(0, size.height()));
            break;
        case Shape::Box:
            item.kind = ItemKind::Box;
            item.rect = QRect(origin, size);
            break;
        }
        out.push_back(std::move(item));
    }
    return frame().height();
}

// --- region -------------------------------------------------------------------

Region::Region(QString name) : Component(std::move(name)) {}

bool Region::stretches() const
{
    // A region that may be left out can take height 0, so its height is known only by rendering
    // it.
    if (printWhen)
        return true;
    for (const auto& child : children_) {
        if (child->isVisible() && child->stretches())
            return true;
    }
    return false;
}

// Children are placed in the order they were added, each moved down by the largest growth among
// those before it. If a child 100 high takes 160, a later one at 100 is placed at 160. Only later
// children move, so the order of adding matters.
Coord Region::render(RenderContext& context, std::vector<PageItem>& out, QPoint origin)
{
    if (printWhen && !printWhen())
        return 0;
    Coord bottom = frame().height();
    Coord growth = 0;
    for (const auto& child : children_) {
        if (!child->isVisible())
            continue;
        const QPoint at = origin + child->frame().topLeft() + QPoint(0, growth);
        const Coord height = child->render(context, out, at);
        // Growth starts at 0 and cannot shrink: a child region that is left out does not pull the
        // next ones up.
        if (child->stretches())
            growth = std::max(growth, height - child->frame().height());
        // Measured from the region's own top, and at least the frame's height.
        bottom = std::max(bottom, at.y() - origin.y() + height);
    }
    return bottom;
}

void Region::collect(std::vector<Component*>& all)
{
    Component::collect(all);
    for (const auto& child : children_)
        child->collect(all);
}

// --- subreport ----------------------------------------------------------------

SubReport::SubReport(QString name) : Component(std::move(name)) {}

Coord SubReport::render(RenderContext& context, std::vector<PageItem>& out, QPoint origin)
{
    // Printed through the band layout, which keeps the subreport's rows as
    // separate slices; drawn here only when placed inside a region.
    std::vector<Slice> slices;
    printRows(context, slices);
    Coord y = origin.y();
    for (Slice& slice : slices) {
        for (PageItem& item : slice.items) {
            // Items come positioned within their slice. With the origin at 500 and slices of 100
            // and 80, they are moved down by 500 and 600, and the height returned is 180.
            item.rect.translate(origin.x(), y);
            out.push_back(std::move(item));
        }
        y += slice.height;
    }
    return y - origin.y();
}

// Rows are appended by the layout's run. Without a pipeline or records nothing is added, unless
// printWhenEmpty asks for the run all the same.
void SubReport::printRows(RenderContext& context, std::vector<Slice>& rows)
{
    if (!printWhenEmpty && (!layout_.pipeline() || layout_.pipeline()->recordCount() == 0)) {
        // The run is skipped, so the accumulators are reset here, or those of an earlier run could
        // remain.
        layout_.resetAccumulators();
        return;
    }
    context.runSubReport(layout_, rows);
}

// Goes through the bands of the inner layout, and by each component's own collect() into regions
// and subreports nested there.
void SubReport::collect(std::vector<Component*>& all)
{
    Component::collect(all);
    std::vector<Band*> bands;
    layout_.collectBands(bands);
    for (Band* band : bands) {
        for (const auto& component : band->components())
            component->collect(all);
    }
}

} // namespace report
