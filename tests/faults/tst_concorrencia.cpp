#include "approval/AprovacaoAcoes.h"
#include "servidor.h"
#include "testdb.h"

#include "platform/db/database.h"

#include <QtTest>

#include <functional>
#include <thread>

using kolva::test::ConexaoDono;
using kolva::test::ScratchDatabase;

namespace {

constexpr int primeiro = 800000;
constexpr int quantas = 1000;

const QString recusa = "não está na sua fila de aprovação";

// What one approver does to the i-th row: approve, reject or redirect to the other one.
enum class Gesto { Aprova, Reprova, Redireciona };

// What became of one approver's writes.
struct Resultado {
    int gravadas = 0;
    int recusadas = 0;
    QStringList falhas; // anything but the refusal of a row no longer his
};

struct Aprovador {
    QString usuario;
    QString senha;
    QString outro;
    bool crescente = true;
    std::function<Gesto(int)> gesto;
};

// Writes one statement per row, each committed on its own, as the approval screen does.
Resultado decide(const ScratchDatabase& scratch, int ano, const Aprovador& a) {
    Resultado r;
    try {
        kolva::db::Database db;
        db.setParams(scratch.paramsFor(a.usuario, a.senha));
        db.open();
        const QDateTime agora = QDateTime::currentDateTime();
        using AprovacaoAcoes::GravaLinhas;
        using AprovacaoStatements::AcaoAprovacao;
        GravaLinhas aprova = GravaLinhas::decisao(
            db, AprovacaoStatements::decisaoPara(AcaoAprovacao::Aprovar, a.usuario, agora));
        GravaLinhas reprova = GravaLinhas::decisao(
            db, AprovacaoStatements::decisaoPara(AcaoAprovacao::NaoAprovar, a.usuario, agora),
            "Concorrência");
        GravaLinhas redireciona = GravaLinhas::redirecionamento(db, a.outro);
        // The versions the approver's queue showed him.
        QHash<qlonglong, int> versoes;
        kolva::db::Query lidas(&db);
        lidas.setSql({"SELECT numero_solicitacao, versao FROM kolva_mat.solicitacao_compra",
                      " WHERE ano_solicitacao = CAST(:ano AS integer)"});
        lidas.setParam("ano", ano);
        lidas.open();
        for (lidas.first(); !lidas.eof(); lidas.next())
            versoes.insert(lidas.field(0).asInteger(), int(lidas.field(1).asInteger()));
        for (int n = 0; n < quantas; ++n) {
            const int i = a.crescente ? n : quantas - 1 - n;
            AprovacaoAcoes::LinhaMarcada linha;
            linha.numero = primeiro + i;
            linha.ano = ano;
            linha.versao = versoes.value(qlonglong(primeiro + i));
            const Gesto g = a.gesto(i);
            GravaLinhas& grava = g == Gesto::Aprova    ? aprova
                                 : g == Gesto::Reprova ? reprova
                                                       : redireciona;
            try {
                grava.grava(linha);
                ++r.gravadas;
            } catch (const kolva::db::DatabaseError& e) {
                if (e.message().contains(recusa))
                    ++r.recusadas;
                else
                    r.falhas << e.technicalText();
            }
        }
    } catch (const std::exception& e) {
        r.falhas << QString::fromUtf8(e.what());
    }
    return r;
}

} // namespace

class tst_Concorrencia : public QObject {
    Q_OBJECT
private slots:
    void twoApproversDecideTheSameRowsAtOnce();
};

