-- NORVA_VEN.V_RELACAO_FATURAMENTO: one row per item of an output invoice
-- (OPERACAO_CATEGORIA "V" sale, "R" transfer, "B" bonus, from the order
-- category) and one row per customer return movement ("D").
--
-- Invoice rows: DATA_MOVIMENTO is the billing date; CATEGORIA_ENTRADA,
-- QUANTIDADE_DEVOLVIDA and PESO_DEVOLVIDO are NULL; DESCRICAO_CATEGORIA is
-- the order category's description.
-- Return rows: the invoice, customer, agent, order and load of the returned
-- item; DATA_MOVIMENTO is the return date; the quantities (QUANTIDADE_UNITARIA
-- and QUANTIDADE_DEVOLVIDA, QUANTIDADE_PESO and PESO_DEVOLVIDO) and the values
-- are those of the returned part; ID_ITEM_NOTA is the return's fiscal item;
-- SITUACAO_NOTA is the return's state; DESCRICAO_CATEGORIA is the input
-- category's description.
-- CODIGO_PRODUTO is text of digits. SITUACAO_NOTA: "N" normal, "C" cancelled,
-- "R" refused. Look-ups of unique keys are outer joins so that the planner
-- drops those a statement does not read.
CREATE VIEW norva_ven.v_relacao_faturamento AS
SELECT n.codigo_empresa,
       e.razao_social              AS razao_social_empresa,
       e.uf                        AS estado_emissao,
       n.sequencial_nota_saida,
       n.numero_nota_fiscal,
       n.serie_nota_fiscal,
       n.data_faturamento,
       n.data_faturamento          AS data_movimento,
       n.situacao                  AS situacao_nota,
       cp.operacao_categoria,
       n.sequencial_categoria_pedido AS categoria_saida,
       NULL::integer               AS categoria_entrada,
       cp.descricao                AS descricao_categoria,
       n.sequencial_pedido,
       n.sequencial_romaneio,
       n.codigo_cliente,
       c.razao_social              AS razao_social_cliente,
       c.nome_fantazia             AS nome_fantasia_cliente,
       c.uf                        AS uf_cliente,
       n.codigo_representante,
       r.razao_social              AS razao_social_representante,
       i.id_item_nota,
       i.sequencial_produto,
       p.codigo_produto,
       p.descricao                 AS descricao_produto,
       p.sequencial_linha,
       p.codigo_unidade_medida,
       i.quantidade_unitaria,
       i.quantidade_peso,
       NULL::numeric               AS quantidade_devolvida,
       NULL::numeric               AS peso_devolvido,
       i.valor_produto_item,
       i.valor_frete_nota,
       i.valor_frete,
       i.comissao,
       i.valor_custo_icms,
       i.valor_icms,
       i.icms_st,
       i.valor_ipi,
       i.valor_pis,
       i.valor_cofins,
       i.valor_retencao,
       i.valor_fundersul,
       i.desconto_item,
       i.desconto_contratual,
       i.despesas_acessorias
  FROM norva_ven.item_nota_saida i
  JOIN norva_ven.nota_saida n        ON n.sequencial_nota_saida = i.sequencial_nota_saida
  JOIN norva_ven.categoria_pedido cp ON cp.sequencial_categoria_pedido = n.sequencial_categoria_pedido
  LEFT JOIN norva_fis.empresa e      ON e.codigo_empresa = n.codigo_empresa
  LEFT JOIN norva_fin.cliente c      ON c.codigo_cliente = n.codigo_cliente
  LEFT JOIN norva_fin.representante r ON r.codigo_representante = n.codigo_representante
  LEFT JOIN norva_ven.produto p      ON p.sequencial_produto = i.sequencial_produto
UNION ALL
SELECT n.codigo_empresa,
       e.razao_social,
       e.uf,
       n.sequencial_nota_saida,
       n.numero_nota_fiscal,
       n.serie_nota_fiscal,
       n.data_faturamento,
       d.data_movimento,
       d.situacao,
       'D'::varchar(1),
       n.sequencial_categoria_pedido,
       d.sequencial_categoria_entrada,
       ce.descricao,
       n.sequencial_pedido,
       n.sequencial_romaneio,
       n.codigo_cliente,
       c.razao_social,
       c.nome_fantazia,
       c.uf,
       n.codigo_representante,
       r.razao_social,
       d.id_item_nota,
       i.sequencial_produto,
       p.codigo_produto,
       p.descricao,
       p.sequencial_linha,
       p.codigo_unidade_medida,
       d.quantidade_devolvida,
       d.peso_devolvido,
       d.quantidade_devolvida,
       d.peso_devolvido,
       d.valor_produto_item,
       d.valor_frete_nota,
       d.valor_frete,
       d.comissao,
       d.valor_custo_icms,
       d.valor_icms,
       d.icms_st,
       d.valor_ipi,
       d.valor_pis,
       d.valor_cofins,
       d.valor_retencao,
       d.valor_fundersul,
       d.desconto_item,
       d.desconto_contratual,
       d.despesas_acessorias
  FROM norva_mat.devolucao d
  JOIN norva_ven.item_nota_saida i   ON i.sequencial_item_nota = d.sequencial_item_nota
  JOIN norva_ven.nota_saida n        ON n.sequencial_nota_saida = i.sequencial_nota_saida
  LEFT JOIN norva_mat.categoria_nota_entrada ce
                                     ON ce.sequencial_categoria_entrada = d.sequencial_categoria_entrada
  LEFT JOIN norva_fis.empresa e      ON e.codigo_empresa = n.codigo_empresa
  LEFT JOIN norva_fin.cliente c      ON c.codigo_cliente = n.codigo_cliente
  LEFT JOIN norva_fin.representante r ON r.codigo_representante = n.codigo_representante
  LEFT JOIN norva_ven.produto p      ON p.sequencial_produto = i.sequencial_produto;
