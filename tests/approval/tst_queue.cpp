/*
 * Checks the approval queue's SQL against a scratch database: which rows a login sees, which
 * decisions and redirections the server accepts, and what it notifies. Fixtures are lists of SQL
 * text run through the scratch database's own connection, while the statements under test run on a
 * second connection opened by entra with a user's login. Rows are recognised by labels starting
 * with T-, which keeps demo rows out of the comparisons. The data-driven queue test also compares
 * the listing with trial decisions that are rolled back, so the list and the server's rules must
 * agree.
 */
#include "approval/AprovacaoAcoes.h"
#include "approval/AprovacaoStatements.h"
#include "platform/db/listener.h"
#include "platform/db/query.h"
#include "testdb.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace AprovacaoStatements;
using kolva::db::Database;
using kolva::db::Query;
using kolva::test::ScratchDatabase;

namespace {

// The lookup is case-sensitive and gives an empty string for a login missing from the table.
QString senha(const QString& usuario) {
    static const QHash<QString, QString> senhas{{"APROVADOR1", "Aprovador1"},
                                                {"APROVADOR2", "Segundo Aprovador2"},
                                                {"COMPRADOR1", "Comprador1"},
                                                {"SOLICITANTE1", "Solicitante1"}};
    return senhas.value(usuario);
}

// SQL text, not a value: the server evaluates it when the statement runs, giving 10:00:00 on the
// day before its own current date. It is pasted unquoted into the fixtures.
const QString ontem =
    "date_trunc('day', localtimestamp(0)) - interval '1 day' + interval '10 hours'";

// A pending single requisition of paper (needs approval, family/group 1/1) by Carla, Ana's
// subordinate, in company 1, dated yesterday; labelled by its OBSERVACAO. `ajuste` changes
// further columns.
QStringList avulsa(const QString& rotulo, const QString& ajuste = {}) {
    // The label goes between plain quotes, so it must not contain an apostrophe. The year comes
    // from the server's current date although the row is dated yesterday, so on 1 January the two
    // lie in different years.
    QStringList sql{
        QStringLiteral("INSERT INTO kolva_mat.solicitacao_compra (ano_solicitacao, "
                       "numero_solicitacao, codigo_empresa, data, origem, tipo, codigo_material, "
                       "quantidade, codigo_unidade_medida, codigo_almoxarifado, "
                       "codigo_funcionario, codigo_usuario, aprovado, observacao) VALUES "
                       "(extract(year FROM current_date)::integer, "
                       "nextval('kolva_mat.sq_solicitacao_compra'), 1, %1, 'P', 1, 1001, 2, "
                       "'RESMA', 1, 3, 'SOLICITANTE1', 'P', '%2')")
            .arg(ontem, rotulo)};
    // The adjustment is a SET list applied after the insert and finds its row by label. A label
    // used twice would change both rows, so labels have to be unique within a fixture.
    if (!ajuste.isEmpty())
        sql << QStringLiteral("UPDATE kolva_mat.solicitacao_compra SET %1 WHERE observacao = '%2'")
                   .arg(ajuste, rotulo);
    return sql;
}

// A batch of Carla in company 1, dated and closed yesterday, with two pending items;
// labelled by its DESCRICAO. The adjustments change the batch and its items.
QStringList lote(const QString& rotulo, const QString& ajusteLote = {},
                 const QString& ajusteItens = {}) {
    // A subquery rather than a number, because the batch gets its id only when the insert runs.
    // Each statement resolves it again, so the description must be unique and must not be changed
    // by an adjustment.
    const QString id = QStringLiteral("(SELECT id_solicitacao_lote FROM kolva_mat.solicitacao_lote "
                                      "WHERE descricao = '%1')")
                           .arg(rotulo);
    // The second statement creates the items from the pairs (1001, 10) and (1003, 2): ten units of
    // one material and two of the other. It needs the batch to exist already, so the order of the
    // list matters.
    QStringList sql{
        QStringLiteral("INSERT INTO kolva_mat.solicitacao_lote (codigo_empresa, data_solicitacao, "
                       "tipo, descricao, codigo_almoxarifado, codigo_funcionario, "
                       "data_fechamento, usuario_fechamento) VALUES (1, %1, 1, '%2', 1, 3, %1 + "
                       "interval '2 hours', 'SOLICITANTE1')")
            .arg(ontem, rotulo),
        QStringLiteral("INSERT INTO kolva_mat.solicitacao_compra (ano_solicitacao, "
                       "numero_solicitacao, codigo_empresa, data, origem, tipo, forma, "
                       "codigo_material, quantidade, codigo_unidade_medida, codigo_almoxarifado, "
                       "codigo_funcionario, codigo_usuario, aprovado, id_solicitacao_lote) SELECT "
                       "extract(year FROM current_date)::integer, "
                       "nextval('kolva_mat.sq_solicitacao_compra'), 1, %1, 'L', 1, 1, m, n, "
                       "'UN', 1, 3, 'SOLICITANTE1', 'P', %2 FROM (VALUES (1001, 10), (1003, 2)) "
                       "i(m, n)")
            .arg(ontem, id)};
    if (!ajusteLote.isEmpty())
        sql << QStringLiteral("UPDATE kolva_mat.solicitacao_lote SET %1 WHERE descricao = '%2'")
                   .arg(ajusteLote, rotulo);
    // Applies to both items at once. A case that needs them to differ uses a CASE on
    // codigo_material inside the SET list.
    if (!ajusteItens.isEmpty())
        sql << QStringLiteral(
                   "UPDATE kolva_mat.solicitacao_compra SET %1 WHERE id_solicitacao_lote = %2")
                   .arg(ajusteItens, id);
    return sql;
}

// With empresa left at 0 the filter covers every company the user is permitted to use, as the
// company cases of the queue test expect.
FiltroFila filtro(const QString& usuario, tSituacaoPesquisa situacao = tstPendente,
                  int empresa = 0) {
    FiltroFila f;
    f.usuario = usuario;
    f.codigoEmpresa = empresa;
    f.situacao = situacao;
    // The approved view gets a real period, today and the 30 days before it, so that the
    // date-range case can test both ends. The other views get a span wide enough to leave no
    // fixture out by date.
    if (situacao == tstAprovar) {
        f.dataInicial = QDate::currentDate().addDays(-30);
        f.dataFinal = QDate::currentDate();
    } else {
        f.dataInicial = QDate(2000, 1, 1);
        f.dataFinal = QDate(2999, 1, 1);
    }
    return f;
}

} // namespace

// Lets QtTest store the struct in a data column and fetch it again. It has to stand at global
// scope, after the anonymous namespace and before the first use as a column type.
Q_DECLARE_METATYPE(FiltroFila)

class tst_Queue : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void queue_data();
    void queue();
    void queueColumnsAndItemList();
    void substituteRowsNameTheAbsentApprover();
    void decisionOnOneRequisition_data();
    void decisionOnOneRequisition();
    void batchDecisionChangesEveryItem();
    void cancelledDecisionReturnsToPendingView();
    void redirectMovesRowToTargetQueue_data();
    void redirectMovesRowToTargetQueue();
    void redirectTargets_data();
    void redirectTargets();
    void notificationsNameEveryNewRowUnderTheLimit_data();
    void notificationsNameEveryNewRowUnderTheLimit();

private:
    // A connection as the module makes it: the user's login, then the common role.
    std::unique_ptr<Database> entra(const QString& usuario);
    // Labels (OBSERVACAO of a single requisition, DESCRICAO of a batch) of the queue's rows.
    QStringList rotulosFila(const FiltroFila& f);
    // Pairs of a row's label and its EM_NOME_DE, the login of the absent approver, which is empty
    // for rows the user holds in his own right.
    QList<QPair<QString, QString>> filaComEmNomeDe(const FiltroFila& f);
    void listaELinhasIguaisAoEnunciado(const FiltroFila& filtro);
    QStringList rotulosEmAlgumaVisao(const QString& usuario);
    QStringList rotulosDecidiveis(const QString& usuario);
    void executa(const QStringList& sql);
    // Reads through the scratch database's connection, not the user's, so it sees committed data
    // without the restrictions of the role under test.
    QString valor(const QString& sql) { return m_scratch->scalar(sql); }

    std::unique_ptr<ScratchDatabase> m_scratch;
};

// QtTest calls this before each test function and again for each data row, so a fixture starts
// from the same demo data and cannot disturb the next case.
void tst_Queue::init() {
    KOLVA_DB(m_scratch = std::make_unique<ScratchDatabase>());
    // The queue as listed by default, without the demo's substitution window; the cases of
    // forbidden own decisions and of substitutes set their own.
    KOLVA_DB(m_scratch->db().execute("UPDATE kolva.config_kolva SET proibe_decisao_propria = 0"));
    // Substitution windows in the demo would add another approver's rows to a queue, and the
    // expected lists would no longer match.
    KOLVA_DB(m_scratch->db().execute("DELETE FROM kolva_mat.substituicao_aprovador"));
}

