#pragma once

#include "approval/AprovacaoAcoes.h"
#include "approval/AprovacaoStatements.h"
#include "framework/C_Form.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QTimer;
class QLabel;
class QRadioButton;

namespace kolva::db {
class Listener;
}

namespace kolva::ui {
class Button;
class DateEdit;
class DBLookupComboBox;
class GridView;
class SpeedButton;
struct CellInfo;
struct CellColors;
} // namespace kolva::ui

// The approver's queue: single requisitions and closed batches he may decide on, by company,
// state and period; he marks rows and approves, rejects, resets or redirects them, each time
// after confirming his password.
class TF_Aprovacao_Solicitacao_Novo final : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Aprovacao_Solicitacao_Novo(QWidget* parent = nullptr);
    ~TF_Aprovacao_Solicitacao_Novo() override;

    void FormShow() override;
    // Reopens the queue for the chosen company, view and period; always Q_Aguardando.
    void AtivaQuery(kolva::db::Query& query);
    // Reopens it with a filter already read.
    void abreFila(kolva::db::Query& query, const AprovacaoStatements::FiltroFila& filtro);

    void B_LocalizaClick();
    void combo_empresasCloseUp();
    void rbPendentesClick();
    void rbAprovadasClick();
    void rbNaoAprovadasClick();
    void Q_AguardandoAfterOpen(kolva::db::Query& query);
    void b_SelecionarTodosClick();
    void b_DesmarcarTodosClick();
    void b_InverterSelecaoClick();
    void cxGridPrincipalDBTableView1CustomDrawCell(const kolva::ui::CellInfo& cell,
                                                   kolva::ui::CellColors& colors);
    void B_AprovaClick();
    void B_NaoAprovaClick();
    void b_CancelarSolicitacaoClick();
    void b_redirecionarClick();
    // The focused row's details, view only: a single requisition in the requisition form, a
    // batch in the batch form.
    void b_detalheClick();
    void Detalhes1Click();
    // The focused row's decision history.
    void Historico1Click();
    // Why the focused row is in the queue.
    void MotivosFila1Click();
    // The user's substitution windows; the queue is reloaded when the dialog closes.
    void b_substitutosClick();
    // Rows others changed, as the server notified them: the queue brings them up to date
    // once no dialog or action of the user is running.
    void recebeAvisos(const QStringList& avisos);
    // The session came back after it was lost: the whole queue is read again.
    void recebeReconexao();

    // The queue's current row read again with every column the detail forms read
    // (Q_Linha); a row that has left the queue since is told, not shown.
    kolva::db::Query& abreLinhaDaFila();

    // Opens the requisition form in view mode on the queue's current row, read whole. That
    // form lives in a folder above this one, so whoever assembles the module (the library)
    // hands it in.
    std::function<void(kolva::db::Query& linha)> AbreDetalheSolicitacao;
    // The same for a batch row: the batch form in view mode, handed in by the library.
    std::function<void(kolva::db::Query& linha)> AbreDetalheLote;

    // The view chosen with the radio buttons.
    AprovacaoStatements::tSituacaoPesquisa situacao = AprovacaoStatements::tstAprovar;

    kolva::ui::SpeedButton* b_detalhe;
    kolva::ui::SpeedButton* B_Localiza;
    kolva::ui::SpeedButton* b_substitutos;
    QAction* N1;
    QAction* Detalhes1;
    QAction* Historico1;
    QAction* MotivosFila1;
    QAction* Substitutos1;
    QLabel* Label8;
    kolva::ui::DBLookupComboBox* combo_empresas;
    QLabel* lblSituacao;
    QRadioButton* rbPendentes;
    QRadioButton* rbAprovadas;
    QRadioButton* rbNaoAprovadas;
    QWidget* pnlRbAprovadas;
    QLabel* lblEm;
    kolva::ui::DateEdit* edtDataIniAprovacao;
    kolva::ui::DateEdit* edtDataFimAprovacao;
    kolva::ui::Button* B_Aprova;
    kolva::ui::Button* B_NaoAprova;
    kolva::ui::Button* b_redirecionar;
    kolva::ui::Button* b_CancelarSolicitacao;
    QWidget* cxGridPrincipal;
    kolva::ui::GridView* cxGridPrincipalDBTableView1;
    kolva::ui::SpeedButton* b_SelecionarTodos;
    kolva::ui::SpeedButton* b_DesmarcarTodos;
    kolva::ui::SpeedButton* b_InverterSelecao;

    kolva::db::Query Q_Empresa;
    kolva::db::DataSource DS_Empresa;
    kolva::db::Query Q_Aguardando;
    kolva::db::DataSource DS_Aguardando;
    // Its statements are empty: the marks stay in the queue's cache.
    kolva::db::UpdateSql updAguardando;
    // The row "Detalhes" opens; what a form writes into it stays in its cache, as in the
    // queue's.
    kolva::db::Query Q_Linha;
    kolva::db::UpdateSql updLinha;

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslateUi();
    // The filter the queue was last opened with; "Detalhes" reads its row with it.
    AprovacaoStatements::FiltroFila m_filtro;
    // Names the rows just written that another user decided since the queue was loaded.
    void avisaProximosNiveis(const std::vector<AprovacaoAcoes::LinhaMarcada>& aprovadas);
    void avisaDecididasPorOutros(qlonglong marca,
                                 const std::vector<AprovacaoAcoes::LinhaMarcada>& linhas);
    void gravaMarcadas(AprovacaoAcoes::GravaLinhas& grava,
                       const std::vector<AprovacaoAcoes::LinhaMarcada>& marcadas);
    // Marked rows the last action did not write, marked again once the queue is read.
    std::vector<AprovacaoAcoes::LinhaMarcada> m_manterMarcadas;
    qlonglong m_marcaHistorico = 0;
    void buildControls();
    QWidget* buildFilterPanel();
    QWidget* buildActionPanel();
    QWidget* buildMarkPanel();
    void buildGrid();
    void connectHandlers();

    void AtualizaBotoes();
    void MarcaTodos(int valor);
    void AtualizaAprovacao(int acao);
    // Checks a view's radio button as a click would, running its handler.
    void escolheSituacao(QRadioButton* botao, void (TF_Aprovacao_Solicitacao_Novo::*clique)());
    void mostraSituacao(AprovacaoStatements::tSituacaoPesquisa nova, const QDate& inicio,
                        const QDate& fim);
    // Keeps the company list's current row on the row the combo box shows.
    void acompanhaEmpresa(int indice);
    // False, after telling the user, when no row the grid shows is marked.
    [[nodiscard]] bool haMarcadas();
    // The approver's password, asked again; true when the server accepted it. With a
    // reason asked, it comes back in `motivo`.
    enum class PedeMotivo { Nao, Opcional, Obrigatorio };
    [[nodiscard]] bool confirmaSenha(PedeMotivo pede = PedeMotivo::Nao, QString* motivo = nullptr);
    [[nodiscard]] PedeMotivo motivoPara(AprovacaoStatements::AcaoAprovacao acao);
    // Listens for rows others change, from the first showing on.
    void escutaAvisos();
    // A dialog, a pop-up list or one of the user's actions is running: the grid waits.
    [[nodiscard]] bool ocupada() const;
    void aplicaAvisos();
    // Reads the queue again keeping marks and the focused row; tells who decided the given
    // rows that left it.
    void atualizaFila(const std::vector<AprovacaoAcoes::LinhaMarcada>& avisadas);
    std::unique_ptr<kolva::db::Listener> m_avisos;
    std::vector<AprovacaoAcoes::LinhaMarcada> m_avisosPendentes;
    bool m_releituraPendente = false;
    bool m_emAcao = false;
    QTimer* m_esperaAvisos = nullptr;
    // Runs an action and reloads the queue on every way out of it.
    void comFilaRecarregada(const std::function<void()>& acao);
};

extern TF_Aprovacao_Solicitacao_Novo* F_Aprovacao_Solicitacao_Novo;
