/*
 * Turns the database server's Portuguese refusals into the user's language. A database error whose
 * detail carries "recusa:" and a key is looked up in a table of templates; the server's message is
 * matched against the template to recover its values, which are then put into the translated
 * template. When that path gives nothing, the text handed in is compared with a list of fixed
 * messages, and failing that it is returned unchanged. The Portuguese texts serve both as pattern
 * and as translation key, so they have to agree word for word with what the server sends.
 */
#include "errors/RecusaServidor.h"

#include "platform/db/errors.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <map>

namespace RecusaServidor {

namespace {

// Has to equal the context written in the QT_TRANSLATE_NOOP entries, because Qt finds a
// translation by context and source text together. The macro entries repeat it as a literal since
// lupdate collects them from the source text.
const char* const contexto = "RecusaServidor";

// The refusals of the row rules (database/schema), by key, in the server's own wording with
// its values as %1, %2, ...
const std::map<QString, const char*>& modelos() {
    // Built once, on the first call. QT_TRANSLATE_NOOP marks a literal for extraction and leaves
    // it untranslated, so the table keeps the server's wording and the translation is looked up at
    // each call of traduz. In a new entry, number the values from %1 without gaps or repeats, as
    // valores relies on it.
    static const std::map<QString, const char*> tabela{
        {"substituicao_alheia",
         QT_TRANSLATE_NOOP(
             "RecusaServidor",
             "Você só pode cadastrar, encerrar ou excluir as suas próprias substituições.")},
        {"substituicao_comecou",
         QT_TRANSLATE_NOOP(
             "RecusaServidor",
             "A substituição de %1 por %2 já começou: encerre-a em vez de excluí-la.")},
        {"substituicao_nao_se_altera",
         QT_TRANSLATE_NOOP("RecusaServidor", "Uma substituição não se altera: encerre-a, ou "
                                             "exclua-a se ainda não começou, e cadastre outra.")},
        {"substituicao_nao_comecou",
         QT_TRANSLATE_NOOP(
             "RecusaServidor",
             "A substituição de %1 por %2 ainda não começou: exclua-a em vez de encerrá-la.")},
        {"substituicao_terminou",
         QT_TRANSLATE_NOOP("RecusaServidor", "A substituição de %1 por %2 já terminou.")},
        {"substituto_proprio",
         QT_TRANSLATE_NOOP("RecusaServidor",
                           "Um aprovador não pode ser o seu próprio substituto.")},
        {"substituto_nao_aprovador",
         QT_TRANSLATE_NOOP("RecusaServidor", "%1 não pode ser substituto: não é um aprovador que a "
                                             "lista de redirecionamento mostre.")},
        {"substituicao_fim_antes_inicio",
         QT_TRANSLATE_NOOP(
             "RecusaServidor",
             "O último dia da substituição (%1) não pode ser anterior ao primeiro (%2).")},
        {"substituicao_fim_passou",
         QT_TRANSLATE_NOOP("RecusaServidor", "O último dia da substituição (%1) já passou.")},
        {"substituicao_inicio_passou",
         QT_TRANSLATE_NOOP(
             "RecusaServidor",
             "Uma substituição começa hoje ou depois: o primeiro dia (%1) já passou.")},
        {"substituto_ausente",
         QT_TRANSLATE_NOOP(
             "RecusaServidor",
             "%1 estará ausente em parte do período de %2 a %3 e não pode ser substituto nele.")},
        {"substituicao_sobreposta",
         QT_TRANSLATE_NOOP("RecusaServidor",
                           "O período de %1 a %2 se sobrepõe a outra substituição de %3.")},
        {"hora_errada",
         QT_TRANSLATE_NOOP(
             "RecusaServidor",
             "A data da decisão (%1) difere em mais de 3 horas da hora do servidor (%2): o relógio "
             "deste computador está errado. Acerte-o e tente novamente.")},
        {"dono_excluir",
         QT_TRANSLATE_NOOP("RecusaServidor",
                           "Somente quem cadastrou a solicitação %1/%2 (%3) pode excluí-la.")},
        {"dono_alterar",
         QT_TRANSLATE_NOOP("RecusaServidor",
                           "Somente quem cadastrou a solicitação %1/%2 (%3) pode alterá-la.")},
        {"dono_lote_itens",
         QT_TRANSLATE_NOOP(
             "RecusaServidor",
             "Somente quem cadastrou o lote %1 (%2) pode incluir ou mover itens nele.")},
        {"lote_fechado_itens",
         QT_TRANSLATE_NOOP("RecusaServidor",
                           "O lote %1 está fechado: reabra-o para incluir ou mover itens.")},
        {"item_fora_do_lote",
         QT_TRANSLATE_NOOP(
             "RecusaServidor",
             "A solicitação %1/%2: um item tem a empresa e o solicitante do seu lote (%3).")},
        {"fora_da_fila",
         QT_TRANSLATE_NOOP("RecusaServidor",
                           "A solicitação %1/%2 não está na sua fila de aprovação: você não pode "
                           "aprovar, reprovar ou redirecionar esta solicitação.")},
        {"decisao_muda_fila",
         QT_TRANSLATE_NOOP("RecusaServidor",
                           "A solicitação %1/%2: empresa, solicitante, material, origem, lote e "
                           "usuário de cadastro não mudam junto com uma decisão.")},
        {"decisao_em_nome_de_outro",
         QT_TRANSLATE_NOOP("RecusaServidor", "A solicitação %1/%2: a decisão é registrada em nome "
                                             "de quem a toma (%3), não de %4.")},
        {"cancelamento_com_autorizante",
         QT_TRANSLATE_NOOP("RecusaServidor",
                           "A solicitação %1/%2: de volta a \"Aguardando Aprovação\", autorizante "
                           "e data de aprovação ficam vazios.")},
        {"situacao_invalida",
         QT_TRANSLATE_NOOP("RecusaServidor",
                           "A solicitação %1/%2: situação de aprovação inválida.")},
        {"redirecionamento_nao_aprovador",
         QT_TRANSLATE_NOOP("RecusaServidor", "A solicitação %1/%2 não pode ser redirecionada para "
                                             "%3: não é um aprovador que a possa receber.")},
        {"redirecionamento_fora_da_fila",
         QT_TRANSLATE_NOOP("RecusaServidor",
                           "A solicitação %1/%2 não pode ser redirecionada para %3: ela não "
                           "entraria na fila de aprovação dele (empresa que ele não usa, "
                           "solicitação dele mesmo ou fora das regras da fila).")},
        {"cadastro_em_nome_de_outro",
         QT_TRANSLATE_NOOP(
             "RecusaServidor",
             "A solicitação %1/%2 é cadastrada em nome do usuário conectado (%3), não de %4.")},
        {"decidida_nao_exclui",
         QT_TRANSLATE_NOOP("RecusaServidor", "A solicitação %1/%2 já foi aprovada, reprovada ou "
                                             "redirecionada e não pode ser excluída.")},
        {"decidida_nao_altera",
         QT_TRANSLATE_NOOP("RecusaServidor", "A solicitação %1/%2 já foi aprovada, reprovada ou "
                                             "redirecionada e não pode mais ser alterada.")},
        {"gravador_nao_muda",
         QT_TRANSLATE_NOOP("RecusaServidor",
                           "A solicitação %1/%2: o usuário que a cadastrou não muda.")},
        {"motivo_obrigatorio",
         QT_TRANSLATE_NOOP("RecusaServidor",
                           "A solicitação %1/%2 só pode ser reprovada com um motivo.")},
        {"motivo_longo",
         QT_TRANSLATE_NOOP("RecusaServidor",
                           "O motivo da decisão tem %1 caracteres; ele pode ter no máximo 500.")},
        {"nivel_escrito",
         QT_TRANSLATE_NOOP("RecusaServidor",
                           "A solicitação %1/%2: o nível de aprovação é gravado somente pelo "
                           "servidor, a cada decisão.")},
        {"nivel_aprovado_duas_vezes",
         QT_TRANSLATE_NOOP("RecusaServidor",
                           "A solicitação %1/%2: você já a aprovou num nível anterior; ninguém "
                           "aprova duas vezes.")},
        {"nivel_inconsistente",
         QT_TRANSLATE_NOOP("RecusaServidor",
                           "A solicitação %1/%2: o nível de aprovação %3 não confere com o "
                           "registro do servidor.")},
        {"lote_por_inteiro",
         QT_TRANSLATE_NOOP("RecusaServidor",
                           "O lote %1 é decidido por inteiro: aprove, reprove, cancele ou "
                           "redirecione o lote, não um item dele (%2/%3).")},
        {"lote_em_nome_de_outro",
         QT_TRANSLATE_NOOP("RecusaServidor",
                           "O lote é cadastrado em nome do usuário conectado (%1), não de %2.")},
        {"lote_novo_fechado",
         QT_TRANSLATE_NOOP("RecusaServidor",
                           "Um lote novo é gravado aberto: feche-o depois de gravar seus itens.")},
        {"dono_lote_excluir",
         QT_TRANSLATE_NOOP("RecusaServidor",
                           "Somente quem cadastrou o lote %1 (%2) pode excluí-lo.")},
        {"dono_lote_alterar",
         QT_TRANSLATE_NOOP(
             "RecusaServidor",
             "Somente quem cadastrou o lote %1 (%2) pode alterá-lo, fechá-lo ou reabri-lo.")},
        {"lote_fechado_nao_exclui",
         QT_TRANSLATE_NOOP("RecusaServidor", "O lote %1 está fechado e não pode ser excluído.")},
        {"lote_numero_dono",
         QT_TRANSLATE_NOOP("RecusaServidor",
                           "O lote %1: o número e o usuário que o cadastrou não mudam.")},
        {"lote_fechado_nao_muda",
         QT_TRANSLATE_NOOP("RecusaServidor", "O lote %1 está fechado: solicitante, empresa e "
                                             "fechamento não mudam. Reabra-o para alterá-los.")},
        {"lote_fechado_em_nome_de_outro",
         QT_TRANSLATE_NOOP("RecusaServidor", "O lote %1 é fechado em nome de quem o fecha (%2).")},
        {"lote_reabre_pendente",
         QT_TRANSLATE_NOOP("RecusaServidor", "Só é possível reabrir Solicitações de Compra que "
                                             "estejam na situação \"Aguardando Aprovação\".")},
        {"compras_somente",
         QT_TRANSLATE_NOOP(
             "RecusaServidor",
             "A solicitação %1/%2: processo, pedido e baixa são gravados pelo setor de compras.")},
        {"compras_aprovada",
         QT_TRANSLATE_NOOP("RecusaServidor",
                           "A solicitação %1/%2: processo, pedido e baixa são gravados só em "
                           "solicitações aprovadas, sem mudar a decisão.")},
        {"decisao_sozinha",
         QT_TRANSLATE_NOOP(
             "RecusaServidor",
             "A solicitação %1/%2: uma decisão não muda outras colunas no mesmo comando.")},
        {"numero_futuro",
         QT_TRANSLATE_NOOP(
             "RecusaServidor",
             "A solicitação %1/%2: o número não foi dado pela sequência de solicitações.")},
        {"isolamento",
         QT_TRANSLATE_NOOP("RecusaServidor",
                           "Decisões, substituições e o fechamento ou a reabertura de lotes são "
                           "gravados em transações READ COMMITTED (esta é %1).")},
        {"anexo_grande",
         QT_TRANSLATE_NOOP("RecusaServidor",
                           "O arquivo \"%1\" tem %2 MB; um anexo pode ter no máximo %3 MB.")},
        {"anexo_alheio",
         QT_TRANSLATE_NOOP("RecusaServidor",
                           "Os anexos da solicitação %1/%2 são incluídos, alterados e excluídos "
                           "somente por quem a cadastrou, enquanto ela aguarda aprovação.")},
    };
    // Each call returns the same map, which is what allows traduz to compare an iterator from one
    // call with end() from another.
    return tabela;
}

// Texts of kolva.mensagem_erro_padrao that take no values.
const char* const fixos[] = {
    QT_TRANSLATE_NOOP("RecusaServidor", "Data inválida."),
    QT_TRANSLATE_NOOP("RecusaServidor", "Número inválido."),
    QT_TRANSLATE_NOOP("RecusaServidor", "Divisão por zero."),
    QT_TRANSLATE_NOOP("RecusaServidor", "Usuário sem permissão para executar esta operação."),
    QT_TRANSLATE_NOOP("RecusaServidor", "Usuário ou senha inválidos."),
    QT_TRANSLATE_NOOP(
        "RecusaServidor",
        "A conexão com o banco de dados foi perdida. Feche o sistema e conecte-se novamente."),
    QT_TRANSLATE_NOOP("RecusaServidor", "Conflito com outro usuário ao gravar. Tente novamente."),
    QT_TRANSLATE_NOOP("RecusaServidor",
                      "Registro em uso por outro usuário. Aguarde e tente novamente."),
    QT_TRANSLATE_NOOP("RecusaServidor",
                      "Registro já cadastrado: já existe um registro com estes dados."),
    QT_TRANSLATE_NOOP("RecusaServidor", "Campo obrigatório não informado."),
    QT_TRANSLATE_NOOP("RecusaServidor", "Valor não permitido para este registro."),
    QT_TRANSLATE_NOOP("RecusaServidor", "Texto maior que o permitido para o campo."),
    QT_TRANSLATE_NOOP("RecusaServidor", "Valor numérico maior que o permitido para o campo."),
    QT_TRANSLATE_NOOP(
        "RecusaServidor",
        "Operação cancelada: o tempo limite foi excedido ou o usuário a interrompeu."),
};

// The values of `mensagem` where the template has %1, %2, ...; empty when it does not fit.
QStringList valores(const QString& modelo, const QString& mensagem) {
    // One digit is read per marker, so a template can use %1 to %9; "%10" would be taken as %1
    // followed by a literal 0.
    static const QRegularExpression marcador("%(\\d)");
    QString padrao = "^";
    // Holds the marker numbers in their order of appearance, because capture groups are counted by
    // position and not by the number in the template. A template "%2 de %1" gives 2, 1.
    QList<int> ordem;
    // End of the last marker handled, which is where the next stretch of literal text begins.
    qsizetype desde = 0;
    for (auto it = marcador.globalMatch(modelo); it.hasNext();) {
        const auto m = it.next();
        // The literal text is escaped because the templates contain parentheses and full stops: in
        // "o lote %1 (%2)" the brackets must match themselves and not form a group, which would
        // also shift the numbering of the captures. The lazy group takes the shortest value from
        // which the rest of the message still fits.
        padrao +=
            QRegularExpression::escape(modelo.mid(desde, m.capturedStart() - desde)) + "(.*?)";
        ordem << m.captured(1).toInt();
        desde = m.capturedEnd();
    }
    // The text after the last marker, or the whole template when it has none. The closing anchor
    // makes the entire message fit; without it, a lazy group at the end of a template would
    // capture nothing.
    padrao += QRegularExpression::escape(modelo.mid(desde)) + "$";
    // The option lets a value span line breaks, which a dot otherwise does not match. Trimming is
    // needed because the pattern is anchored at both ends and surrounding whitespace would make it
    // fail.
    const auto achado = QRegularExpression(padrao, QRegularExpression::DotMatchesEverythingOption)
                            .match(mensagem.trimmed());
    // The empty list is the signal for "does not fit"; traduz then leaves the template aside and
    // tries the fixed texts.
    if (!achado.hasMatch())
        return {};
    QStringList v(ordem.size());
    // Sorts the captures by marker number. Group 0 is the whole match, hence i + 1. For "O lote 15
    // está fechado e não pode ser excluído." the single capture "15" goes to v[0]; with markers in
    // the order 2, 1 the first capture would go to v[1]. The index stays in range because n
    // markers are numbered 1 to n.
    for (qsizetype i = 0; i < ordem.size(); ++i)
        v[ordem[i] - 1] = achado.captured(int(i + 1));
    // A template without markers that fits must not look like a mismatch, so it returns one null
    // string, which traduz skips.
    return v.isEmpty() ? QStringList{QString()} : v;
}

} // namespace

// The exception supplies the key and the message with the values; texto is what gets compared with
// the fixed messages and what comes back when nothing applies.
QString traduz(const std::exception& erro, const QString& texto) {
    // The pointer form of the cast gives null for another kind of exception instead of throwing,
    // and the test below checks it before reading the detail.
    const auto* db = dynamic_cast<const kolva::db::DatabaseError*>(&erro);
    if (db && db->detail().startsWith("recusa:")) {
        // "recusa:" has 7 characters, so "recusa:hora_errada" leaves "hora_errada". The whole
        // remainder is the key; anything after it in the detail would make the lookup miss.
        const auto modelo = modelos().find(db->detail().mid(7));
        if (modelo != modelos().end()) {
            // The match is made against the Portuguese source, not its translation, because the
            // server's message is in that wording. fromUtf8 is needed for the accented letters in
            // the literals.
            const QStringList v = valores(QString::fromUtf8(modelo->second), db->message());
            if (!v.isEmpty()) {
                // Qt returns the source text when no translation is installed, so the values are
                // then filled into the Portuguese template.
                QString traduzido = QCoreApplication::translate(contexto, modelo->second);
                // Each arg call replaces the lowest-numbered marker left, so the values must come
                // in the order %1, %2, which valores provides. A translation may therefore place
                // the markers in another order. The null entry of a template without markers is
                // skipped, as there is nothing to replace.
                for (const QString& valor : v)
                    if (!valor.isNull())
                        traduzido = traduzido.arg(valor);
                return traduzido;
            }
        }
    }
    // Also reached by a refusal with an unknown key or a message that does not fit its template.
    // The comparison is exact, including case and final full stop, so a text with anything added
    // is not recognised.
    for (const char* fixo : fixos)
        if (texto == QString::fromUtf8(fixo))
            return QCoreApplication::translate(contexto, fixo);
    // An unrecognised text is passed on as received, so the caller still has a message to show.
    return texto;
}

} // namespace RecusaServidor
