-- What the tests that log in as the demo users share (\ir from each): the owner's login for
-- coming back (:dono), rows named by what they say, and a statement that must be refused.
-- The administrator ADMIN_TESTE ('Admin de teste') is made with the cluster (cluster.sh).
SELECT 'user=' || current_user AS dono \gset
CREATE SCHEMA teste;
GRANT USAGE ON SCHEMA teste TO PUBLIC;

-- The key condition of the requisition whose OBSERVACAO is given.
CREATE FUNCTION teste.sc(p_observacao text) RETURNS text LANGUAGE sql STABLE AS $$
  SELECT format('(ano_solicitacao, numero_solicitacao) = (%s, %s)', s.ano_solicitacao, s.numero_solicitacao)
    FROM kolva_mat.solicitacao_compra s WHERE s.observacao = p_observacao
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