// The connections opened by the tests are locals and are already closed when this runs, so the
// database can be released.
void tst_Queue::cleanup() {
    m_scratch.reset();
}

// The after-connect step has to be set before open, since it runs as part of connecting. Queries
// keep a raw pointer to the returned connection, so it must be declared before them and outlive
// them.
std::unique_ptr<Database> tst_Queue::entra(const QString& usuario) {
    auto db = std::make_unique<Database>();
    db->setParams(m_scratch->paramsFor(usuario, senha(usuario)));
    db->setAfterConnect([](Database& d) { d.execute("SET ROLE kolva_user"); });
    db->open();
    return db;
}

// Keeps the duplicates and the order of the queue. A row listed twice therefore appears twice and
// makes a comparison with the expected labels fail.
QStringList tst_Queue::rotulosFila(const FiltroFila& f) {
    QStringList rotulos;
    for (const auto& [rotulo, emNome] : filaComEmNomeDe(f))
        rotulos << rotulo;
    return rotulos;
}

// Opens its own connection on every call, so it sees just what has been committed. A decision
// still inside an open transaction of the test would not show.
QList<QPair<QString, QString>> tst_Queue::filaComEmNomeDe(const FiltroFila& f) {
    auto db = entra(f.usuario);
    Query fila(db.get());
    fila.setSql(filaAprovacao());
    vinculaFiltroFila(fila, f);
    fila.open();
    QList<QPair<QString, QString>> linhas;
    for (fila.first(); !fila.eof(); fila.next()) {
        // A batch carries its label in DESCRICAO and a single requisition in OBSERVACAO. ORIGEM
        // tells them apart, with L for a batch.
        const bool ehLote = fila.fieldByName("ORIGEM").asString() == "L";
        linhas << qMakePair(fila.fieldByName(ehLote ? "DESCRICAO" : "OBSERVACAO").asString(),
                            fila.fieldByName("EM_NOME_DE").asString());
    }
    return linhas;
}

// Runs the statements one by one in list order, because later ones refer to rows made by earlier
// ones, such as the items of a batch.
void tst_Queue::executa(const QStringList& sql) {
    for (const QString& s : sql)
        m_scratch->db().execute(s);
}

