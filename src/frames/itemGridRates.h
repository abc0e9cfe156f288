#pragma once

// The check of the item grid's VAT rates before a document is saved.

#include <vector>

namespace platform::forms {
class FlexGrid;
}

namespace itemGrid {

// The first shown item row of the grid (type column 13 blank) whose rate (column 8) is
// none of the rates (documentSave::RatesOfYear), compared as numbers with an empty
// cell as 0; 0 when all are.
int RowWithRateOutside(const platform::forms::FlexGrid &flg, const std::vector<double> &rates);

} // namespace itemGrid
