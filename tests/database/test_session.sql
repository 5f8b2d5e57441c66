-- The session table is private to each database session: rows written are seen only
-- by the session that wrote them, deletes touch only its own rows, and a session with
-- another key (a new session) sees nothing of them.

DO $$
DECLARE
  v_key text;
BEGIN
  INSERT INTO kolva.kolva_session (name, c_value, n_value) VALUES
    ('*BDE*LANGUAGE', '2', 1), ('*BDE*DEFAULT COMPANY', '5', 2), ('OUTRO', 'x', 3);
  v_key := kolva.session_key();
  ASSERT v_key IS NOT NULL AND v_key <> '', 'a session key is drawn on first use';
  ASSERT kolva.session_key() = v_key, 'the key stays the same within the session';
  ASSERT (SELECT count(*) FROM kolva.kolva_session) = 3, 'own rows are visible';
  ASSERT (SELECT string_agg(c_value, ',' ORDER BY n_value) FROM kolva.kolva_session WHERE name LIKE '*BDE*%') = '2,5',
         'rows come back with their values';

  -- Another session: a different key sees none of them and writes its own.
  PERFORM set_config('kolva.session_key', 'outra-sessao', false);
  ASSERT (SELECT count(*) FROM kolva.kolva_session) = 0, 'another session sees no foreign rows';
  INSERT INTO kolva.kolva_session (name, c_value, n_value) VALUES ('*BDE*LANGUAGE', '3', 1);
  DELETE FROM kolva.kolva_session WHERE name LIKE '*BDE*%';
  ASSERT (SELECT count(*) FROM kolva.kolva_session) = 0, 'the other session deleted its own row';

  -- Back in the first session: its rows survived the other session's delete.
  PERFORM set_config('kolva.session_key', v_key, false);
  ASSERT (SELECT count(*) FROM kolva.kolva_session) = 3, 'a foreign delete leaves own rows alone';
  DELETE FROM kolva.kolva_session WHERE name LIKE '*BDE*%';
  ASSERT (SELECT count(*) FROM kolva.kolva_session) = 1, 'a delete by name keeps rows of other names';
  ASSERT (SELECT count(*) FROM kolva.kolva_session_data WHERE session_key = 'outra-sessao') = 0,
         'the other session''s rows are really gone';

  -- A new session starts without a key and draws a fresh one: old rows stay invisible.
  PERFORM set_config('kolva.session_key', '', false);
  ASSERT (SELECT count(*) FROM kolva.kolva_session) = 0, 'a new session sees no rows of an old one';
  ASSERT kolva.session_key() NOT IN ('', v_key), 'a new session draws a new key';
  ASSERT (SELECT count(*) FROM kolva.kolva_session_data WHERE session_key = v_key) = 1,
         'the old session''s row is still stored, only hidden';
END
$$;

-- Two keys drawn by two sessions differ (random, not the backend pid).
DO $$
DECLARE
  k1 text;
  k2 text;
BEGIN
  PERFORM set_config('kolva.session_key', '', false);
  k1 := kolva.session_key();
  PERFORM set_config('kolva.session_key', '', false);
  k2 := kolva.session_key();
  ASSERT k1 <> k2, 'each new session draws its own key';
  ASSERT k1 !~ ('^' || pg_backend_pid() || '$'), 'the key is not the backend pid';
END
$$;

-- An ordinary user, after SET ROLE kolva_user, writes, reads and deletes through the
-- view but cannot reach the table that holds every session's rows.
SET SESSION AUTHORIZATION "SOLICITANTE1";
SET ROLE kolva_user;
DO $$
BEGIN
  PERFORM set_config('kolva.session_key', '', false);
  INSERT INTO kolva.kolva_session (name, c_value, n_value) VALUES ('*BDE*LANGUAGE', '1', 1);
  ASSERT (SELECT count(*) FROM kolva.kolva_session) = 1, 'a user sees his own row';
  UPDATE kolva.kolva_session SET c_value = '2' WHERE name = '*BDE*LANGUAGE';
  ASSERT (SELECT c_value FROM kolva.kolva_session) = '2', 'a user updates his own row';
  DELETE FROM kolva.kolva_session WHERE name LIKE '*BDE*%';
  ASSERT (SELECT count(*) FROM kolva.kolva_session) = 0, 'a user deletes his own row';
  BEGIN
    PERFORM count(*) FROM kolva.kolva_session_data;
    RAISE EXCEPTION 'a user could read every session''s rows';
  EXCEPTION WHEN insufficient_privilege THEN
    NULL;
  END;
END
$$;
RESET ROLE;
RESET SESSION AUTHORIZATION;
