#pragma once

#include <QDate>

class TF_Detalhe_Solicitacao_Compra_Usuario;
namespace kolva::db {
class Query;
}

// The defaults and the checks of a batch's item, without the batch form: what they read of
// the batch form is handed over here.
struct ContextoItemLote {
    // The batch form's item query, on the row being appended or stored.
    kolva::db::Query& item;
    // The batch record (the batch form's MainTable).
    kolva::db::Query& lote;
    // The requisition form editing the item: its flags, its fields' texts and focus targets.
    TF_Detalhe_Solicitacao_Compra_Usuario& formulario;
    // The batch form's Q_Funcionario.
    kolva::db::Query& funcionario;
};

// A new item takes its number, year and defaults from the batch and the current user.
void PreencheNovoItemLote(const ContextoItemLote& contexto);
// The same, with the workstation's date given (the year comes from it, the date from the
// batch).
void PreencheNovoItemLote(const ContextoItemLote& contexto, const QDate& hoje);

// Before an item is stored: the approval-limit rules, then every check of the item in their
// order; some complete the item. The first check that fails tells the user, moves the focus
// to the requisition form's field concerned and aborts the post with the silent abort.
void ChecaItemLoteAntesDeGravar(const ContextoItemLote& contexto);

// The latest block-history entry decides; the material's own situation only when it has
// none.
[[nodiscard]] bool MaterialBloqueadoLote(double codigo_material);
