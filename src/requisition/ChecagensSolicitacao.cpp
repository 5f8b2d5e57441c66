/*
 * Checks the fields of a requisition form against the database and fills the record with the names
 * and defaults that follow from them. A check usually takes the typed code through codigoDe, looks
 * it up and either writes to the record with escreveCampo or ends in rejeita. Checks trigger one
 * another through the form's executaChecagem: a material can set the commitment, and a commitment
 * can set the cost object. Q_Verifica_conta_contabil is shared by several methods that add or
 * remove its last SQL line, so each must put the statement into the form it needs before opening
 * it.
 */
#include "requisition/ChecagensSolicitacao.h"

#include "platform/ui/abort.h"
#include "platform/ui/services.h"
#include "requisition/DetalheSolicitacaoStatements.h"
#include "session/U_Datamodule_Library.h"
#include "session/U_Rotinas.h"

#include <QRegularExpression>

#include <cmath>

namespace sql = DetalheSolicitacaoStatements;
using kolva::db::DataSetState;
using kolva::db::Query;
using kolva::ui::MessageKind;
using C = CampoSolicitacao;

namespace {

// Only marked for translation here and looked up by tr in codigoDe; the context must stay equal to
// the class name or the lookup finds nothing.
const char* const codigoInvalido =
    QT_TRANSLATE_NOOP("ChecagensSolicitacao",
                      "Código inválido: \"%1\". Informe um número inteiro de até 18 dígitos.");

bool editando(const Query& q) {
    return q.state() == DataSetState::Edit || q.state() == DataSetState::Insert;
}

// The first row's value of a column, null when there is no row.
QVariant primeiro(const Query& q, const QString& campo) {
    // Callers build on the null: toInt() turns it into 0, so a missing row counts as a flag that
    // is not set.
    return q.isEmpty() ? QVariant() : q.fieldByName(campo).value();
}

QVariant campo(const Query& registro, const QString& nome) {
    return registro.fieldByName(nome).value();
}

// Parameters absent from the map are not touched here, so a statement that gains a parameter needs
// it added at each call that uses it.
void reabre(Query& q, const QVariantMap& parametros) {
    q.close();
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        q.setParam(it.key(), it.value());
    q.open();
}

// A lookup that finds nothing becomes an empty string, which clears the name field it is written
// to.
QString nomePor(const QString& tabela, const QString& coluna, const QString& chave,
                const QVariant& valor) {
    return BuscaValorCampo(tabela, coluna, chave, QString(), valorChave(valor)).toString();
}

} // namespace

std::optional<qlonglong> lerCodigo(const QString& texto) {
    // The limit of 18 digits keeps the conversion below from overflowing, since a 64-bit integer
    // holds any 18-digit number. " 007 " gives 7 and "-5" gives -5, while "12.0" and "1 000" give
    // no code.
    static const QRegularExpression inteiro("^[+-]?[0-9]{1,18}$");
    const QString t = texto.trimmed();
    if (!inteiro.match(t).hasMatch())
        return std::nullopt;
    return t.toLongLong();
}

QVariant valorChave(const QVariant& valor) {
    // Returns a null without a type, whatever type the incoming null carried.
    if (valor.isNull())
        return QVariant();
    bool ok = false;
    const double d = valor.toDouble(&ok);
    // 12.0 and the text "12" both become the integer 12; 12.5 and "A1" are returned unchanged. The
    // bound of 1e18 keeps the cast within the integer's range, and it also turns away infinity,
    // which equals its own truncation.
    if (ok && std::trunc(d) == d && std::fabs(d) < 1e18)
        return QVariant(qlonglong(d));
    return valor;
}

void escreveCampo(Query& registro, const QString& nome, const QVariant& valor) {
    kolva::db::Field& f = registro.fieldByName(nome);
    // A record in insert state must stay there: material() tells new requisitions by that state,
    // even after several fields have been written.
    if (!editando(registro))
        registro.edit();
    f.setValue(valor);
}

