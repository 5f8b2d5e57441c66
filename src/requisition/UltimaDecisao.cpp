/*
 * Reads one decision row of a requisition or batch and turns it into a single line for a label. le
 * returns nothing when the query is empty; otherwise mostra passes the decision through texto to
 * Textos and puts the same line in the label and its tip. criaRotulo makes the label hidden, and
 * from then on mostra shows or hides it by whether it was given a decision.
 */
#include "requisition/UltimaDecisao.h"

#include "platform/db/query.h"
#include "platform/format/formats.h"
#include "requisition/DetalheSolicitacaoStatements.h"

#include <QCoreApplication>
#include <QLabel>

namespace UltimaDecisao {

namespace {

// The requisition form's context: the batch form shows the same line, translated once.
class Textos {
    Q_DECLARE_TR_FUNCTIONS(TF_Detalhe_Solicitacao_Compra_Usuario)

public:
    // The redirection is tested first because its new value is a login, which must not be read as
    // a state code. A value other than S, N or P is shown as stored.
    static QString situacao(const Decisao& d) {
        if (d.coluna == "USUARIO_REDIRECIONAMENTO")
            return tr("Redirecionada para %1").arg(d.valorNovo);
        if (d.valorNovo == "S")
            return tr("Aprovada");
        if (d.valorNovo == "N")
            return tr("Reprovada");
        if (d.valorNovo == "P")
            return tr("Voltou para aguardando aprovação");
        return d.valorNovo;
    }

    static QString linha(const Decisao& d) {
        const QString quem =
            d.emNomeDe.isEmpty() ? d.usuario : tr("%1 (em nome de %2)").arg(d.usuario, d.emNomeDe);
        // The values go in through one arg() call, so a "%1" inside a user name is not taken for a
        // placeholder.
        const QString frase =
            tr("Última decisão: %1 por %2 em %3")
                .arg(situacao(d), quem,
                     kolva::format::formatDateTime(QStringLiteral("dd/mm/yyyy hh:nn"), d.momento));
        // One line: the reason's own line breaks become spaces.
        const QString motivo = d.motivo.simplified();
        // A reason made only of blanks is empty after simplified(), and the sentence then ends at
        // the date.
        return motivo.isEmpty() ? frase : tr("%1 — Motivo: %2").arg(frase, motivo);
    }
};

} // namespace

std::optional<Decisao> le(kolva::db::Database& db, const QVariant& ano, const QVariant& numero,
                          const QVariant& idLote) {
    kolva::db::Query q(&db);
    q.setSql(DetalheSolicitacaoStatements::ultimaDecisao());
    q.setParam("ano", ano);
    q.setParam("numero", numero);
    q.setParam("id_lote", idLote);
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    const auto texto = [&q](const char* campo) { return q.fieldByName(campo).asString(); };
    return Decisao{texto("coluna"),
                   texto("valor_novo"),
                   texto("usuario"),
                   texto("em_nome_de"),
                   q.fieldByName("momento").asDateTime(),
                   texto("motivo")};
}

QString texto(const Decisao& d) {
    return Textos::linha(d);
}

QLabel* criaRotulo(QWidget* parent) {
    auto* rotulo = new QLabel(parent);
    rotulo->setObjectName("lblUltimaDecisao");
    // A long reason is cut, never widens the form; the tip shows it whole.
    rotulo->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    rotulo->setTextFormat(Qt::PlainText);
    rotulo->hide();
    return rotulo;
}

void mostra(QLabel* rotulo, const std::optional<Decisao>& decisao) {
    // Without a decision the text and tip are emptied too, so a reused label keeps nothing of the
    // previous requisition.
    const QString linha = decisao ? texto(*decisao) : QString();
    rotulo->setText(linha);
    rotulo->setToolTip(linha);
    rotulo->setVisible(decisao.has_value());
}

} // namespace UltimaDecisao
