-- Functions the statements call once per item (freight) or once per product,
-- company and date (costs). A call of a function that reads a table starts an
-- executor for its query, and that start-up, paid per table the query opens,
-- is most of what a call costs: each function therefore reads one table by
-- an index that holds what it returns. All are STABLE and PARALLEL SAFE, so
-- parallel workers call them, and carry the cost of one index probe, so the
-- planner weighs them against the rows they are called for.

-- First-choice average unit cost of a product for a company, valid on the
-- date: the latest cost recorded on or before it; NULL when there is none.
CREATE FUNCTION norva_mat.custo_medio_capote(codigo_produto text, data timestamp, codigo_empresa numeric)
RETURNS numeric
LANGUAGE sql STABLE STRICT PARALLEL SAFE COST 200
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
LANGUAGE sql STABLE STRICT PARALLEL SAFE COST 200
AS $$
  SELECT c.custo
    FROM norva_mat.custo_medio c
   WHERE c.codigo_produto = custo_medio.codigo_produto
     AND c.codigo_empresa = custo_medio.codigo_empresa::integer
     AND c.data_custo <= custo_medio.data
   ORDER BY c.data_custo DESC
   LIMIT 1
$$;

-- The share of its load's freight that falls on each output invoice item
-- travelling on a load that carries weight: the load's freight times the
-- item's weight over the weight the load carries, rounded to cents. Kept by
-- the triggers below as items, invoices and loads change, so that the
-- apportioning function reads one row by key.
CREATE TABLE norva_ven.rateio_frete (
  sequencial_item_nota bigint  PRIMARY KEY,
  id_item_nota         bigint  NOT NULL,
  sequencial_romaneio  integer NOT NULL,
  valor_frete          numeric NOT NULL
);
CREATE INDEX rateio_frete_item_nota_idx
    ON norva_ven.rateio_frete (id_item_nota, sequencial_romaneio) INCLUDE (valor_frete);

-- Each share computed from the items, invoices and loads as they stand.
CREATE VIEW norva_ven.rateio_frete_calculado AS
SELECT i.sequencial_item_nota, i.id_item_nota, r.sequencial_romaneio,
       round(r.valor_frete * coalesce(i.quantidade_peso, 0) / r.peso_total, 2) AS valor_frete,
       i.sequencial_nota_saida
  FROM norva_ven.item_nota_saida i
  JOIN norva_ven.nota_saida n ON n.sequencial_nota_saida = i.sequencial_nota_saida
  JOIN norva_ven.romaneio r ON r.sequencial_romaneio = n.sequencial_romaneio
 WHERE i.id_item_nota IS NOT NULL
   AND r.peso_total > 0;

-- Recomputes the shares of the items given, of the items of the invoices
-- given and of the items that travel on the loads given (any argument may be
-- empty).
CREATE FUNCTION norva_ven.rateio_frete_recalcula(itens bigint[], notas integer[], romaneios integer[])
RETURNS void
LANGUAGE sql
AS $$
  DELETE FROM norva_ven.rateio_frete f
   WHERE f.sequencial_item_nota = ANY (itens)
      OR f.sequencial_item_nota IN (SELECT i.sequencial_item_nota FROM norva_ven.item_nota_saida i
                                     WHERE i.sequencial_nota_saida = ANY (notas))
      OR f.sequencial_romaneio = ANY (romaneios);
  INSERT INTO norva_ven.rateio_frete (sequencial_item_nota, id_item_nota, sequencial_romaneio, valor_frete)
  SELECT c.sequencial_item_nota, c.id_item_nota, c.sequencial_romaneio, c.valor_frete
    FROM norva_ven.rateio_frete_calculado c
   WHERE c.sequencial_item_nota = ANY (itens)
      OR c.sequencial_nota_saida = ANY (notas)
      OR c.sequencial_romaneio = ANY (romaneios);
$$;

