/*
 * Sends drill lines through a page's serialization and back, and compares what returns with what
 * was made. Three lines go as drill keys onto one page, which is serialized and read again. The
 * table and the masks hang on pointers, so their contents are compared and not their addresses.
 */
#include "platform/report/page_codec.h"
#include "statement/reports/drill_lines.h"

#include <gtest/gtest.h>

namespace statement {
namespace {

void expectSameLine(const DrillLine& read, const DrillLine& made)
{
    // Both lines have a table or neither has. A failed assertion leaves this function, so the
    // pointers are not followed when only one of them is set.
    ASSERT_EQ(bool(read.table), bool(made.table));
    if (made.table) {
        EXPECT_EQ(read.table->returns, made.table->returns);
        EXPECT_EQ(read.table->form, made.table->form);
        EXPECT_EQ(read.table->costRounded, made.table->costRounded);
        EXPECT_EQ(read.table->profitZeroWithoutNetSale, made.table->profitZeroWithoutNetSale);
        EXPECT_EQ(read.table->rowDecimals, made.table->rowDecimals);
    }
    ASSERT_EQ(bool(read.masks), bool(made.masks));
    if (made.masks) {
        EXPECT_EQ(*read.masks, *made.masks);
    }
    EXPECT_EQ(read.caption, made.caption);
    const DrillKeys& x = read.keys;
    const DrillKeys& y = made.keys;
    for (const auto& [a, b] : {std::pair{&x.dateFrom, &y.dateFrom}, std::pair{&x.dateTo, &y.dateTo},
                               std::pair{&x.breakCode, &y.breakCode}, std::pair{&x.product, &y.product}}) {
        // The kind is checked as well as the value, so that a decimal which came back as an
        // integer is noticed even if the two compare equal.
        EXPECT_EQ(a->kind(), b->kind());
        EXPECT_TRUE(*a == *b);
    }
    EXPECT_EQ(x.breakFilter, y.breakFilter);
    EXPECT_EQ(x.company, y.company);
    EXPECT_EQ(x.customer, y.customer);
    EXPECT_EQ(x.customerCaption, y.customerCaption);
    EXPECT_EQ(x.unit, y.unit);
    EXPECT_EQ(x.returnType, y.returnType);
    EXPECT_EQ(read.printed, made.printed);
}

// The lines a page keeps as its drill keys read back field by field: a
// detail line, a total line spanning dates, and one without table or masks.
TEST(DrillLineStream, LinesKeptOnAPageReadBackAsTheyWere)
{
    auto table = std::make_shared<DrillTable>();
    table->returns = true;
    table->form = 2;
    table->costRounded = true;
    table->rowDecimals.fill(-1);
    // One entry differs from the -1 of the others, so values read back in the wrong order would
    // show.
    table->rowDecimals[0] = 3;
    auto masks = std::make_shared<std::array<QString, amountFigures>>();
    masks->fill(QStringLiteral("#,##0.000"));

    // Keys and printed texts start empty and are filled in below.
    DrillLine detail{table, QString(), {}, {}, masks};
    detail.keys.dateFrom = core::DateTime::fromDate(2031, 3, 10);
    detail.keys.dateTo = detail.keys.dateFrom;
    detail.keys.breakFilter = 1;
    // A decimal written with two decimals here and an integer for product below: the same number
    // in two kinds, and each must keep its own.
    detail.keys.breakCode = core::Variant(*core::Decimal::fromText(u"970002.00"));
    detail.keys.company = 97;
    detail.keys.customer = 97001;
    detail.keys.product = core::Variant(970002LL);
    detail.keys.unit = QStringLiteral("KG");
    detail.printed[0] = QStringLiteral("3");
    detail.printed[2] = QStringLiteral("1.274,189");
    detail.printed[12] = QStringLiteral("-0,487");

    // A copy of detail: it shares the same table and masks, and keeps the fields not set again,
    // such as company 97 and the printed texts.
    DrillLine total = detail;
    total.caption = QString::fromUtf8("Total Devoluções/Bonificações:");
    total.keys.dateTo = core::DateTime::fromDate(2031, 3, 31);
    total.keys.breakFilter = 2;
    // An explicit null here and a default Variant for product: the kind of each must survive.
    total.keys.breakCode = core::Variant::null();
    total.keys.customerCaption = QString::fromUtf8("97002 - CLIENTE FILIAL AÇÃO");
    total.keys.product = core::Variant();
    total.keys.returnType = QStringLiteral("DEVOLUÇÃO");

    // Its table and masks are null pointers, which must come back as null.
    const DrillLine bare{};

    report::Page page;
    for (const DrillLine& line : {detail, total, bare})
        page.drillAreas.push_back(report::DrillArea{QRect(0, 0, 100, 10), QVariant::fromValue(line)});
    const report::Page read = report::deserializePage(report::serializePage(page));
    ASSERT_EQ(read.drillAreas.size(), 3u);
    // In the order in which the lines were put on the page, which reading back must keep.
    const DrillLine* lines[] = {&detail, &total, &bare};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Checked first, because value() gives a default line when the key cannot be converted,
        // and that would pass for the bare one.
        ASSERT_TRUE(read.drillAreas[i].key.canConvert<DrillLine>());
        expectSameLine(read.drillAreas[i].key.value<DrillLine>(), *lines[i]);
    }
}

} // namespace
} // namespace statement
