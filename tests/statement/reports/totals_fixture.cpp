/*
 * Loads one fixed set of costs, sales, returns and a bonus shipment into the fixture, linked by
 * ids: items name their invoice, returns name the item they reverse. The total-row tests assert
 * sums worked out from these figures, so changing an amount or date can mean reworking their
 * expected values.
 */
#include "tests/statement/reports/totals_fixture.h"

namespace statement::testing {

void addTotalsCases(SalesFixture& fixture)
{
    // Dated ahead of every sale; three bonus units at 4.5 make the expected bonus cost of 13.50.
    fixture.cost("970001", "2031-01-01", "4.5");
    fixture.cost("970002", "2031-01-01", "12.3456");

    fixture.invoice({.id = 970801, .date = "2031-03-10 00:00"});
    fixture.item({.id = 970080101, .invoice = 970801, .product = 970002, .quantity = "3", .weight = "25.5",
                  .productValue = "382.50", .freight = "4.10", .commission = "7.25", .icmsCost = "30.60",
                  .pis = "2.10", .cofins = "9.70", .discount = "1.50", .expenses = "0.80"});
    // Gross adds ST, IPI and expenses to the product value: 150 + 3 + 1.50 = 154.50.
    fixture.item({.id = 970080102, .invoice = 970801, .quantity = "10", .weight = "12", .productValue = "150",
                  .freight = "2.05", .icmsCost = "12", .st = "3", .ipi = "1.50"});
    fixture.title(970801, 970801, "2031-03-10", "2031-04-09");

    fixture.invoice({.id = 970802, .date = "2031-03-12 00:00", .customer = 97002});
    fixture.item({.id = 970080201, .invoice = 970802, .quantity = "4", .weight = "4.8", .productValue = "66",
                  .freight = "1.15", .commission = "1.32", .icmsCost = "7.92"});
    fixture.title(970802, 970802, "2031-03-12", "2031-03-27");
    // Belongs to invoice 970802; its id merely equals that of the next invoice.
    fixture.title(970803, 970802, "2031-03-12", "2031-04-11");

    fixture.invoice({.id = 970803, .date = "2031-03-12 00:00"});
    fixture.item({.id = 970080301, .invoice = 970803, .product = 970002, .quantity = "1", .weight = "7.25",
                  .productValue = "101.50", .freight = "0.95", .commission = "2.03", .icmsCost = "12.18"});

    fixture.returned({.id = 801, .item = 970080102, .date = "2031-03-10 00:00", .quantity = "2",
                      .productValue = "30", .icmsCost = "2.40"});
    // One of the three units sold: 25.5 / 3 = 8.5 kg, 382.50 / 3 = 127.50.
    fixture.returned({.id = 802, .item = 970080101, .date = "2031-03-11 00:00", .quantity = "1",
                      .weight = "8.5", .productValue = "127.50", .commission = "2.40", .icmsCost = "10.20"});

    fixture.order(970804, 97001, 970001, "15", "0");
    fixture.invoice({.id = 970804, .date = "2031-03-12 00:00", .category = 9703, .order = "970804"});
    // Brings the period's returned quantity to 2 + 1 + 3 = 6.
    fixture.item({.id = 970080401, .invoice = 970804, .quantity = "3", .weight = "3.6", .productValue = "45",
                  .icmsCost = "5.40", .cfop = "5910"});
}

} // namespace statement::testing
