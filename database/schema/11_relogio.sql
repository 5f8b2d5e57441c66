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

-- The module's session waits for another session's lock at most this long
-- (kolva.config_kolva.tempo_espera_bloqueio); then its statement stops with lock_not_available
-- and writes nothing.
CREATE PROCEDURE kolva.limita_espera_bloqueio()
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM set_config('lock_timeout',
                     coalesce((SELECT c.tempo_espera_bloqueio FROM kolva.config_kolva c), 10) || 's', false);
END
$$;

-- The logins of the other sessions that hold locks on the requisition tables which keep
-- writers waiting: a lock of the whole table, or a write not yet committed.
CREATE FUNCTION kolva.quem_bloqueia() RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT string_agg(DISTINCT a.usename::text, ', ')
    FROM pg_catalog.pg_locks l
    JOIN pg_catalog.pg_stat_activity a ON a.pid = l.pid
   WHERE l.granted AND l.pid <> pg_backend_pid() AND l.locktype = 'relation'
     AND l.database = (SELECT d.oid FROM pg_catalog.pg_database d WHERE d.datname = current_database())
     AND l.relation IN (SELECT c.oid FROM pg_catalog.pg_class c
                          JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace
                         WHERE n.nspname = 'kolva_mat'
                           AND c.relname IN ('solicitacao_compra', 'solicitacao_lote', 'solicitacao_compra_anexos'))
     AND l.mode IN ('RowExclusiveLock', 'ShareLock', 'ShareRowExclusiveLock', 'ExclusiveLock', 'AccessExclusiveLock')
$$;