-- Rebuilds every share: after a bulk load that ran without triggers.
CREATE FUNCTION norva_ven.rateio_frete_reconstroi()
RETURNS void
LANGUAGE sql
AS $$
  TRUNCATE norva_ven.rateio_frete;
  INSERT INTO norva_ven.rateio_frete (sequencial_item_nota, id_item_nota, sequencial_romaneio, valor_frete)
  SELECT c.sequencial_item_nota, c.id_item_nota, c.sequencial_romaneio, c.valor_frete
    FROM norva_ven.rateio_frete_calculado c;
$$;

CREATE FUNCTION norva_ven.rateio_frete_item_muda() RETURNS trigger
LANGUAGE plpgsql
AS $$
BEGIN
  PERFORM norva_ven.rateio_frete_recalcula(
    ARRAY[CASE WHEN TG_OP <> 'INSERT' THEN OLD.sequencial_item_nota END,
          CASE WHEN TG_OP <> 'DELETE' THEN NEW.sequencial_item_nota END], '{}', '{}');
  RETURN NULL;
END $$;
CREATE TRIGGER rateio_frete_item AFTER INSERT OR DELETE OR UPDATE OF
    sequencial_item_nota, sequencial_nota_saida, id_item_nota, quantidade_peso ON norva_ven.item_nota_saida
  FOR EACH ROW EXECUTE FUNCTION norva_ven.rateio_frete_item_muda();

CREATE FUNCTION norva_ven.rateio_frete_nota_muda() RETURNS trigger
LANGUAGE plpgsql
AS $$
BEGIN
  PERFORM norva_ven.rateio_frete_recalcula('{}', ARRAY[OLD.sequencial_nota_saida, NEW.sequencial_nota_saida], '{}');
  RETURN NULL;
END $$;
CREATE TRIGGER rateio_frete_nota AFTER UPDATE OF sequencial_nota_saida, sequencial_romaneio
    ON norva_ven.nota_saida
  FOR EACH ROW EXECUTE FUNCTION norva_ven.rateio_frete_nota_muda();

CREATE FUNCTION norva_ven.rateio_frete_romaneio_muda() RETURNS trigger
LANGUAGE plpgsql
AS $$
BEGIN
  PERFORM norva_ven.rateio_frete_recalcula(
    '{}', '{}',
    ARRAY[CASE WHEN TG_OP <> 'INSERT' THEN OLD.sequencial_romaneio END,
          CASE WHEN TG_OP <> 'DELETE' THEN NEW.sequencial_romaneio END]);
  RETURN NULL;
END $$;
CREATE TRIGGER rateio_frete_romaneio AFTER INSERT OR DELETE OR UPDATE OF
    sequencial_romaneio, valor_frete, peso_total ON norva_ven.romaneio
  FOR EACH ROW EXECUTE FUNCTION norva_ven.rateio_frete_romaneio_muda();

-- One load's row of an item's share, NULL when the item does not travel on
-- that load (STRICT: no look-up for an item without a load).
CREATE FUNCTION norva_ven.rateio_frete_valor(sequencial_romaneio numeric, id_item_nota numeric)
RETURNS numeric
LANGUAGE sql STABLE STRICT PARALLEL SAFE COST 200
AS $$
  SELECT f.valor_frete
    FROM norva_ven.rateio_frete f
   WHERE f.id_item_nota = rateio_frete_valor.id_item_nota::bigint
     AND f.sequencial_romaneio = rateio_frete_valor.sequencial_romaneio::integer
$$;

-- The share of a load's freight that falls on one invoice item: the load's
-- freight times the item's weight over the weight the load carries, rounded
-- to cents. 0 when the load or the item is unknown, the item does not travel
-- on that load or the load carries no weight. Its body is a single
-- expression, which the planner writes into the calling statement, so a call
-- costs one look-up of the kept share.
CREATE FUNCTION norva_ven.rateio_frete_item(sequencial_romaneio numeric, id_item_nota numeric)
RETURNS numeric
LANGUAGE sql STABLE PARALLEL SAFE
AS $$
  SELECT coalesce(norva_ven.rateio_frete_valor(sequencial_romaneio, id_item_nota), 0)
$$;
