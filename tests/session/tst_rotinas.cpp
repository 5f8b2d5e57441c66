/*
 * Runs the U_Rotinas functions against a real database and compares their results with fixed
 * values or with what a direct query returns. These functions take no connection argument, so the
 * session made in init() has to exist before any of them is called. The tests use Data_Base() for
 * statements in the session's own connection, and the scratch database's connection to prepare
 * rows and fetch expected values.
 */
#include "librarysession.h"
#include "platform/db/query.h"
#include "session/U_Rotinas.h"

#include <QtTest>

using kolva::db::Query;
using kolva::test::LibrarySession;

class tst_Rotinas : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void sessionParametersAreReadAndDeleted();
    void sessionParametersOfAnotherSessionStayHidden();
    void serverClock();
    void companyName_data();
    void companyName();
    void databaseUserIsTheLoginUser();
    void fieldLookup();
    void fieldLookupTakesOnlyPlainNames_data();
    void fieldLookupTakesOnlyPlainNames();
    void configurationValue();
    void currentCompany();
    void nextSequenceValue_data();
    void nextSequenceValue();
    void blockedMaterial_data();
    void blockedMaterial();
    void recordChanged();

private:
    std::unique_ptr<LibrarySession> m_session;
};

// Qt Test calls init() and cleanup() around each test function and also around each data row, so
// every row starts with a session of its own.
void tst_Rotinas::init() {
    KOLVA_DB(m_session = std::make_unique<LibrarySession>());
}

void tst_Rotinas::cleanup() {
    // Without this the next init() would build the new session while the old one was still alive,
    // since make_unique runs before the assignment frees the previous object.
    m_session.reset();
}

// LeParametrosSessao() takes the rows whose name starts with *BDE*, sorts them by n_value, strips
// the prefix and joins them as NAME=value lines ending in CR LF. Reading also deletes those rows,
// so the parameters can be fetched once.
void tst_Rotinas::sessionParametersAreReadAndDeleted() {
    Query write(&Data_Base());
    write.setSql("insert into kolva.kolva_session (name, c_value, n_value) values (:n, :v, :o)");
    // Insertion order would put DEFAULT COMPANY first; its n_value of 2 moves it behind LANGUAGE
    // with 1.
    const QList<QStringList> rows{{"*BDE*DEFAULT COMPANY", "5", "2"},
                                  {"*BDE*LANGUAGE", "2", "1"},
                                  {"LANGUAGE", "3", "0"},
                                  {"*BDE*SERVER NAME", "host=/s port=1 dbname=a=b", "3"}};
    for (const QStringList& r : rows) {
        write.setParam("n", r[0]);
        write.setParam("v", r[1]);
        write.setParam("o", r[2]);
        KOLVA_DB(write.exec());
    }
    QString text;
    KOLVA_DB(text = LeParametrosSessao());
    // The SERVER NAME value contains equals signs, so a reader of this text has to split each line
    // at the first one only.
    QCOMPARE(text, QString("LANGUAGE=2\r\nDEFAULT COMPANY=5\r\nSERVER NAME=host=/s port=1 "
                           "dbname=a=b\r\n"));
    Query left(&Data_Base());
    left.setSql("select name from kolva.kolva_session");
    KOLVA_DB(left.open());
    QCOMPARE(left.recordCount(), 1); // the row without the prefix is not touched
    QCOMPARE(left.field(0).asString(), QString("LANGUAGE"));
    // A second read finds no prefixed row left and gives empty text, not an error.
    KOLVA_DB(text = LeParametrosSessao());
    QCOMPARE(text, QString());
}

void tst_Rotinas::sessionParametersOfAnotherSessionStayHidden() {
    // Another host session writing its parameters at the same time.
    kolva::db::Database other;
    other.setParams(m_session->scratch().paramsFor("APROVADOR2", "Segundo Aprovador2"));
    KOLVA_DB(other.execute("insert into kolva.kolva_session (name, c_value, n_value) "
                           "values ('*BDE*LANGUAGE', '3', 1)"));
    QString text;
    KOLVA_DB(text = LeParametrosSessao());
    QCOMPARE(text, QString());
    // Counting through the other connection shows that its row is still there: the read above
    // neither returned it nor deleted it.
    QCOMPARE(other.execute("select count(*) from kolva.kolva_session").stringAt(0, 0),
             QString("1"));
}

