/*
 * Checks a batch item against the database before it is stored, and fills a new item from its
 * batch. The checks run in one fixed sequence in ChecagemItem::executa, because some write to the
 * item or keep values that later ones use. The first check that fails shows its message, moves the
 * focus to a control and leaves through kolva::ui::abort, so the rest do not run. What earlier
 * checks wrote to the item by then is not undone here. The statements come from
 * ValidacaoItemLoteStatements, and nearly every lookup runs on its own short-lived query.
 */
#include "batch/ValidacaoItemLote.h"

#include "batch/AlcadasLote.h"
#include "batch/ValidacaoItemLoteStatements.h"
#include "platform/db/query.h"
#include "platform/ui/abort.h"
#include "platform/ui/dateedit.h"
#include "platform/ui/dbedit.h"
#include "platform/ui/services.h"
#include "requisition/U_Detalhe_Solicitacao_Compra_Usuario.h"
#include "session/U_Datamodule_Library.h"
#include "session/U_Rotinas.h"

#include <QCoreApplication>
#include <QGroupBox>

#include <memory>
#include <stdexcept>

namespace sql = ValidacaoItemLoteStatements;
using kolva::db::Query;
using kolva::ui::MessageKind;

namespace {

// Only marked for translation here; tr translates it at the moment of use. The context has to
// equal the one declared in ChecagemItem, or the translation is not found.
const char* const materialInvalido =
    QT_TRANSLATE_NOOP("ValidacaoItemLote", "Material inexistente ou não permitido!");

// Runs a statement with its named parameters on the session's database and returns the open query,
// never a null pointer. The caller owns it. When the result is used directly, as in
// consulta(...)->isEmpty(), the query is destroyed at the end of that expression.
std::unique_ptr<Query> consulta(const QStringList& statement, const QVariantMap& parametros) {
    auto q = std::make_unique<Query>(&Data_Base());
    q->setSql(statement);
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        q->setParam(it.key(), it.value());
    q->open();
    return q;
}

// Reads a field without failing on a closed or empty query: the answer is then a null QVariant,
// which toInt turns into 0. A missing row therefore reads as "0" or "not set" in the checks that
// use it.
QVariant primeiro(const Query& q, const QString& campo) {
    return q.isActive() && !q.isEmpty() ? q.fieldByName(campo).value() : QVariant();
}

// Moves the focus only where it can go. A null pointer or a control that is hidden, disabled or
// without a focus policy is passed over, so a rejection can name its control without testing it.
void foca(QWidget* alvo) {
    if (alvo && alvo->isVisible() && alvo->isEnabled() && alvo->focusPolicy() != Qt::NoFocus)
        alvo->setFocus(Qt::OtherFocusReason);
}

// Ends the post: message, focus, then abort, which has to come last because it does not return.
// Code after a call to this may rely on the check having passed.
[[noreturn]] void rejeita(MessageKind tipo, const QString& texto, QWidget* foco) {
    kolva::ui::services().message(tipo, texto);
    foca(foco);
    kolva::ui::abort();
}

// The checks of one post, in their order; some complete the item as they go.
class ChecagemItem final {
    // Gives this class, which is no QObject, a tr with the context "ValidacaoItemLote".
    Q_DECLARE_TR_FUNCTIONS(ValidacaoItemLote)

public:
    // Keeps references and copies nothing, so the context has to outlive the object.
    explicit ChecagemItem(const ContextoItemLote& c)
        : m_c(c)
        , m_item(c.item)
        , m_form(c.formulario) {}

