-- Reference data: states, companies and permissions, lines, units, products,
-- warehouses, CFOPs, categories, sales agents, customers and cost history.

INSERT INTO norva_mat.estado (uf, nome) VALUES
  ('AC', 'ACRE'), ('AL', 'ALAGOAS'), ('AP', 'AMAPÁ'), ('AM', 'AMAZONAS'), ('BA', 'BAHIA'),
  ('CE', 'CEARÁ'), ('DF', 'DISTRITO FEDERAL'), ('ES', 'ESPÍRITO SANTO'), ('GO', 'GOIÁS'),
  ('MA', 'MARANHÃO'), ('MT', 'MATO GROSSO'), ('MS', 'MATO GROSSO DO SUL'), ('MG', 'MINAS GERAIS'),
  ('PA', 'PARÁ'), ('PB', 'PARAÍBA'), ('PR', 'PARANÁ'), ('PE', 'PERNAMBUCO'), ('PI', 'PIAUÍ'),
  ('RJ', 'RIO DE JANEIRO'), ('RN', 'RIO GRANDE DO NORTE'), ('RS', 'RIO GRANDE DO SUL'),
  ('RO', 'RONDÔNIA'), ('RR', 'RORAIMA'), ('SC', 'SANTA CATARINA'), ('SP', 'SÃO PAULO'),
  ('SE', 'SERGIPE'), ('TO', 'TOCANTINS'), ('EX', 'EXTERIOR');

-- Company 4 (the distribution centre) has no logo; company 5 a PNG, the others BMPs.
INSERT INTO norva_fis.empresa (codigo_empresa, razao_social, nome_fantasia, cgc, inscricao_estadual, uf, cidade, logotipo) VALUES
  (1, 'NORVA ALIMENTOS S.A.', 'NORVA CHAPECÓ', pg_temp.cnpj(84512367, 1), '254789632', 'SC', 'CHAPECÓ',
      pg_temp.bmp(24, 16, 'c8102e', 'ffffff')),
  (2, 'NORVA ALIMENTOS S.A. - FILIAL DOURADOS', 'NORVA DOURADOS', pg_temp.cnpj(84512367, 2), '283456712', 'MS', 'DOURADOS',
      pg_temp.bmp(24, 16, '1f4e9c', 'f2c500')),
  (3, 'NORVA ALIMENTOS S.A. - FILIAL RIO VERDE', 'NORVA RIO VERDE', pg_temp.cnpj(84512367, 3), '104582369', 'GO', 'RIO VERDE',
      pg_temp.bmp(16, 16, '2e7d32', 'ffffff')),
  (4, 'NORVA DISTRIBUIDORA DE ALIMENTOS LTDA', 'NORVA CD CAMPINAS', pg_temp.cnpj(30987451, 1), '244123987110', 'SP', 'CAMPINAS',
      NULL),
  (5, 'NORVA AVES DO PARANÁ LTDA', 'NORVA AVES', pg_temp.cnpj(41236985, 1), '9012345678', 'PR', 'CASCAVEL',
      '\x89504e470d0a1a0a0000000d494844520000001000000010080200000090916836000000164944415478da633821a741126218d530aa61f86a00002b520e10f02cd1b70000000049454e44ae426082'::bytea);

-- Every company is visible to the cluster's administrator and to whoever
-- loads the demo data (the demo host connects as that user).
INSERT INTO norva.usuario_empresa (usuario, codigo_empresa)
SELECT DISTINCT u.usuario, e.codigo_empresa
  FROM norva_fis.empresa e,
       (VALUES ('postgres'::name), (session_user), (current_user)) u(usuario);

INSERT INTO norva_ven.linha (sequencial_linha, codigo_linha, descricao, sigla) VALUES
  (1, 10, 'AVES INTEIRAS', 'AVI'), (2, 20, 'CORTES DE FRANGO', 'CFR'),
  (3, 30, 'SUÍNOS IN NATURA', 'SUI'), (4, 40, 'CORTES BOVINOS', 'BOV'),
  (5, 50, 'EMBUTIDOS', 'EMB'), (6, 60, 'INDUSTRIALIZADOS', 'IND'),
  (7, 70, 'MIÚDOS', 'MIU'), (8, 80, 'PERUS E AVES ESPECIAIS', 'PER');