ChecagensSolicitacao::ChecagensSolicitacao(TelaSolicitacao& tela)
    : q_validacao(&Data_Base())
    , Q_Checagem(&Data_Base())
    , Q_Checagem2(&Data_Base())
    , Q_Checagem3(&Data_Base())
    , Q_Verifica_conta_contabil(&Data_Base())
    , Q_Lead_Time(&Data_Base())
    , Q_ContaContabil(&Data_Base())
    , Q_Pesquisa_Material(&Data_Base())
    , m_tela(tela) {
    // The constructor only assigns the statements; no query is opened until a check binds its
    // parameters.
    q_validacao.setObjectName("q_validacao");
    q_validacao.setSql(sql::validacao());
    Q_Checagem.setObjectName("Q_Checagem");
    Q_Checagem.setSql(sql::checagem());
    Q_Checagem2.setObjectName("Q_Checagem2");
    Q_Checagem2.setSql(sql::checagem2());
    Q_Checagem3.setObjectName("Q_Checagem3");
    Q_Checagem3.setSql(sql::checagem3());
    Q_Verifica_conta_contabil.setObjectName("Q_Verifica_conta_contabil");
    Q_Verifica_conta_contabil.setSql(sql::verificaContaContabil());
    Q_Lead_Time.setObjectName("Q_Lead_Time");
    Q_Lead_Time.setSql(sql::leadTime());
    Q_ContaContabil.setObjectName("Q_ContaContabil");
    Q_ContaContabil.setSql(sql::contaContabil());
    Q_Pesquisa_Material.setObjectName("Q_Pesquisa_Material");
    Q_Pesquisa_Material.setSql(sql::pesquisaMaterial());
}

// Does not return, so callers need no else branch after it. Fields written before the call keep
// their new values, which is why a check clears a stale name first and rejects afterwards.
void ChecagensSolicitacao::rejeita(MessageKind tipo, const QString& texto, CampoSolicitacao foco) {
    kolva::ui::services().message(tipo, texto);
    m_tela.foca(foco);
    kolva::ui::abort();
}

std::optional<qlonglong> ChecagensSolicitacao::codigoDe(CampoSolicitacao c) {
    const QString texto = m_tela.texto(c);
    if (texto.trimmed().isEmpty())
        return std::nullopt;
    // Blank text has already returned above, so an empty result from codigoDe means a blank field
    // and nothing else; malformed text never reaches the caller.
    const auto codigo = lerCodigo(texto);
    if (!codigo)
        rejeita(MessageKind::Warning, tr(codigoInvalido).arg(texto.trimmed()), c);
    return codigo;
}

// --- simple checks ------------------------------------------------------------------------

void ChecagensSolicitacao::empresa() {
    // The typed text is used only to see that a code is there and well formed; the lookups below
    // take the code from the record.
    if (!codigoDe(C::Empresa))
        return;
    Query& r = m_tela.registro();
    const QVariant codigo = valorChave(campo(r, "CODIGO_EMPRESA"));
    Query q(&Data_Base());
    q.setSql(sql::empresaPermitida());
    reabre(q, {{"p_codigo_empresa", codigo}});
    if (q.isEmpty()) {
        // Unlike most rejections here, this one returns normally instead of going through rejeita,
        // so the caller's action goes on after the message.
        kolva::ui::services().message(
            MessageKind::Warning, tr("Usuário não tem Permissão para esta Empresa! - Verifique!"));
        escreveCampo(r, "RAZAO_SOCIAL", QString());
        m_tela.foca(C::Empresa);
        return;
    }
    escreveCampo(r, "RAZAO_SOCIAL",
                 nomePor("KOLVA_FIS.EMPRESA", "Razao_social", "Codigo_Empresa", codigo));
}

void ChecagensSolicitacao::almoxarifado() {
    Query& r = m_tela.registro();
    const auto codigo = codigoDe(C::Almoxarifado);
    if (!codigo) {
        escreveCampo(r, "NOME_ALMOXARIFADO", QString());
        return;
    }
    Query q(&Data_Base());
    q.setSql(sql::almoxarifadoDaEmpresa());
    // Both keys are bound, so a warehouse that exists but belongs to another company finds no row
    // and is rejected like an unknown one.
    reabre(q, {{"CODIGO_EMPRESA", valorChave(campo(r, "CODIGO_EMPRESA"))},
               {"CODIGO_ALMOXARIFADO", *codigo}});
    if (q.isEmpty())
        rejeita(MessageKind::Warning,
                tr("Almoxarifado inexistente ou não pertence a empresa selecionada!"),
                C::Almoxarifado);
    escreveCampo(r, "NOME_ALMOXARIFADO", q.fieldByName("NOME").value());
}