// Two approvers, each in his own session, decide and redirect the same 1,000 requisitions at
// the same moment, from opposite ends. Each row ends with one whole decision, every write is
// in the history under its author, and the only refusals are rows redirected away meanwhile.
void tst_Concorrencia::twoApproversDecideTheSameRowsAtOnce() {
    ScratchDatabase scratch;
    ConexaoDono dono(scratch);
    // One-step approval: under the demo's levels an approval would pass rows on to a level.
    dono.exec("UPDATE kolva_mat.parametro_materiais SET aprovacao_por_niveis = 0");
    kolva::test::copiaPendentes(dono, "APROVADOR1", 1, primeiro, quantas);
    const QString copias = QString("FROM kolva_mat.solicitacao_compra s WHERE s.numero_solicitacao "
                                   "BETWEEN %1 AND %2")
                               .arg(primeiro)
                               .arg(primeiro + quantas - 1);
    // The requester also answers to APROVADOR2, so both may decide every copy.
    dono.exec(qPrintable("INSERT INTO kolva_rh.funcionario_subordinado "
                         "SELECT DISTINCT f.codigo_funcionario, s.codigo_funcionario " +
                         copias.section(" WHERE", 0, 0) +
                         ", kolva_rh.funcionario f WHERE f.username = 'APROVADOR2' AND "
                         "s.numero_solicitacao = " +
                         QString::number(primeiro) + " ON CONFLICT DO NOTHING"));
    QCOMPARE(dono.exec(qPrintable("SELECT count(*) " + copias +
                                  " AND kolva_mat.na_fila_de('APROVADOR1', s) AND "
                                  "kolva_mat.na_fila_de('APROVADOR2', s)")),
             QString::number(quantas));
    const int ano = dono.exec(qPrintable("SELECT min(s.ano_solicitacao) " + copias)).toInt();

    const Aprovador ana{
        "APROVADOR1", "Aprovador1", "APROVADOR2", true, [](int i) {
            return i % 4 == 2 ? Gesto::Redireciona : i % 4 == 1 ? Gesto::Reprova : Gesto::Aprova;
        }};
    const Aprovador bruno{
        "APROVADOR2", "Segundo Aprovador2", "APROVADOR1", false, [](int i) {
            return i % 4 == 3 ? Gesto::Redireciona : i % 4 == 0 ? Gesto::Reprova : Gesto::Aprova;
        }};
    Resultado dela;
    Resultado dele;
    std::thread t1([&] { dela = decide(scratch, ano, ana); });
    std::thread t2([&] { dele = decide(scratch, ano, bruno); });
    t1.join();
    t2.join();

    QCOMPARE(dela.falhas, QStringList{});
    QCOMPARE(dele.falhas, QStringList{});
    QCOMPARE(dela.gravadas + dela.recusadas, quantas);
    QCOMPARE(dele.gravadas + dele.recusadas, quantas);
    // Every row was decided at least once, and holds one whole decision of one of them.
    QCOMPARE(dono.exec(qPrintable(
                 "SELECT count(*) " + copias +
                 " AND s.aprovado IN ('S', 'N') AND s.autorizante IN ('APROVADOR1', 'APROVADOR2') "
                 "AND s.data_aprovacao IS NOT NULL")),
             QString::number(quantas));
    // The last decision in the history of each row is what the row holds.
    QCOMPARE(dono.exec(qPrintable(
                 "SELECT count(*) " + copias +
                 " AND s.autorizante = (SELECT h.valor_novo FROM "
                 "kolva_mat.historico_decisao_solicitacao h WHERE h.ano_solicitacao = "
                 "s.ano_solicitacao AND h.numero_solicitacao = s.numero_solicitacao AND "
                 "h.coluna = 'AUTORIZANTE' ORDER BY h.id_historico_decisao DESC LIMIT 1)")),
             QString::number(quantas));
    // Each write that went through is in the history under its author (one write per row each).
    for (const auto& [usuario, r] : {std::pair{ana.usuario, dela}, std::pair{bruno.usuario, dele}})
        QCOMPARE(
            dono.exec("SELECT count(DISTINCT h.numero_solicitacao) FROM "
                      "kolva_mat.historico_decisao_solicitacao h WHERE h.usuario = $1 AND "
                      "h.numero_solicitacao BETWEEN $2::int AND $3::int",
                      {usuario, QString::number(primeiro), QString::number(primeiro + quantas - 1)})
                .toInt(),
            r.gravadas);
}

QTEST_GUILESS_MAIN(tst_Concorrencia)
#include "tst_concorrencia.moc"