// Each case is a fixture, the filter of the user who looks, the demo rows that also count, and the
// labels expected in the queue. Demo rows outside the third column are ignored, so new demo data
// does not break the cases.
void tst_Queue::queue_data() {
    QTest::addColumn<QStringList>("fixture");
    QTest::addColumn<FiltroFila>("filtro");
    // Demo rows the case looks at besides its own, which are labelled "T-...".
    QTest::addColumn<QStringList>("demo");
    QTest::addColumn<QStringList>("esperado");

    // Both filters ask for the pending view of all permitted companies; cases with another view,
    // company or login build their own.
    const FiltroFila ana = filtro("APROVADOR1");
    const FiltroFila bruno = filtro("APROVADOR2");

    // Who requested it.
    QTest::newRow("own and direct subordinate's")
        << (avulsa("T-own", "codigo_funcionario = 1") + avulsa("T-sub")) << ana << QStringList()
        << QStringList{"T-own", "T-sub"};
    // Employee 90 reports to 3, who reports to 1, so the row lies two levels below the approver.
    // Employee 6 is in another team. Both rows must be missing, hence the empty expectation.
    QTest::newRow("subordinate's subordinate is one level too deep")
        << (QStringList{"INSERT INTO kolva_rh.funcionario (codigo_funcionario, nome) VALUES (90, "
                        "'ESTAGIÁRIO DA CARLA')",
                        "INSERT INTO kolva_rh.funcionario_subordinado VALUES (3, 90)"} +
            avulsa("T-deep", "codigo_funcionario = 90") +
            avulsa("T-other team", "codigo_funcionario = 6"))
        << ana << QStringList() << QStringList();
    // The stored name differs from the login in case alone. If the comparison were exact, the
    // approver would match no employee record and T-sub would vanish.
    QTest::newRow("employee login compared without letter case")
        << (QStringList{"UPDATE kolva_rh.funcionario SET username = 'Aprovador1' WHERE "
                        "codigo_funcionario = 1"} +
            avulsa("T-sub"))
        << ana << QStringList() << QStringList{"T-sub"};

    // Rights on the material's family and group, and the material's identification.
    QTest::newRow("group right needs CONFIRMA_COMPRA and the exact user name")
        << (QStringList{"INSERT INTO kolva_mat.grupo_usuario VALUES (2, 2, 'APROVADOR1', 0, 1)",
                        "INSERT INTO kolva_mat.grupo_usuario VALUES (4, 1, 'aprovador1', 1, 1)",
                        "INSERT INTO kolva_mat.material (codigo_material, nome, codigo_familia, "
                        "codigo_grupo, codigo_identificacao) VALUES (9401, 'PEÇA', 4, 1, 1)"} +
            avulsa("T-electric 2/1", "codigo_material = 1006") +
            avulsa("T-mechanic 2/2 without confirm", "codigo_material = 1008") +
            avulsa("T-production 4/1 lower-case user", "codigo_material = 9401"))
        << ana << QStringList() << QStringList{"T-electric 2/1"};
    // Three rows that differ in identification alone. The inserted identification 95 has one of
    // its two flags at 0, and material 9501 stays in family and group 1/1, so it is not the group
    // right that keeps the row out.
    QTest::newRow("identification needs COMPRA and CONFIRMA")
        << (QStringList{"INSERT INTO kolva_mat.identificacao VALUES (95, 'SÓ CONFIRMA', 0, 1)",
                        "INSERT INTO kolva_mat.material (codigo_material, nome, codigo_familia, "
                        "codigo_grupo, codigo_identificacao) VALUES (9501, 'NÃO COMPRADO', 1, 1, "
                        "95)"} +
            avulsa("T-both", "codigo_material = 1003") +
            avulsa("T-no confirm", "codigo_material = 1002") +
            avulsa("T-not bought", "codigo_material = 9501"))
        << ana << QStringList() << QStringList{"T-both"};

    // Redirection.
    const QStringList redirecionadas =
        avulsa("T-to Ana", "codigo_funcionario = 6, codigo_material = 1008, "
                           "codigo_usuario = 'COMPRADOR1', usuario_redirecionamento = "
                           "'APROVADOR1'") +
        avulsa("T-to Bruno", "usuario_redirecionamento = 'APROVADOR2'") +
        avulsa("T-to lower-case ana", "usuario_redirecionamento = 'aprovador1'") +
        avulsa("T-recorded by a non-employee",
               "codigo_usuario = 'kolva_owner', usuario_redirecionamento = 'APROVADOR1'");
    // Material 1008 and requester 6 give this approver no right of her own, so T-to Ana is listed
    // through the redirection alone. The lower-case target and the row recorded by a login without
    // an employee record must not appear.
    QTest::newRow("redirected, seen by the target")
        << redirecionadas << ana << QStringList{"Redirecionada por Bruno para Ana"}
        << QStringList{"T-to Ana", "Redirecionada por Bruno para Ana"};
    // The same rows seen from the other side: the redirecting approver keeps what was sent to him
    // and loses what was sent away. This would fail if the redirection merely added a second
    // viewer.
    QTest::newRow("redirected, gone from the redirecting approver")
        << redirecionadas << bruno << QStringList{"Redirecionada por Bruno para Ana"}
        << QStringList{"T-to Bruno"};

    // Batches.
    const QStringList lotes =
        lote("T-closed") + lote("T-open", "data_fechamento = NULL, usuario_fechamento = NULL") +
        lote("T-date only", "usuario_fechamento = NULL") +
        lote("T-user only", "data_fechamento = NULL") +
        lote("T-batch to Bruno", {}, "usuario_redirecionamento = 'APROVADOR2'") +
        QStringList{"INSERT INTO kolva_mat.solicitacao_lote (codigo_empresa, descricao, "
                    "codigo_funcionario, data_fechamento, usuario_fechamento) VALUES (1, "
                    "'T-no items', 3, localtimestamp(0), 'SOLICITANTE1')"};
    // Closing needs both the date and the user, so the batches with just one of them are left out.
    // T-no items is closed but has no item to decide and gives no row. The batch redirected to the
    // other approver is missing as well.
    QTest::newRow("closed batches only")
        << lotes << ana << QStringList{"PEDIDO EM MONTAGEM (ABERTO)"} << QStringList{"T-closed"};
    // The redirection is stored on the items, not on the batch, and still moves the whole batch to
    // the target's queue.
    QTest::newRow("batch redirected to Bruno")
        << lotes << bruno << QStringList() << QStringList{"T-batch to Bruno"};

    // States of the three views.
    const QStringList estados =
        avulsa("T-pending") + avulsa("T-approved", "aprovado = 'S'") +
        avulsa("T-approved in purchasing", "aprovado = 'S', numero_processo = 5") +
        avulsa("T-rejected", "aprovado = 'N'") + lote("T-batch pending") +
        lote("T-batch approved", {}, "aprovado = 'S'") +
        lote("T-batch in purchasing", {}, "aprovado = 'S', numero_processo = 5") +
        lote("T-batch rejected", {}, "aprovado = 'N'");
    // The same eight rows serve all three views. The two approved ones with a purchasing process
    // number are in none of the expected lists, because a decision can no longer change them.
    QTest::newRow("pending view") << estados << ana << QStringList()
                                  << QStringList{"T-pending", "T-batch pending"};
    // Rows already in purchasing are approved too, so it is numero_processo that keeps them out,
    // not the status.
    QTest::newRow("approved view") << estados << filtro("APROVADOR1", tstAprovar) << QStringList()
                                   << QStringList{"T-approved", "T-batch approved"};
    QTest::newRow("rejected view")
        << estados << filtro("APROVADOR1", tstNaoAprovar) << QStringList()
        << QStringList{"T-rejected", "T-batch rejected"};

    // Write-off in use: a written-off row is decided no more, single or batch.
    const QStringList baixadas = avulsa("T-written off", "data_baixa = current_date") +
                                 lote("T-batch written off", {}, "data_baixa = current_date");
    QTest::newRow("write-off in use") << baixadas << ana << QStringList() << QStringList();
    // The same fixture as the case before, with the setting turned off. Both rows come back, which
    // shows that the write-off date alone does not hide them.
    QTest::newRow("write-off not in use")
        << (QStringList{"UPDATE kolva.config_kolva SET utiliza_baixa_solicit_compra = 0"} +
            baixadas)
        << ana << QStringList() << QStringList{"T-written off", "T-batch written off"};

    // Period: the last day counts up to its last second.
    const QString hoje = "date_trunc('day', localtimestamp(0))";
    // The edges of the 30-day period. Midnight 30 days ago is inside and 31 days ago is outside;
    // 23:59:59 today is inside and midnight tomorrow is outside. Comparing the timestamp with
    // today's bare date would lose the third row.
    const QStringList datas =
        avulsa("T-31 days ago", "aprovado = 'S', data = " + hoje + " - interval '31 days'") +
        avulsa("T-30 days ago", "aprovado = 'S', data = " + hoje + " - interval '30 days'") +
        avulsa("T-today 23:59:59",
               "aprovado = 'S', data = " + hoje + " + interval '23 hours 59 minutes 59 seconds'") +
        avulsa("T-tomorrow", "aprovado = 'S', data = " + hoje + " + interval '1 day'") +
        lote("T-batch 31 days ago", "data_solicitacao = " + hoje + " - interval '31 days'",
             "aprovado = 'S'");
    QTest::newRow("date range") << datas << filtro("APROVADOR1", tstAprovar) << QStringList()
                                << QStringList{"T-30 days ago", "T-today 23:59:59"};

    // Companies.
    const QStringList empresas = avulsa("T-company 1") +
                                 avulsa("T-company 2", "codigo_empresa = 2") +
                                 lote("T-batch company 2", "codigo_empresa = 2") +
                                 avulsa("T-company 4", "codigo_empresa = 4") +
                                 lote("T-batch company 4", "codigo_empresa = 4");
    // Company 4 is not permitted to this user, so neither its single row nor its batch appears,
    // nor does the demo row named for the same reason.
    QTest::newRow("all permitted companies")
        << empresas << ana << QStringList{"Empresa sem permissão para Ana"}
        << QStringList{"T-company 1", "T-company 2", "T-batch company 2"};
    QTest::newRow("one company") << empresas << filtro("APROVADOR1", tstPendente, 2)
                                 << QStringList()
                                 << QStringList{"T-company 2", "T-batch company 2"};
    // Asking for a forbidden company by number gives an empty list: the filter narrows the
    // permissions and cannot widen them.
    QTest::newRow("company without permission")
        << empresas << filtro("APROVADOR1", tstPendente, 4)
        << QStringList{"Empresa sem permissão para Ana"} << QStringList();

    // The requester sees none of his own single requisitions here. His own batches follow another
    // rule, shown by the last two cases on own decisions.
    QTest::newRow("requester only, no approval rights")
        << avulsa("T-sub") << filtro("SOLICITANTE1") << QStringList() << QStringList();

    // Substitution windows: the absent approver's queue in the substitute's, while active.
    const auto janela = [](const QString& ausente, const QString& substituto, int inicio, int fim,
                           bool encerrada = false) {
        // The start and end are day offsets from the server's current date, so 0 and 2 mean today
        // until the day after tomorrow. The first call of arg fills places 1 and 2, and each later
        // call fills the lowest place left.
        return QStringLiteral("INSERT INTO kolva_mat.substituicao_aprovador (usuario_ausente, "
                              "usuario_substituto, data_inicio, data_fim, data_encerramento) "
                              "VALUES ('%1', '%2', current_date + %3, current_date + %4, %5)")
            .arg(ausente, substituto)
            .arg(inicio)
            .arg(fim)
            .arg(encerrada ? "localtimestamp(0)" : "NULL");
    };
    // A requester and a material that give APROVADOR1 no right of her own, so a row made with this
    // can reach her queue only through the substitution.
    const QString deBruno = "codigo_funcionario = 6, codigo_material = 1008";
    // The batch needs no change of material: moving it to requester 6 is enough to make it the
    // absent approver's.
    QTest::newRow("substitute: the absent approver's rows beside his own")
        << (QStringList{janela("APROVADOR2", "APROVADOR1", 0, 2)} + avulsa("T-bruno", deBruno) +
            lote("T-bruno batch", "codigo_funcionario = 6") + avulsa("T-sub"))
        << ana << QStringList() << QStringList{"T-bruno", "T-bruno batch", "T-sub"};
    // One window starts tomorrow, one ended yesterday, and one spans today but was closed early.
    // None may open the absent approver's queue.
    QTest::newRow("substitute: windows not active today")
        << (QStringList{janela("APROVADOR2", "APROVADOR1", 1, 3),
                        janela("APROVADOR2", "APROVADOR1", -3, -1),
                        janela("APROVADOR2", "APROVADOR1", -1, 1, true)} +
            avulsa("T-bruno", deBruno))
        << ana << QStringList() << QStringList();
    // APROVADOR1 stands in for APROVADOR2, and COMPRADOR1 for APROVADOR1. The last one receives
    // T-ana, a row of the approver he replaces, but not T-bruno, which she holds as a substitute
    // herself. The offsets 0 and 0 also show that a window of a single day is active on that day.
    QTest::newRow("substitute: rights received are not passed on")
        << (QStringList{janela("APROVADOR2", "APROVADOR1", 0, 0),
                        janela("APROVADOR1", "COMPRADOR1", 0, 0)} +
            avulsa("T-bruno", deBruno) + avulsa("T-ana"))
        << filtro("COMPRADOR1") << QStringList() << QStringList{"T-ana"};
    // The window opens company 1 for the substitute but not company 3: he needs the permission for
    // a company himself, whatever the absent approver may use.
    QTest::newRow("substitute: only companies both may use")
        << (QStringList{janela("APROVADOR1", "COMPRADOR1", 0, 0)} +
            avulsa("T-company 3", "codigo_empresa = 3") + avulsa("T-company 1"))
        << filtro("COMPRADOR1") << QStringList() << QStringList{"T-company 1"};

    // Own decisions forbidden: the user's own rows, by requester or by recording login.
    const QString proibe = "UPDATE kolva.config_kolva SET proibe_decisao_propria = 1";
    // T-own fails by its requester and T-recorded by the login that entered it, so either one is
    // enough to make a row the user's own. The switch has to be in each fixture, because init
    // turns it off.
    QTest::newRow("own decisions forbidden: own requisitions left out")
        << (QStringList{proibe} + avulsa("T-own", "codigo_funcionario = 1") +
            avulsa("T-recorded", "codigo_usuario = 'APROVADOR1'") + avulsa("T-sub"))
        << ana << QStringList() << QStringList{"T-sub"};
    // Both rows were recorded by another login and redirected to the user. They differ in the
    // requester alone, so being named as the target does not lift the ban.
    QTest::newRow("own decisions forbidden: redirected own requisition left out")
        << (QStringList{proibe} +
            avulsa("T-own redirected", "codigo_funcionario = 1, codigo_usuario = 'COMPRADOR1', "
                                       "usuario_redirecionamento = 'APROVADOR1'") +
            avulsa("T-redirected", "codigo_funcionario = 6, codigo_usuario = 'COMPRADOR1', "
                                   "usuario_redirecionamento = 'APROVADOR1'"))
        << ana << QStringList() << QStringList{"T-redirected"};
    // The second batch is marked through the codigo_usuario of the batch itself, while its items
    // still carry the requester's login. The check therefore has to look at the batch record.
    QTest::newRow("own decisions forbidden: own batches left out")
        << (QStringList{proibe} + lote("T-own batch", "codigo_funcionario = 1") +
            lote("T-batch recorded", "codigo_usuario = 'APROVADOR1'") + lote("T-batch"))
        << ana << QStringList() << QStringList{"T-batch"};
    // The substitute did not request or record these rows, but the absent approver did. Standing
    // in for him must not open a way around his own ban.
    QTest::newRow("own decisions forbidden: the absent approver's own rows left out")
        << (QStringList{proibe, janela("APROVADOR2", "APROVADOR1", 0, 2)} +
            avulsa("T-bruno own", "codigo_funcionario = 2, codigo_material = 1008") +
            avulsa("T-bruno recorded", deBruno + ", codigo_usuario = 'APROVADOR2'") +
            avulsa("T-bruno", deBruno))
        << ana << QStringList() << QStringList{"T-bruno"};
    // Together with the next case this changes the setting alone: the same batch and the same
    // login give no row here and one row there.
    QTest::newRow("own decisions forbidden: a requester's own batches")
        << (QStringList{proibe} + lote("T-batch")) << filtro("SOLICITANTE1") << QStringList()
        << QStringList();
    // The ban is off, as init leaves it. The requester sees his own batch, although the single
    // requisition T-sub was not listed for him above.
    QTest::newRow("own decisions allowed: a requester's own batches")
        << lote("T-batch") << filtro("SOLICITANTE1") << QStringList() << QStringList{"T-batch"};

    // A batch stands for its first item a decision may change: items in purchasing, bought
    // or written off are passed over, whatever their company or redirection.
    QTest::newRow("batch: first item in purchasing, the next one stands for it")
        << lote("T-batch", {},
                "aprovado = 'S', numero_processo = CASE WHEN codigo_material = 1001 THEN 5 END")
        << filtro("APROVADOR1", tstAprovar) << QStringList() << QStringList{"T-batch"};
    // With no item left that a decision may change, nothing stands for the batch and it disappears
    // from the list.
    QTest::newRow("batch: every item in purchasing")
        << lote("T-batch", {}, "aprovado = 'S', numero_processo = 5")
        << filtro("APROVADOR1", tstAprovar) << QStringList() << QStringList();
    // Material 1001 is written off and points to APROVADOR1, while 1003 is open and points to
    // APROVADOR2. The batch belongs to the second, because the written-off item is passed over
    // before the redirection is read.
    QTest::newRow("batch: first item written off, redirected otherwise")
        << lote("T-batch", {},
                "data_baixa = CASE WHEN codigo_material = 1001 THEN current_date END, "
                "usuario_redirecionamento = CASE WHEN codigo_material = 1001 THEN 'APROVADOR1' "
                "ELSE 'APROVADOR2' END")
        << bruno << QStringList() << QStringList{"T-batch"};
    // Here the link to a purchase item closes the row, with no process number set. T-approved has
    // no such link and stays in the view.
    QTest::newRow("single requisition on order is decided no more")
        << (avulsa("T-on order", "aprovado = 'S', id_item_compra = 4") +
            avulsa("T-approved", "aprovado = 'S'"))
        << filtro("APROVADOR1", tstAprovar) << QStringList() << QStringList{"T-approved"};
    // Two employee records share the recording login, so a plain join would list the requisition
    // twice. The label is expected once, and the comparison keeps duplicates.
    QTest::newRow("redirected: recording login with two employee records")
        << (QStringList{"INSERT INTO kolva_rh.funcionario (codigo_funcionario, nome, username) "
                        "VALUES (91, 'DIEGO (SEGUNDO CADASTRO)', 'COMPRADOR1')"} +
            avulsa("T-to Ana", "codigo_funcionario = 6, codigo_material = 1008, "
                               "codigo_usuario = 'COMPRADOR1', usuario_redirecionamento = "
                               "'APROVADOR1'"))
        << ana << QStringList() << QStringList{"T-to Ana"};
    // A redirection does not replace the company permission. The row leaves the sender's queue and
    // is not shown to the target either.
    QTest::newRow("redirected to a company the target may not use")
        << avulsa("T-company 3 to Bruno",
                  "codigo_empresa = 3, usuario_redirecionamento = 'APROVADOR2'")
        << bruno << QStringList() << QStringList();
}

