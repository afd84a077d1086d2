#pragma once

#include "platform/core/currency.h"
#include "platform/core/decimal_value.h"
#include "platform/core/variant.h"
#include "platform/report/font.h"
#include "platform/report/units.h"

#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

namespace report {

class DataPipeline;
class Group;
class Layout;
class SubReport;
struct PageItem;
struct RenderContext;

// A printable element of a band, found by its name. Geometry is in
// millimetres relative to the band (or to the region holding it).
class Component {
public:
    explicit Component(QString name);
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    const QString& name() const { return name_; }

    void setGeometry(double leftMm, double topMm, double widthMm, double heightMm);
    // Units of the page document (hundredths of a millimetre).
    const QRect& frame() const { return frame_; }

    bool isVisible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }

    FontStyle& font() { return font_; }
    const FontStyle& font() const { return font_; }
    void setFont(const FontStyle& font) { font_ = font; }

    // Whether the printed height follows the content; components below a
    // stretching one in the same band move down as far as it grows.
    virtual bool stretches() const { return false; }
    // The height the band's layout counts the component with: its frame's,
    // but for an optional region, which takes room only when it prints.
    virtual Coord designHeight() const { return frame_.height(); }

    // Draws the component with its top-left corner at origin (band units)
    // into out and returns the height it took.
    virtual Coord render(RenderContext& context, std::vector<PageItem>& out, QPoint origin) = 0;

    // This component and every component inside it.
    virtual void collect(std::vector<Component*>& all);
    virtual SubReport* asSubReport() { return nullptr; }

    // Index of the font in the document being generated (set by the generator).
    quint16 fontIndex = 0;

    // As Band::drillKey, for the strip this component takes in its band (one
    // line of a band that prints several).
    std::function<QVariant()> drillKey;

private:
    QString name_;
    QRect frame_;
    FontStyle font_;
    bool visible_ = true;
};

// A component printing one text in its frame.
class TextComponent : public Component {
public:
    using Component::Component;

    Qt::Alignment alignment() const { return alignment_; }
    void setAlignment(Qt::Alignment alignment) { alignment_ = alignment; }
    // Word wrap breaks the text into lines inside the frame's width; with
    // auto height the frame then grows to hold every line.
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool wrap) { wordWrap_ = wrap; }
    bool autoHeight() const { return autoHeight_; }
    void setAutoHeight(bool grow) { autoHeight_ = grow; }

    bool stretches() const override { return wordWrap_ && autoHeight_; }
    Coord render(RenderContext& context, std::vector<PageItem>& out, QPoint origin) override;

    // The text printed now.
    virtual QString currentText(RenderContext& context) = 0;

private:
    Qt::Alignment alignment_ = Qt::AlignLeft | Qt::AlignTop;
    bool wordWrap_ = false;
    bool autoHeight_ = false;
};

// Fixed text, changeable by events ("caption").
class Label : public TextComponent {
public:
    Label(QString name, QString text = {});
    const QString& text() const { return text_; }
    void setText(QString text) { text_ = std::move(text); }
    QString currentText(RenderContext& context) override;

private:
    QString text_;
};

// Several lines of fixed text; grows with its lines when auto height is on.
class Memo : public TextComponent {
public:
    explicit Memo(QString name);
    const QStringList& lines() const { return lines_; }
    void setLines(QStringList lines) { lines_ = std::move(lines); }
    QString currentText(RenderContext& context) override;

private:
    QStringList lines_;
};

// Resolves a field name to its index in a pipeline, once per pipeline.
class FieldBinding {
public:
    explicit FieldBinding(QString field = {}) : field_(std::move(field)) {}
    const QString& field() const { return field_; }
    void setField(QString field);
    // -1 when the pipeline has no such field (yet: a query may open later).
    int index(const DataPipeline& pipeline);

private:
    QString field_;
    const DataPipeline* resolvedFor_ = nullptr;
    int index_ = -1;
};

// A field of the current row, formatted with a number or date mask (no mask:
// the dataset's own text). By default it reads its band's pipeline.
class DBText : public TextComponent {
public:
    DBText(QString name, QString field, QString mask = {});

    const QString& field() const { return binding_.field(); }
    void setField(QString field) { binding_.setField(std::move(field)); }
    const QString& mask() const { return mask_; }
    void setMask(QString mask) { mask_ = std::move(mask); }
    void setPipeline(DataPipeline* pipeline) { pipeline_ = pipeline; }
    DataPipeline* pipeline() const { return pipeline_; }

    QString currentText(RenderContext& context) override;

private:
    FieldBinding binding_;
    QString mask_;
    DataPipeline* pipeline_ = nullptr;
};

// A value accumulated over the detail rows of its layout: sum, average or
// count of a field, restarted when a given group starts a new instance
// (never restarted without one). Sums and averages are exact decimals: a
// decimal field adds exactly, a double as its shortest round-trip decimal,
// so a total prints the digits of the figures above it.
class DBCalc : public TextComponent {
public:
    enum class Kind { Sum, Average, Count };

