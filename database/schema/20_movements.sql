-- Movements: loads, orders and their items, fiscal items, output invoices and
-- their items, receivable titles, returns and cost history.

-- A load (romaneio): one truck trip with its freight, apportioned to the
-- invoice items it carries by weight (norva_ven.rateio_frete_item).
CREATE TABLE norva_ven.romaneio (
  sequencial_romaneio integer       PRIMARY KEY,
  codigo_empresa      integer       NOT NULL REFERENCES norva_fis.empresa,
  data_saida          timestamp     NOT NULL,
  placa_veiculo       varchar(8),
  valor_frete         numeric(14,2) NOT NULL DEFAULT 0,
  peso_total          numeric(14,4) NOT NULL DEFAULT 0   -- weight of the items carried
);

CREATE TABLE norva_ven.pedido (
  sequencial_pedido           integer   PRIMARY KEY,
  codigo_empresa              integer   NOT NULL REFERENCES norva_fis.empresa,
  codigo_cliente              integer   NOT NULL REFERENCES norva_fin.cliente,
  codigo_representante        integer   REFERENCES norva_fin.representante,
  sequencial_categoria_pedido integer   NOT NULL REFERENCES norva_ven.categoria_pedido,
  data_pedido                 timestamp NOT NULL,
  data_faturamento            timestamp,
  sequencial_romaneio         integer   REFERENCES norva_ven.romaneio
);
CREATE INDEX pedido_cliente_idx ON norva_ven.pedido (codigo_cliente);
CREATE INDEX pedido_representante_idx ON norva_ven.pedido (codigo_representante);

-- One item per product and order. comissao: the agent's commission percentage.
CREATE TABLE norva_ven.item_pedido (
  sequencial_pedido  integer       NOT NULL REFERENCES norva_ven.pedido,
  sequencial_produto integer       NOT NULL REFERENCES norva_ven.produto,
  quantidade         numeric(14,4) NOT NULL DEFAULT 0,
  peso               numeric(14,4) NOT NULL DEFAULT 0,
  valor_unitario     numeric(14,4) NOT NULL,
  comissao           numeric(7,4),
  PRIMARY KEY (sequencial_pedido, sequencial_produto)
);
CREATE INDEX item_pedido_produto_idx ON norva_ven.item_pedido (sequencial_produto);

-- The fiscal (NF-e) item of an invoice item, with its CFOP; CFOP may be missing.
CREATE TABLE norva_nfe.item_nota (
  id_item_nota bigint       PRIMARY KEY,
  cfop         numeric(4,0) REFERENCES norva_mat.natureza_operacao,
  ncm          varchar(8),
  cst_icms     varchar(3)
);

-- Output invoice. situacao: N normal, C cancelled, R refused.
CREATE TABLE norva_ven.nota_saida (
  sequencial_nota_saida       integer     PRIMARY KEY,
  codigo_empresa              integer     NOT NULL REFERENCES norva_fis.empresa,
  numero_nota_fiscal          integer     NOT NULL,
  serie_nota_fiscal           varchar(3)  NOT NULL,
  data_faturamento            timestamp   NOT NULL,
  codigo_cliente              integer     NOT NULL REFERENCES norva_fin.cliente,
  codigo_representante        integer     REFERENCES norva_fin.representante,
  sequencial_pedido           integer     REFERENCES norva_ven.pedido,
  sequencial_categoria_pedido integer     NOT NULL REFERENCES norva_ven.categoria_pedido,
  sequencial_romaneio         integer     REFERENCES norva_ven.romaneio,
  situacao                    varchar(1)  NOT NULL DEFAULT 'N' CHECK (situacao IN ('N', 'C', 'R')),
  UNIQUE (codigo_empresa, serie_nota_fiscal, numero_nota_fiscal)
);
CREATE INDEX nota_saida_data_idx ON norva_ven.nota_saida (data_faturamento);
CREATE INDEX nota_saida_cliente_idx ON norva_ven.nota_saida (codigo_cliente);
CREATE INDEX nota_saida_representante_idx ON norva_ven.nota_saida (codigo_representante);
CREATE INDEX nota_saida_pedido_idx ON norva_ven.nota_saida (sequencial_pedido);
CREATE INDEX nota_saida_romaneio_idx ON norva_ven.nota_saida (sequencial_romaneio);

-- Output invoice item with its values. valor_produto_item is the product value
-- of the item; valor_frete_nota the invoice freight charged to the item;
-- valor_frete the freight already apportioned to it (0 or NULL when the load's
-- freight must be apportioned); comissao the commission value;
-- valor_custo_icms the ICMS that counts as cost (0: see valor_icms and, in
-- Mato Grosso do Sul, FUNDERSUL and retention).
CREATE TABLE norva_ven.item_nota_saida (
  sequencial_item_nota  bigint        PRIMARY KEY,
  sequencial_nota_saida integer       NOT NULL REFERENCES norva_ven.nota_saida,
  sequencial_produto    integer       NOT NULL REFERENCES norva_ven.produto,
  id_item_nota          bigint        REFERENCES norva_nfe.item_nota,
  quantidade_unitaria   numeric(14,4),
  quantidade_peso       numeric(14,4),
  valor_unitario        numeric(14,4),
  valor_produto_item    numeric(14,2),
  valor_frete_nota      numeric(14,2),
  valor_frete           numeric(14,2),
  comissao              numeric(14,2),
  valor_custo_icms      numeric(14,2),
  valor_icms            numeric(14,2),
  icms_st               numeric(14,2),
  valor_ipi             numeric(14,2),
  valor_pis             numeric(14,2),
  valor_cofins          numeric(14,2),
  valor_retencao        numeric(14,2),
  valor_fundersul       numeric(14,2),
  desconto_item         numeric(14,2),
  desconto_contratual   numeric(14,2),
  despesas_acessorias   numeric(14,2)
);
CREATE INDEX item_nota_saida_nota_idx ON norva_ven.item_nota_saida (sequencial_nota_saida);
CREATE INDEX item_nota_saida_id_item_nota_idx ON norva_ven.item_nota_saida (id_item_nota);
CREATE INDEX item_nota_saida_produto_idx ON norva_ven.item_nota_saida (sequencial_produto);

