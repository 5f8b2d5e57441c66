-- Roles and schemas of the KOLVA database.
-- Roles live in the cluster, not in the database: create them only when missing,
-- so the schema can be loaded again into a new database of the same cluster.

DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'kolva_user') THEN
    -- Every login user of the ERP is a member; the module switches to it after connecting.
    CREATE ROLE kolva_user NOLOGIN;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'kolva_compras') THEN
    -- Granted to buyers: the only ones who write the purchasing columns of requisitions
    -- (process, order item, write-off), on approved rows.
    CREATE ROLE kolva_compras NOLOGIN;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'kolva_admin') THEN
    -- Granted to administrators: writes the data rights and queues come from, for the
    -- ERP's administration screens. Not assumed by the module, which runs as kolva_user.
    CREATE ROLE kolva_admin NOLOGIN;
  END IF;
END
$$;

CREATE SCHEMA IF NOT EXISTS kolva;
CREATE SCHEMA IF NOT EXISTS kolva_mat;
CREATE SCHEMA IF NOT EXISTS kolva_fis;
CREATE SCHEMA IF NOT EXISTS kolva_rh;
CREATE SCHEMA IF NOT EXISTS kolva_ger;
CREATE SCHEMA IF NOT EXISTS kolva_man;

-- One schema per former Oracle package: pkg_kolva.get_empresa() reads like
-- KOLVA.PKG_KOLVA.GET_EMPRESA did.
CREATE SCHEMA IF NOT EXISTS pkg_kolva;
CREATE SCHEMA IF NOT EXISTS pkg_erro;
CREATE SCHEMA IF NOT EXISTS pkg_inconsistencia_contabil;
CREATE SCHEMA IF NOT EXISTS pkg_conta_contabil;
CREATE SCHEMA IF NOT EXISTS pkg_solicitacao_compra;
CREATE SCHEMA IF NOT EXISTS pkg_ordem_compra;

-- Nobody but the owner creates objects in public.
REVOKE CREATE ON SCHEMA public FROM PUBLIC;

-- The approval queue's plan is estimated far above jit_above_cost on a large ERP, and
-- compiling it costs seconds more than running it: JIT stays off for this database.
DO $$
BEGIN
  EXECUTE format('ALTER DATABASE %I SET jit = off', current_database());
END
$$;
