-- Functions the sales statements call once per item: average unit costs and
-- the load freight apportioned to an item. Plain indexed look-ups, STABLE so
-- the planner may evaluate them in parallel workers.

-- First-choice average unit cost of a product for a company, valid on the
-- date: the latest cost recorded on or before it; NULL when there is none.
CREATE FUNCTION norva_mat.custo_medio_capote(codigo_produto text, data timestamp, codigo_empresa numeric)
RETURNS numeric
LANGUAGE sql STABLE STRICT PARALLEL SAFE
AS $$
  SELECT c.custo
    FROM norva_mat.custo_medio_capote c
   WHERE c.codigo_produto = custo_medio_capote.codigo_produto
     AND c.codigo_empresa = custo_medio_capote.codigo_empresa::integer
     AND c.data_custo <= custo_medio_capote.data
   ORDER BY c.data_custo DESC
   LIMIT 1
$$;

-- Fallback average unit cost, same rule over its own history.
CREATE FUNCTION norva_mat.custo_medio(codigo_produto text, data timestamp, codigo_empresa numeric)
RETURNS numeric
LANGUAGE sql STABLE STRICT PARALLEL SAFE
AS $$
  SELECT c.custo
    FROM norva_mat.custo_medio c
   WHERE c.codigo_produto = custo_medio.codigo_produto
     AND c.codigo_empresa = custo_medio.codigo_empresa::integer
     AND c.data_custo <= custo_medio.data
   ORDER BY c.data_custo DESC
   LIMIT 1
$$;

-- The share of a load's freight that falls on one invoice item: the load's
-- freight times the item's weight over the weight the load carries, rounded
-- to cents. 0 when the load or the item is unknown or the load carries no
-- weight.
CREATE FUNCTION norva_ven.rateio_frete_item(sequencial_romaneio numeric, id_item_nota numeric)
RETURNS numeric
LANGUAGE sql STABLE PARALLEL SAFE
AS $$
  SELECT coalesce(
    (SELECT round(r.valor_frete * coalesce(i.quantidade_peso, 0) / r.peso_total, 2)
       FROM norva_ven.romaneio r, norva_ven.item_nota_saida i
      WHERE r.sequencial_romaneio = rateio_frete_item.sequencial_romaneio::integer
        AND i.id_item_nota = rateio_frete_item.id_item_nota::bigint
        AND r.peso_total > 0),
    0)
$$;