void tst_Rotinas::serverClock() {
    QDateTime server;
    KOLVA_DB(server = DataHoraServidor());
    QVERIFY(server.isValid());
    // A minute either way allows for clocks that differ a little, while a time zone error of a
    // whole hour still fails.
    QVERIFY(qAbs(server.secsTo(QDateTime::currentDateTime())) < 60);
}

void tst_Rotinas::companyName_data() {
    QTest::addColumn<double>("code");
    QTest::addColumn<bool>("found");
    QTest::newRow("all") << 0.0 << false;
    QTest::newRow("negative") << -3.0 << false;
    QTest::newRow("existing") << 1.0 << true;
    QTest::newRow("missing") << 999.0 << false;
}

void tst_Rotinas::companyName() {
    QFETCH(double, code);
    QFETCH(bool, found);
    QString name;
    KOLVA_DB(name = NomeEmpresa(code));
    // Zero and negative codes stand for all companies and give a fixed label, whereas an unknown
    // positive code such as 999 gives empty text.
    if (code <= 0) {
        QCOMPARE(name, QString("<Todas>"));
    } else if (!found) {
        QCOMPARE(name, QString());
    } else {
        // The query names company 1 outright, which is the code of the one data row marked as
        // found.
        const QString stored =
            m_session->scratch().scalar("select razao_social from kolva_fis.empresa where "
                                        "codigo_empresa = 1");
        // An empty stored name would let the comparison below pass even if the lookup had found
        // nothing.
        QVERIFY(!stored.isEmpty());
        QCOMPARE(name, stored.toUpper());
    }
}

void tst_Rotinas::databaseUserIsTheLoginUser() {
    QString user;
    KOLVA_DB(user = UsuarioBanco());
    // The login is wanted here, not the role in force, which the next line shows to be a different
    // name.
    QCOMPARE(user, QString("APROVADOR1"));
    QCOMPARE(Data_Base().execute("select current_user").stringAt(0, 0), QString("kolva_user"));
}

void tst_Rotinas::fieldLookup() {
    QVariant name;
    KOLVA_DB(name = BuscaValorCampo("KOLVA_FIS.EMPRESA", "Razao_social", "Codigo_Empresa", "", 1));
    QCOMPARE(name.toString(),
             m_session->scratch().scalar(
                 "select razao_social from kolva_fis.empresa where codigo_empresa = 1"));
    // The key still matches company 1 but the extra condition shuts it out, so no row is left and
    // the result is null.
    KOLVA_DB(name = BuscaValorCampo("KOLVA_FIS.EMPRESA", "Razao_social", "Codigo_Empresa",
                                    "codigo_empresa > 1", 1));
    QVERIFY(name.isNull());
    // The key is a value, never statement text: the server rejects it as a number.
    QVERIFY_THROWS_EXCEPTION(
        kolva::db::DatabaseError,
        BuscaValorCampo("KOLVA_FIS.EMPRESA", "Razao_social", "Codigo_Empresa", "", "1 or 1=1"));
}

// Each row spoils one of the three names and keeps the other two valid, so a refusal can be traced
// to that name.
void tst_Rotinas::fieldLookupTakesOnlyPlainNames_data() {
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("chave");
    QTest::newRow("column with a subquery") << "KOLVA_FIS.EMPRESA"
                                            << "(select string_agg(usename, ',') from pg_user)"
                                            << "Codigo_Empresa";
    QTest::newRow("table with a comment") << "KOLVA_FIS.EMPRESA --"
                                          << "Razao_social"
                                          << "Codigo_Empresa";
    QTest::newRow("key with a condition") << "KOLVA_FIS.EMPRESA"
                                          << "Razao_social"
                                          << "Codigo_Empresa = 1 or Codigo_Empresa";
    // Schema and table make two parts; a third is refused even though each part is plain by
    // itself.
    QTest::newRow("three-part table") << "a.b.c"
                                      << "Razao_social"
                                      << "Codigo_Empresa";
    QTest::newRow("empty column") << "KOLVA_FIS.EMPRESA"
                                  << ""
                                  << "Codigo_Empresa";
}