    // The order carries meaning. materialPermitido composes the text that grupoAtivo shows,
    // liberacaoCompra reads the values that situacaoAprovacao applies, and objetoCustoDoUsuario
    // may fill the cost object that objetoCustoPermitido then tests. Moving a step means checking
    // what it leaves for the later ones.
    void executa() {
        ChecaAlcadasLote(m_item);
        materialDoAlmoxarifado();
        if (MaterialBloqueadoLote(m_item.fieldByName("CODIGO_MATERIAL").asFloat()))
            falha(tr("Não é possível realizar esta operação com um material bloqueado !"),
                  m_form.DBEdit13);
        materialPermitido();
        materialNaoProduto();
        tipoDoMaterial();
        unidadeDefault();
        liberacaoCompra();
        grupoAtivo();
        situacaoAprovacao();
        objetoCustoDoUsuario();
        objetoCustoPermitido();
        // Zero and negative quantities are rejected; a fraction such as 0.5 passes.
        if (m_item.fieldByName("QUANTIDADE").asFloat() <= 0)
            falha(tr("A quantidade deve ser maior ZERO !"), m_form.DBEdit3);
        regrasDaConta();
        contaEObjetoDeEstoque();
        // Runs the account field's exit check as part of the post, if the field has text and the
        // form has a handler attached to it.
        if (!m_form.DBEdit14->text().trimmed().isEmpty() && m_form.DBEdit14->onExit)
            m_form.DBEdit14Exit();
        previsaoEntrega();
        contaInformada();
        // Looks at the text in the control and not at the item's field; blanks alone count as
        // empty.
        if (m_form.DBEdit11->text().trimmed().isEmpty())
            falha(tr("Precisa digitar Solicitante !"), m_form.DBEdit11);
        estoqueDoMaterial();
    }

private:
    [[noreturn]] void falha(const QString& texto, QWidget* foco) {
        rejeita(MessageKind::Error, texto, foco);
    }
    QVariant codigo(const char* campo) const {
        return sql::codigo(m_item.fieldByName(campo).value());
    }
    QVariant material() const { return codigo("CODIGO_MATERIAL"); }
    bool vazio(const char* campo) const { return m_item.fieldByName(campo).isNull(); }
    void escreve(const char* campo, const QVariant& valor) { escreveCampo(m_item, campo, valor); }
    // isHidden tells whether the group box itself was hidden. isVisible would also be false while
    // the form around it is not shown, and the checks on account and cost object would then be
    // skipped.
    bool classificacaoVisivel() const { return !m_form.GroupBox1->isHidden(); }
    bool planoUnificado() const { return m_form.plano_contas_unificado == 1; }

    // Applies only when the form's write-off flag is 1. The statement depends on whether the item
    // is for stock (TIPO 1), and no row means the material does not belong to the stock room.
    void materialDoAlmoxarifado() {
        if (m_form.Utiliza_Baixa_Solicit_Compra != 1)
            return;
        const auto q = consulta(
            sql::materialDoAlmoxarifado(m_item.fieldByName("TIPO").asInteger() == 1),
            {{"COD_MATERIAL", material()}, {"codigo_almoxarifado", codigo("CODIGO_ALMOXARIFADO")}});
        if (q->isEmpty())
            rejeita(MessageKind::Information,
                    tr("Material não pertence ao almoxarifado informado, verifique!"),
                    m_form.DBEdit13);
    }

    // No row means the material does not exist or is not allowed. The message about the inactive
    // group is composed before the group is tested, because grupoAtivo needs it later even when
    // the test here passes.
    void materialPermitido() {
        const auto q = consulta(sql::materialPermitido(), {{"CODIGO_MATERIAL", material()}});
        if (q->isEmpty())
            falha(tr(materialInvalido), m_form.DBEdit13);
        // The four values go in through one call to arg, which replaces the markers in a single
        // pass. A name that itself contains "%1" is left as it is.
        m_grupoDesativado =
            tr("Não será possível comprar este material, pois o grupo do mesmo "
               "está desativado! \r(FAMILIA = %1 - %2; GRUPO = %3 - %4)")
                .arg(q->fieldByName("codigo_familia").asString(),
                     q->fieldByName("familia").asString(),
                     q->fieldByName("codigo_grupo").asString(), q->fieldByName("grupo").asString());
        if (q->fieldByName("grupo_ativo").asInteger() == 0)
            falha(m_grupoDesativado, m_form.DBEdit13);
    }

    // Here a row is the failure, unlike in most of the other lookups: it means the material is a
    // product.
    void materialNaoProduto() {
        if (!consulta(sql::materialProduto(), {{"material", material()}})->isEmpty())
            falha(tr("ATENÇÃO: Informe um material válido, pois este, é um produto !"),
                  m_form.DBEdit13);
    }

    // Only one combination fails: a material marked for direct application in a stock request
    // (TIPO 1). Any other TIPO takes both kinds, and a material without a row reads as 0 and
    // passes.
    void tipoDoMaterial() {
        const auto q = consulta(sql::tipoMaterial(), {{"cod_material", material()}});
        if (primeiro(*q, "aplicacao_direta").toInt() == 1 &&
            m_item.fieldByName("TIPO").asInteger() == 1)
            falha(
                tr("Material imcompatível com o tipo de solicitação\rPara o tipo de "
                   "soliticação:\r1) ESTOQUE: somente serão aceitos materiais de estoque\r2) "
                   "APLICAÇÃO DIRETA: Aceita materiais de estoque e materiais de aplicação direta"),
                m_form.DBEdit13);
    }

