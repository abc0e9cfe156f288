// The item grid of the invoice editor and its totals.

#include "frmFakturyAktVyf.h"

// The grid's columns, lines and totals; until they are built the grid keeps its
// caption row and the totals show the stored head's values.
void frmFakturyAktVyf::SetupGridColumns() {}
void frmFakturyAktVyf::FillLines() {}
void frmFakturyAktVyf::RecalcTotals() {}
void frmFakturyAktVyf::cmdAdd_Click(int Index) { Q_UNUSED(Index); }