// Record values will reach the lookup through the forms: names stay names, values stay bound.
void tst_Rotinas::fieldLookupTakesOnlyPlainNames() {
    QFETCH(QString, tabela);
    QFETCH(QString, campo);
    QFETCH(QString, chave);
    // The exception type matters: invalid_argument shows that the name itself was refused, where a
    // DatabaseError would mean that the statement had reached the server.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, BuscaValorCampo(tabela, campo, chave, "", 1));
    QVariant name;
    // Spliced into the condition, this text would end the string and widen the filter. Bound, it
    // is just a name no company has, so the <> test holds and company 1 is found.
    const QString quoted = "O'Brien) or (1=1";
    KOLVA_DB(name = BuscaValorCampo("KOLVA_FIS.EMPRESA", "Razao_social", "Codigo_Empresa",
                                    "razao_social <> :nome", 1, {{"nome", quoted}}));
    QVERIFY(!name.isNull());
    // Shows that the bound value takes part in the filter: the key asks for company 1 and the
    // condition for 2, so nothing matches.
    KOLVA_DB(name = BuscaValorCampo("KOLVA_FIS.EMPRESA", "Razao_social", "Codigo_Empresa",
                                    "codigo_empresa = :empresa", 1, {{"empresa", 2}}));
    QVERIFY(name.isNull());
    // ValorConfiguracao() also takes a column name and keeps the same rule; an expression with an
    // alias is not a plain name.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                             ValorConfiguracao("1 as Utiliza_Baixa_Solicit_Compra"));
}

void tst_Rotinas::configurationValue() {
    QVariant v;
    KOLVA_DB(v = ValorConfiguracao("Utiliza_Baixa_Solicit_Compra"));
    QCOMPARE(v.toString(), m_session->scratch().scalar(
                               "select utiliza_baixa_solicit_compra from kolva.config_kolva"));
    KOLVA_DB(m_session->scratch().db().execute("delete from kolva.config_kolva"));
    // With no configuration row at all the answer is a null value, not an error.
    KOLVA_DB(v = ValorConfiguracao("Utiliza_Baixa_Solicit_Compra"));
    QVERIFY(v.isNull());
}

void tst_Rotinas::currentCompany() {
    QCOMPARE(EmpresaAtual().toInt(), 1);
    // The company is changed on the server, behind the library's back. EmpresaAtual() has to
    // follow it and not repeat the company given when connecting.
    KOLVA_DB(Data_Base().execute("call pkg_kolva.set_empresa(2)"));
    QCOMPARE(EmpresaAtual().toInt(), 2);
}

void tst_Rotinas::nextSequenceValue_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("error");
    QTest::newRow("padded") << "  KOLVA_MAT.SQ_SOLICITACAO_COMPRA " << QString();
    // The blanks around the name are trimmed before it goes into the message.
    QTest::newRow("missing") << " KOLVA_MAT.SQ_NAO_EXISTE  "
                             << "Sequence KOLVA_MAT.SQ_NAO_EXISTE não existe!";
    // The whole text counts as one sequence name, so it ends in the same message as any unknown
    // sequence.
    QTest::newRow("statement text") << "dual; drop table kolva_mat.material"
                                    << "Sequence dual; drop table kolva_mat.material não existe!";
}

void tst_Rotinas::nextSequenceValue() {
    QFETCH(QString, name);
    QFETCH(QString, error);
    if (error.isEmpty()) {
        const double first = ProximoValorSequencia(name);
        // This holds while the sequence steps by one and no other session draws from it between
        // the two calls.
        QCOMPARE(ProximoValorSequencia(name), first + 1);
        return;
    }
    try {
        (void)ProximoValorSequencia(name);
        QFAIL("no error");
    } catch (const std::runtime_error& e) {
        QCOMPARE(QString::fromUtf8(e.what()), error);
    }
    // A count can come back only while the table exists, so the drop in the last data row was not
    // carried out.
    QVERIFY(!m_session->scratch().scalar("select count(*) from kolva_mat.material").isEmpty());
}