INSERT INTO norva_ven.unidade_medida (codigo_unidade_medida, descricao) VALUES
  ('KG', 'QUILOGRAMA'), ('UN', 'UNIDADE'), ('CX', 'CAIXA'), ('PC', 'PEÇA');

-- Products with the demo's list price (per kg for KG, per unit otherwise),
-- the cost share of that price and which cost histories they have:
-- A both (first choice differing from the fallback), C first choice only,
-- M fallback only, N none.
CREATE TEMP TABLE gen_produto AS
SELECT row_number() OVER (ORDER BY v.codigo)::integer - 1 AS idx, v.*
  FROM (VALUES
  ('1001', 'FRANGO INTEIRO CONGELADO CX 18KG', 1, 'KG', 18.0, 9.80, 0.74, 'A'),
  ('1002', 'FRANGO INTEIRO RESFRIADO', 1, 'KG', 20.0, 10.90, 0.71, 'A'),
  ('1003', 'GALINHA MATRIZ CONGELADA', 1, 'KG', 20.0, 7.50, 0.78, 'C'),
  ('2001', 'COXA E SOBRECOXA DE FRANGO CONG. IQF', 2, 'KG', 18.0, 11.40, 0.72, 'A'),
  ('2002', 'FILÉ DE PEITO DE FRANGO CONG.', 2, 'KG', 20.0, 19.90, 0.69, 'A'),
  ('2003', 'ASA DE FRANGO CONG.', 2, 'KG', 18.0, 14.20, 0.70, 'A'),
  ('2004', 'COXINHA DA ASA CONG.', 2, 'KG', 18.0, 16.50, 0.68, 'C'),
  ('2005', 'PEITO DE FRANGO COM OSSO', 2, 'KG', 20.0, 13.80, 0.73, 'A'),
  ('2006', 'SASSAMI DE FRANGO CONG.', 2, 'KG', 12.0, 22.40, 0.66, 'A'),
  ('3001', 'PERNIL SUÍNO COM OSSO', 3, 'KG', 24.0, 15.60, 0.75, 'A'),
  ('3002', 'LOMBO SUÍNO', 3, 'KG', 20.0, 21.90, 0.70, 'A'),
  ('3003', 'COSTELA SUÍNA', 3, 'KG', 20.0, 18.30, 0.72, 'C'),
  ('3004', 'BARRIGA SUÍNA', 3, 'KG', 20.0, 19.70, 0.71, 'A'),
  ('3005', 'PALETA SUÍNA', 3, 'KG', 24.0, 14.10, 0.76, 'A'),
  ('4001', 'ALCATRA BOVINA', 4, 'KG', 25.0, 42.90, 0.80, 'A'),
  ('4002', 'CONTRAFILÉ BOVINO', 4, 'KG', 25.0, 47.50, 0.79, 'A'),
  ('4003', 'PATINHO BOVINO', 4, 'KG', 25.0, 36.80, 0.81, 'C'),
  ('4004', 'ACÉM BOVINO', 4, 'KG', 25.0, 27.40, 0.82, 'A'),
  ('5001', 'LINGUIÇA TOSCANA PCT 5KG', 5, 'PC', 5.0, 79.00, 0.62, 'A'),
  ('5002', 'LINGUIÇA CALABRESA DEFUMADA PC 2,5KG', 5, 'PC', 2.5, 52.00, 0.60, 'A'),
  ('5003', 'SALSICHA HOT DOG CX 12X3KG', 5, 'CX', 36.0, 398.00, 0.64, 'A'),
  ('5004', 'MORTADELA BOLOGNA PEÇA 5KG', 5, 'PC', 5.0, 64.50, 0.61, 'C'),
  ('5005', 'SALAME TIPO ITALIANO UN 400G', 5, 'UN', 0.4, 18.90, 0.55, 'M'),
  ('6001', 'EMPANADO DE FRANGO NUGGETS CX 12X300G', 6, 'CX', 3.6, 132.00, 0.58, 'A'),
  ('6002', 'HAMBÚRGUER DE FRANGO CX 36UN', 6, 'CX', 2.16, 84.00, 0.60, 'A'),
  ('6003', 'LASANHA BOLONHESA 600G', 6, 'UN', 0.6, 14.90, 0.57, 'N'),
  ('6004', 'PRESUNTO COZIDO PEÇA 3,5KG', 6, 'PC', 3.5, 89.00, 0.63, 'A'),
  ('6005', 'BACON EM CUBOS PCT 1KG', 6, 'UN', 1.0, 32.50, 0.59, 'A'),
  ('7001', 'MOELA DE FRANGO CONG.', 7, 'KG', 18.0, 8.90, 0.70, 'A'),
  ('7002', 'CORAÇÃO DE FRANGO CONG.', 7, 'KG', 12.0, 24.60, 0.65, 'A'),
  ('7003', 'FÍGADO DE FRANGO CONG.', 7, 'KG', 18.0, 6.40, 0.77, 'C'),
  ('7004', 'PÉ DE FRANGO CONG. TIPO EXPORTAÇÃO', 7, 'KG', 20.0, 7.80, 0.66, 'A'),
  ('8001', 'PERU INTEIRO TEMPERADO', 8, 'KG', 20.0, 24.90, 0.70, 'A'),
  ('8002', 'PEITO DE PERU DEFUMADO', 8, 'KG', 10.0, 39.90, 0.67, 'A'),
  ('8003', 'CHESTER TEMPERADO UN 3,5KG', 8, 'UN', 3.5, 96.00, 0.68, 'A'),
  ('9',    'FRANGO A PASSARINHO CONG. CX 12KG', 2, 'CX', 12.0, 142.00, 0.71, 'A'),
  ('10',   'CESTA DE CORTES ESPECIAIS NATAL CX', 8, 'CX', 8.0, 210.00, 0.64, 'M'),
  ('88',   'KIT CHURRASCO CX 10KG', 4, 'CX', 10.0, 389.00, 0.72, 'N'))
  AS v(codigo, descricao, linha, unidade, peso_medio, preco, custo_fator, custos);

