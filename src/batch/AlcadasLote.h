#pragma once

namespace kolva::db {
class Query;
}

// The approval-limit rules of a batch item, before it is stored. While the item's company
// has them switched on, the item must be of the type of the items already in the batch, a
// rule must exist for its cost object (direct application) or its family and group
// (stock), and its rule may add no level set or value range to that of a stored item. A
// refusal shows a warning and ends with the silent abort.
void ChecaAlcadasLote(const kolva::db::Query& item);
