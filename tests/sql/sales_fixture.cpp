/*
 * Fills the sales tables with small, predictable rows for the statement tests. The constructor
 * writes the master data that the other methods refer to by number, then each test adds the
 * invoices, items, titles, orders, returns and costs it needs. Parents come before children: an
 * invoice before its items and titles, an item before its return. All rows go through the same
 * session, and the filters select the same company and month, so a statement sees what the test
 * inserted.
 */
#include "tests/sql/sales_fixture.h"

// Keeps just a reference, so the session must outlive the fixture. The keys are fixed: a second
// fixture on the same session would insert the same rows again.
SalesFixture::SalesFixture(SqlTestSession& session) : session_(session)
{
    // One call runs all the inserts. The connected user is linked to company 97 as well. Besides
    // entry category 9701 there is a 9702, for returns that should fall outside the first.
    session_.exec(R"SQL(
INSERT INTO norva_fis.empresa (codigo_empresa, razao_social, cgc, uf)
     VALUES (97, 'EMPRESA TESTE', '97000000009797', 'SC');
INSERT INTO norva.usuario_empresa (usuario, codigo_empresa) VALUES (norva.usuario_conectado(), 97);
INSERT INTO norva_fin.cliente (codigo_cliente, razao_social, nome_fantazia, cgc, cgc_matriz, uf) VALUES
  (97001, 'CLIENTE MATRIZ LTDA', 'CLIENTE MATRIZ', '97000000000101', NULL, 'SC'),
  (97002, 'CLIENTE FILIAL LTDA', 'CLIENTE FILIAL', '97000000000202', '97000000000101', 'PR'),
  (97003, 'EXPORT CO', 'EXPORTADOR', '97000000000303', NULL, 'EX'),
  (97004, 'SEM ESTADO LTDA', 'SEM ESTADO', '97000000000404', NULL, NULL),
  (97005, 'ESTADO XX LTDA', 'ESTADO XX', '97000000000505', NULL, 'XX');
INSERT INTO norva_fin.representante (codigo_representante, razao_social, uf)
     VALUES (97001, 'AGENTE TESTE', 'SC');
INSERT INTO norva_ven.linha (sequencial_linha, codigo_linha, descricao, sigla)
     VALUES (9701, 97, 'LINHA TESTE', 'LT');
INSERT INTO norva_ven.produto (sequencial_produto, codigo_produto, descricao, sequencial_linha, codigo_unidade_medida)
     VALUES (970001, '970001', 'PRODUTO UN', 9701, 'UN'), (970002, '970002', 'PRODUTO KG', 9701, 'KG');
INSERT INTO norva_ven.categoria_pedido (sequencial_categoria_pedido, descricao, operacao_categoria)
     VALUES (9701, 'VENDA TESTE', 'V'), (9702, 'TRANSFERENCIA TESTE', 'R'), (9703, 'BONIFICACAO TESTE', 'B');
INSERT INTO norva_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao)
     VALUES (9701, 'DEVOLUCAO TESTE'), (9702, 'OUTRA ENTRADA');
)SQL");
}

// The id serves as both key and invoice number. Company 97, series 1 and agent 97001 are the same
// for all invoices.
void SalesFixture::invoice(const Invoice& n)
{
    // Order and load are placed without quotes, so their default text "NULL" becomes a real SQL
    // null, while a number stays a number. Date and situation are quoted in the statement and must
    // be passed without quotes.
    session_.exec(
        QStringLiteral(
            "INSERT INTO norva_ven.nota_saida (sequencial_nota_saida, codigo_empresa, numero_nota_fiscal,"
            " serie_nota_fiscal, data_faturamento, codigo_cliente, codigo_representante, sequencial_pedido,"
            " sequencial_categoria_pedido, sequencial_romaneio, situacao)"
            " VALUES (%1, 97, %1, '1', '%2', %3, 97001, %4, %5, %6, '%7')")
            .arg(n.id)
            .arg(n.date)
            .arg(n.customer)
            .arg(n.order)
            .arg(n.category)
            .arg(n.load)
            .arg(n.situation));
}

void SalesFixture::item(const Item& i)
{
    // The fiscal item goes in first, under the same id, so that it exists when the invoice item
    // refers to it. With "NONE" it is left out and the reference is NULL.
    if (i.cfop != QLatin1String("NONE"))
        session_.exec(QStringLiteral("INSERT INTO norva_nfe.item_nota (id_item_nota, cfop) VALUES (%1, %2)")
                          .arg(i.id)
                          .arg(i.cfop));
    // Amounts are passed as text and placed without quotes, which keeps decimals exact and lets
    // "NULL" through. QString::arg() takes at most nine strings at once, so the 21 values are
    // filled as four single ones, then nine, then eight. Each call continues at the lowest marker
    // left, so the arguments must keep the order of the columns.
    session_.exec(QStringLiteral("INSERT INTO norva_ven.item_nota_saida (sequencial_item_nota, "
                                 "sequencial_nota_saida, sequencial_produto,"
                                 " id_item_nota, quantidade_unitaria, quantidade_peso, valor_produto_item, "
                                 "valor_frete_nota, valor_frete,"
                                 " comissao, valor_custo_icms, valor_icms, icms_st, valor_ipi, valor_pis, "
                                 "valor_cofins, valor_retencao,"
                                 " valor_fundersul, desconto_item, desconto_contratual, despesas_acessorias)"
                                 " VALUES (%1, %2, %3, %4, %5, %6, %7, %8, %9, %10, %11, %12, %13, %14, %15, "
                                 "%16, %17, %18, %19, %20, %21)")
                      .arg(i.id)
                      .arg(i.invoice)
                      .arg(i.product)
                      .arg(i.cfop == QLatin1String("NONE") ? QStringLiteral("NULL") : QString::number(i.id))
                      .arg(i.quantity, i.weight, i.productValue, i.invoiceFreight, i.freight, i.commission,
                           i.icmsCost, i.icms, i.st)
                      .arg(i.ipi, i.pis, i.cofins, i.retention, i.fundersul, i.discount, i.contractDiscount,
                           i.expenses));
}

