#pragma once

#include "tests/sql/sql_test_session.h"

#include <QString>

// Hand-made sales, returns and bonus rows for one rule at a time, in a
// company (97) and a year (2031) that no demo row uses. Everything goes
// through the session's transaction and is rolled back with it.
//
// Master data: company 97 (state SC); customers 97001 (SC, head office of
// the network 97000000000101), 97002 (PR, a branch of that network), 97003
// (EX, export), 97004 (no state), 97005 (state XX, missing from the state
// table); agent 97001; product line 9701 (sequence 9701, code 97); products
// 970001 "PRODUTO UN" (UN) and 970002 "PRODUTO KG" (KG); order categories
// 9701 sale, 9702 transfer, 9703 bonus; input category 9701; warehouse 1
// (from the demo data) is the cost warehouse.
class SalesFixture {
public:
    explicit SalesFixture(SqlTestSession& session);

    struct Invoice {
        int id; // sequencial_nota_saida, also the invoice number
        QString date = "2031-03-10 00:00";
        int customer = 97001;
        int category = 9701;
        QString situation = "N";
        QString order = "NULL"; // sequencial_pedido
        QString load = "NULL";  // sequencial_romaneio
    };
    struct Item {
        long long id; // sequencial_item_nota, also its fiscal item
        int invoice;
        int product = 970001; // sequencial_produto
        QString quantity = "0", weight = "0";
        QString productValue = "0", invoiceFreight = "0", freight = "0", commission = "0";
        QString icmsCost = "0", icms = "0", st = "0", ipi = "0", pis = "0", cofins = "0";
        QString retention = "NULL", fundersul = "NULL";
        QString discount = "0", contractDiscount = "0", expenses = "0";
        QString cfop = "5101"; // "NONE" = no fiscal item
    };
    struct Return {
        int id;
        long long item; // the returned invoice item
        QString date = "2031-03-15 00:00";
        int category = 9701;
        QString quantity = "0", weight = "0";
        QString productValue = "0", invoiceFreight = "0", freight = "0", commission = "0";
        QString icmsCost = "0", icms = "0", pis = "0", cofins = "0", expenses = "0";
        QString cfop = "1201";
    };

    void invoice(const Invoice& invoice);
    void item(const Item& item);
    // A receivable title of the invoice, issued and due on the given dates.
    void title(int id, int invoice, const QString& issued, const QString& due);
    // An order with one item priced and commissioned as given.
    void order(int id, int customer, int product, const QString& unitPrice, const QString& commissionPercent);
    void returned(const Return& ret);
    // Average unit costs from the date on (first choice / fallback).
    void cost(const QString& productCode, const QString& date, const QString& value, bool fallback = false);
    // The filters that select the fixture's company and March 2031.
    static StatementFilters filters();

private:
    SqlTestSession& session_;
};