INSERT INTO norva_ven.produto (sequencial_produto, codigo_produto, descricao, sequencial_linha,
                               codigo_unidade_medida, peso_medio)
SELECT 101 + idx, codigo, descricao, linha, unidade, peso_medio FROM gen_produto;

-- Warehouses; two are no longer active.
INSERT INTO norva_mat.almoxarifado (codigo_almoxarifado, nome, ativo, codigo_empresa) VALUES
  (1, 'ALMOXARIFADO CENTRAL - CHAPECÓ', 'S', 1), (2, 'CÂMARA FRIA 01 - CHAPECÓ', 'S', 1),
  (3, 'EXPEDIÇÃO - DOURADOS', 'S', 2), (4, 'CÂMARA FRIA - DOURADOS', 'S', 2),
  (5, 'ESTOQUE PRODUTO ACABADO - RIO VERDE', 'S', 3), (6, 'CD CAMPINAS - ESTOQUE GERAL', 'S', 4),
  (7, 'ESTOQUE AVES - CASCAVEL', 'S', 5), (8, 'DEPÓSITO ANTIGO - CHAPECÓ (DESATIVADO)', 'N', 1),
  (9, 'CÂMARA FRIA TERCEIRIZADA (ENCERRADA)', 'N', 4);

INSERT INTO norva_mat.natureza_operacao (codigo_natureza_operacao, nome) VALUES
  (1201, 'DEVOLUÇÃO DE VENDA DE PRODUÇÃO DO ESTABELECIMENTO'),
  (1202, 'DEVOLUÇÃO DE VENDA DE MERCADORIA ADQUIRIDA OU RECEBIDA DE TERCEIROS'),
  (2201, 'DEVOLUÇÃO DE VENDA DE PRODUÇÃO DO ESTABELECIMENTO (INTERESTADUAL)'),
  (2202, 'DEVOLUÇÃO DE VENDA DE MERCADORIA ADQUIRIDA OU RECEBIDA DE TERCEIROS (INTERESTADUAL)'),
  (5101, 'VENDA DE PRODUÇÃO DO ESTABELECIMENTO'),
  (5102, 'VENDA DE MERCADORIA ADQUIRIDA OU RECEBIDA DE TERCEIROS'),
  (5151, 'TRANSFERÊNCIA DE PRODUÇÃO DO ESTABELECIMENTO'),
  (5152, 'TRANSFERÊNCIA DE MERCADORIA ADQUIRIDA OU RECEBIDA DE TERCEIROS'),
  (5401, 'VENDA DE PRODUÇÃO DO ESTABELECIMENTO EM OPERAÇÃO COM PRODUTO SUJEITO A SUBSTITUIÇÃO TRIBUTÁRIA'),
  (5405, 'VENDA DE MERCADORIA SUJEITA A SUBSTITUIÇÃO TRIBUTÁRIA, NA CONDIÇÃO DE CONTRIBUINTE SUBSTITUÍDO'),
  (5910, 'REMESSA EM BONIFICAÇÃO, DOAÇÃO OU BRINDE'),
  (6101, 'VENDA DE PRODUÇÃO DO ESTABELECIMENTO (INTERESTADUAL)'),
  (6102, 'VENDA DE MERCADORIA ADQUIRIDA OU RECEBIDA DE TERCEIROS (INTERESTADUAL)'),
  (6151, 'TRANSFERÊNCIA DE PRODUÇÃO DO ESTABELECIMENTO (INTERESTADUAL)'),
  (6152, 'TRANSFERÊNCIA DE MERCADORIA ADQUIRIDA OU RECEBIDA DE TERCEIROS (INTERESTADUAL)'),
  (6401, 'VENDA DE PRODUÇÃO DO ESTABELECIMENTO COM SUBSTITUIÇÃO TRIBUTÁRIA (INTERESTADUAL)'),
  (6910, 'REMESSA EM BONIFICAÇÃO, DOAÇÃO OU BRINDE (INTERESTADUAL)'),
  (7101, 'VENDA DE PRODUÇÃO DO ESTABELECIMENTO PARA O EXTERIOR'),
  (7102, 'VENDA DE MERCADORIA ADQUIRIDA OU RECEBIDA DE TERCEIROS PARA O EXTERIOR');