// Loads the fixture, compares the labels listed with those expected, and then checks two further
// properties for the same user: the server accepts decisions on exactly the rows listed in some
// view, and the shorter list statement agrees with the full one.
void tst_Queue::queue() {
    QFETCH(QStringList, fixture);
    QFETCH(FiltroFila, filtro);
    QFETCH(QStringList, demo);
    QFETCH(QStringList, esperado);

    KOLVA_DB(executa(fixture));
    QStringList rotulos;
    KOLVA_DB(rotulos = rotulosFila(filtro));
    QStringList vistos;
    for (const QString& r : rotulos)
        if (r.startsWith("T-") || demo.contains(r))
            vistos << r;
    // Both sides are sorted because the order of the queue is not part of this check. Duplicates
    // survive the sort and still cause a failure.
    vistos.sort();
    esperado.sort();
    QCOMPARE(vistos, esperado);
    // The server lets the user decide on exactly the rows some view of the queue lists.
    QStringList decidiveis, listados;
    // Uses just the user of the filter, not its view, period or company, since the server's right
    // to decide depends on none of these. Both helpers therefore look at all three views.
    KOLVA_DB(decidiveis = rotulosDecidiveis(filtro.usuario));
    KOLVA_DB(listados = rotulosEmAlgumaVisao(filtro.usuario));
    QCOMPARE(decidiveis, listados);
    listaELinhasIguaisAoEnunciado(filtro);
}

namespace {

// Builds text such as ORIGEM=L|TIPO=1. The names are part of it, so equal values under different
// columns do not compare as equal.
QString valores(const Query& q, const QStringList& campos) {
    QStringList v;
    for (const QString& c : campos)
        v << c + "=" + q.fieldByName(c).asString();
    return v.join('|');
}

// PostgreSQL reports unquoted column names in lower case; the upper case makes them match the
// names used in this code.
QStringList campos(const Query& q) {
    QStringList nomes;
    for (int i = 0; i < q.fieldCount(); ++i)
        nomes << q.field(i).name().toUpper();
    return nomes;
}

const QStringList chaveDaLinha{"CHAVE_SOLICITACAO", "ANO_SOLICITACAO", "ID_SOLICITACAO_LOTE"};

} // namespace

// The screen's list holds the statement's rows with the same values in its columns, and
// "Detalhes" reads each of them back whole, as the statement lists it.
void tst_Queue::listaELinhasIguaisAoEnunciado(const FiltroFila& filtro) {
    // One connection serves all the queries below and is declared before them, because they hold a
    // raw pointer to it.
    auto db = entra(filtro.usuario);
    const FiltroFila& f = filtro;
    Query completa(db.get()), lista(db.get()), linha(db.get());
    completa.setSql(filaAprovacao());
    lista.setSql(filaAprovacaoLista());
    linha.setSql(linhaDaFila());
    // Both statements get the same filter from the same function, so any difference in the rows
    // comes from the statements.
    for (Query* q : {&completa, &lista}) {
        vinculaFiltroFila(*q, f);
        KOLVA_DB(q->open());
    }
    // Column names can be read only once the queries are open. The list has fewer columns than the
    // full statement, and its names are used to cut the full rows down to the same shape.
    const QStringList daLista = campos(lista), todos = campos(completa);
    QHash<QString, QString> porChave;
    QStringList esperadas, listadas;
    for (completa.first(); !completa.eof(); completa.next()) {
        // Keeps the whole row under its key for the detail check, while the next line keeps the
        // short form for the comparison of the lists.
        porChave.insert(valores(completa, chaveDaLinha), valores(completa, todos));
        esperadas << valores(completa, daLista);
    }
    Query motivos(db.get());
    motivos.setSql(motivosDaLinha());
    for (lista.first(); !lista.eof(); lista.next()) {
        listadas << valores(lista, daLista);
        // Every listed row tells why it is there.
        const bool ehLote = lista.fieldByName("ORIGEM").asString() == "L";
        // The query is reused for each listed row and has to be closed before new values are bound
        // and it is opened again.
        motivos.close();
        // A batch is named by its id with year and number null; a single requisition is named by
        // year and number with a null id.
        motivos.setParam("id_lote",
                         ehLote ? lista.fieldByName("ID_SOLICITACAO_LOTE").value() : QVariant());
        motivos.setParam("ano", ehLote ? QVariant() : lista.fieldByName("ANO_SOLICITACAO").value());
        motivos.setParam("numero",
                         ehLote ? QVariant() : lista.fieldByName("NUMERO_SOLICITACAO").value());
        KOLVA_DB(motivos.open());
        QVERIFY(!motivos.isEmpty());
        // The value nenhum stands for no reason found. A listed row with that answer would mean
        // that the list and the explanation use different rules.
        QVERIFY2(motivos.field(0).asString() != "nenhum", qPrintable(valores(lista, daLista)));
        linha.close();
        vinculaFiltroFila(linha, f);
        // Takes the key from the current row of the list, so it must run before the list moves on.
        // The filter is bound as well, because the detail statement reads the row as the same
        // queue shows it.
        vinculaLinhaDaFila(linha, lista);
        KOLVA_DB(linha.open());
        // No row would mean that the detail cannot find what the list shows; two would mean that
        // the key does not identify a row.
        QCOMPARE(linha.recordCount(), 1);
        // Compares every column of the full statement, including those the list leaves out. A key
        // missing from the hash gives an empty string and fails here.
        QCOMPARE(valores(linha, todos), porChave.value(valores(lista, chaveDaLinha)));
    }
    esperadas.sort();
    listadas.sort();
    QCOMPARE(listadas, esperadas);
    // The detail query was opened only if the list had a row; for an empty queue there are no
    // columns to compare.
    if (linha.isActive())
        QCOMPARE(campos(linha), todos);
}