    // The default unit replaces whatever unit the item had, on each post that gets this far.
    void unidadeDefault() {
        const auto q = consulta(sql::unidadeDefault(), {{"material", material()}});
        if (q->isEmpty())
            falha(tr("ATENÇÃO: Este material não possui uma unidade conversão default !"),
                  m_form.DBEdit13);
        escreve("CODIGO_UNIDADE_MEDIDA", q->fieldByName("unidade_medida").value());
    }

    void liberacaoCompra() {
        const auto q = consulta(sql::liberacaoCompra(), {{"material", material()}});
        // A null date stands for two cases, a material without a row and one without the date.
        // Past this test a row exists, so the fields below are read directly.
        if (primeiro(*q, "Data_visto").isNull())
            falha(tr("ATENÇÃO: Este material não está liberado para compra.\rPor favor entre em "
                     "contato com o Departamento de Compras."),
                  m_form.DBEdit13);
        if (q->fieldByName("EFETUA_COMPRA").asInteger() == 0)
            falha(tr("ATENÇÃO: De acordo com a identificação deste material, ele não está liberado "
                     "para compra ! "),
                  m_form.DBEdit13);
        // Kept for situacaoAprovacao, so that the same row need not be read twice.
        m_confirmaCompra = int(q->fieldByName("CONFIRMA_COMPRA").asInteger());
        m_dataAprovacao = q->fieldByName("Data_Aprovacao").value();
    }

    // Shows the text composed by materialPermitido, so it has to run after it; before that the
    // message would be empty.
    void grupoAtivo() {
        if (consulta(sql::grupoAtivo(), {{"CODIGO_MATERIAL", material()}})->isEmpty())
            falha(m_grupoDesativado, m_form.DBEdit13);
    }

    // A material that needs no approval is stored approved by whoever enters it.
    void situacaoAprovacao() {
        // An item that already has a status keeps it, so storing it again does not reset a
        // decision. For an empty status, a confirmation value of 0 gives "S" with date and user, 1
        // gives "P", and any other value leaves it empty.
        if (!m_item.fieldByName("APROVADO").asString().isEmpty())
            return;
        if (m_confirmaCompra == 0) {
            escreve("APROVADO", "S");
            escreve("DATA_APROVACAO", m_dataAprovacao);
            escreve("AUTORIZANTE", UsuarioBanco());
        } else if (m_confirmaCompra == 1) {
            escreve("APROVADO", "P");
        }
    }

    // Fills an empty cost object from the current user's record. This happens only with the
    // unified chart of accounts, with the classification group shown, and for an account that has
    // a cost centre.
    void objetoCustoDoUsuario() {
        if (!planoUnificado() || !classificacaoVisivel())
            return;
        const auto q =
            consulta(sql::contaPossuiCentroCusto(), {{"codigo_empenho", codigo("CODIGO_EMPENHO")},
                                                     {"codigo_empresa", codigo("CODIGO_EMPRESA")}});
        if (primeiro(*q, "possui_centro_custo").toInt() != 1 ||
            !vazio("CODIGO_OBJETO_CUSTO_ORCAMENTO"))
            return;
        // This is the caller's query, not a new one. It is closed before the parameter changes and
        // left open on the user's row afterwards.
        Query& funcionario = m_c.funcionario;
        funcionario.close();
        funcionario.setParam("username", UsuarioBanco());
        funcionario.open();
        const QVariant objeto = primeiro(funcionario, "codigo_objeto_custo");
        // A user found without a cost object is rejected. For a user who is not found, objeto is
        // null and the field simply stays empty.
        if (!funcionario.isEmpty() && objeto.isNull())
            falha(tr("ATENÇÃO: Objeto de custo não informado para o usuário corrente. Verifique!"),
                  m_form.DBEdit12);
        escreve("CODIGO_OBJETO_CUSTO_ORCAMENTO", objeto);
    }

    // An empty cost object passes here. A filled one needs a row that links it to the current
    // user, including one that objetoCustoDoUsuario has just written.
    void objetoCustoPermitido() {
        if (vazio("CODIGO_OBJETO_CUSTO_ORCAMENTO") || !classificacaoVisivel())
            return;
        if (consulta(sql::objetoCustoDoUsuario(),
                     {{"Codigo_Objeto_Custo", codigo("CODIGO_OBJETO_CUSTO_ORCAMENTO")},
                      {"username", UsuarioBanco()}})
                ->isEmpty())
            falha(tr("ATENÇÃO: O usuário corrente não tem permissão para utilizar o objeto custo "
                     "informado !"),
                  m_form.DBEdit12);
    }