INSERT INTO norva_ven.categoria_pedido (sequencial_categoria_pedido, descricao, operacao_categoria) VALUES
  (1, 'VENDA A PRAZO', 'V'), (2, 'VENDA À VISTA', 'V'), (3, 'VENDA EXPORTAÇÃO', 'V'),
  (4, 'VENDA FOOD SERVICE', 'V'), (5, 'TRANSFERÊNCIA ENTRE FILIAIS', 'R'),
  (6, 'BONIFICAÇÃO COMERCIAL', 'B'), (7, 'BRINDE / AMOSTRA GRÁTIS', 'B');

INSERT INTO norva_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao) VALUES
  (1, 'DEVOLUÇÃO DE VENDA'), (2, 'DEVOLUÇÃO POR AVARIA NO TRANSPORTE'),
  (3, 'DEVOLUÇÃO POR VENCIMENTO DE VALIDADE'), (4, 'COMPRA DE INSUMOS');

-- Sales agents.
INSERT INTO norva_fin.representante (codigo_representante, razao_social, uf)
SELECT r,
       pg_temp.pick(r, 1, ARRAY['JOÃO', 'MARIA', 'JOSÉ', 'ANA', 'CARLOS', 'PAULO', 'LUCAS', 'FERNANDA',
                                'MARCOS', 'JULIANA', 'RAFAEL', 'PATRÍCIA', 'RODRIGO', 'CAMILA', 'ANDRÉ'])
       || ' ' || pg_temp.pick(r, 2, ARRAY['SILVA', 'SANTOS', 'OLIVEIRA', 'SOUZA', 'PEREIRA', 'COSTA',
                                          'RODRIGUES', 'ALMEIDA', 'LIMA', 'FERREIRA', 'CARVALHO', 'GOMES'])
       || ' REPRESENTAÇÕES COMERCIAIS ' || pg_temp.pick(r, 3, ARRAY['LTDA', 'EIRELI', 'ME']),
       pg_temp.pick(r, 4, ARRAY['SC', 'PR', 'RS', 'SP', 'MS', 'GO', 'MG', 'RJ', 'BA', 'PE'])
  FROM escala, generate_series(1, escala.representantes) r;

-- Customers. Groups of four codes form a head-office network in about a
-- third of the cases (the first is the head office, the others its branches
-- with its CNPJ as CGC_MATRIZ); about 3 % are importers abroad (state "EX").
CREATE TEMP TABLE gen_cliente AS
SELECT c AS codigo,
       ((c - 1) / 4) * 4 + 1 AS cabeca,
       pg_temp.u(((c - 1) / 4) * 4 + 1, 10) < 0.33 AS em_rede,
       pg_temp.u(c, 11) < 0.03 AS exterior,
       1 + floor(pg_temp.u(c, 12) * escala.representantes)::integer AS representante
  FROM escala, generate_series(1, escala.clientes) c;