// Collects the labelled rows of the pending, approved and rejected views, each once. A batch whose
// items differ in status could appear in more than one of them.
QStringList tst_Queue::rotulosEmAlgumaVisao(const QString& usuario) {
    QStringList rotulos;
    for (const tSituacaoPesquisa s : {tstPendente, tstAprovar, tstNaoAprovar}) {
        FiltroFila f = filtro(usuario, s);
        // Widens the period for the approved view as well, which filtro limits to 30 days.
        // Otherwise an old approved row could be decided on the server but would be missing here.
        f.dataInicial = QDate(2000, 1, 1);
        f.dataFinal = QDate(2999, 1, 1);
        for (const QString& r : rotulosFila(f))
            if (r.startsWith("T-") && !rotulos.contains(r))
                rotulos << r;
    }
    rotulos.sort();
    return rotulos;
}

// The rows the server lets the user decide: each labelled row or batch, decided with the
// screen's own statement (approved while pending, else reset) in a transaction rolled back;
// a batch counts when its decision wrote some item and every item it wrote passed.
QStringList tst_Queue::rotulosDecidiveis(const QString& usuario) {
    auto db = entra(usuario);
    Query linhas(db.get());
    // Gives one line per requisition and one per batch, the batch being represented by its lowest
    // item number. The version comes from the batch where there is one, because a batch decision
    // is checked against the batch's version and not the item's.
    linhas.setSql(
        {"SELECT DISTINCT CASE WHEN s.origem = 'L' THEN l.descricao ELSE s.observacao "
         "END AS rotulo, s.origem = 'L' AS lote, s.id_solicitacao_lote, "
         "s.numero_solicitacao, s.ano_solicitacao, s.aprovado, coalesce(l.versao, s.versao) AS "
         "versao",
         "  FROM kolva_mat.solicitacao_compra s",
         "  LEFT JOIN kolva_mat.solicitacao_lote l USING (id_solicitacao_lote)",
         " WHERE CASE WHEN s.origem = 'L' THEN l.descricao ELSE s.observacao END LIKE "
         "'T-%'",
         "   AND (s.origem <> 'L' OR s.numero_solicitacao = (SELECT min(i.numero_solicitacao) "
         "FROM kolva_mat.solicitacao_compra i WHERE i.id_solicitacao_lote = "
         "s.id_solicitacao_lote))"});
    linhas.open();
    QStringList rotulos;
    for (linhas.first(); !linhas.eof(); linhas.next()) {
        // Accepts the boolean either as the text true or as a value that converts to true, so the
        // test does not depend on how the driver returns it.
        const bool ehLote = linhas.fieldByName("lote").asString() == "true" ||
                            linhas.fieldByName("lote").value().toBool();
        Query decisao(db.get());
        decisao.setSql(ehLote ? decisaoLote() : decisaoSolicitacao());
        // Picks a decision that changes the row: a pending one is approved, a decided one is
        // reset. For a batch the status is that of its first item.
        const bool pendente = linhas.fieldByName("aprovado").asString() == "P";
        vinculaDecisao(decisao,
                       decisaoPara(pendente ? AcaoAprovacao::Aprovar : AcaoAprovacao::Cancelar,
                                   usuario, QDateTime::currentDateTime()));
        if (ehLote)
            vinculaLote(decisao, linhas.fieldByName("id_solicitacao_lote").asFloat(),
                        int(linhas.fieldByName("versao").asInteger()));
        else
            vinculaSolicitacao(decisao, linhas.fieldByName("numero_solicitacao").asFloat(),
                               linhas.fieldByName("ano_solicitacao").asFloat(),
                               int(linhas.fieldByName("versao").asInteger()));
        // One transaction per row. A refusal aborts the transaction in PostgreSQL, and the
        // rollback below clears it, so the next row can still be tried.
        db->startTransaction();
        try {
            decisao.exec();
            // A statement that matches no row counts as not allowed, just as an exception does.
            // That is why the catch block can stay empty: the label is simply not added.
            if (decisao.rowsAffected() > 0)
                rotulos << linhas.fieldByName("rotulo").asString();
        } catch (const kolva::db::DatabaseError&) {
        }
        // Undoes accepted decisions too, so that each row is tried against the same data and the
        // views read afterwards are unchanged.
        db->rollback();
    }
    rotulos.removeDuplicates();
    rotulos.sort();
    return rotulos;
}

// Fixes the names and order of the queue's columns, then checks the texts that the statement puts
// together for a single requisition and for a batch.
void tst_Queue::queueColumnsAndItemList() {
    KOLVA_DB(executa(avulsa("T-no unit", "codigo_unidade_medida = NULL, quantidade = 2.5") +
                     lote("T-items")));
    auto db = entra("APROVADOR1");
    Query fila(db.get());
    fila.setSql(filaAprovacao());
    vinculaFiltroFila(fila, filtro("APROVADOR1"));
    KOLVA_DB(fila.open());

    QStringList nomes;
    for (int i = 0; i < fila.fieldCount(); ++i)
        nomes << fila.field(i).name().toUpper();
    const QStringList esperados{"CODIGO_EMPRESA",
                                "CHAVE_SOLICITACAO",
                                "ANO_SOLICITACAO",
                                "NUMERO_SOLICITACAO",
                                "DATA_SOLICITACAO",
                                "DESC_ORIGEM",
                                "ORIGEM",
                                "DESC_TIPO",
                                "TIPO",
                                "MATERIAIS",
                                "USUARIO_APROVACAO",
                                "DATA_APROVACAO",
                                "NUMERO_SOLICITACAO_COMPRA",
                                "ANO_SOLICITACAO_COMPRA",
                                "ID_SOLICITACAO_LOTE",
                                "DESCRICAO",
                                "CODIGO_ALMOXARIFADO",
                                "CODIGO_FUNCIONARIO",
                                "SEQUENCIAL_ORDEM_SERVICO",
                                "PRIORIDADE",
                                "USO_INTERNO",
                                "DESCRICAO_EMPRESA",
                                "DESCRICAO_ALMOXARIFADO",
                                "NOME_FUNCIONARIO",
                                "DATA_FECHAMENTO",
                                "USUARIO_FECHAMENTO",
                                "SITUACAO_FECHAMENTO",
                                "OBSERVACAO",
                                "CODIGO_EMPENHO",
                                "CODIGO_OBJETO_CUSTO_ORCAMENTO",
                                "DESC_OBJETO_CUSTO_ORCAMENTO",
                                "DESCRICAO_EMPENHO",
                                "NOME_ALMOXARIFADO",
                                "MATERIAL",
                                "CODIGO_MATERIAL",
                                "UNIDADE_MEDIDA",
                                "QUANTIDADE",
                                "MARCA",
                                "PREVISAO_ENTREGA",
                                "FAMILIA",
                                "GRUPO",
                                "DATA",
                                "NUMERO_PROCESSO",
                                "APROVADO",
                                "DESCRICAO_ORDEM_SERVICO",
                                "RAZAO_SOCIAL",
                                "EM_NOME_DE",
                                "VERSAO",
                                "NIVEL",
                                "VALOR_ESTIMADO",
                                "SELECAO"};
    // Compares the lists in order, so a column that is added, renamed or moved fails here.
    QCOMPARE(nomes, esperados);

    // A missing unit leaves its place empty instead of blanking the whole text.
    QVERIFY(fila.locate("OBSERVACAO", {"T-no unit"}));
    // In SQL, joining text with a null gives null, so a missing unit could wipe out the whole
    // description. The expected text keeps the space before the closing bracket, where the unit
    // would stand.
    QCOMPARE(fila.fieldByName("MATERIAIS").asString(), QString("1001-PAPEL SULFITE A4 75G(2.5 )"));
    QCOMPARE(fila.fieldByName("DESC_ORIGEM").asString(), QString("Padrão"));
    QCOMPARE(fila.fieldByName("NOME_FUNCIONARIO").asString(), QString("CARLA DIAS SOUZA"));
    QCOMPARE(fila.fieldByName("SELECAO").asInteger(), 0);

    // Items one per line; the list's separators and the commas of cable 1006 are removed.
    KOLVA_DB(executa(
        {"UPDATE kolva_mat.solicitacao_compra SET codigo_material = 1006 WHERE codigo_material = "
         "1003 AND id_solicitacao_lote = (SELECT id_solicitacao_lote FROM "
         "kolva_mat.solicitacao_lote WHERE descricao = 'T-items')"}));
    // The open result still holds the old material, so the query has to run again. The filter
    // bound above is used once more without binding it again.
    KOLVA_DB(fila.close(); fila.open());
    QVERIFY(fila.locate("DESCRICAO", {"T-items"}));
    // Each item ends with a semicolon and a carriage return, the last one included.
    QCOMPARE(fila.fieldByName("MATERIAIS").asString(),
             QString("1001-PAPEL SULFITE A4 75G (10 UN);\r1006-CABO FLEXÍVEL 25MM AZUL (2 UN);\r"));
    QCOMPARE(fila.fieldByName("DESC_ORIGEM").asString(), QString("Lote"));
    // For a batch the year follows its date, which is yesterday. On 1 January the expected value
    // is therefore the year before.
    QCOMPARE(fila.fieldByName("ANO_SOLICITACAO").asInteger(),
             QDate::currentDate().addDays(-1).year());
    QVERIFY(fila.fieldByName("NUMERO_SOLICITACAO_COMPRA").isNull());
    QCOMPARE(fila.fieldByName("USUARIO_FECHAMENTO").asString(), QString("SOLICITANTE1"));
}