// The newest history entry decides, and situacao counts only when there is no history. The last
// two rows set the two against each other: D,B with situacao A is blocked, while B,D with situacao
// B is not.
void tst_Rotinas::blockedMaterial_data() {
    QTest::addColumn<QString>("history");
    QTest::addColumn<QString>("situacao");
    QTest::addColumn<bool>("blocked");
    QTest::newRow("no history, active") << ""
                                        << "A" << false;
    QTest::newRow("no history, blocked") << ""
                                         << "B" << true;
    QTest::newRow("last entry blocks") << "D,B"
                                       << "A" << true;
    QTest::newRow("last entry releases") << "B,D"
                                         << "B" << false;
}

void tst_Rotinas::blockedMaterial() {
    QFETCH(QString, history);
    QFETCH(QString, situacao);
    auto& owner = m_session->scratch().db();
    const QString material =
        owner.execute("select min(codigo_material) from kolva_mat.material").stringAt(0, 0);
    // One leftover entry would outrank situacao and spoil the rows without history.
    KOLVA_DB(owner.execute("delete from kolva_mat.historico_bloqueio_material where "
                           "codigo_material = $1",
                           {material}));
    // Values bind by number, not by place in the text: material is $1 although $2 comes first.
    KOLVA_DB(owner.execute("update kolva_mat.material set situacao = $2 where codigo_material = $1",
                           {material, situacao}));
    // Entries go in oldest first, and an empty history gives no pass at all. In PostgreSQL
    // localtimestamp is the start of the transaction, so the times rise only if each insert runs
    // in a transaction of its own.
    for (const QString& tipo : history.split(',', Qt::SkipEmptyParts))
        KOLVA_DB(owner.execute("insert into kolva_mat.historico_bloqueio_material "
                               "(codigo_material, tipo, data) values ($1, $2, localtimestamp)",
                               {material, tipo}));
    QTEST(MaterialEstaBloqueado(material.toDouble()), "blocked");
    // A code that belongs to no material counts as not blocked.
    QVERIFY(!MaterialEstaBloqueado(-1));
}

void tst_Rotinas::recordChanged() {
    Query q(&Data_Base());
    q.setSql("select codigo_empresa, razao_social, logotipo from kolva_fis.empresa order by 1");
    q.setCachedUpdates(true);
    // A null pointer, a closed query, an open one that is only browsed and one in edit mode with
    // nothing assigned all count as unchanged.
    QVERIFY(!RegistroAlterado(nullptr));
    QVERIFY(!RegistroAlterado(&q));
    KOLVA_DB(q.open());
    QVERIFY(!RegistroAlterado(&q));
    q.edit();
    QVERIFY(!RegistroAlterado(&q));
    q.fieldByName("razao_social").setValue(q.fieldByName("razao_social").asString());
    QVERIFY(!RegistroAlterado(&q)); // same text: not a change
    q.fieldByName("razao_social").setValue("Outra");
    QVERIFY(RegistroAlterado(&q));
    // Cancelling drops the new text, so the large object check below starts from an unchanged
    // record.
    q.cancel();
    QVERIFY(!RegistroAlterado(&q));
    q.edit();
    q.fieldByName("logotipo").setValue(q.fieldByName("logotipo").value());
    QVERIFY(RegistroAlterado(&q)); // a large object counts once assigned
    q.cancel();
    q.append();
    // A new record has no stored values to differ from; it counts as changed once a field is given
    // a value.
    QVERIFY(!RegistroAlterado(&q));
    q.fieldByName("codigo_empresa").setValue(77);
    QVERIFY(RegistroAlterado(&q));
}

QTEST_GUILESS_MAIN(tst_Rotinas)
#include "tst_rotinas.moc"
