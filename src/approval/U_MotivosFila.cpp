/*
 * Explains to the user, in a plain list of sentences, why one row is in his approval queue. The
 * row is fixed at construction. Each showing queries its reasons from the database and passes
 * every result row through texto, which picks a sentence by the kind of reason and fills in the
 * values.
 */
#include "approval/U_MotivosFila.h"

#include "approval/AprovacaoStatements.h"
#include "platform/db/query.h"
#include "session/U_Datamodule_Library.h"

#include <QListWidget>
#include <QLocale>
#include <QVBoxLayout>

using kolva::db::Query;

TF_MotivosFila::TF_MotivosFila(const AprovacaoAcoes::LinhaMarcada& linha, const QString& titulo,
                               QWidget* parent)
    : TF_Single_Form5(parent)
    , m_linha(linha) {
    setObjectName("F_MotivosFila");
    setWindowTitle(tr("Por que está na minha fila? - %1").arg(titulo));
    resize(620, 240);
    lstMotivos = new QListWidget(ClientArea);
    lstMotivos->setObjectName("lstMotivos");
    lstMotivos->setSelectionMode(QAbstractItemView::NoSelection);
    lstMotivos->setWordWrap(true);
    auto* layout = new QVBoxLayout(ClientArea);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lstMotivos);
}

void TF_MotivosFila::FormShow() {
    TF_Single_Form5::FormShow();
    Query q(&Data_Base());
    q.setSql(AprovacaoStatements::motivosDaLinha());
    // Every parameter is bound on each run, and the key that does not apply goes as null: a batch
    // row sends id_lote with null ano and numero, a single row sends ano and numero with a null
    // id_lote.
    q.setParam("id_lote", m_linha.lote ? QVariant(qlonglong(m_linha.idLote)) : QVariant());
    q.setParam("ano", m_linha.lote ? QVariant() : QVariant(qlonglong(m_linha.ano)));
    q.setParam("numero", m_linha.lote ? QVariant() : QVariant(qlonglong(m_linha.numero)));
    q.open();
    // Without this a second showing would append its reasons to those of the first.
    lstMotivos->clear();
    // Columns are read by position: the kind, its two values, then the absent approver. The
    // statement must keep that order.
    for (q.first(); !q.eof(); q.next())
        lstMotivos->addItem(texto(q.field(0).asString(), q.field(1).asString(),
                                  q.field(2).asString(), q.field(3).asString()));
}

namespace {

// A value the server sends as plain digits, in the session's number format.
QString dinheiro(const QString& valor) {
    return QLocale().toString(valor.toDouble(), 'f', 2);
}

} // namespace

QString TF_MotivosFila::texto(const QString& tipo, const QString& valor1, const QString& valor2,
                              const QString& de) {
    // With no absent approver the sentence speaks to the user himself; otherwise it names the
    // person he stands in for.
    const bool proprio = de.isEmpty();
    // Markers are matched by number, not by their place in the text, so %3 may come first. Passing
    // the values in a single arg call also keeps a percent sign inside a value from being taken
    // for a marker.
    if (tipo == "substituicao")
        return tr("Em nome de %3, que o indicou como substituto de %1 a %2")
            .arg(valor1, valor2, de);
    if (tipo == "propria")
        return proprio ? tr("%1, solicitante, é você").arg(valor1)
                       : tr("%1, solicitante, é %2").arg(valor1, de);
    if (tipo == "subordinado")
        return proprio ? tr("%1, solicitante, é da sua equipe").arg(valor1)
                       : tr("%1, solicitante, é da equipe de %2").arg(valor1, de);
    if (tipo == "grupo")
        return proprio ? tr("O material é da família %1, grupo %2, que você confirma")
                             .arg(valor1, valor2)
                       : tr("O material é da família %1, grupo %2, que %3 confirma")
                             .arg(valor1, valor2, de);
    if (tipo == "redirecionada") {
        // Without the name of who redirected the row, the short sentence is used, and there %1 is
        // the approver, not valor1.
        if (valor1.isEmpty())
            return proprio ? tr("Redirecionada para você") : tr("Redirecionada para %1").arg(de);
        return proprio ? tr("Redirecionada para você por %1 em %2").arg(valor1, valor2)
                       : tr("Redirecionada para %3 por %1 em %2").arg(valor1, valor2, de);
    }
    if (tipo == "lote")
        return tr("Lote fechado por %1 em %2").arg(valor1, valor2);
    if (tipo == "nivel")
        return tr("Nível %1 de %2 da aprovação por alçada").arg(valor1, valor2);
    // Both kinds share the ending: valor2 is the lower bound of the value band, and when empty the
    // rule is shown alone. For regra_custo, "12" and "5000" give "Regra de alçada do objeto de
    // custo 12, faixa a partir de 5.000,00" in Brazilian Portuguese.
    if (tipo == "regra_custo" || tipo == "regra_grupo") {
        const QString regra = tipo == "regra_custo"
                                  ? tr("Regra de alçada do objeto de custo %1").arg(valor1)
                                  : tr("Regra de alçada da família e grupo %1").arg(valor1);
        return valor2.isEmpty() ? regra
                                : tr("%1, faixa a partir de %2").arg(regra, dinheiro(valor2));
    }
    if (tipo == "valor")
        return tr("Valor estimado %1").arg(dinheiro(valor1));
    if (tipo == "membro")
        return proprio ? tr("Você é membro de %1").arg(valor1)
                       : tr("%2 é membro de %1").arg(valor1, de);
    if (tipo == "titular")
        return proprio ? tr("O nível é seu (%1)").arg(valor1)
                       : tr("O nível é de %2 (%1)").arg(valor1, de);
    if (tipo == "nivel_sem_titular")
        return tr("Com decisões próprias proibidas, ninguém pode aprovar o nível %1 (%2): só "
                  "quem pediu ou cadastrou a linha o detém.")
            .arg(valor1, valor2);
    if (tipo == "empresa")
        return proprio ? tr("Empresa %1, que sua sessão pode usar").arg(valor1)
                       : tr("Empresa %1, que você e %2 podem usar").arg(valor1, de);
    // Reached by a kind that none of the comparisons above matched.
    return tr("Esta linha não está mais na sua fila.");
}
