#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace kolva::db {
class Query;
}

// Statements of the approval screen: the queue it lists and the decisions it writes.
namespace AprovacaoStatements {

// The view the approver chose with the radio buttons.
enum tSituacaoPesquisa { tstAprovar = 0, tstNaoAprovar = 1, tstPendente = 2 };

// What the queue is opened for.
struct FiltroFila {
    QString usuario;       // the login user (UsuarioBanco)
    int codigoEmpresa = 0; // 0: every company the user may see
    QDate dataInicial;
    QDate dataFinal; // the whole day counts
    tSituacaoPesquisa situacao = tstPendente;
    QString formatoNivel = QStringLiteral("%1 de %2"); // the level a row awaits, of how many
};

// Below this many rows a queue is opened again on the plan the server kept from its last
// open: planning the statement costs more than running it for a small queue, and above
// about this size the plan made for the values runs faster.
inline constexpr int filaPequena = 500;

// Single requisitions and closed batches the user may decide on (the server's
// kolva_mat.fila_de, which also names the absent approver of a substitute's row), in the
// chosen state, company and period; one row per requisition or batch, with the columns the
// detail forms read, EM_NOME_DE (empty on the user's own rows) and SELECAO 0.
[[nodiscard]] QStringList filaAprovacao();
// The same rows with the columns the screen's list and its actions read (1 to 16,
// NOME_FUNCIONARIO, EM_NOME_DE, VERSAO, SELECAO): a large queue travels in a fraction of the time.
[[nodiscard]] QStringList filaAprovacaoLista();
// One row of the queue with every column, as filaAprovacao lists it, for the detail forms;
// vinculaLinhaDaFila binds the key of the queue's current row (and vinculaFiltroFila the
// filter it was opened with). No row: it has left the queue since.
[[nodiscard]] QStringList linhaDaFila();
void vinculaLinhaDaFila(kolva::db::Query& linha, const kolva::db::Query& fila);
void vinculaFiltroFila(kolva::db::Query& fila, const FiltroFila& filtro);

// Action codes of the approval buttons.
enum class AcaoAprovacao { Aprovar = 0, NaoAprovar = 1, Cancelar = 2 };

// The values one action writes into every marked row.
struct Decisao {
    QString statusAprovacao; // 'S', 'N' or 'P'
    QVariant usuario;        // null when the decision is cancelled
    QVariant dataAprovacao;  // likewise
};

// The decision an action stands for, taken by the user at the given local time.
[[nodiscard]] Decisao decisaoPara(AcaoAprovacao acao, const QString& usuario,
                                  const QDateTime& agora);

// Writes a decision into one requisition (:numero, :ano).
[[nodiscard]] QStringList decisaoSolicitacao();
// Writes a decision into every requisition of a batch (:id_lote).
[[nodiscard]] QStringList decisaoLote();
void vinculaDecisao(kolva::db::Query& update, const Decisao& decisao);

// Hands one requisition (:numero, :ano) to another approver (:USUARIO), at the server's time.
[[nodiscard]] QStringList redirecionamentoSolicitacao();
// Hands every requisition of a batch (:id_lote) to another approver.
[[nodiscard]] QStringList redirecionamentoLote();

// Keys of the row an action writes (the grid hands them over as floating-point numbers) and
// the version of it the approver saw (VERSAO of the queue): a row changed since is not
// written.
void vinculaSolicitacao(kolva::db::Query& update, double numero, double ano, int versao);
void vinculaLote(kolva::db::Query& update, double idLote, int versao);

// The approvers a requisition can be redirected to (name, user name, user id): every
// employee with a database login who may approve some family and group that has a
// material needing approval, except the session's own user. One line, for the lookup.
[[nodiscard]] QString aprovadoresRedirecionamento();
// The same approvers, only those the server would accept as target of every row marked for
// it (linhasParaRedirecionar: :lotes, :anos, :numeros as arrays, kept in the session).
[[nodiscard]] QString aprovadoresParaAsMarcadas();
[[nodiscard]] QStringList linhasParaRedirecionar();
// The approver the lookup lists under a typed name (:nome), matched without letter case.
[[nodiscard]] QStringList aprovadorListado();

// Of the rows given (:lotes, :anos, :numeros as arrays), those the user's approval passed
// to a later level: the level each awaits and who holds it.
[[nodiscard]] QStringList aguardamNivel();

// The decision history: its newest entry; the rows (:lotes, :anos, :numeros as arrays)
// another user decided or redirected after :marca, each with who, in whose name and why;
// one queue row's entries (:id_lote, or :ano and :numero), newest first.
[[nodiscard]] QStringList marcaHistorico();
[[nodiscard]] QStringList decididasPorOutros();
[[nodiscard]] QStringList historicoDaLinha();

// Whether a rejection needs a reason (kolva.config_kolva).
[[nodiscard]] QStringList motivoObrigatorio();
// Hands the reason (:motivo) of the decisions the running transaction writes to the server,
// which keeps it in their history.
[[nodiscard]] QStringList motivoDaDecisao();
// A row if the user (:usuario) may decide any of the given rows (:lotes, :anos, :numeros as
// arrays), in any of the queue's views.
[[nodiscard]] QStringList algumaDecidivel();

// The session user's substitution windows (as the absent approver), newest first, with the
// substitute's name and the window's state: 'F' future, 'A' active, 'E' over or ended.
[[nodiscard]] QStringList substituicoesDoUsuario();
// Records a window of the session's user (:substituto, :inicio, :fim, :motivo); ends one
// now, deletes one (:id).
[[nodiscard]] QStringList gravaSubstituicao();
[[nodiscard]] QStringList encerraSubstituicao();
[[nodiscard]] QStringList excluiSubstituicao();

// Why a queue row (:ano and :numero, or :id_lote) is in the session user's queue: TIPO,
// VALOR1, VALOR2 and DE (the absent approver, for a row held as his substitute).
[[nodiscard]] QStringList motivosDaLinha();

} // namespace AprovacaoStatements