INSERT INTO norva_fin.cliente (codigo_cliente, razao_social, nome_fantazia, cgc, cgc_matriz, uf, cidade)
SELECT g.codigo,
       CASE WHEN g.exterior THEN
              pg_temp.pick(g.codigo, 20, ARRAY['AL MADINA FOODS', 'ORIENT MEAT TRADING', 'GULF POULTRY IMPORTS',
                                               'TOKYO FROZEN FOODS', 'EURO PROTEIN', 'ANDES ALIMENTOS'])
              || ' ' || pg_temp.pick(g.codigo, 21, ARRAY['LLC', 'LTD', 'CO. LTD', 'S.A.C.', 'GMBH'])
            WHEN g.em_rede THEN
              'REDE ' || pg_temp.pick(g.cabeca, 22, ARRAY['SUPER', 'BOM PREÇO', 'MAIS', 'CENTRAL', 'ECONOMIA'])
              || ' ' || pg_temp.pick(g.cabeca, 23, ARRAY['SILVA', 'BRASIL', 'SUL', 'FAMÍLIA', 'AVENIDA', 'UNIÃO'])
              || ' SUPERMERCADOS LTDA'
            ELSE
              pg_temp.pick(g.codigo, 24, ARRAY['SUPERMERCADO', 'MERCADO', 'AÇOUGUE', 'CASA DE CARNES',
                                               'RESTAURANTE', 'DISTRIBUIDORA', 'ATACADO', 'COMERCIAL',
                                               'PADARIA E CONFEITARIA', 'CHURRASCARIA'])
              || ' ' || pg_temp.pick(g.codigo, 25, ARRAY['SILVA', 'SANTOS', 'OLIVEIRA', 'SOUZA', 'PEREIRA',
                                                         'COSTA', 'ALMEIDA', 'NASCIMENTO', 'ARAÚJO', 'BARBOSA',
                                                         'FREITAS', 'CARDOSO', 'TEIXEIRA', 'MOREIRA', 'ROCHA'])
              || ' ' || pg_temp.pick(g.codigo, 26, ARRAY['LTDA', 'EIRELI', 'ME', 'S.A.'])
       END,
       CASE WHEN g.exterior THEN
              pg_temp.pick(g.codigo, 20, ARRAY['AL MADINA', 'ORIENT MEAT', 'GULF POULTRY',
                                               'TOKYO FROZEN', 'EURO PROTEIN', 'ANDES'])
            WHEN g.em_rede THEN
              pg_temp.pick(g.cabeca, 22, ARRAY['SUPER', 'BOM PREÇO', 'MAIS', 'CENTRAL', 'ECONOMIA'])
              || ' ' || pg_temp.pick(g.cabeca, 23, ARRAY['SILVA', 'BRASIL', 'SUL', 'FAMÍLIA', 'AVENIDA', 'UNIÃO'])
              || CASE WHEN g.codigo = g.cabeca THEN ' MATRIZ' ELSE ' LOJA ' || (g.codigo - g.cabeca + 1) END
            ELSE
              pg_temp.pick(g.codigo, 24, ARRAY['SUPERMERCADO', 'MERCADO', 'AÇOUGUE', 'CASA DE CARNES',
                                               'RESTAURANTE', 'DISTRIBUIDORA', 'ATACADO', 'COMERCIAL',
                                               'PADARIA E CONFEITARIA', 'CHURRASCARIA'])
              || ' ' || pg_temp.pick(g.codigo, 25, ARRAY['SILVA', 'SANTOS', 'OLIVEIRA', 'SOUZA', 'PEREIRA',
                                                         'COSTA', 'ALMEIDA', 'NASCIMENTO', 'ARAÚJO', 'BARBOSA',
                                                         'FREITAS', 'CARDOSO', 'TEIXEIRA', 'MOREIRA', 'ROCHA'])
       END,
       CASE WHEN g.exterior THEN NULL
            WHEN g.em_rede THEN pg_temp.cnpj(20000000 + g.cabeca, 1 + g.codigo - g.cabeca)
            ELSE pg_temp.cnpj(20000000 + g.codigo, 1) END,
       CASE WHEN g.em_rede AND g.codigo <> g.cabeca THEN pg_temp.cnpj(20000000 + g.cabeca, 1) END,
       CASE WHEN g.exterior THEN 'EX'
            ELSE pg_temp.pick(CASE WHEN g.em_rede THEN g.cabeca ELSE g.codigo END, 27,
                              ARRAY['SC', 'SC', 'SC', 'PR', 'PR', 'PR', 'RS', 'RS', 'SP', 'SP', 'SP', 'SP',
                                    'MS', 'MS', 'GO', 'GO', 'MG', 'MG', 'RJ', 'RJ', 'BA', 'PE', 'CE', 'DF',
                                    'ES', 'MT', 'PA', 'AM', 'MA', 'PB', 'RN', 'AL', 'SE', 'PI', 'TO', 'RO',
                                    'AC', 'AP', 'RR']) END,
       NULL
  FROM gen_cliente g;

