-- The server's clock in one fixed zone (kolva.config_kolva.fuso_horario): a session's
-- TimeZone moves localtimestamp and current_date, never what the rules read.

-- Without its configuration row (never in use) the clock reads UTC, never the session's zone.
CREATE FUNCTION kolva.fuso() RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT coalesce((SELECT c.fuso_horario FROM kolva.config_kolva c), 'UTC')
$$;

-- Now (the transaction's start), to the second.
CREATE FUNCTION kolva.agora() RETURNS timestamp(0)
LANGUAGE sql STABLE AS $$
  SELECT CAST(now() AT TIME ZONE kolva.fuso() AS timestamp(0))
$$;

CREATE FUNCTION kolva.hoje() RETURNS date
LANGUAGE sql STABLE AS $$
  SELECT CAST(now() AT TIME ZONE kolva.fuso() AS date)
$$;

-- Rules judge from their statement's own snapshot: an older one (REPEATABLE READ or
-- SERIALIZABLE, opened before another session committed) would let a decision or a window
-- change rest on rights that have since ended.
CREATE FUNCTION kolva.confere_isolamento() RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  IF current_setting('transaction_isolation') <> 'read committed' THEN
    RAISE EXCEPTION 'Decisões, substituições e o fechamento ou a reabertura de lotes são gravados em transações READ COMMITTED (esta é %).',
      upper(current_setting('transaction_isolation'))
      USING ERRCODE = 'P0001', DETAIL = 'recusa:isolamento';
  END IF;
END
$$;
