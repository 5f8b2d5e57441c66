#include "approval/U_MotivosFila.h"

#include "approval/AprovacaoStatements.h"
#include "platform/db/query.h"
#include "session/U_Datamodule_Library.h"

#include <QListWidget>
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
    q.setParam("id_lote", m_linha.lote ? QVariant(qlonglong(m_linha.idLote)) : QVariant());
    q.setParam("ano", m_linha.lote ? QVariant() : QVariant(qlonglong(m_linha.ano)));
    q.setParam("numero", m_linha.lote ? QVariant() : QVariant(qlonglong(m_linha.numero)));
    q.open();
    lstMotivos->clear();
    for (q.first(); !q.eof(); q.next())
        lstMotivos->addItem(texto(q.field(0).asString(), q.field(1).asString(),
                                  q.field(2).asString(), q.field(3).asString()));
}

QString TF_MotivosFila::texto(const QString& tipo, const QString& valor1, const QString& valor2,
                              const QString& de) {
    const bool proprio = de.isEmpty();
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
        if (valor1.isEmpty())
            return proprio ? tr("Redirecionada para você") : tr("Redirecionada para %1").arg(de);
        return proprio ? tr("Redirecionada para você por %1 em %2").arg(valor1, valor2)
                       : tr("Redirecionada para %3 por %1 em %2").arg(valor1, valor2, de);
    }
    if (tipo == "lote")
        return tr("Lote fechado por %1 em %2").arg(valor1, valor2);
    if (tipo == "empresa")
        return proprio ? tr("Empresa %1, que sua sessão pode usar").arg(valor1)
                       : tr("Empresa %1, que você e %2 podem usar").arg(valor1, de);
    return tr("Esta linha não está mais na sua fila.");
}
