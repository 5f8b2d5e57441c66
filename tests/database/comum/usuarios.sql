-- What the tests that log in as the demo users share (\ir from each): the owner's login for
-- coming back (:dono), rows named by what they say, a decision on one, and a statement that
-- must be refused.
-- The administrator ADMIN_TESTE ('Admin de teste') is made with the cluster (cluster.sh).
SELECT 'user=' || current_user AS dono \gset
CREATE SCHEMA teste;
GRANT USAGE ON SCHEMA teste TO PUBLIC;

-- The key condition of the requisition whose OBSERVACAO is given.
CREATE FUNCTION teste.sc(p_observacao text) RETURNS text LANGUAGE sql STABLE AS $$
  SELECT format('(ano_solicitacao, numero_solicitacao) = (%s, %s)', s.ano_solicitacao, s.numero_solicitacao)
    FROM kolva_mat.solicitacao_compra s WHERE s.observacao = p_observacao
$$;

-- The session's user decides the requisition whose OBSERVACAO is given, as the screen
-- writes a decision: 'S' or 'N' in his name now, 'P' back to awaiting approval.
CREATE FUNCTION teste.decide(p_observacao text, p_aprovado text) RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  EXECUTE format('UPDATE kolva_mat.solicitacao_compra SET aprovado = %L, autorizante = %s, data_aprovacao = %s WHERE %s',
                 p_aprovado, CASE WHEN p_aprovado = 'P' THEN 'NULL' ELSE 'session_user' END,
                 CASE WHEN p_aprovado = 'P' THEN 'NULL' ELSE 'localtimestamp(0)' END, teste.sc(p_observacao));
END
$$;

-- A statement refused with a message holding `trecho`; nothing of it stays.
CREATE FUNCTION teste.recusa(comando text, trecho text) RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  BEGIN
    EXECUTE comando;
  EXCEPTION WHEN raise_exception OR insufficient_privilege OR check_violation THEN
    IF SQLERRM NOT LIKE '%' || trecho || '%' THEN
      RAISE EXCEPTION '%: refused with "%", expected "%"', comando, SQLERRM, trecho;
    END IF;
    RETURN;
  END;
  RAISE EXCEPTION 'accepted: %', comando;
END
$$;
