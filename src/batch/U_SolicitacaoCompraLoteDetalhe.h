#pragma once

#include "framework/C_DetailGrid5.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "requisition/U_Detalhe_Solicitacao_Compra_Usuario.h"
#include "requisition/UltimaDecisao.h"

#include <QPointer>

#include <functional>
#include <optional>

class QFrame;
class QGroupBox;
class QLabel;

namespace kolva::ui {
class DBCheckBox;
class DBDateEdit;
class DBEdit;
class DBLabel;
class DBMemo;
class DBRadioGroup;
class GridView;
class SpeedButton;
struct CellInfo;
struct CellColors;
} // namespace kolva::ui

// 'F' closed (a closing user or a closing moment is set), 'A' open (neither is).
[[nodiscard]] QChar SituacaoLote(const kolva::db::Query& lote);

// One batch of requisitions on the caller's query: its common data, its items (each edited
// in the requisition form), closing with the stored closing report, and reopening.
class TF_SolicitacaoCompraLoteDetalhe final : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_SolicitacaoCompraLoteDetalhe(QWidget* parent = nullptr);
    ~TF_SolicitacaoCompraLoteDetalhe() override;

    // Before the form is shown.
    void setModoOperacao(tModoOperacao pModo) { _modoOperacao = pModo; }
    [[nodiscard]] tModoOperacao modoOperacao() const { return _modoOperacao; }
    void setUtilizaBaixa(int value) { v_utiliza_baixa = value; }
    [[nodiscard]] int utilizaBaixa() const { return v_utiliza_baixa; }
    void Material_Bloqueado(double codigo_material, bool& vResultado);

    // Handlers.
    void FormShow() override;
    void FormClose(bool& canClose) override;
    void AtualizaControles();
    // "&Fechar" or "&Reabrir", as the batch shown stands.
    void mostraFecharReabrir();
    void Q_SolicitacaoCompraAfterOpen(kolva::db::Query& query);
    void Q_SolicitacaoCompraAfterInsert(kolva::db::Query& query);
    void Q_SolicitacaoCompraBeforePost(kolva::db::Query& query);
    void btnAdicionarSolicitacaoClick();
    void btnModificaSolicitacaoClick();
    void btnExcluiSolicitacaoClick();
    void cxGridSolicitacaoDBTableView1CellDblClick();
    void cxGridSolicitacaoDBTableView1CustomDrawCell(const kolva::ui::CellInfo& cell,
                                                     kolva::ui::CellColors& colors);
    void btnFecharReabrirClick();
    // Writes the closing report and stores it in the batch row; a failure is told and the
    // batch stays closed, so the report can be made again from btnGerarRelatorio.
    void GeraRelatorioFechamento();
    void Button1Click();
    void dbedtAlmoxarifadoExit();
    void dbedtSolicitanteExit();
    void dbedtOrdemSErvicoExit();
    void btnPesqAlmoxarifadoClick();
    void btnPesquisaSolicitanteClick();
    void btnPesquisaOrdemServicoClick();

    // What a click on btnFecharReabrir runs; view mode detaches it.
    std::function<void()> btnFecharReabrirOnClick;

    // Design.
    kolva::ui::SpeedButton* btnFecharReabrir;
    kolva::ui::SpeedButton* btnGerarRelatorio;
    QFrame* Panel1;
    kolva::ui::DBLabel* txtLote;
    kolva::ui::DBLabel* txtEmpresa;
    kolva::ui::DBDateEdit* edtData;
    kolva::ui::DBEdit* edtDescricao;
    kolva::ui::DBRadioGroup* rdgTipoSolicitacao;
    kolva::ui::DBEdit* dbedtAlmoxarifado;
    kolva::ui::SpeedButton* btnPesqAlmoxarifado;
    kolva::ui::DBLabel* lblDescAlmoxarifado;
    kolva::ui::DBEdit* dbedtSolicitante;
    kolva::ui::SpeedButton* btnPesquisaSolicitante;
    kolva::ui::DBLabel* cxdblblNome_solicitante;
    kolva::ui::DBEdit* dbedtOrdemSErvico;
    kolva::ui::SpeedButton* btnPesquisaOrdemServico;
    kolva::ui::DBCheckBox* dbchkPrioridadeCompra;
    kolva::ui::DBMemo* dbmmUsoInterno;
    QGroupBox* gbSituacao;
    kolva::ui::DBLabel* txtSituacao;
    kolva::ui::DBLabel* txtUsuarioFechamento;
    kolva::ui::DBLabel* txtDataFechamento;
    QFrame* Panel2;
    QWidget* cxGridSolicitacao;
    kolva::ui::GridView* cxGridSolicitacaoDBTableView1;
    QFrame* Panel3;
    kolva::ui::SpeedButton* btnAdicionarSolicitacao;
    kolva::ui::SpeedButton* btnModificaSolicitacao;
    kolva::ui::SpeedButton* btnExcluiSolicitacao;
    QFrame* Panel4;
    QLabel* lblBaixadas;
    QLabel* lblUltimaDecisao;

    kolva::db::Query Q_SolicitacaoCompra;
    kolva::db::UpdateSql UPD_SolicitacaoCompra;
    kolva::db::DataSource DS_SolicitacaoCompra;
    kolva::db::DataSource dsMainTable;
    kolva::db::Query Q_Funcionario;

protected:
    void retranslateUi() override;

private:
    void buildDesign();
    QWidget* buildHeader();
    QWidget* buildItems();
    QWidget* buildLegend();
    void connectHandlers();

    [[nodiscard]] kolva::db::Query& lote() const;
    [[nodiscard]] TF_Detalhe_Solicitacao_Compra_Usuario& requisicao() const;
    // The requisition form of this showing; the previous one goes when nobody uses it.
    void criaFormularioRequisicao();
    void liberaFormularioRequisicao();
    // When the batch record is being edited: stored, then back in edit state.
    void gravaLoteAntes();
    void reabreItens();
    void fecha();
    void reabre();
    // Writes the closing columns (user and date, or none) and stores the batch; a store that
    // fails puts the record and the controls back as they were.
    void gravaFechamento(const QVariant& usuario, const QVariant& data);
    // The batch as stored now, after a closing or reopening another session got in first;
    // the form closes when the batch is gone.
    void releLote();
    void aplicaModoVisualizacao();
    // The batch's last decision, read again; none for a batch not stored yet.
    void mostraUltimaDecisao();
    // The lookup's value into the field, then the field's exit check when one is attached.
    void escolhe(kolva::ui::DBEdit* edit, const QString& campo, const QString& sql);

    tModoOperacao _modoOperacao = tmInsertUpdate;
    int v_utiliza_baixa = 0;
    // The title of the commitment column, as the chart of accounts names it (untranslated).
    const char* m_tituloConta = "Conta Contábil";
    QPointer<TF_Detalhe_Solicitacao_Compra_Usuario> m_requisicao;
    std::optional<UltimaDecisao::Decisao> m_ultimaDecisao;
};

extern TF_SolicitacaoCompraLoteDetalhe* F_SolicitacaoCompraLoteDetalhe;

// What "Detalhes" on the approval screen does for a batch: a new form in view mode on the
// queue's current row, with the write-off flag of the configuration, released when it
// closes.
void VisualizaLote(kolva::db::Query& fila);
