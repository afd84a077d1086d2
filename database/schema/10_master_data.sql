-- Master data: states, companies, user permissions, customers, sales agents,
-- product lines and products, warehouses, CFOPs and categories.

CREATE TABLE norva_mat.estado (
  uf   varchar(2)  PRIMARY KEY,
  nome varchar(60) NOT NULL
);

CREATE TABLE norva_fis.empresa (
  codigo_empresa integer      PRIMARY KEY,
  razao_social   varchar(100) NOT NULL,
  nome_fantasia  varchar(60),
  cgc            varchar(14)  NOT NULL UNIQUE,   -- CNPJ, digits only
  inscricao_estadual varchar(20),
  uf             varchar(2)   NOT NULL REFERENCES norva_mat.estado,
  cidade         varchar(60),
  logotipo       bytea        -- a BMP or PNG picture; NULL when the company has none
);

-- Which database users may see which companies (user names as PostgreSQL
-- role names).
CREATE TABLE norva.usuario_empresa (
  usuario        name    NOT NULL,
  codigo_empresa integer NOT NULL REFERENCES norva_fis.empresa,
  PRIMARY KEY (usuario, codigo_empresa)
);

CREATE TABLE norva_fin.cliente (
  codigo_cliente integer      PRIMARY KEY,
  razao_social   varchar(100) NOT NULL,
  nome_fantazia  varchar(60),
  cgc            varchar(14),                    -- CNPJ or CPF, digits only
  cgc_matriz     varchar(14),                    -- head office's CNPJ; NULL for a head office
  uf             varchar(2),                     -- not a foreign key: legacy rows hold codes
                                                 -- missing from the state table, or none
  cidade         varchar(60)
);
CREATE INDEX cliente_cgc_matriz_idx ON norva_fin.cliente (cgc_matriz);
CREATE INDEX cliente_cgc_idx ON norva_fin.cliente (cgc);

CREATE TABLE norva_fin.representante (
  codigo_representante integer      PRIMARY KEY,
  razao_social         varchar(100) NOT NULL,
  uf                   varchar(2)   REFERENCES norva_mat.estado
);

CREATE TABLE norva_ven.linha (
  sequencial_linha integer     PRIMARY KEY,
  codigo_linha     integer     NOT NULL UNIQUE,
  descricao        varchar(60) NOT NULL,
  sigla            varchar(10)
);

-- Units of measure: KG is sold by weight, the others by count.
CREATE TABLE norva_ven.unidade_medida (
  codigo_unidade_medida varchar(3)  PRIMARY KEY,
  descricao             varchar(40) NOT NULL
);

CREATE TABLE norva_ven.produto (
  sequencial_produto    integer      PRIMARY KEY,
  codigo_produto        varchar(20)  NOT NULL UNIQUE CHECK (codigo_produto ~ '^[0-9]+$'),
  descricao             varchar(100) NOT NULL,
  sequencial_linha      integer      NOT NULL REFERENCES norva_ven.linha,
  codigo_unidade_medida varchar(3)   NOT NULL REFERENCES norva_ven.unidade_medida,
  peso_medio            numeric(12,4)          -- average weight of one unit, in kg
);
CREATE INDEX produto_linha_idx ON norva_ven.produto (sequencial_linha);

CREATE TABLE norva_mat.almoxarifado (
  codigo_almoxarifado integer     PRIMARY KEY,
  nome                varchar(60) NOT NULL,
  ativo               varchar(1)  NOT NULL DEFAULT 'S' CHECK (ativo IN ('S', 'N')),
  codigo_empresa      integer     REFERENCES norva_fis.empresa
);

-- CFOPs (fiscal operation codes), four digits, e.g. 5101.
CREATE TABLE norva_mat.natureza_operacao (
  codigo_natureza_operacao numeric(4,0) PRIMARY KEY,
  nome                     varchar(150) NOT NULL
);

-- Output (order) categories. operacao_categoria: V sale, R transfer, B bonus.
CREATE TABLE norva_ven.categoria_pedido (
  sequencial_categoria_pedido integer     PRIMARY KEY,
  descricao                   varchar(60) NOT NULL,
  operacao_categoria          varchar(1)  NOT NULL CHECK (operacao_categoria IN ('V', 'R', 'B'))
);

-- Input-invoice categories (returns arrive on input invoices).
CREATE TABLE norva_mat.categoria_nota_entrada (
  sequencial_categoria_entrada integer     PRIMARY KEY,
  descricao                    varchar(60) NOT NULL
);
