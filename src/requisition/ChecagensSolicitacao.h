#pragma once

#include "platform/db/query.h"
#include "platform/ui/services.h"

#include <QCoreApplication>
#include <QString>
#include <QVariant>

#include <optional>

// The fields of the requisition form that the checks read, focus or lock.
enum class CampoSolicitacao {
    Tipo,
    Empresa,
    Almoxarifado,
    Material,
    Solicitante,
    Empenho,
    ObjetoCusto,
    OrdemServico
};

// What the checks need of the requisition form: the form answers with its controls, a test
// may answer with anything else.
class TelaSolicitacao {
public:
    virtual ~TelaSolicitacao() = default;

    // The record the checks read and fill (the form's MainTable).
    [[nodiscard]] virtual kolva::db::Query& registro() = 0;
    // The text the field's edit shows.
    [[nodiscard]] virtual QString texto(CampoSolicitacao campo) const = 0;
    // -1 none, 0 "Estoque", 1 "Aplicação Direta".
    [[nodiscard]] virtual int indiceTipo() const = 0;
    // Whether the consumption classification (commitment and cost object) is shown.
    [[nodiscard]] virtual bool classificacaoVisivel() const = 0;
    [[nodiscard]] virtual bool planoUnificado() const = 0;
    [[nodiscard]] virtual bool utilizaBaixa() const = 0;

    virtual void foca(CampoSolicitacao campo) = 0;
    // Runs the exit check attached to the field's edit now; nothing when none is attached.
    virtual void executaChecagem(CampoSolicitacao campo) = 0;
    // The cost object fixed by the account (read-only, no lookup), or chosen by the user.
    virtual void travaObjetoCusto(bool travado) = 0;
    virtual void habilitaPrevisaoEntrega(bool habilitada) = 0;
    virtual void mostraOrdemServico(const QString& descricao) = 0;
    virtual void exibePosicaoEstoque(double material) = 0;
};

// The field checks of a requisition. A rejection shows its message, puts the focus back
// into the field and ends the action with the silent abort; a check that accepts fills the
// names of the record. The queries keep what one check leaves for the next (the account
// of the last accounting-account rule, the account statement's last line).
class ChecagensSolicitacao final {
    Q_DECLARE_TR_FUNCTIONS(ChecagensSolicitacao)

public:
    explicit ChecagensSolicitacao(TelaSolicitacao& tela);

    void empresa();
    void almoxarifado();
    void material();
    void solicitante();
    void empenho();
    void objetoCusto();
    void ordemServico();
    // A direct-application material forces the type "Aplicação Direta".
    void verificaTipoAplicacao();
    // The account's cost-object rule applied to the cost-object field.
    void verificaContaContabil(const QVariant& codigoEmpenho);
    // A new requisition's commitment: kept when configured for the material's group, else
    // the group's own default, else none.
    void empenhoDoMaterial();
    // The user's right to change the commitment; empty when he has no employee record.
    [[nodiscard]] std::optional<int> permissaoEmpenho();

    kolva::db::Query q_validacao;
    kolva::db::Query Q_Checagem;
    kolva::db::Query Q_Checagem2;
    kolva::db::Query Q_Checagem3;
    kolva::db::Query Q_Verifica_conta_contabil;
    kolva::db::Query Q_Lead_Time;
    kolva::db::Query Q_ContaContabil;
    kolva::db::Query Q_Pesquisa_Material;

private:
    // The code typed into the field; empty when blank. Text that is no code is refused.
    [[nodiscard]] std::optional<qlonglong> codigoDe(CampoSolicitacao campo);
    [[noreturn]] void rejeita(kolva::ui::MessageKind tipo, const QString& texto,
                              CampoSolicitacao campo);
    void leNomesDoMaterial();
    void calculaPrevisaoEntrega(qlonglong material);
    void verificaContaDoGrupo(qlonglong empenho);
    void contaDoGrupoPadrao(const QVariant& familia, const QVariant& grupo);
    [[nodiscard]] QString motivoContaInvalida();
    void semUltimaLinha();
    void comUltimaLinha();

    TelaSolicitacao& m_tela;
};

// Whole numbers of up to 18 digits, as codes are typed; empty for anything else.
[[nodiscard]] std::optional<qlonglong> lerCodigo(const QString& texto);
// A record's value as it travels as a key: whole numbers as integers.
[[nodiscard]] QVariant valorChave(const QVariant& valor);
// Writes a field of the record, putting it into edit state first when it is browsed.
void escreveCampo(kolva::db::Query& registro, const QString& campo, const QVariant& valor);
