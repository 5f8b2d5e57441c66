#pragma once

#include "framework/C_DetailGrid2.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "requisition/ChecagensSolicitacao.h"
#include "requisition/UltimaDecisao.h"

#include <QVariant>

#include <optional>

class QFrame;
class QGroupBox;
class QLabel;
class QTabWidget;
class QToolButton;

namespace kolva::ui {
class DBCheckBox;
class DBDateEdit;
class DBEdit;
class DBLabel;
class DBMemo;
class DBRadioGroup;
class GridView;
class SpeedButton;
} // namespace kolva::ui

enum tModoOperacao { tmVisualizacao = 0, tmInsertUpdate = 1 };

// One purchase requisition, shown and edited on the caller's query: its header, the stock
// figures of the material, the field checks and lookups of every code, and its attachments.
class TF_Detalhe_Solicitacao_Compra_Usuario final : public TF_DetailGrid2, private TelaSolicitacao {
    Q_OBJECT
public:
    explicit TF_Detalhe_Solicitacao_Compra_Usuario(QWidget* parent = nullptr);
    ~TF_Detalhe_Solicitacao_Compra_Usuario() override;

    // Before the form is shown; view mode lasts for the rest of this instance's life.
    void setModoOperacao(tModoOperacao pModo) { _modoOperacao = pModo; }
    [[nodiscard]] tModoOperacao modoOperacao() const { return _modoOperacao; }
    // A new requisition in MTable with these values, the form shown modally.
    void CriaSolicitacao(kolva::db::Query& MTable, double CodigoMaterial, double Quantidade,
                         double CodigoObjetoCusto, double CodigoSolicitante);
    void verifica_conta_contabil(double codigo_empenho);

    // 'P' a standalone requisition, 'L' an item of a batch.
    QString vOrigem = QStringLiteral("P");
    int plano_contas_unificado = 0;
    int Utiliza_Baixa_Solicit_Compra = 0;

    // Handlers.
    void FormShow() override;
    void FormClose(bool& canClose) override;
    void B_NovoClick() override;
    // Refused after a show that failed: the locks the show had to set may be missing.
    void Grava() override;
    void AdrockDBRadioGroup1Click();
    void B_SolicitacoesPendentesClick();
    void ExibePosicaoEstoque(double codigoMaterial);
    void VerificaTipoAplicacao();
    void VerificaPermissaoEmpenho();
    void DBEdit1Exit();
    void DBEdit13Exit();
    void DBEdit2Exit();
    void DBEdit11Exit();
    void DBEdit14Exit();
    void DBEdit12Exit();
    void edtOrdemServicoExit();
    void b_EmpresaClick();
    void B_AlmoxarifadoClick();
    void SpeedButton6Click();
    void b_usuarioClick();
    void SpeedButton5Click();
    void SpeedButton4Click();
    void btnOrdemServicoClick();
    void B_AdicionaAnexoClick();
    void B_ExcluiAnexoClick();
    void B_VisualizaAnexoClick();
    void Q_AnexosBeforePost(kolva::db::Query& query);
    void Q_AnexosAfterPost(kolva::db::Query& query);
    void Q_AnexosAfterDelete(kolva::db::Query& query);

    // Design.
    QFrame* Panel1;
    kolva::ui::DBRadioGroup* AdrockDBRadioGroup1;
    kolva::ui::DBEdit* DBEdit1;
    kolva::ui::SpeedButton* b_Empresa;
    kolva::ui::DBLabel* DBTxtEmpresa;
    kolva::ui::DBEdit* DBEdit8;
    kolva::ui::DBEdit* DBEdit7;
    kolva::ui::DBDateEdit* AdrockDBDateTimeEdit1;
    QTabWidget* PageControl1;
    QWidget* TabSheet1;
    kolva::ui::DBEdit* DBEdit13;
    kolva::ui::SpeedButton* B_Almoxarifado;
    kolva::ui::DBLabel* DBTxtAlmoxarifado;
    kolva::ui::DBEdit* DBEdit2;
    kolva::ui::SpeedButton* SpeedButton6;
    kolva::ui::DBLabel* DBTxtMaterial;
    kolva::ui::DBLabel* DBText2;
    kolva::ui::DBLabel* DBText3;
    QLabel* Label5;
    kolva::ui::DBEdit* DBEdit5;
    kolva::ui::DBEdit* DBEdit3;
    kolva::ui::DBLabel* DBTxtQuantidade;
    kolva::ui::DBDateEdit* AdrockDBDateTimeEdit2;
    kolva::ui::DBEdit* DBEdit11;
    kolva::ui::SpeedButton* b_usuario;
    kolva::ui::DBLabel* DBTxtSolicitante;
    QLabel* lblOrdemServico;
    kolva::ui::DBEdit* edtOrdemServico;
    kolva::ui::SpeedButton* btnOrdemServico;
    QLabel* txtOrdemServico;
    kolva::ui::DBCheckBox* DBCheckBox1;
    kolva::ui::DBMemo* DBMemo1;
    kolva::ui::DBMemo* DBMemo2;
    QGroupBox* GroupBox1;
    QLabel* Label15;
    kolva::ui::DBEdit* DBEdit14;
    kolva::ui::SpeedButton* SpeedButton5;
    kolva::ui::DBLabel* DBText1;
    QLabel* Label14;
    kolva::ui::DBEdit* DBEdit12;
    kolva::ui::SpeedButton* SpeedButton4;
    kolva::ui::DBLabel* DBText4;
    QGroupBox* GrupoEstoque;
    QLabel* stEstoqueInicial;
    QLabel* stEstoqueMinimo;
    QLabel* stEstoqueMaximo;
    QLabel* stConsumoAtual;
    QLabel* stConsumoAnterior;
    QLabel* stConsumoTrimestral;
    QLabel* stSolicitacoesPendentes;
    QToolButton* B_SolicitacoesPendentes;
    QLabel* stOrdensPendentes;
    QLabel* stPrecoUltimaCompra;
    QWidget* Anexos;
    QFrame* pnlCteCad;
    kolva::ui::SpeedButton* B_AdicionaAnexo;
    kolva::ui::SpeedButton* B_ExcluiAnexo;
    kolva::ui::SpeedButton* B_VisualizaAnexo;
    QWidget* cxGrid5;
    kolva::ui::GridView* cxGrid5DBTableView1;
    QAction* Visualiza1;
    QLabel* lblUltimaDecisao;