-- The companies as customers of each other (transfers) and the customers the
-- named cases need: no state, a state missing from the state table, importers
-- and a network of a head office with two branches.
INSERT INTO norva_fin.cliente (codigo_cliente, razao_social, nome_fantazia, cgc, cgc_matriz, uf, cidade)
SELECT 9000 + codigo_empresa, razao_social, nome_fantasia, cgc, NULL, uf, cidade FROM norva_fis.empresa;
INSERT INTO norva_fin.cliente (codigo_cliente, razao_social, nome_fantazia, cgc, cgc_matriz, uf, cidade) VALUES
  (9901, 'MERCEARIA SEM CADASTRO DE ESTADO LTDA', 'MERCEARIA SEM UF', pg_temp.cnpj(39990101, 1), NULL, NULL, NULL),
  (9902, 'EMPÓRIO DO CADASTRO ANTIGO LTDA', 'EMPÓRIO CADASTRO ANTIGO', pg_temp.cnpj(39990202, 1), NULL, 'ZZ', NULL),
  (9903, 'GULF STAR FOODSTUFF TRADING LLC', 'GULF STAR', NULL, NULL, 'EX', 'DUBAI'),
  (9904, 'HONG KONG PRIME MEAT CO. LTD', 'HK PRIME MEAT', NULL, NULL, 'EX', 'HONG KONG'),
  (9910, 'REDE PROGRESSO SUPERMERCADOS LTDA', 'PROGRESSO MATRIZ', pg_temp.cnpj(39991000, 1), NULL, 'SC', 'JOINVILLE'),
  (9911, 'REDE PROGRESSO SUPERMERCADOS LTDA', 'PROGRESSO LOJA 2', pg_temp.cnpj(39991000, 2), pg_temp.cnpj(39991000, 1), 'SC', 'BLUMENAU'),
  (9912, 'REDE PROGRESSO SUPERMERCADOS LTDA', 'PROGRESSO LOJA 3', pg_temp.cnpj(39991000, 3), pg_temp.cnpj(39991000, 1), 'PR', 'CURITIBA');

-- Monthly cost history from the month before the period on, per product and
-- company: the first-choice cost a little below the fallback cost.
INSERT INTO norva_mat.custo_medio_capote (codigo_produto, codigo_empresa, data_custo, custo)
SELECT p.codigo, e.codigo_empresa, (periodo.inicio - interval '1 month') + m * interval '1 month',
       round(p.preco * p.custo_fator * (1 + 0.008 * m) * (0.97 + 0.06 * pg_temp.u(p.idx * 1000 + e.codigo_empresa * 20 + m, 40))::numeric, 4)
  FROM gen_produto p, norva_fis.empresa e, periodo, generate_series(0, 12) m
 WHERE p.custos IN ('A', 'C');
INSERT INTO norva_mat.custo_medio (codigo_produto, codigo_empresa, data_custo, custo)
SELECT p.codigo, e.codigo_empresa, (periodo.inicio - interval '1 month') + m * interval '1 month',
       round(p.preco * p.custo_fator * (1 + 0.008 * m) * (1.02 + 0.06 * pg_temp.u(p.idx * 1000 + e.codigo_empresa * 20 + m, 41))::numeric, 4)
  FROM gen_produto p, norva_fis.empresa e, periodo, generate_series(0, 12) m
 WHERE p.custos IN ('A', 'M');