// The title takes its customer from the invoice, so the invoice must exist first; without it the
// SELECT finds no row and no title is inserted.
void SalesFixture::title(int id, int invoice, const QString& issued, const QString& due)
{
    // The due date fills both the original and the current due date, and the value is always 1.
    // The second insert links the title to the invoice.
    session_.exec(
        QStringLiteral(
            "INSERT INTO norva_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_cliente,"
            " numero_titulo, data_emissao, data_vencimento_original, data_vencimento, valor)"
            " SELECT %1, 97, codigo_cliente, '%1', '%3', '%4', '%4', 1 FROM norva_ven.nota_saida"
            " WHERE sequencial_nota_saida = %2;"
            "INSERT INTO norva_fin.relacionamento_titulo_receber (sequencial_nota_saida, "
            "sequencial_titulo_receber)"
            " VALUES (%2, %1)")
            .arg(id)
            .arg(invoice)
            .arg(issued, due));
}

// Company, agent, sale category 9701 and the date 2031-03-01 are fixed. There is one item per
// call, and calling again with the same id would insert the order row a second time.
void SalesFixture::order(int id, int customer, int product, const QString& unitPrice,
                         const QString& commissionPercent)
{
    session_.exec(
        QStringLiteral(
            "INSERT INTO norva_ven.pedido (sequencial_pedido, codigo_empresa, codigo_cliente, "
            "codigo_representante,"
            " sequencial_categoria_pedido, data_pedido) VALUES (%1, 97, %2, 97001, 9701, '2031-03-01');"
            "INSERT INTO norva_ven.item_pedido (sequencial_pedido, sequencial_produto, valor_unitario, "
            "comissao)"
            " VALUES (%1, %3, %4, %5)")
            .arg(id)
            .arg(customer)
            .arg(product)
            .arg(unitPrice, commissionPercent));
}

void SalesFixture::returned(const Return& r)
{
    // The return gets a fiscal item of its own, numbered 9800000000 plus the id to keep it apart
    // from those of the invoice items, which use the item's id. Return 5, for example, gets
    // 9800000005. The LL suffix makes the sum 64 bits wide, as it does not fit in an int.
    session_.exec(
        QStringLiteral(
            "INSERT INTO norva_nfe.item_nota (id_item_nota, cfop) VALUES (%1, %2);"
            "INSERT INTO norva_mat.devolucao (sequencial_devolucao, sequencial_item_nota, id_item_nota,"
            " numero_nota_entrada, data_movimento, sequencial_categoria_entrada, quantidade_devolvida, "
            "peso_devolvido,"
            " valor_produto_item, valor_frete_nota, valor_frete, comissao, valor_custo_icms, valor_icms, "
            "valor_pis,"
            " valor_cofins, despesas_acessorias)"
            " VALUES (%3, %4, %1, %3, '%5', %6, %7, %8, %9, %10, %11, %12, %13, %14, %15, %16, %17)")
            .arg(9800000000LL + r.id)
            .arg(r.cfop)
            .arg(r.id)
            .arg(r.item)
            .arg(r.date)
            .arg(r.category)
            .arg(r.quantity, r.weight, r.productValue, r.invoiceFreight, r.freight, r.commission, r.icmsCost,
                 r.icms, r.pis)
            .arg(r.cofins, r.expenses));
}

// The flag just chooses the table: custo_medio_capote by default, custo_medio for the fallback.
// The columns are the same in both, so one statement serves.
void SalesFixture::cost(const QString& productCode, const QString& date, const QString& value, bool fallback)
{
    session_.exec(
        QStringLiteral("INSERT INTO norva_mat.%1 (codigo_produto, codigo_empresa, data_custo, custo)"
                       " VALUES ('%2', 97, '%3', %4)")
            .arg(fallback ? "custo_medio" : "custo_medio_capote", productCode, date, value));
}

// The default dates of invoices (10 March) and returns (15 March) fall inside this period. A test
// of the period's limits has to pass its own dates.
StatementFilters SalesFixture::filters()
{
    StatementFilters f;
    f.dataInicial = core::DateTime::fromDate(2031, 3, 1);
    f.dataFinal = core::DateTime::fromDate(2031, 3, 31);
    f.empresa = 1;
    f.empresas = {97};
    return f;
}