    kolva::db::DataSource dsSolicitacaoCompra;
    kolva::db::Query Q_Anexos;
    kolva::db::DataSource DS_Anexos;
    kolva::db::UpdateSql UPD_Anexos;
    ChecagensSolicitacao Checagens;
    kolva::db::Query& q_validacao;
    kolva::db::Query& Q_Checagem;
    kolva::db::Query& Q_Checagem2;
    kolva::db::Query& Q_Checagem3;
    kolva::db::Query& Q_Verifica_conta_contabil;
    kolva::db::Query& Q_Lead_Time;
    kolva::db::Query& Q_ContaContabil;
    kolva::db::Query& Q_Pesquisa_Material;

protected:
    void retranslateUi() override;

private:
    void buildDesign();
    QWidget* buildHeader();
    QWidget* buildGeneralPage();
    QGroupBox* buildClassification(QWidget* parent);
    QGroupBox* buildStockPanel(QWidget* parent);
    QWidget* buildAttachmentsPage();
    void connectHandlers();
    void setUpAttachments();

    // FormShow's steps.
    void desbloqueiaTudo();
    // After a show that failed in insert or change mode: nothing is editable or stored.
    void travaAposFalha();
    void mostraRegistroExistente(kolva::db::DataSetState estado);
    void ajustaClassificacao();
    void ordemServicoPorTipo(kolva::db::DataSetState estado);
    void abreAnexos();
    // A description typed in the list is stored before the list is read again.
    void gravaDescricaoAnexo();
    void travaItemDeLote(kolva::db::DataSetState estado);
    void aplicaModoVisualizacao();
    // The record's last decision, read again; none for a record not stored yet.
    void mostraUltimaDecisao();

    [[nodiscard]] kolva::db::Query& registroAtual() const;
    [[nodiscard]] kolva::ui::DBEdit* editDe(CampoSolicitacao campo) const;
    // Runs a lookup button's list: the code picked goes into the field, and the field's
    // exit check runs; a cancelled list changes nothing.
    void escolhe(CampoSolicitacao campo, const QString& sql, const QString& coluna,
                 int colunaPesquisa = 2, const QVariantMap& valores = {});

    // TelaSolicitacao.
    kolva::db::Query& registro() override { return registroAtual(); }
    [[nodiscard]] QString texto(CampoSolicitacao campo) const override;
    [[nodiscard]] int indiceTipo() const override;
    [[nodiscard]] bool classificacaoVisivel() const override;
    [[nodiscard]] bool planoUnificado() const override { return plano_contas_unificado == 1; }
    [[nodiscard]] bool utilizaBaixa() const override { return Utiliza_Baixa_Solicit_Compra == 1; }
    void foca(CampoSolicitacao campo) override;
    void executaChecagem(CampoSolicitacao campo) override;
    void travaObjetoCusto(bool travado) override;
    void habilitaPrevisaoEntrega(bool habilitada) override;
    void mostraOrdemServico(const QString& descricao) override;
    void exibePosicaoEstoque(double material) override { ExibePosicaoEstoque(material); }

    tModoOperacao _modoOperacao = tmInsertUpdate;
    bool m_mostraFalhou = false;
    std::optional<UltimaDecisao::Decisao> m_ultimaDecisao;
};

extern TF_Detalhe_Solicitacao_Compra_Usuario* F_Detalhe_Solicitacao_Compra_Usuario;

// What "Detalhes" on the approval screen does for a single requisition: a new form in view
// mode on the queue's current row, released when it closes.
void VisualizaSolicitacao(kolva::db::Query& fila);