void ChecagensSolicitacao::solicitante() {
    Query& r = m_tela.registro();
    const auto codigo = codigoDe(C::Solicitante);
    if (!codigo) {
        escreveCampo(r, "NOME_FUNCIONARIO", QString());
        return;
    }
    Query q(&Data_Base());
    q.setSql(sql::funcionario());
    reabre(q, {{"funcionario", *codigo}});
    if (q.isEmpty()) {
        // The name is cleared before rejeita because nothing after that call runs; otherwise the
        // previous employee's name would stay beside the unknown code.
        escreveCampo(r, "NOME_FUNCIONARIO", QString());
        rejeita(MessageKind::Error, tr("Funcionário Inexistente !"), C::Solicitante);
    }
    escreveCampo(r, "NOME_FUNCIONARIO",
                 nomePor("KOLVA_RH.FUNCIONARIO", "nome", "codigo_funcionario", *codigo));
}

void ChecagensSolicitacao::objetoCusto() {
    // With the classification hidden the user could neither see nor correct the field, so even a
    // malformed code is left alone.
    if (!m_tela.classificacaoVisivel())
        return;
    const auto codigo = codigoDe(C::ObjetoCusto);
    if (!codigo)
        return;
    Query& r = m_tela.registro();
    Query q(&Data_Base());
    q.setSql(sql::objetoCusto());
    reabre(q, {{"objeto", *codigo}});
    // An unknown cost object is told apart from an inactive one: the first also loses its
    // description, the second is only rejected.
    if (q.isEmpty()) {
        escreveCampo(r, "DESC_OBJETO_CUSTO_ORCAMENTO", QString());
        rejeita(MessageKind::Error, tr("Objeto de Custo Inexistente !"), C::ObjetoCusto);
    }
    if (q.fieldByName("ativo").asInteger() == 0)
        rejeita(MessageKind::Warning, tr("Objeto de Custo não esta Ativo!!"), C::ObjetoCusto);
    escreveCampo(r, "DESC_OBJETO_CUSTO_ORCAMENTO",
                 nomePor("KOLVA_GER.OBJETO_CUSTO", "descricao", "codigo_objeto_custo", *codigo));
}

void ChecagensSolicitacao::ordemServico() {
    const auto codigo = codigoDe(C::OrdemServico);
    if (!codigo) {
        // The description goes straight to the form and not into the record, so it has to be
        // cleared by hand for both a blank and an unknown order.
        m_tela.mostraOrdemServico(QString());
        return;
    }
    Query q(&Data_Base());
    q.setSql(sql::ordemServicoAberta());
    reabre(q, {{"sequencial_ordem_servico", *codigo}});
    if (q.isEmpty()) {
        m_tela.mostraOrdemServico(QString());
        kolva::ui::services().message(MessageKind::Error,
                                      tr("Ordem de Serviço Inexistente ou Encerrada!"));
        m_tela.foca(C::OrdemServico);
        return;
    }
    m_tela.mostraOrdemServico(q.fieldByName("descricao_ordem_servico").asString());
}

// --- material -----------------------------------------------------------------------------

