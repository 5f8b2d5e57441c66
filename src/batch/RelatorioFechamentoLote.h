#pragma once

#include "platform/report/layout.h"

#include <QColor>
#include <QString>
#include <QVariant>

// The closing report of a batch: its items with the stock and purchase figures of each
// material, laid out on Letter paper and written as a PDF.
namespace RelatorioFechamentoLote {

// Writes the batch's report to "Relatorio.pdf" in the private temporary folder (replacing
// the previous one) and returns the file's path. A failure throws: a DatabaseError from the
// report query, a plain error when the file cannot be written.
QString GeraPdf(qlonglong idSolicitacaoLote);

// The report's pages, placed but not drawn: what GeraPdf draws.
[[nodiscard]] kolva::report::Layout Paginas(qlonglong idSolicitacaoLote);

inline constexpr char nomeArquivo[] = "Relatorio.pdf";

} // namespace RelatorioFechamentoLote

// The colour of an item row in the batch grid, by its state; the legend uses the same ones.
namespace CoresItemLote {

// The hidden columns of the row as the grid shows them; empty text for an empty value.
struct EstadoItem {
    QString aprovado;
    QString numeroProcesso;
    QString ordemCompra;
    QString dataBaixa;
};

[[nodiscard]] QColor corDoTexto(const EstadoItem& item, int utilizaBaixa);
// The selected row: white text on this background.
[[nodiscard]] QColor fundoSelecionado();

} // namespace CoresItemLote
