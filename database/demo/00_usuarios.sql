-- Demo login users (demo passwords only). Roles belong to the cluster: create the
-- missing ones, refresh password and membership of the existing ones.
DO $$
DECLARE
  u record;
BEGIN
  FOR u IN SELECT * FROM (VALUES
             ('APROVADOR1',   'Aprovador1'),
             ('APROVADOR2',   'Segundo Aprovador2'),
             ('SOLICITANTE1', 'Solicitante1'),
             ('COMPRADOR1',   'Comprador1'),
             ('DIRETOR1',     'Diretor1')) v(nome, senha)
  LOOP
    IF EXISTS (SELECT 1 FROM pg_roles WHERE rolname = u.nome) THEN
      EXECUTE format('ALTER ROLE %I LOGIN PASSWORD %L', u.nome, u.senha);
    ELSE
      EXECUTE format('CREATE ROLE %I LOGIN PASSWORD %L', u.nome, u.senha);
    END IF;
    EXECUTE format('GRANT kolva_user TO %I', u.nome);
  END LOOP;
  -- Diego buys for the company.
  GRANT kolva_compras TO "COMPRADOR1";
  -- The board holds approval levels (50_alcadas.sql); Íris sits on it.
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'DIRETORIA') THEN
    CREATE ROLE "DIRETORIA" NOLOGIN;
  END IF;
  GRANT "DIRETORIA" TO "DIRETOR1";
END
$$;
