// Stand-ins until the item checks and the closing report are merged: every call fails with
// a plain error, which the guard shows.

#include "batch/RelatorioFechamentoLote.h"
#include "batch/ValidacaoItemLote.h"

#include <stdexcept>

namespace {

[[noreturn]] void indisponivel() {
    throw std::runtime_error("ainda não disponível");
}

} // namespace

void PreencheNovoItemLote(const ContextoItemLote&) {
    indisponivel();
}

void ChecaItemLoteAntesDeGravar(const ContextoItemLote&) {
    indisponivel();
}

bool MaterialBloqueadoLote(double) {
    indisponivel();
}

QString RelatorioFechamentoLote::GeraPdf(qlonglong) {
    indisponivel();
}

QColor CoresItemLote::corDoTexto(const EstadoItem&, int) {
    indisponivel();
}

QColor CoresItemLote::fundoSelecionado() {
    indisponivel();
}
