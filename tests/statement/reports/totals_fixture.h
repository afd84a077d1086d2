#pragma once

#include "tests/sql/sales_fixture.h"

namespace statement::testing {

// Sales, returns and a bonus shipment in March 2031 with every case a total
// row must get right:
//  - customer 97001 buys by the kilogram and by the unit on 10/03 (its
//    unit row, last in the group, carries no commission) and by the
//    kilogram again on 12/03, so its groups mix units;
//  - customer 97002 buys units only on 12/03, with two receivable titles;
//  - returns in two units: units on 10/03 (a day with sales) and kilograms
//    on 11/03 (a day without sales);
//  - a bonus shipment to 97001 on 12/03, so 97001 has returns of two types.
void addTotalsCases(SalesFixture& fixture);

} // namespace statement::testing
