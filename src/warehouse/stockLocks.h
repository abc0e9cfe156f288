#pragma once

// The refusal of a stock function while another live station works in the stock.

#include <QString>
#include <initializer_list>

namespace stocklocks {

// The first of the function codes ("SP" receipt, "SV" issue, "SU" period close, "SI"
// stocktaking) that another live station holds is told in its message, under the
// title with the information icon; true when one was found.
bool RefusedWhileOthersWork(std::initializer_list<const char *> codes, const QString &title);

} // namespace stocklocks