// A row of the absent approver names him; a row the substitute may decide in his own right
// is listed once, as his own.
void tst_Queue::substituteRowsNameTheAbsentApprover() {
    // The extra insert makes employee 6 a subordinate of employee 1, so T-both can be decided in
    // her own right and also as the substitute. T-bruno remains out of her own reach because of
    // its material.
    KOLVA_DB(executa(QStringList{"INSERT INTO kolva_mat.substituicao_aprovador (usuario_ausente, "
                                 "usuario_substituto, data_inicio, data_fim) VALUES ('APROVADOR2', "
                                 "'APROVADOR1', current_date, current_date)",
                                 "INSERT INTO kolva_rh.funcionario_subordinado VALUES (1, 6)"} +
                     avulsa("T-bruno", "codigo_funcionario = 6, codigo_material = 1008") +
                     avulsa("T-both", "codigo_funcionario = 6") + avulsa("T-sub")));
    QList<QPair<QString, QString>> linhas;
    KOLVA_DB(linhas = filaComEmNomeDe(filtro("APROVADOR1")));
    // Holds a list for each label, so a row shown both as her own and as the absent approver's
    // would give two entries and fail.
    QMap<QString, QStringList> emNome;
    for (const auto& [rotulo, ausente] : linhas)
        if (rotulo.startsWith("T-"))
            emNome[rotulo] << ausente;
    // An empty name means that the user holds the row in her own right; this wins over the
    // substitution for T-both.
    const QMap<QString, QStringList> esperado{
        {"T-bruno", {"APROVADOR2"}}, {"T-both", {""}}, {"T-sub", {""}}};
    QCOMPARE(emNome, esperado);
}

void tst_Queue::decisionOnOneRequisition_data() {
    // The action travels through the data table as an int and is cast back to the enum in the
    // test.
    QTest::addColumn<int>("acao");
    QTest::addColumn<QString>("antes");
    QTest::addColumn<QString>("status");
    // Tells whether the row should carry the approver and the time afterwards. Cancelling clears
    // both, although the fixture had filled them.
    QTest::addColumn<bool>("comAutor");
    // Hours the workstation's clock is ahead of the server's.
    QTest::addColumn<int>("adiantado");

    QTest::newRow("approve") << int(AcaoAprovacao::Aprovar) << "P"
                             << "S" << true << 0;
    QTest::newRow("not approve") << int(AcaoAprovacao::NaoAprovar) << "P"
                                 << "N" << true << 0;
    QTest::newRow("cancel an approval") << int(AcaoAprovacao::Cancelar) << "S"
                                        << "P" << false << 0;
    QTest::newRow("cancel a rejection") << int(AcaoAprovacao::Cancelar) << "N"
                                        << "P" << false << 0;
    QTest::newRow("approve, clock two hours ahead") << int(AcaoAprovacao::Aprovar) << "P"
                                                    << "S" << true << 2;
    QTest::newRow("approve, clock four hours ahead: refused") << int(AcaoAprovacao::Aprovar) << "P"
                                                              << "P" << false << 4;
}

// Decides a single requisition with the screen's statement and reads the row back through the
// other connection. A second requisition, T-neighbour, shows that the statement touches nothing
// else.
void tst_Queue::decisionOnOneRequisition() {
    QFETCH(int, acao);
    QFETCH(QString, antes);
    QFETCH(QString, status);
    QFETCH(bool, comAutor);
    QFETCH(int, adiantado);

    // A number past a million, as a floating-point key from the grid.
    KOLVA_DB(executa(
        avulsa("T-decided", QStringLiteral("numero_solicitacao = 1000000, ano_solicitacao = "
                                           "2026, aprovado = '%1', autorizante = "
                                           "'APROVADOR2', data_aprovacao = %2")
                                .arg(antes, ontem)) +
        avulsa("T-neighbour")));
    // Past the whole second: the column must not round it up.
    QDateTime agora = QDateTime::currentDateTime().addSecs(adiantado * 3600);
    // A time such as 10:15:30.890 has to be stored as 10:15:30. Rounding to the nearest second
    // would store 10:15:31 and differ from the text expected below.
    agora.setTime(QTime(agora.time().hour(), agora.time().minute(), agora.time().second(), 890));
    // concat_ws skips nulls, so a row without approver and date reads as the bare status, for
    // example P.
    const QString linhaGravada = "SELECT concat_ws('|', aprovado, autorizante, data_aprovacao) "
                                 "FROM kolva_mat.solicitacao_compra WHERE numero_solicitacao = "
                                 "1000000";
    // Kept so that the refused case can prove the row is unchanged, including the approver and
    // date set by the fixture.
    const QString gravada = valor(linhaGravada);
    auto db = entra("APROVADOR1");
    // The demo asks for a reason with each rejection.
    kolva::db::TransactionGuard transacao(*db);
    // Must run on the same connection and in the same transaction as the decision, and before it,
    // so that the server finds the reason when it checks a rejection.
    AprovacaoAcoes::poeMotivo(*db, "Fora do orçamento");
    Query update(db.get());
    update.setSql(decisaoSolicitacao());
    vinculaDecisao(update, decisaoPara(AcaoAprovacao(acao), "APROVADOR1", agora));
    // The key is passed as floating point. If it were turned into text with six digits, 1000000
    // would become 1e+06 and match no requisition. The version is read just before, because the
    // statement expects the current one.
    vinculaSolicitacao(update, 1000000.0, 2026.0,
                       valor("SELECT versao FROM kolva_mat.solicitacao_compra WHERE "
                             "numero_solicitacao = 1000000")
                           .toInt());
    // The data rows use offsets of 0, 2 and 4 hours, so this branch takes just the last one.
    // Status and author from the table play no part in it.
    if (adiantado > 3) {
        // Beyond the clock check's tolerance the server says the clock is wrong.
        try {
            update.exec();
            QFAIL("a decision dated four hours ahead was accepted");
        } catch (const kolva::db::DatabaseError& e) {
            QVERIFY2(e.technicalText().contains("relógio deste computador está errado"),
                     qPrintable(e.technicalText()));
        }
        // The refused update left its transaction uncommitted, and the row is compared with the
        // text saved before the attempt.
        QCOMPARE(valor(linhaGravada), gravada);
    } else {
        KOLVA_DB(update.exec());
        // Without the commit, the check below would still read the old row, because it uses
        // another connection.
        KOLVA_DB(transacao.commit());
        QCOMPARE(update.rowsAffected(), 1);
        // An approval reads as status, login and time separated by bars; a cancelled decision
        // reads as the status alone.
        QCOMPARE(valor(linhaGravada),
                 comAutor ? status + "|APROVADOR1|" + agora.toString("yyyy-MM-dd HH:mm:ss")
                          : status);
    }
    // The neighbour has no approver, so concat_ws leaves just its status.
    QCOMPARE(valor("SELECT concat_ws('|', aprovado, autorizante) FROM "
                   "kolva_mat.solicitacao_compra WHERE observacao = 'T-neighbour'"),
             QString("P"));
}