    void regrasDaConta() {
        if (!planoUnificado() || !classificacaoVisivel())
            return;
        // Has to come before the reads below, which take the account's rules from the form's
        // Q_ContaContabil.
        m_form.verifica_conta_contabil(m_item.fieldByName("CODIGO_EMPENHO").asFloat());
        const Query& conta = m_form.Q_ContaContabil;
        // An account with its own list of cost objects accepts just those. This runs before the
        // clearing below, so a cost object outside the list is rejected and not silently removed.
        if (primeiro(conta, "possui_objeto_custo").toInt() >= 1 &&
            consulta(
                sql::objetoCustoDaConta(),
                {{"codigo_conta_contabil", sql::codigo(primeiro(conta, "codigo_conta_contabil"))},
                 {"codigo_objeto_custo", codigo("CODIGO_OBJETO_CUSTO_ORCAMENTO")}})
                ->isEmpty())
            falha(tr("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de "
                     "Rateio! "),
                  m_form.DBEdit12);
        // An account without a cost centre carries no cost object, so the code and its description
        // are cleared together. A query without a row also reads as 0 and clears them.
        if (primeiro(conta, "possui_centro_custo").toInt() == 0 &&
            !vazio("CODIGO_OBJETO_CUSTO_ORCAMENTO")) {
            escreve("CODIGO_OBJETO_CUSTO_ORCAMENTO", QVariant());
            escreve("DESC_OBJETO_CUSTO_ORCAMENTO", QVariant());
        }
        // An empty account is passed over here; contaInformada deals with it later.
        if (!vazio("CODIGO_EMPENHO") &&
            consulta(sql::contaFinanceira(), {{"CODIGO_EMPRESA", codigo("CODIGO_EMPRESA")},
                                              {"CODIGO_EMPENHO", codigo("CODIGO_EMPENHO")}})
                ->isEmpty())
            falha(tr("Conta Contábil inválida ou não visível no Módulo Financeiro! É necessário "
                     "configurá-la no cadastro de Plano de Contas! "),
                  m_form.DBEdit14);
    }

    // A stock item is charged to its group's account and its stock room's cost object,
    // whatever was typed.
    void contaEObjetoDeEstoque() {
        if (m_item.fieldByName("TIPO").asInteger() != 1)
            return;
        const auto conta =
            consulta(sql::contaEstoqueDoGrupo(), {{"codigo_material", material()},
                                                  {"codigo_empresa", codigo("CODIGO_EMPRESA")}});
        // Without a row the value already in the item stays. The same holds for the cost object
        // below.
        if (!conta->isEmpty())
            escreve("CODIGO_EMPENHO", conta->fieldByName("codigo_conta_contabil").value());
        const auto objeto = consulta(sql::objetoCustoDoAlmoxarifado(),
                                     {{"codigo_almoxarifado", codigo("CODIGO_ALMOXARIFADO")}});
        if (!objeto->isEmpty())
            escreve("CODIGO_OBJETO_CUSTO_ORCAMENTO",
                    objeto->fieldByName("codigo_objeto_custo").value());
    }

    // Whole days: a delivery on the batch's own day is fine.
    void previsaoEntrega() {
        auto* edit = m_form.AdrockDBDateTimeEdit2;
        QDate previsao;
        try {
            // The control throws when its text is not a date. The exception's own text becomes the
            // warning, and the focus goes back to the field.
            previsao = edit->date();
        } catch (const std::invalid_argument& e) {
            rejeita(MessageKind::Warning, QString::fromUtf8(e.what()), edit);
        }
        const kolva::db::Field& data = m_c.lote.fieldByName("DATA_SOLICITACAO");
        // An empty delivery date or a batch without a date passes. For a batch dated the 10th, a
        // delivery on the 10th passes and one on the 9th is rejected.
        if (!previsao.isValid() || data.isNull() || previsao >= data.asDate())
            return;
        rejeita(MessageKind::Warning,
                tr("A data de solicitação (%1)\rnão pode ser maior do que a\rdata prevista "
                   "para entrega (%2).")
                    .arg(data.asString(), edit->text()),
                edit);
    }