void ChecagensSolicitacao::material() {
    Query& r = m_tela.registro();
    const auto codigo = codigoDe(C::Material);
    if (!codigo) {
        escreveCampo(r, "MATERIAL", QString());
        // Only a new requisition loses its delivery forecast with the material; an existing one
        // keeps the date it was saved with.
        if (r.state() == DataSetState::Insert)
            escreveCampo(r, "PREVISAO_ENTREGA", QVariant());
        return;
    }
    if (MaterialEstaBloqueado(r.fieldByName("CODIGO_MATERIAL").asFloat()))
        rejeita(MessageKind::Error,
                tr("Não é possível realizar esta operação com um material bloqueado !"),
                C::Material);

    const auto almoxarifado = codigoDe(C::Almoxarifado);
    Query existe(&Data_Base());
    // The statement's shape depends on the requisition type and on whether a warehouse was typed,
    // so the warehouse parameter below is bound under the same condition.
    existe.setSql(sql::existenciaMaterial(m_tela.indiceTipo() == 0, almoxarifado.has_value()));
    existe.setParam("COD_MATERIAL", *codigo);
    if (almoxarifado)
        existe.setParam("CODIGO_ALMOXARIFADO", *almoxarifado);
    existe.open();
    if (existe.isEmpty())
        rejeita(MessageKind::Error,
                m_tela.utilizaBaixa() ? tr("Material não cadastrado para o almoxarifado informado "
                                           "ou não Existente !")
                                      : tr("Material não Existente !"),
                C::Material);

    reabre(q_validacao, {{"cod_material", *codigo}});
    if (q_validacao.isEmpty())
        rejeita(MessageKind::Error,
                tr("Usuário conectado não tem permissão para solicitar compra deste Material. "
                   "Verificar permissão \"Solicitar Compra\" no cadastro de grupos de Família!"),
                C::Material);

    // Needs the family and group found by the existence query, so it cannot move above that check.
    contaDoGrupoPadrao(existe.fieldByName("codigo_familia").value(),
                       existe.fieldByName("codigo_grupo").value());
    // Runs after the commitment has been settled, because the commitment's own check may just have
    // written another cost object code.
    m_tela.executaChecagem(C::ObjetoCusto);

    // Must come before the purchase test, which reads EFETUA_COMPRA from the query opened in here.
    // No row gives 0 and is rejected as not released for purchase.
    leNomesDoMaterial();
    if (primeiro(Q_Pesquisa_Material, "EFETUA_COMPRA").toInt() == 0)
        rejeita(MessageKind::Error,
                tr("ATENÇÃO: De acordo com a identificação deste material, ele não está liberado "
                   "para compra ! "),
                C::Material);
    m_tela.exibePosicaoEstoque(double(*codigo));
    // The forecast is computed only while inserting, so checking the material of a saved
    // requisition does not move its date.
    if (r.state() == DataSetState::Insert)
        calculaPrevisaoEntrega(*codigo);
}

// Without commitments configured for the group, or for a stock requisition, the group's
// only valid account (or the first, for stock) becomes the commitment.
void ChecagensSolicitacao::contaDoGrupoPadrao(const QVariant& familia, const QVariant& grupo) {
    reabre(Q_Checagem, {{"familia", familia}, {"grupo", grupo}});
    const bool estoque = m_tela.indiceTipo() == 0;
    // For types other than stock, a group with configured commitments is left for the user to
    // choose from.
    if (Q_Checagem.fieldByName("CONTADOR").asInteger() != 0 && !estoque)
        return;
    Query& r = m_tela.registro();
    // The account is not known yet, so the line that goes with CODIGO_EMPENHO is taken off and the
    // query lists the group's accounts instead of testing one.
    semUltimaLinha();
    reabre(Q_Verifica_conta_contabil, {{"CODIGO_EMPRESA", valorChave(campo(r, "CODIGO_EMPRESA"))},
                                       {"CODIGO_GRUPO", grupo},
                                       {"CODIGO_FAMILIA", familia}});
    // Three accounts leave a direct-application requisition unchanged, while a stock one takes the
    // first of them; exactly one account is taken for both.
    if (Q_Verifica_conta_contabil.recordCount() != 1 && !estoque)
        return;
    const QVariant conta = primeiro(Q_Verifica_conta_contabil, "CÓDIGO");
    // A stock requisition whose group has no account gets commitment 0 rather than null.
    escreveCampo(r, "codigo_empenho", conta.isNull() ? QVariant(0) : conta);
    m_tela.executaChecagem(C::Empenho);
}

void ChecagensSolicitacao::leNomesDoMaterial() {
    Query& r = m_tela.registro();
    // Reads the code from the record, not from the edit. When no row is found, the fields below
    // are written as null, so names of an earlier material do not remain.
    reabre(Q_Pesquisa_Material, {{"material", valorChave(campo(r, "CODIGO_MATERIAL"))}});
    for (const char* nome : {"MATERIAL", "FAMILIA", "GRUPO", "UNIDADE_MEDIDA"})
        escreveCampo(r, nome, primeiro(Q_Pesquisa_Material, nome));
    for (const char* nome : {"CODIGO_FAMILIA", "CODIGO_GRUPO"})
        if (r.findField(nome))
            escreveCampo(r, nome, primeiro(Q_Pesquisa_Material, nome));
}