CREATE TABLE norva_fin.titulo_receber (
  sequencial_titulo_receber integer       PRIMARY KEY,
  codigo_empresa            integer       NOT NULL REFERENCES norva_fis.empresa,
  codigo_cliente            integer       NOT NULL REFERENCES norva_fin.cliente,
  numero_titulo             varchar(20)   NOT NULL,
  parcela                   smallint      NOT NULL DEFAULT 1,
  data_emissao              timestamp     NOT NULL,
  data_vencimento_original  timestamp     NOT NULL,
  data_vencimento           timestamp     NOT NULL,
  valor                     numeric(14,2) NOT NULL
);

-- Which invoice gave rise to which receivable titles.
CREATE TABLE norva_fin.relacionamento_titulo_receber (
  sequencial_nota_saida     integer NOT NULL REFERENCES norva_ven.nota_saida,
  sequencial_titulo_receber integer NOT NULL REFERENCES norva_fin.titulo_receber,
  PRIMARY KEY (sequencial_nota_saida, sequencial_titulo_receber)
);
CREATE INDEX relacionamento_titulo_titulo_idx
  ON norva_fin.relacionamento_titulo_receber (sequencial_titulo_receber);

-- A customer return of (part of) an invoice item, received on an input
-- invoice of the given category. The values are those of the returned part.
CREATE TABLE norva_mat.devolucao (
  sequencial_devolucao         integer       PRIMARY KEY,
  sequencial_item_nota         bigint        NOT NULL REFERENCES norva_ven.item_nota_saida,
  id_item_nota                 bigint        REFERENCES norva_nfe.item_nota,
  numero_nota_entrada          integer       NOT NULL,
  data_movimento               timestamp     NOT NULL,
  sequencial_categoria_entrada integer       NOT NULL REFERENCES norva_mat.categoria_nota_entrada,
  situacao                     varchar(1)    NOT NULL DEFAULT 'N' CHECK (situacao IN ('N', 'C', 'R')),
  quantidade_devolvida         numeric(14,4),
  peso_devolvido               numeric(14,4),
  valor_produto_item           numeric(14,2),
  valor_frete_nota             numeric(14,2),
  valor_frete                  numeric(14,2),
  comissao                     numeric(14,2),
  valor_custo_icms             numeric(14,2),
  valor_icms                   numeric(14,2),
  icms_st                      numeric(14,2),
  valor_ipi                    numeric(14,2),
  valor_pis                    numeric(14,2),
  valor_cofins                 numeric(14,2),
  valor_retencao               numeric(14,2),
  valor_fundersul              numeric(14,2),
  desconto_item                numeric(14,2),
  desconto_contratual          numeric(14,2),
  despesas_acessorias          numeric(14,2)
);
CREATE INDEX devolucao_item_idx ON norva_mat.devolucao (sequencial_item_nota);
CREATE INDEX devolucao_data_idx ON norva_mat.devolucao (data_movimento);

-- Average unit cost history per product and company. custo_medio_capote is
-- the first-choice cost; custo_medio the fallback. A product may have either,
-- both (with different values) or neither.
CREATE TABLE norva_mat.custo_medio_capote (
  codigo_produto varchar(20)   NOT NULL REFERENCES norva_ven.produto (codigo_produto),
  codigo_empresa integer       NOT NULL REFERENCES norva_fis.empresa,
  data_custo     timestamp     NOT NULL,
  custo          numeric(14,4) NOT NULL,
  PRIMARY KEY (codigo_produto, codigo_empresa, data_custo)
);
CREATE INDEX custo_medio_capote_busca_idx
  ON norva_mat.custo_medio_capote (codigo_produto, codigo_empresa, data_custo DESC) INCLUDE (custo);

CREATE TABLE norva_mat.custo_medio (
  codigo_produto varchar(20)   NOT NULL REFERENCES norva_ven.produto (codigo_produto),
  codigo_empresa integer       NOT NULL REFERENCES norva_fis.empresa,
  data_custo     timestamp     NOT NULL,
  custo          numeric(14,4) NOT NULL,
  PRIMARY KEY (codigo_produto, codigo_empresa, data_custo)
);
CREATE INDEX custo_medio_busca_idx
  ON norva_mat.custo_medio (codigo_produto, codigo_empresa, data_custo DESC) INCLUDE (custo);