// The highest number belongs to the second item of T-batch only while no later requisition exists,
// so the rejection must come before T-other batch is created. The batch then has one pending and
// one rejected item, and the approval must change both.
void tst_Queue::batchDecisionChangesEveryItem() {
    KOLVA_DB(executa(lote("T-batch") +
                     QStringList{"UPDATE kolva_mat.solicitacao_compra SET aprovado = 'N' WHERE "
                                 "numero_solicitacao = (SELECT max(numero_solicitacao) FROM "
                                 "kolva_mat.solicitacao_compra)"} +
                     lote("T-other batch")));
    const double id = valor("SELECT id_solicitacao_lote FROM kolva_mat.solicitacao_lote WHERE "
                            "descricao = 'T-batch'")
                          .toDouble();
    auto db = entra("APROVADOR1");
    Query update(db.get());
    update.setSql(decisaoLote());
    vinculaDecisao(update,
                   decisaoPara(AcaoAprovacao::Aprovar, "APROVADOR1", QDateTime::currentDateTime()));
    // The id is turned into a whole number for the SQL text, so that a large one is not written
    // with an exponent. The version is the one of the batch, not of an item.
    vinculaLote(update, id,
                valor("SELECT versao FROM kolva_mat.solicitacao_lote WHERE id_solicitacao_lote = " +
                      QString::number(qlonglong(id)))
                    .toInt());
    KOLVA_DB(update.exec());
    QCOMPARE(update.rowsAffected(), 2);

    // The distinct values collapse into a single entry only if both items ended with the same
    // status and approver.
    QCOMPARE(valor(QStringLiteral("SELECT string_agg(DISTINCT aprovado || autorizante, ',') FROM "
                                  "kolva_mat.solicitacao_compra WHERE id_solicitacao_lote = %1")
                       .arg(id)),
             QString("SAPROVADOR1"));
    // The other batch was made with the same materials and requester, so an update that did not go
    // by the batch id would show here.
    QCOMPARE(valor("SELECT string_agg(DISTINCT aprovado, ',') FROM kolva_mat.solicitacao_compra i "
                   "JOIN kolva_mat.solicitacao_lote l USING (id_solicitacao_lote) WHERE "
                   "l.descricao = 'T-other batch'"),
             QString("P"));
    // The batch must leave one view and enter the other, read over new connections after the
    // update.
    QVERIFY(!rotulosFila(filtro("APROVADOR1")).contains("T-batch"));
    QVERIFY(rotulosFila(filtro("APROVADOR1", tstAprovar)).contains("T-batch"));
}

// Starts from an approved row, resets it with the decision statement, and checks that it moves
// back from the approved to the pending view.
void tst_Queue::cancelledDecisionReturnsToPendingView() {
    KOLVA_DB(executa(avulsa("T-approved", "aprovado = 'S', autorizante = 'APROVADOR1', "
                                          "data_aprovacao = localtimestamp(0)")));
    QVERIFY(rotulosFila(filtro("APROVADOR1", tstAprovar)).contains("T-approved"));

    auto db = entra("APROVADOR1");
    Query update(db.get());
    update.setSql(decisaoSolicitacao());
    vinculaDecisao(
        update, decisaoPara(AcaoAprovacao::Cancelar, "APROVADOR1", QDateTime::currentDateTime()));
    // The year is today's, matching the fixture, which numbers requisitions by the current year
    // and not by yesterday's date.
    vinculaSolicitacao(update,
                       valor("SELECT numero_solicitacao FROM kolva_mat.solicitacao_compra "
                             "WHERE observacao = 'T-approved'")
                           .toDouble(),
                       QDate::currentDate().year(),
                       valor("SELECT versao FROM kolva_mat.solicitacao_compra "
                             "WHERE observacao = 'T-approved'")
                           .toInt());
    KOLVA_DB(update.exec());

    QVERIFY(!rotulosFila(filtro("APROVADOR1", tstAprovar)).contains("T-approved"));
    QVERIFY(rotulosFila(filtro("APROVADOR1")).contains("T-approved"));
    // A bare P proves that the approver and the approval time were cleared along with the status.
    QCOMPARE(valor("SELECT concat_ws('|', aprovado, autorizante, data_aprovacao) FROM "
                   "kolva_mat.solicitacao_compra WHERE observacao = 'T-approved'"),
             QString("P"));
}

void tst_Queue::redirectMovesRowToTargetQueue_data() {
    QTest::addColumn<bool>("ehLote");
    QTest::newRow("single requisition") << false;
    QTest::newRow("batch") << true;
}

void tst_Queue::redirectMovesRowToTargetQueue() {
    QFETCH(bool, ehLote);
    // Bruno approves family/group 1/1 too; the row is Carla's, so only Ana sees it.
    KOLVA_DB(executa(ehLote ? lote("T-row") : avulsa("T-row")));
    // Checks the starting point first; otherwise a row that was never listed would also satisfy
    // the final checks.
    QVERIFY(rotulosFila(filtro("APROVADOR1")).contains("T-row"));
    QVERIFY(!rotulosFila(filtro("APROVADOR2")).contains("T-row"));

    auto db = entra("APROVADOR1");
    Query update(db.get());
    update.setSql(ehLote ? redirecionamentoLote() : redirecionamentoSolicitacao());
    // The login that receives the row, not the one who redirects it; the latter is known from the
    // connection.
    update.setParam("USUARIO", "APROVADOR2");
    if (ehLote)
        vinculaLote(update,
                    valor("SELECT id_solicitacao_lote FROM kolva_mat.solicitacao_lote "
                          "WHERE descricao = 'T-row'")
                        .toDouble(),
                    valor("SELECT versao FROM kolva_mat.solicitacao_lote WHERE descricao = 'T-row'")
                        .toInt());
    else
        vinculaSolicitacao(update,
                           valor("SELECT numero_solicitacao FROM kolva_mat.solicitacao_compra "
                                 "WHERE observacao = 'T-row'")
                               .toDouble(),
                           QDate::currentDate().year(),
                           valor("SELECT versao FROM kolva_mat.solicitacao_compra "
                                 "WHERE observacao = 'T-row'")
                               .toInt());
    KOLVA_DB(update.exec());
    // The batch statement writes to the items, and a batch from lote has two.
    QCOMPARE(update.rowsAffected(), ehLote ? 2 : 1);

    QVERIFY(!rotulosFila(filtro("APROVADOR1")).contains("T-row"));
    QVERIFY(rotulosFila(filtro("APROVADOR2")).contains("T-row"));
    // Stamped with the server's clock; the approval columns stay as they were.
    const QString where = ehLote ? "id_solicitacao_lote = (SELECT id_solicitacao_lote FROM "
                                   "kolva_mat.solicitacao_lote WHERE descricao = 'T-row')"
                                 : "observacao = 'T-row'";
    // Counts just the items that meet every condition, so a single one with a missing target or a
    // changed status lowers the number. The redirection time may lie up to a minute back to allow
    // for a slow run.
    QCOMPARE(valor("SELECT count(*) FROM kolva_mat.solicitacao_compra WHERE " + where +
                   " AND usuario_redirecionamento = 'APROVADOR2' AND aprovado = 'P' AND "
                   "autorizante IS NULL AND data_redirecionamento BETWEEN localtimestamp(0) - "
                   "interval '1 minute' AND localtimestamp(0)"),
             QString(ehLote ? "2" : "1"));
}

void tst_Queue::redirectTargets_data() {
    QTest::addColumn<QString>("usuario");
    QTest::addColumn<QStringList>("fixture");
    QTest::addColumn<QStringList>("marcadas");
    QTest::addColumn<QStringList>("esperado");
    // Carla may only request; Diego approves services, which need approval.
    QTest::newRow("Ana") << "APROVADOR1" << QStringList() << QStringList()
                         << QStringList{"APROVADOR2", "COMPRADOR1"};
    // No rows are marked here, so the lookup is not narrowed and both lists hold the same
    // approvers.
    QTest::newRow("Bruno") << "APROVADOR2" << QStringList() << QStringList()
                           << QStringList{"APROVADOR1", "COMPRADOR1"};
    // Only targets whose queue would then hold every marked row, as the server asks.
    QTest::newRow("a row of a company neither target may use")
        << "APROVADOR1" << avulsa("T-company 3", "codigo_empresa = 3") << QStringList{"T-company 3"}
        << QStringList();
    // The marked demo row is one that COMPRADOR1 may not receive once own decisions are forbidden,
    // which leaves a single target.
    QTest::newRow("own decisions forbidden: not to the row's requester")
        << "APROVADOR1" << QStringList{"UPDATE kolva.config_kolva SET proibe_decisao_propria = 1"}
        << QStringList{"Redirecionada por Bruno para Ana"} << QStringList{"APROVADOR2"};
    // Mixes both kinds of key in one selection; a target is offered if he can take the batch and
    // the single row alike.
    QTest::newRow("a batch and a row")
        << "APROVADOR1" << (lote("T-batch") + avulsa("T-sub")) << QStringList{"T-batch", "T-sub"}
        << QStringList{"APROVADOR2", "COMPRADOR1"};
}

