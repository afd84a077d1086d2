-- Indexes shaped for the statement's queries (database/sql). The period
-- filters use the billing and movement date indexes of the tables; these add
-- covering indexes for the look-ups made once per selected item, so that
-- they read the index alone:
--  - the freight apportioning finds the item's weight by its fiscal item;
--  - the average term reads the issue and original due dates of the
--    invoice's receivable titles.
CREATE INDEX IF NOT EXISTS item_nota_saida_rateio_idx
    ON norva_ven.item_nota_saida (id_item_nota) INCLUDE (quantidade_peso);
CREATE INDEX IF NOT EXISTS titulo_receber_prazo_idx
    ON norva_fin.titulo_receber (sequencial_titulo_receber) INCLUDE (data_emissao, data_vencimento_original);