void ChecagensSolicitacao::calculaPrevisaoEntrega(qlonglong material) {
    Query& r = m_tela.registro();
    Query config(&Data_Base());
    config.setSql(sql::utilizaLeadTime());
    config.open();
    // Without the lead-time setting the user enters the date, so the field is enabled and emptied.
    // A missing configuration row counts as not set.
    if (primeiro(config, "UTILIZA_LEAD_TIME").toInt() != 1) {
        m_tela.habilitaPrevisaoEntrega(true);
        escreveCampo(r, "PREVISAO_ENTREGA", QVariant());
        return;
    }
    reabre(Q_Lead_Time, {{"material", material}});
    const QDate data = r.fieldByName("DATA").asDate();
    const qlonglong dias = primeiro(Q_Lead_Time, "LEAD_TIME").toLongLong();
    // A requisition dated 10 March with a lead time of 15 days gets 25 March. A material without a
    // lead time counts 0 days and gets the requisition's own date; without a valid date the
    // forecast is null.
    escreveCampo(r, "PREVISAO_ENTREGA", data.isValid() ? QVariant(data.addDays(dias)) : QVariant());
    m_tela.habilitaPrevisaoEntrega(false);
}

// --- commitment or accounting account -----------------------------------------------------

void ChecagensSolicitacao::empenho() {
    // A stock requisition is not checked here, so the account contaDoGrupoPadrao gives it passes
    // without the tests below.
    if (m_tela.texto(C::Empenho).trimmed().isEmpty() || m_tela.indiceTipo() == 0)
        return;
    Query& r = m_tela.registro();
    const bool unificado = m_tela.planoUnificado();
    // The account rules depend on the material's family and group, so a commitment cannot be
    // judged before a material is there.
    if (m_tela.texto(C::Material).trimmed().isEmpty()) {
        kolva::ui::services().message(
            MessageKind::Warning,
            unificado ? tr("Material deve ser informado antes de selecionar  a Conta contábil !")
                      : tr("Material deve ser informado antes de selecionar o empenho !"));
        m_tela.foca(C::Material);
        // Written out instead of calling rejeita because the commitment is still to be cleared
        // after the focus moves to the material.
        escreveCampo(r, "CODIGO_EMPENHO", QVariant());
        kolva::ui::abort();
    }
    // The dereference relies on the blank test at the top: codigoDe gives no value only for blank
    // text and does not return for malformed text.
    const qlonglong codigo = *codigoDe(C::Empenho);
    Query q(&Data_Base());
    q.setSql(sql::empenho());
    reabre(q, {{"empenho", codigo}});
    if (q.isEmpty()) {
        escreveCampo(r, "DESCRICAO_EMPENHO", QString());
        rejeita(MessageKind::Error,
                unificado ? tr("Conta contábil inexistente !") : tr("Empenho Inexistente !"),
                C::Empenho);
    }
    if (q.fieldByName("ativo").asInteger() == 0)
        rejeita(MessageKind::Warning, tr("Empenho Desativado!!"), C::Empenho);
    escreveCampo(r, "DESCRICAO_EMPENHO",
                 nomePor("KOLVA_GER.EMPENHO", "descricao", "codigo_empenho", codigo));
    // Under the unified plan the account itself decides the cost object; verificaContaDoGrupo then
    // skips its cost-object branch and tests only whether the account suits the group.
    if (unificado)
        verificaContaContabil(campo(r, "CODIGO_EMPENHO"));
    verificaContaDoGrupo(codigo);
}

