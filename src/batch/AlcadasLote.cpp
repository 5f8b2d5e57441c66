/*
 * Decides whether an item may join a purchase request batch, judging by the company's approval
 * rules. ChecaAlcadasLote is the entry point: it does nothing when the rules are off for the
 * company, otherwise it loads one item already stored in the batch as reference and checks the new
 * item by its type. The item needs a rule of its own, and that rule must not diverge from the
 * reference's. Returning normally means accepted; a refusal shows a message and aborts.
 */
#include "batch/AlcadasLote.h"

#include "batch/ValidacaoItemLoteStatements.h"
#include "platform/db/query.h"
#include "platform/ui/abort.h"
#include "platform/ui/services.h"
#include "session/U_Datamodule_Library.h"

#include <QCoreApplication>

#include <optional>

namespace sql = ValidacaoItemLoteStatements;
using kolva::db::Query;

namespace {

// Does not return, so the checks below need no else or return after it, and the first one that
// fails is the only one reported.
[[noreturn]] void rejeita(const QString& texto) {
    kolva::ui::services().message(kolva::ui::MessageKind::Warning, texto);
    kolva::ui::abort();
}

QString texto(const Query& item, const char* campo) {
    return item.fieldByName(campo).asString();
}

QVariant codigo(const Query& q, const char* campo) {
    // The qualified call goes to the statements' own conversion; without sql:: this function would
    // call itself.
    return sql::codigo(q.fieldByName(campo).value());
}

// Only tells whether the statement found rows; the meaning depends on the statement. For the regra
// statements a row means the rule exists, for the Divergentes ones it means the rules differ. The
// map's keys are the parameter names.
bool temLinhas(const QStringList& statement, const QVariantMap& parametros) {
    Query q(&Data_Base());
    q.setSql(statement);
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        q.setParam(it.key(), it.value());
    q.open();
    return !q.isEmpty();
}

bool alcadasAtivas(const QVariant& empresa) {
    Query q(&Data_Base());
    q.setSql(sql::alcadasAtivas());
    q.setParam("codigo_empresa", empresa);
    q.open();
    // Both a missing row and any value other than 1 count as inactive.
    return !q.isEmpty() && q.field(0).asInteger() == 1;
}

// The item already stored in the batch whose rule the new one is compared with.
struct Referencia {
    int tipo = 0;
    QVariant objetoCusto, familia, grupo;
};

std::optional<Referencia> referencia(const QVariant& lote) {
    Query q(&Data_Base());
    q.setObjectName("Q_DadosPrimeiroItemIncluido");
    q.setSql(sql::primeiroItemIncluido());
    q.setParam("id_solicitacao_lote", lote);
    q.open();
    // A batch with nothing stored yet has no reference, which is a normal case and not an error.
    if (q.isEmpty())
        return std::nullopt;
    return Referencia{int(q.fieldByName("TIPO").asInteger()),
                      q.fieldByName("codigo_objeto_custo_orcamento").asInteger(),
                      q.fieldByName("codigo_familia").asInteger(),
                      q.fieldByName("codigo_grupo").asInteger()};
}

// Checks an item by its cost object, first that a rule exists for it in the company, then that the
// rule agrees with the reference's.
void regrasObjetoCusto(const Query& item, const QVariant& empresa,
                       const std::optional<Referencia>& ref) {
    const QVariant objeto = codigo(item, "codigo_objeto_custo_orcamento");
    const QString nome = texto(item, "codigo_objeto_custo_orcamento") + " - " +
                         texto(item, "desc_objeto_custo_orcamento");
    if (!temLinhas(sql::regraObjetoCusto(),
                   {{"codigo_empresa", empresa}, {"codigo_objeto_custo", objeto}}))
        rejeita(QCoreApplication::translate(
                    "AlcadasLote",
                    "Este item não pode ser incluído na solicitação de compras porque não possui "
                    "Regras de Alçada de compras tipo \"Aplicação Direta\" para o \rObjeto de "
                    "Custo: %1")
                    .arg(nome));
    // The first item of a batch has nothing to agree with, so having a rule is enough.
    if (!ref)
        return;
    // Suffix 1 is the new item and suffix 2 the reference. The same map serves both comparisons
    // below, so the two statements must use the same parameter names.
    const QVariantMap par{{"codigo_empresa", empresa},
                          {"codigo_objeto_custo_1", objeto},
                          {"codigo_objeto_custo_2", ref->objetoCusto}};
    // Approval levels are compared before value bands, so if both differ the user is told about
    // the levels.
    if (temLinhas(sql::niveisObjetoCustoDivergentes(), par))
        rejeita(QCoreApplication::translate(
                    "AlcadasLote",
                    "Este item não pode ser incluído na solicitação de compras porque a Regra de "
                    "Alçada para o Objeto de Custo %1 diverge da regra dos ítens já incluídos!")
                    .arg(nome));
    if (temLinhas(sql::faixasObjetoCustoDivergentes(), par))
        rejeita(QCoreApplication::translate(
                    "AlcadasLote",
                    "Este item não pode ser incluído na solicitação de compras porque a Regra de "
                    "Alçada (POR VALOR) para o Objeto de Custo %1 diverge da regra dos ítens já "
                    "incluídos!")
                    .arg(nome));
}

// Follows the same steps as regrasObjetoCusto, but the rule is found by family and group together,
// so both codes go into every statement and both names into every message.
void regrasFamiliaGrupo(const Query& item, const QVariant& empresa,
                        const std::optional<Referencia>& ref) {
    const QVariant familia = codigo(item, "codigo_familia");
    const QVariant grupo = codigo(item, "codigo_grupo");
    const QString nomeFamilia = texto(item, "codigo_familia") + " - " + texto(item, "familia");
    const QString nomeGrupo = texto(item, "codigo_grupo") + " - " + texto(item, "grupo");
    if (!temLinhas(
            sql::regraFamiliaGrupo(),
            {{"codigo_empresa", empresa}, {"codigo_familia", familia}, {"codigo_grupo", grupo}}))
        rejeita(QCoreApplication::translate(
                    "AlcadasLote",
                    "Este item não pode ser incluído na solicitação de compras porque não possui "
                    "Regras de Alçada de compras tipo \"Estoque\" para a Família: %1 e o Grupo: "
                    "%2")
                    .arg(nomeFamilia, nomeGrupo));
    if (!ref)
        return;
    // As for cost objects, suffix 1 is the new item and suffix 2 the reference.
    const QVariantMap par{{"codigo_empresa", empresa},
                          {"codigo_familia_1", familia},
                          {"codigo_grupo_1", grupo},
                          {"codigo_familia_2", ref->familia},
                          {"codigo_grupo_2", ref->grupo}};
    if (temLinhas(sql::niveisFamiliaGrupoDivergentes(), par))
        rejeita(QCoreApplication::translate(
                    "AlcadasLote",
                    "Este item não pode ser incluído na solicitação de compras porque a Regra de "
                    "Alçada para a Família %1 e Grupo %2 diverge da regra dos ítens já incluídos!")
                    .arg(nomeFamilia, nomeGrupo));
    if (temLinhas(sql::faixasFamiliaGrupoDivergentes(), par))
        rejeita(QCoreApplication::translate(
                    "AlcadasLote",
                    "Este item não pode ser incluído na solicitação de compras porque a Regra de "
                    "Alçada (POR VALOR) para a Família %1 e Grupo %2 diverge da regra dos ítens já "
                    "incluídos!")
                    .arg(nomeFamilia, nomeGrupo));
}

} // namespace

void ChecaAlcadasLote(const Query& item) {
    const QVariant empresa = codigo(item, "codigo_empresa");
    // With the rules inactive every item is accepted, even one of another type than those already
    // in the batch.
    if (!alcadasAtivas(empresa))
        return;
    const auto ref = referencia(codigo(item, "id_solicitacao_lote"));
    const int tipo = int(item.fieldByName("TIPO").asInteger());
    // Must come before the rule checks: they compare the new item with the reference by cost
    // object or by family and group, which makes sense only when both are of the same type. With a
    // reference of type 2, an item of type 1 is refused here and its rules are never looked up.
    if (ref && ref->tipo != tipo)
        rejeita(QCoreApplication::translate("AlcadasLote",
                                            "Não é permitido misturar itens de \"Aplicação "
                                            "Direta\" e \"Estoque\"  no mesma solicitação de "
                                            "compras"));
    // Type 2 is checked by cost object; any other value is checked by family and group.
    if (tipo == 2)
        regrasObjetoCusto(item, empresa, ref);
    else
        regrasFamiliaGrupo(item, empresa, ref);
}
