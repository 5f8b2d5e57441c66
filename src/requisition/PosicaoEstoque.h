#pragma once

#include <QString>

#include <array>

namespace kolva::db {
class Query;
}

// The stock panel of the requisition form: current, minimum and maximum stock, consumption
// this month, last month and the quarter's average, quantities in other open requisitions
// and in open orders, price of the last purchase; in this order.
using FigurasEstoque = std::array<double, 9>;

// The figures of the material for the record's stock room (0: the material's own), company,
// date and key. Every figure is 0 for a material of 0 or less, or without an active stock row.
[[nodiscard]] FigurasEstoque lePosicaoEstoque(double material, const kolva::db::Query& registro);

// "###,##0.00" with the session's separators.
[[nodiscard]] QString formataFigura(double valor);
