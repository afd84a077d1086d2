-- Deterministic pseudo-random values: a hash of a row key, a salt naming the
-- attribute, and the seed. Temporary functions, gone with the session.

-- Uniform value in [0, 1).
CREATE FUNCTION pg_temp.u(k bigint, salt integer) RETURNS double precision
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT (hashint8extended(k * 1009 + salt, current_setting('demo.seed')::bigint)
          & 4503599627370495)::double precision / 4503599627370496.0
$$;

-- Whole number in [lo, hi].
CREATE FUNCTION pg_temp.ri(k bigint, salt integer, lo integer, hi integer) RETURNS integer
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT lo + floor(pg_temp.u(k, salt) * (hi - lo + 1))::integer
$$;

-- Decimal in [lo, hi) rounded to the given places.
CREATE FUNCTION pg_temp.rn(k bigint, salt integer, lo numeric, hi numeric, places integer)
RETURNS numeric
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT round(lo + (hi - lo) * pg_temp.u(k, salt)::numeric, places)
$$;

-- One element of an array.
CREATE FUNCTION pg_temp.pick(k bigint, salt integer, items text[]) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT items[1 + floor(pg_temp.u(k, salt) * cardinality(items))::integer]
$$;

-- A valid CNPJ (14 digits) from an 8-digit base and a branch number.
CREATE FUNCTION pg_temp.cnpj(base integer, filial integer) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  WITH d12 AS (SELECT lpad(base::text, 8, '0') || lpad(filial::text, 4, '0') AS s),
       dv1 AS (SELECT s, (SELECT CASE WHEN 11 - sum(substr(s, i::integer, 1)::int * w) % 11 >= 10 THEN 0
                                       ELSE 11 - sum(substr(s, i::integer, 1)::int * w) % 11 END
                            FROM unnest(ARRAY[5,4,3,2,9,8,7,6,5,4,3,2]) WITH ORDINALITY AS t(w, i)) AS v
                 FROM d12),
       d13 AS (SELECT s || v AS s FROM dv1)
  SELECT s || (SELECT CASE WHEN 11 - sum(substr(s, i::integer, 1)::int * w) % 11 >= 10 THEN 0
                           ELSE 11 - sum(substr(s, i::integer, 1)::int * w) % 11 END
                 FROM unnest(ARRAY[6,5,4,3,2,9,8,7,6,5,4,3,2]) WITH ORDINALITY AS t(w, i))
    FROM d13
$$;

-- A 32-bit little-endian integer.
CREATE FUNCTION pg_temp.le32(v integer) RETURNS bytea
LANGUAGE sql IMMUTABLE AS $$
  SELECT decode(substr(h, 7, 2) || substr(h, 5, 2) || substr(h, 3, 2) || substr(h, 1, 2), 'hex')
    FROM (SELECT lpad(to_hex(v), 8, '0') AS h) x
$$;

-- A small 24-bit BMP picture: a band of the first colour above the second.
CREATE FUNCTION pg_temp.bmp(width integer, height integer, top_rgb text, bottom_rgb text)
RETURNS bytea
LANGUAGE sql IMMUTABLE AS $$
  WITH px AS (
    -- BMP rows run bottom-up, pixels as blue, green, red, rows padded to 4 bytes.
    SELECT string_agg(repeat(substr(c, 5, 2) || substr(c, 3, 2) || substr(c, 1, 2), width)
                      || repeat('00', (4 - width * 3 % 4) % 4), '' ORDER BY y) AS hex
      FROM generate_series(0, height - 1) y,
           LATERAL (SELECT CASE WHEN y < height / 2 THEN bottom_rgb ELSE top_rgb END AS c) cc
  )
  SELECT 'BM'::bytea || pg_temp.le32(54 + length(hex) / 2) || '\x00000000'::bytea
         || pg_temp.le32(54) || pg_temp.le32(40) || pg_temp.le32(width) || pg_temp.le32(height)
         || '\x01001800'::bytea || pg_temp.le32(0) || pg_temp.le32(length(hex) / 2)
         || pg_temp.le32(2835) || pg_temp.le32(2835) || pg_temp.le32(0) || pg_temp.le32(0)
         || decode(hex, 'hex')
    FROM px
$$;

-- Sizes of the scale.
CREATE TEMP TABLE escala AS
SELECT v.*
  FROM (VALUES ('tiny',     40,  6,     60, 4, 0.06),
               ('demo',    900, 25,   9500, 5, 0.02),
               ('bench',  4000, 60, 350000, 6, 0.02))
       AS v(nome, clientes, representantes, notas, itens_medio, taxa_devolucao)
 WHERE v.nome = current_setting('demo.scale');
DO $$ BEGIN
  IF NOT EXISTS (SELECT FROM escala) THEN
    RAISE EXCEPTION 'unknown scale "%" (tiny, demo, bench)', current_setting('demo.scale');
  END IF;
END $$;

-- The period: from the first day of the month eleven months back up to the
-- day the data is generated as of (demo.as_of, today unless given). The bulk
-- invoices fill the days before it; the named cases end on it.
CREATE TEMP TABLE periodo AS
SELECT (date_trunc('month', hoje) - interval '11 months')::date AS inicio,
       hoje AS fim,
       hoje - (date_trunc('month', hoje) - interval '11 months')::date AS dias
  FROM (SELECT current_setting('demo.as_of')::date AS hoje) h;