// The commitment against the material's group: a configured cost object comes with it, or,
// for a direct-application requisition, only the group's valid accounts are taken.
void ChecagensSolicitacao::verificaContaDoGrupo(qlonglong empenho) {
    Query& r = m_tela.registro();
    Query material(&Data_Base());
    material.setSql(sql::familiaGrupoMaterial());
    const auto codigoMaterial = codigoDe(C::Material);
    // This branch always returns, so a separate plan with a visible classification never reaches
    // the test of the group's accounts further down.
    if (!m_tela.planoUnificado() && m_tela.classificacaoVisivel()) {
        reabre(material,
               {{"cod_material", codigoMaterial ? QVariant(*codigoMaterial) : QVariant()}});
        if (material.isEmpty())
            return;
        reabre(Q_Checagem3, {{"familia", material.fieldByName("codigo_familia").value()},
                             {"grupo", material.fieldByName("codigo_grupo").value()},
                             {"empenho", empenho}});
        const QVariant objeto = primeiro(Q_Checagem3, "CODIGO_OBJETO_CUSTO");
        // No configured cost object is not an error: the one already in the record stays.
        if (objeto.isNull())
            return;
        // The object's code is written first, then its exit check is run so that the description
        // follows the new code.
        escreveCampo(r, "CODIGO_OBJETO_CUSTO_ORCAMENTO", objeto);
        m_tela.executaChecagem(C::ObjetoCusto);
        return;
    }
    // The test applies to type index 1 only; stock (0) and no choice (-1) leave without it.
    if (m_tela.indiceTipo() != 1)
        return;
    reabre(material, {{"cod_material", codigoMaterial ? QVariant(*codigoMaterial) : QVariant()}});
    if (material.isEmpty())
        rejeita(MessageKind::Error, tr("Material não Existente !"), C::Material);
    // The added line goes together with CODIGO_EMPENHO, bound below, and narrows the group's
    // accounts to the one typed; any row then means it is valid.
    comUltimaLinha();
    reabre(Q_Verifica_conta_contabil,
           {{"CODIGO_EMPRESA", valorChave(campo(r, "CODIGO_EMPRESA"))},
            {"CODIGO_GRUPO", material.fieldByName("codigo_grupo").value()},
            {"CODIGO_FAMILIA", material.fieldByName("codigo_familia").value()},
            {"CODIGO_EMPENHO", empenho}});
    if (!Q_Verifica_conta_contabil.isEmpty())
        return;
    // Has to follow the failed query directly, since it reopens the same query and binds no
    // parameters of its own.
    const QString motivo = motivoContaInvalida();
    kolva::ui::services().message(MessageKind::Warning, motivo);
    // Only the description is cleared; the code stays in the record, and the focus returns to it
    // for correction.
    escreveCampo(r, "DESCRICAO_EMPENHO", QString());
    m_tela.foca(C::Empenho);
    kolva::ui::abort();
}

// Why an account is not valid here, told by the first account that is.
QString ChecagensSolicitacao::motivoContaInvalida() {
    Query& r = m_tela.registro();
    // Without the last line the query lists the accounts valid for the company, group and family
    // just bound, whatever account was typed.
    semUltimaLinha();
    Q_Verifica_conta_contabil.open();
    if (Q_Verifica_conta_contabil.isEmpty())
        return tr("Código conta contábil informado não existe");
    // The tests run from general to specific: no row at all, then a first row whose mensagem is
    // not "1", which blames the company, and finally the material's group.
    if (Q_Verifica_conta_contabil.fieldByName("mensagem").asString() != "1")
        return tr("Conta contábil inválida para esta empresa");
    return tr("Conta contábil inválida para o material informado (Material: %1).\rSó serão "
              "permitidas o uso das contas contábeis configuradas na aba \"Consumo\" do cadastro "
              "do grupo deste material(Grupo: %2).")
        .arg(r.fieldByName("Material").asString(), r.fieldByName("grupo").asString());
}

void ChecagensSolicitacao::semUltimaLinha() {
    QStringList linhas = Q_Verifica_conta_contabil.sql();
    // Compares the text before removing, so repeated calls take off the line once and never cut
    // into the rest of the statement.
    if (!linhas.isEmpty() && linhas.last() == sql::ultimaLinhaContaContabil) {
        linhas.removeLast();
        Q_Verifica_conta_contabil.setSql(linhas);
    }
}

void ChecagensSolicitacao::comUltimaLinha() {
    QStringList linhas = Q_Verifica_conta_contabil.sql();
    // The counterpart of semUltimaLinha: calling it twice still leaves a single copy of the line,
    // and setSql is called only when the text changes.
    if (linhas.isEmpty() || linhas.last() != sql::ultimaLinhaContaContabil) {
        linhas << sql::ultimaLinhaContaContabil;
        Q_Verifica_conta_contabil.setSql(linhas);
    }
}

