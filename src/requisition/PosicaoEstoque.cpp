/*
 * Fills the stock panel by binding the current record's keys to the posicaoEstoque statement and
 * copying its single row into an array by column position. The array starts at zero, which is also
 * what the early exits return.
 */
#include "requisition/PosicaoEstoque.h"

#include "platform/db/query.h"
#include "platform/format/formats.h"
#include "requisition/ChecagensSolicitacao.h"
#include "requisition/DetalheSolicitacaoStatements.h"
#include "session/U_Datamodule_Library.h"

using kolva::db::Query;

FigurasEstoque lePosicaoEstoque(double material, const Query& registro) {
    FigurasEstoque figuras{};
    if (material <= 0)
        return figuras;
    const auto valor = [&registro](const char* nome) {
        return valorChave(registro.fieldByName(nome).value());
    };
    const QVariant almoxarifado = valor("codigo_almoxarifado");
    Query q(&Data_Base());
    q.setSql(DetalheSolicitacaoStatements::posicaoEstoque());
    q.setParam("codigo_material", valorChave(material));
    // The statement compares the room with 0, and a null would match neither case, so a missing
    // room is sent as 0.
    q.setParam("codigo_almoxarifado", almoxarifado.isNull() ? QVariant(0) : almoxarifado);
    const QDateTime data = registro.fieldByName("data").asDateTime();
    q.setParam("data_solicitacao", data.isValid() ? QVariant(data) : QVariant());
    q.setParam("codigo_empresa", valor("codigo_empresa"));
    q.setParam("ano_solicitacao", valor("ano_solicitacao"));
    q.setParam("numero_solicitacao", valor("numero_solicitacao"));
    q.open();
    if (q.isEmpty())
        return figuras;
    // The loop follows the array's size, so the statement needs at least that many columns.
    for (int i = 0; i < int(figuras.size()); ++i)
        figuras[size_t(i)] = q.field(i).asFloat();
    return figuras;
}

QString formataFigura(double valor) {
    return kolva::format::formatFloat("###,##0.00", valor);
}
