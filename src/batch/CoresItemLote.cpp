/*
 * Picks the text colour of an item row in the batch grid, and the background of the selected row.
 * corDoTexto turns the process and purchase order texts into numbers, then runs a chain of tests
 * in which the first match wins. The order of the tests is therefore part of the rule.
 */
#include "batch/RelatorioFechamentoLote.h"

#include "platform/format/formats.h"

namespace CoresItemLote {

namespace {

const QColor roxo(128, 0, 128);
const QColor verde(0, 128, 0);
const QColor vermelho(255, 0, 0);
const QColor azul(0, 0, 255);
const QColor preto(0, 0, 0);
const QColor cinza(128, 128, 128);

// A number as the grid shows it; 0 when empty or not a number.
double numero(const QString& texto) {
    const kolva::format::Settings& s = kolva::format::settings();
    QString limpo = texto.trimmed();
    // The thousand separator must go first: with '.' for thousands and ',' for decimals, "1.234,5"
    // becomes "1234,5" and then "1234.5". The other way round, the new point would be removed as
    // well.
    limpo.remove(s.thousandSeparator);
    limpo.replace(s.decimalSeparator, '.');
    bool ok = false;
    const double valor = limpo.toDouble(&ok);
    return ok ? valor : 0;
}

} // namespace

QColor corDoTexto(const EstadoItem& item, int utilizaBaixa) {
    const double processo = numero(item.numeroProcesso);
    const double ordemCompra = numero(item.ordemCompra);
    const bool baixado = !item.dataBaixa.isEmpty();
    // With a utilizaBaixa other than 0 or 1 this is false and grey does not apply either, so the
    // row ends in the final purple.
    const bool naoBaixado = utilizaBaixa == 0 || (utilizaBaixa == 1 && !baixado);
    if (item.aprovado == "P" && naoBaixado)
        return roxo;
    if (item.aprovado == "S" && processo == 0 && naoBaixado)
        return verde;
    if (item.aprovado == "N" && naoBaixado)
        return vermelho;
    if (processo != 0 && ordemCompra == 0 && item.aprovado != "N" && naoBaixado)
        return azul;
    if (ordemCompra > 0 && naoBaixado)
        return preto;
    if (utilizaBaixa == 1 && baixado)
        return cinza;
    return roxo;
}

QColor fundoSelecionado() {
    return {10, 36, 106};
}

} // namespace CoresItemLote