void ChecagensSolicitacao::verificaContaContabil(const QVariant& codigoEmpenho) {
    Query& r = m_tela.registro();
    reabre(Q_ContaContabil, {{"codigo_empenho", valorChave(codigoEmpenho)},
                             {"codigo_empresa", valorChave(campo(r, "CODIGO_EMPRESA"))}});
    // Puts the record into edit state even for the middle case below, which writes no field.
    if (!editando(r))
        r.edit();
    const int centroCusto = primeiro(Q_ContaContabil, "possui_centro_custo").toInt();
    const int objetos = primeiro(Q_ContaContabil, "possui_objeto_custo").toInt();
    // With 1 and 1 the account fixes the cost object, which is filled in and locked. With 1 and 3,
    // or 1 and 0, the user chooses and the present value stays.
    if (centroCusto == 1 && objetos == 1) {
        escreveCampo(r, "CODIGO_OBJETO_CUSTO_ORCAMENTO",
                     primeiro(Q_ContaContabil, "codigo_objeto_custo"));
        escreveCampo(r, "DESC_OBJETO_CUSTO_ORCAMENTO", primeiro(Q_ContaContabil, "descricao"));
        m_tela.travaObjetoCusto(true);
        return;
    }
    if (centroCusto != 0) {
        // The field is left open for the user's choice unless the requisition is approved ("S").
        m_tela.travaObjetoCusto(r.fieldByName("APROVADO").asString() == "S");
        return;
    }
    // An account without a cost center, or one the query does not find, takes no cost object: code
    // and description are emptied and the field is locked.
    escreveCampo(r, "CODIGO_OBJETO_CUSTO_ORCAMENTO", QVariant());
    escreveCampo(r, "DESC_OBJETO_CUSTO_ORCAMENTO", QString());
    m_tela.travaObjetoCusto(true);
}

void ChecagensSolicitacao::verificaTipoAplicacao() {
    Query& r = m_tela.registro();
    Query q(&Data_Base());
    q.setSql(sql::tipoAplicacao());
    reabre(q, {{"cod_material", valorChave(campo(r, "CODIGO_MATERIAL"))}});
    // Nothing is forced when the material is unknown, has type "S", is not for direct application,
    // or the form is not set to stock.
    if (q.isEmpty() || q.fieldByName("TIPO_MATERIAL").asString() == "S" ||
        q.fieldByName("APLICACAO_DIRETA").asInteger() != 1 || m_tela.indiceTipo() != 0)
        return;
    // The record holds 2 for the type that indiceTipo reports as 1. It is written before rejeita,
    // so the corrected type remains although the action ends.
    escreveCampo(r, "TIPO", 2);
    rejeita(MessageKind::Warning,
            tr("Para o material informado, o tipo de Aplicação deve ser Direta."), C::Tipo);
}

// Works on the record alone and never rejects: a commitment that does not fit the group is
// replaced without a message.
void ChecagensSolicitacao::empenhoDoMaterial() {
    Query& r = m_tela.registro();
    Query material(&Data_Base());
    material.setSql(sql::familiaGrupoMaterial());
    reabre(material, {{"cod_material", valorChave(campo(r, "codigo_material"))}});
    const QVariant familia = primeiro(material, "codigo_familia");
    const QVariant grupo = primeiro(material, "codigo_grupo");
    const QVariant atual = valorChave(campo(r, "codigo_empenho"));
    reabre(Q_Checagem3, {{"familia", familia}, {"grupo", grupo}, {"empenho", atual}});
    QVariant empenho = atual;
    // If commitment 10 is not configured for the group and its default is 25, the record gets 25;
    // without a default it gets null. A configured commitment is not written again.
    if (Q_Checagem3.isEmpty()) {
        reabre(Q_Checagem2, {{"familia", familia}, {"grupo", grupo}});
        empenho = primeiro(Q_Checagem2, "CODIGO_EMPENHO");
        escreveCampo(r, "CODIGO_EMPENHO", empenho);
    }
    // The description is refreshed in each case, also for a commitment that was kept, so that code
    // and text agree.
    escreveCampo(r, "DESCRICAO_EMPENHO",
                 empenho.isNull()
                     ? QString()
                     : nomePor("Kolva_Ger.Empenho", "descricao", "codigo_empenho", empenho));
}

std::optional<int> ChecagensSolicitacao::permissaoEmpenho() {
    Query q(&Data_Base());
    q.setSql(sql::permissaoEmpenho());
    reabre(q, {{"username", UsuarioBanco()}});
    // Keeps a user without a row apart from one whose Empenho value is 0; callers must test for
    // the empty result before using the number.
    if (q.isEmpty())
        return std::nullopt;
    return int(q.fieldByName("Empenho").asInteger());
}