    // The account is required while the classification group is shown. The configuration only
    // picks the wording: a stored 0 asks for the Empenho, while any other value, or none, asks for
    // the Conta contábil.
    void contaInformada() {
        if (!m_form.DBEdit14->text().trimmed().isEmpty() || !classificacaoVisivel())
            return;
        const QVariant plano = ValorConfiguracao("plano_contas_unificado");
        falha(!plano.isNull() && plano.toInt() == 0 ? tr("É necessário informar o Empenho !")
                                                    : tr("É necessário informar a Conta contábil!"),
              m_form.DBEdit14);
    }

    // The stock room comes from the batch: the material is what the user can change.
    void estoqueDoMaterial() {
        // Needs a row for this pair of stock room and material. Unlike materialDoAlmoxarifado, it
        // does not depend on the write-off flag.
        if (consulta(sql::estoqueDoMaterial(),
                     {{"CODIGO_ALMOXARIFADO", codigo("CODIGO_ALMOXARIFADO")},
                      {"CODIGO_MATERIAL", material()}})
                ->isEmpty())
            falha(
                tr("ATENÇÃO: Almoxarifado não Cadastrado para este Material, Verifique o cadastro "
                   "de Materiais!"),
                m_form.DBEdit2);
    }

    const ContextoItemLote& m_c;
    Query& m_item;
    TF_Detalhe_Solicitacao_Compra_Usuario& m_form;
    QString m_grupoDesativado;
    // Stays at -1 until liberacaoCompra has read the material, a value that neither branch of
    // situacaoAprovacao accepts.
    int m_confirmaCompra = -1;
    QVariant m_dataAprovacao;
};

} // namespace

// Uses today's date; the other overload lets the caller choose the day.
void PreencheNovoItemLote(const ContextoItemLote& contexto) {
    PreencheNovoItemLote(contexto, QDate::currentDate());
}

// Fills the item in place and does not post it. The batch is only read, and its values are copied,
// so a later change to the batch does not reach the item through this code.
void PreencheNovoItemLote(const ContextoItemLote& contexto, const QDate& hoje) {
    Query& item = contexto.item;
    const Query& lote = contexto.lote;
    const auto funcionario = consulta(sql::funcionarioDoUsuario(), {{"username", UsuarioBanco()}});
    // A user without an employee record leaves the cost object unset; objetoCustoDoUsuario may
    // still fill it at the post.
    if (!funcionario->isEmpty())
        escreveCampo(item, "CODIGO_OBJETO_CUSTO_ORCAMENTO",
                     funcionario->fieldByName("codigo_objeto_custo").value());
    for (const char* campo : {"CODIGO_EMPRESA", "ID_SOLICITACAO_LOTE"})
        escreveCampo(item, campo, lote.fieldByName(campo).value());
    // The number is taken when the item is prepared, not when it is stored.
    escreveCampo(item, "NUMERO_SOLICITACAO",
                 qlonglong(ProximoValorSequencia("KOLVA_MAT.SQ_SOLICITACAO_COMPRA")));
    // The year comes from the given day while DATA comes from the batch. A batch dated 30 December
    // whose item is added on 2 January gets the new year here and the old one in DATA.
    escreveCampo(item, "ANO_SOLICITACAO", hoje.year());
    // Recorded in the session's login, as every other requisition.
    escreveCampo(item, "CODIGO_USUARIO", UsuarioBanco());
    escreveCampo(item, "FORMA", 1);
    escreveCampo(item, "DATA", lote.fieldByName("DATA_SOLICITACAO").value());
    // These are handed over as text, whereas the fields above pass on their value as it is.
    for (const char* campo : {"CODIGO_ALMOXARIFADO", "CODIGO_FUNCIONARIO", "ORIGEM", "PRIORIDADE",
                              "SEQUENCIAL_ORDEM_SERVICO", "TIPO", "USO_INTERNO"})
        escreveCampo(item, campo, lote.fieldByName(campo).asString());
}

// Returns normally only when no check has rejected the item; otherwise control leaves through
// abort.
void ChecaItemLoteAntesDeGravar(const ContextoItemLote& contexto) {
    ChecagemItem(contexto).executa();
}

// True only for the type "B". A material without a row gives an empty text and so counts as not
// blocked.
bool MaterialBloqueadoLote(double codigo_material) {
    const auto q =
        consulta(sql::situacaoBloqueio(), {{"CODIGO_MATERIAL", sql::codigo(codigo_material)}});
    return primeiro(*q, "tipo").toString() == "B";
}