    DBCalc(QString name, QString field, Kind kind = Kind::Sum, QString mask = {});

    Kind kind() const { return kind_; }
    const QString& mask() const { return mask_; }
    void setMask(QString mask) { mask_ = std::move(mask); }
    Group* resetGroup() const { return resetGroup_; }
    void setResetGroup(Group* group) { resetGroup_ = group; }

    // The sum, the average (0 without values; see core::Decimal::dividedBy)
    // or the count.
    core::Decimal value() const;
    void reset();
    void accumulate(const DataPipeline& pipeline);

    QString currentText(RenderContext& context) override;

private:
    FieldBinding binding_;
    Kind kind_;
    QString mask_;
    Group* resetGroup_ = nullptr;
    core::Decimal sum_;
    long long count_ = 0;
};

// A value worked out when it prints (say, a ratio of the totals a layout
// has gathered so far), formatted with its mask like a field.
class Computed : public TextComponent {
public:
    Computed(QString name, std::function<core::Variant()> value, QString mask = {});

    const QString& mask() const { return mask_; }
    core::Variant value() const { return value_(); }
    QString currentText(RenderContext& context) override;

private:
    std::function<core::Variant()> value_;
    QString mask_;
};

// A value set by the report's events. Integer variables hold whole numbers
// (rounded half away from zero), currency variables fixed point with four
// decimal places. The engine never clears a variable: between passes and
// across groups it keeps what the events stored.
class Variable : public TextComponent {
public:
    enum class Type { Integer, Currency, Float, String };

    Variable(QString name, Type type, QString mask = {});

    Type type() const { return type_; }
    const QString& mask() const { return mask_; }
    void setMask(QString mask) { mask_ = std::move(mask); }

    double value() const { return value_; }
    void setValue(double value);
    // Currency variables keep the exact fixed-point value.
    void setValue(core::Currency value);
    core::Currency currency() const { return currency_; }
    const QString& stringValue() const { return string_; }
    void setStringValue(QString value) { string_ = std::move(value); }

    QString currentText(RenderContext& context) override;

private:
    Type type_;
    QString mask_;
    double value_ = 0.0;
    core::Currency currency_;
    QString string_;
};

// Page number, page count, "Página n de m" or the print date and time
// (formatted with the mask, default "dd/mm/yyyy hh:nn").
class SystemVariable : public TextComponent {
public:
    enum class Kind { PageNumber, PageCount, PageNofM, PrintDateTime };

    SystemVariable(QString name, Kind kind, QString mask = {});
    Kind kind() const { return kind_; }
    QString currentText(RenderContext& context) override;
    Coord render(RenderContext& context, std::vector<PageItem>& out, QPoint origin) override;

private:
    Kind kind_;
    QString mask_;
};

// A picture stretched to fill its frame (its proportions not kept).
class Image : public Component {
public:
    explicit Image(QString name);
    const QImage& image() const { return image_; }
    void setImage(QImage image) { image_ = std::move(image); }
    // A free number the report's code may use (e.g. "already loaded").
    int tag = 0;
    Coord render(RenderContext& context, std::vector<PageItem>& out, QPoint origin) override;

private:
    QImage image_;
};

// A square mark, ticked or clear.
class CheckBox : public Component {
public:
    explicit CheckBox(QString name);
    bool isChecked() const { return checked_; }
    void setChecked(bool checked) { checked_ = checked; }
    Coord render(RenderContext& context, std::vector<PageItem>& out, QPoint origin) override;

private:
    bool checked_ = false;
};

// A straight line along the top edge (horizontal) or the left edge
// (vertical) of its frame, or the frame's outline (box).
class Line : public Component {
public:
    enum class Shape { Horizontal, Vertical, Box };
    Line(QString name, Shape shape = Shape::Horizontal, double penWidthMm = 0.2);
    Coord render(RenderContext& context, std::vector<PageItem>& out, QPoint origin) override;

private:
    Shape shape_;
    quint16 penWidth_;
};

// A container whose children are placed relative to it. It moves down as a
// whole when a stretching component above it in the band grows.
//
// With printWhen, it prints only while that holds and takes no room
// otherwise: the band is laid out as if it were not there, and what lies
// below it moves down by its height when it prints (an optional line between
// two total rows).
class Region : public Component {
public:
    explicit Region(QString name);

    std::function<bool()> printWhen;

    template <class T, class... Args>
    T& add(Args&&... args)
    {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        children_.push_back(std::move(component));
        return ref;
    }
    const std::vector<std::unique_ptr<Component>>& children() const { return children_; }

    bool stretches() const override;
    Coord designHeight() const override { return printWhen ? 0 : Component::designHeight(); }
    Coord render(RenderContext& context, std::vector<PageItem>& out, QPoint origin) override;
    void collect(std::vector<Component*>& all) override;

private:
    std::vector<std::unique_ptr<Component>> children_;
};

} // namespace report