// The lookup offers exactly the approvers the server then accepts for every marked row.
void tst_Queue::redirectTargets() {
    QFETCH(QString, usuario);
    QFETCH(QStringList, fixture);
    QFETCH(QStringList, marcadas);
    QFETCH(QStringList, esperado);
    KOLVA_DB(executa(fixture));
    auto db = entra(usuario);
    std::vector<AprovacaoAcoes::LinhaMarcada> linhas;
    for (const QString& rotulo : marcadas) {
        // A label not found among the batches gives an empty text, which marks it as a single
        // requisition. Its batch id then converts to 0.
        const QString lote =
            valor("SELECT id_solicitacao_lote FROM kolva_mat.solicitacao_lote WHERE descricao = '" +
                  rotulo + "'");
        AprovacaoAcoes::LinhaMarcada l;
        l.lote = !lote.isEmpty();
        l.idLote = lote.toDouble();
        // Batches and single requisitions keep separate versions, so the lookup follows the kind
        // of row.
        l.versao = valor(l.lote ? "SELECT versao FROM kolva_mat.solicitacao_lote WHERE "
                                  "descricao = '" +
                                      rotulo + "'"
                                : "SELECT versao FROM kolva_mat.solicitacao_compra WHERE "
                                  "observacao = '" +
                                      rotulo + "'")
                       .toInt();
        if (!l.lote) {
            l.numero = valor("SELECT numero_solicitacao FROM kolva_mat.solicitacao_compra WHERE "
                             "observacao = '" +
                             rotulo + "'")
                           .toDouble();
            l.ano = valor("SELECT ano_solicitacao FROM kolva_mat.solicitacao_compra WHERE "
                          "observacao = '" +
                          rotulo + "'")
                        .toDouble();
        }
        linhas.push_back(l);
    }
    // Records the selection through the user's connection. The lookup statement takes no parameter
    // for it, so it must run afterwards and on the same connection.
    KOLVA_DB(AprovacaoAcoes::marcaParaRedirecionar(*db, linhas));
    // The statement is placed inside a subselect, so it has to be complete in itself and must not
    // end in a semicolon. The second column of the result holds the login.
    const auto oferecidos = [&](const QString& sql) {
        Query lookup(db.get());
        // Wrapped the way the lookup dialog wraps every statement.
        lookup.setSql({"SELECT * FROM (", sql, ") pesquisa", "/* Clausula WHERE */",
                       "/* Clausula ORDER BY */"});
        lookup.open();
        QStringList usuarios;
        for (lookup.first(); !lookup.eof(); lookup.next())
            usuarios << lookup.field(1).asString();
        return usuarios;
    };
    QStringList usuarios, todos;
    KOLVA_DB(usuarios = oferecidos(aprovadoresParaAsMarcadas()));
    // The wider list of possible targets, used for the trial below so that approvers the lookup
    // left out are tried as well.
    KOLVA_DB(todos = oferecidos(aprovadoresRedirecionamento()));
    // Compared without sorting, so the order in which the lookup offers the approvers counts too.
    QCOMPARE(usuarios, esperado);
    for (const QString& alvo : todos) {
        bool aceito = true;
        // Each target gets its own transaction, rolled back afterwards, so that the rows and their
        // versions are the same for the next one.
        db->startTransaction();
        try {
            // One refused row is enough to reject the target, because the exception ends the loop.
            // With nothing marked the loop is empty and the target counts as accepted.
            auto grava = AprovacaoAcoes::GravaLinhas::redirecionamento(*db, alvo);
            for (const auto& l : linhas)
                grava.grava(l);
        } catch (const kolva::db::DatabaseError&) {
            aceito = false;
        }
        db->rollback();
        // Works in both directions: an offered target the server refuses fails, and so does an
        // accepted one that was not offered.
        QVERIFY2(aceito == esperado.contains(alvo), qPrintable(alvo));
    }
}

void tst_Queue::notificationsNameEveryNewRowUnderTheLimit_data() {
    QTest::addColumn<int>("linhas");  // stored by one statement
    QTest::addColumn<int>("pacotes"); // notifications at least; 0: "reload" alone
    QTest::newRow("one row") << 1 << 1;
    QTest::newRow("more keys than one payload holds") << 1500 << 2;
    // Here 0 means that single keys are not expected at all, just the one reload message.
    QTest::newRow("more rows than a screen refreshes one by one") << 2500 << 0;
}

// What the server notifies on the queue's channel, read as the screen reads it: every key,
// split under PostgreSQL's 8000-byte limit, or "reload" for a large load.
void tst_Queue::notificationsNameEveryNewRowUnderTheLimit() {
    QFETCH(int, linhas);
    QFETCH(int, pacotes);
    // The listener gets a connection of its own under a user's login, while the rows are inserted
    // through the scratch database's connection, as if by another workstation.
    auto ouvinte = entra("APROVADOR1");
    kolva::db::Listener avisos(*ouvinte, "kolva_fila");
    KOLVA_DB(avisos.start());
    // Has to exist before the insert, or notifications arriving early would not be recorded.
    QSignalSpy spy(&avisos, &kolva::db::Listener::notified);
    // generate_series makes all the rows in one statement, which matters because the number stored
    // by one statement decides between keys and reload.
    KOLVA_DB(m_scratch->db().execute(
        QString("INSERT INTO kolva_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, "
                "codigo_empresa, data, origem, tipo, codigo_material, quantidade, "
                "codigo_unidade_medida, codigo_almoxarifado, codigo_funcionario, codigo_usuario, "
                "aprovado, observacao) SELECT 2026, "
                "nextval('kolva_mat.sq_solicitacao_compra'), 1, localtimestamp(0), 'P', 1, "
                "1001, 2, 'RESMA', 1, 3, 'SOLICITANTE1', 'P', 'T-aviso' FROM "
                "generate_series(1, %1)")
            .arg(linhas)));
    QStringList recebidos;
    // The macro evaluates the lambda again and again while events are processed, for up to 10
    // seconds. The list is cleared each time, or earlier notifications would be counted twice. At
    // least one is awaited even when pacotes is 0, since reload is a message too.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            recebidos.clear();
            for (const auto& args : spy)
                recebidos << args.at(0).toStringList();
            return recebidos.size() >= std::max(pacotes, 1);
        }(),
        10000);
    // The wait above ends as soon as enough messages are there. The pause lets late ones arrive,
    // and the list is then read afresh.
    QTest::qWait(200); // nothing more comes
    recebidos.clear();
    for (const auto& args : spy)
        recebidos << args.at(0).toStringList();
    if (pacotes == 0) {
        QCOMPARE(recebidos, QStringList{"reload"});
        // For reload the function returns no list of rows, which is different from an empty list.
        QVERIFY(!AprovacaoAcoes::linhasDoAviso(recebidos));
        return;
    }
    QVERIFY(recebidos.size() >= pacotes);
    // Measured in UTF-8 bytes and not in characters, because the server's limit is in bytes.
    for (const QString& p : recebidos)
        QVERIFY2(p.toUtf8().size() < 8000, qPrintable(QString::number(p.toUtf8().size())));
    const auto chaves = AprovacaoAcoes::linhasDoAviso(recebidos);
    QVERIFY(chaves);
    QStringList lidas;
    // Year and number are floating point; converting them to whole numbers gives the same text as
    // the server, such as 2026/15, with no decimals or exponent.
    for (const auto& c : *chaves)
        lidas << QString("%1/%2").arg(qlonglong(c.ano)).arg(qlonglong(c.numero));
    lidas.sort();
    QStringList gravadas =
        valor("SELECT string_agg(ano_solicitacao || '/' || numero_solicitacao, ',') FROM "
              "kolva_mat.solicitacao_compra WHERE observacao = 'T-aviso'")
            .split(',');
    gravadas.sort();
    // Both lists are sorted as text, since notifications may split the keys in any order. A key
    // that is missing or named twice makes them differ.
    QCOMPARE(lidas, gravadas);
}

// Creates a QCoreApplication without a display, which is enough here: the notifications need an
// event loop but no widgets.
QTEST_GUILESS_MAIN(tst_Queue)
#include "tst_queue.moc"
