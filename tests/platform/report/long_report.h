/*
 * Builds a ready report in one constructor, together with the two in-memory pipelines that feed
 * it, so a test only has to create the object. The sales rows drive the customer groups and the
 * detail band, while the returns rows drive the subreport in the group footer. Nothing in the data
 * depends on the clock or on chance, so equal row counts give equal rows.
 */
#pragma once

// A long two-pass report with what makes a layout hard to follow page by
// page: customers as groups with an outline node each, product descriptions
// that wrap and stretch their rows, a returns subreport in every group
// footer that runs across page breaks, sums, a summary, and "Página n de m"
// and the page count on every page.

#include "platform/report/pipeline.h"
#include "platform/report/report.h"

namespace report::testing {

struct LongReport {
    // The report is handed the addresses of both pipelines, so they are declared before it and
    // destroyed after it.
    MemoryPipeline sales{{"CLIENTE", "PRODUTO", "VALOR"}};
    MemoryPipeline returns{{"PRODUTO"}};
    Report report{"ppLongo"};

    explicit LongReport(int rows = 600)
    {
        // Integer division keeps each customer's rows together: rows 0 to 44 are "Cliente 0", and
        // 600 rows make 14 customers, the last with only 15 rows. Row 0 and each seventh after it
        // get the long description.
        for (int i = 0; i < rows; ++i) {
            const QString product = i % 7 == 0
                                        ? QStringLiteral("Frango inteiro congelado em bandeja de isopor "
                                                         "com gordura aparente %1")
                                              .arg(i)
                                        : QStringLiteral("Produto %1").arg(i);
            sales.appendRow({QStringLiteral("Cliente %1").arg(i / 45), product, 1.25 * i});
        }
        for (int i = 1; i <= 30; ++i)
            returns.appendRow({QStringLiteral("Devolução %1").arg(i)});
        report.setPipeline(&sales);
        report.pageSetup = PageSetup::a4(PageSetup::Orientation::Portrait, 10);
        // The page header prints the total beside the page number, and that total is known only
        // once the last page is laid out.
        report.twoPass = true;
        report.outline = true;

        Band& header = report.addPageHeader("ppHeaderBand1", 10);
        header.add<Label>("ppLabel1", "Demonstrativo").setGeometry(0, 0, 50, 5);
        header.add<SystemVariable>("ppSystemVariable1", SystemVariable::Kind::PageNofM)
            .setGeometry(120, 0, 50, 5);

        Group& customer = report.addGroup("ppGroup1", "CLIENTE", "ppGroupHeaderBand1", "ppGroupFooterBand1");
        customer.header().setHeightMm(6);
        customer.header().add<DBText>("ppDBText1", "CLIENTE").setGeometry(0, 0, 60, 5);
        Band& total = customer.footer();
        total.setHeightMm(16);
        total.add<Label>("ppLabel2", "Total Cliente:").setGeometry(0, 0, 40, 4);
        total.add<DBCalc>("ppDBCalc1", "VALOR", DBCalc::Kind::Sum, "#,0.00").setGeometry(120, 0, 40, 4);
        // Its content is far taller than the 5 given here: a title of 5 and 30 rows of 4 come to
        // 125, in a footer band of 16. The label at 11 starts below the subreport's designed
        // bottom edge of 10.
        auto& sub = total.add<SubReport>("ppSubReport1");
        sub.setGeometry(0, 5, 180, 5);
        sub.layout().setPipeline(&returns);
        sub.layout()
            .addTitle("ppTitleBand1", 5)
            .add<Label>("ppLabel5", "Devoluções")
            .setGeometry(0, 0, 60, 4);
        sub.layout()
            .addDetail("ppDetailBand2", 4)
            .add<DBText>("ppDBText4", "PRODUTO")
            .setGeometry(10, 0, 50, 4);
        total.add<Label>("ppLabel6", "Líquido do cliente").setGeometry(0, 11, 60, 4);

        Band& detail = report.addDetail("ppDetailBand1", 5);
        auto& product = detail.add<DBText>("ppDBText2", "PRODUTO");
        product.setGeometry(0, 0, 60, 4);
        product.setWordWrap(true);
        product.setAutoHeight(true);
        auto& value = detail.add<DBText>("ppDBText3", "VALOR", "#,0.00");
        value.setGeometry(120, 0, 40, 4);
        value.setAlignment(Qt::AlignRight | Qt::AlignTop);

        Band& summary = report.addSummary("ppSummaryBand1", 10);
        summary.add<Label>("ppLabel3", "Total Geral:").setGeometry(0, 0, 40, 4);
        // With the default 600 rows VALOR adds up to 1.25 * 179700 = 224625.
        summary.add<DBCalc>("ppDBCalc2", "VALOR", DBCalc::Kind::Sum, "#,0.00").setGeometry(120, 0, 40, 4);

        Band& footer = report.addPageFooter("ppFooterBand1", 10);
        footer.add<Label>("ppLabel4", "Páginas:").setGeometry(0, 0, 20, 5);
        footer.add<SystemVariable>("ppSystemVariable2", SystemVariable::Kind::PageCount)
            .setGeometry(20, 0, 20, 5);
    }
};

} // namespace report::testing
