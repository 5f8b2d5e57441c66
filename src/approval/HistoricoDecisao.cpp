/*
 * Asks the decision history two things: which of a set of queue rows other users touched after a
 * remembered entry, and everything recorded for one row. For the first, marcaAtual gives the
 * newest entry as a mark, decididasPorOutros later lists the rows with entries after it, and aviso
 * joins that list into one message. The mark has to be taken before the period to be checked,
 * because entries up to it are not reported. The dialog binds its row's key once in the
 * constructor and runs its query in FormShow.
 */
#include "approval/HistoricoDecisao.h"

#include "approval/AprovacaoStatements.h"
#include "platform/db/database.h"
#include "platform/ui/gridview.h"
#include "session/U_Datamodule_Library.h"

#include <QCoreApplication>

#include <QVBoxLayout>

using kolva::db::Database;
using kolva::db::Query;
using kolva::ui::GridColumn;

namespace HistoricoDecisao {

qlonglong marcaAtual(Database& db) {
    Query q(&db);
    q.setSql(AprovacaoStatements::marcaHistorico());
    q.open();
    return q.field(0).asInteger();
}

QStringList decididasPorOutros(Database& db, qlonglong marca,
                               const std::vector<AprovacaoAcoes::LinhaMarcada>& linhas) {
    // Without rows nothing could be found, so the database is not asked.
    if (linhas.empty())
        return {};
    Query q(&db);
    q.setSql(AprovacaoStatements::decididasPorOutros());
    q.setParam("marca", marca);
    AprovacaoAcoes::vinculaLinhas(q, linhas);
    q.open();
    const auto tr = [](const char* texto) {
        return QCoreApplication::translate("TF_HistoricoDecisao", texto);
    };
    // "2026/13 (APROVADOR2 em nome de APROVADOR1, motivo: ...; APROVADOR3)"
    QStringList decididas;
    QString linhaAtual;
    QStringList quem;
    // Ends a group: writes the row collected so far with its people and empties the list for the
    // next one. On the first call linhaAtual is still empty, so nothing is written.
    const auto fecha = [&] {
        if (!linhaAtual.isEmpty())
            decididas << QString("%1 (%2)").arg(linhaAtual, quem.join("; "));
        quem.clear();
    };
    // A group ends when "linha" changes, so the records of one row must arrive next to each other.
    // Records 2026/13 by APROVADOR2, 2026/13 by APROVADOR3 and Lote 11 by APROVADOR2 become
    // "2026/13 (APROVADOR2; APROVADOR3)" and "Lote 11 (APROVADOR2)".
    for (q.first(); !q.eof(); q.next()) {
        if (q.fieldByName("linha").asString() != linhaAtual) {
            fecha();
            linhaAtual = q.fieldByName("linha").asString();
        }
        QString texto = q.fieldByName("usuario").asString();
        if (!q.fieldByName("em_nome_de").asString().isEmpty())
            texto = tr("%1 em nome de %2").arg(texto, q.fieldByName("em_nome_de").asString());
        if (!q.fieldByName("motivo").asString().isEmpty())
            texto = tr("%1, motivo: %2").arg(texto, q.fieldByName("motivo").asString());
        quem << texto;
    }
    // The last group has no change of row after it, so it is written here.
    fecha();
    return decididas;
}

QString aviso(const QStringList& decididas) {
    if (decididas.isEmpty())
        return {};
    return QCoreApplication::translate(
               "TF_HistoricoDecisao",
               "Depois que a lista foi carregada, outro usuário decidiu ou redirecionou:") +
           "\r\n" + decididas.join("\r\n");
}

} // namespace HistoricoDecisao

TF_HistoricoDecisao::TF_HistoricoDecisao(const AprovacaoAcoes::LinhaMarcada& linha,
                                         const QString& titulo, QWidget* parent)
    : TF_Single_Form5(parent)
    , Q_Historico(&Data_Base()) {
    setObjectName("F_HistoricoDecisao");
    setWindowTitle(tr("Histórico de decisões - %1").arg(titulo));
    resize(860, 360);
    Q_Historico.setSql(AprovacaoStatements::historicoDaLinha());
    DS_Historico.setDataSet(&Q_Historico);
    // A single requisition binds a null batch id, which leaves year and number to identify it.
    Q_Historico.setParam("id_lote", linha.lote ? QVariant(qlonglong(linha.idLote)) : QVariant());
    Q_Historico.setParam("ano", qlonglong(linha.ano));
    Q_Historico.setParam("numero", qlonglong(linha.numero));
    cxGridHistorico = new kolva::ui::GridView(ClientArea);
    cxGridHistorico->setObjectName("cxGridHistorico");
    const auto coluna = [](const char* campo, const QString& titulo, int largura) {
        return GridColumn{.name = QString("cxHistorico_") + campo,
                          .fieldName = campo,
                          .caption = titulo,
                          .width = largura,
                          .readOnly = true};
    };
    auto colunas = std::vector<GridColumn>{
        coluna("MOMENTO", tr("Data"), 130),          coluna("SOLICITACAO", tr("Solicitação"), 90),
        coluna("COLUNA", tr("Campo"), 150),          coluna("VALOR_ANTERIOR", tr("Anterior"), 130),
        coluna("VALOR_NOVO", tr("Novo"), 130),       coluna("USUARIO", tr("Usuário"), 100),
        coluna("EM_NOME_DE", tr("Em nome de"), 100), coluna("NIVEL", tr("Nível"), 50),
        coluna("VALOR", tr("Valor estimado"), 100),  coluna("MOTIVO", tr("Motivo"), 200),
        coluna("APLICACAO", tr("Aplicação"), 100)};
    // The two formats are set by position, MOMENTO at 0 and VALOR at 8: a column inserted or moved
    // before them needs these indexes changed too.
    colunas[0].displayFormat = "dd/mm/yyyy hh:nn:ss";
    colunas[8].displayFormat = "###,##0.00"; // VALOR
    cxGridHistorico->setColumns(std::move(colunas));
    cxGridHistorico->setReadOnly(true);
    cxGridHistorico->setDataSource(&DS_Historico);
    auto* layout = new QVBoxLayout(ClientArea);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(cxGridHistorico);
}

void TF_HistoricoDecisao::FormShow() {
    TF_Single_Form5::FormShow();
    // Closed first, so that showing the dialog again reads entries written meanwhile.
    Q_Historico.close();
    Q_Historico.open();
}
