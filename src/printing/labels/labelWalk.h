#pragma once

// The walk over a label sheet: where each label of a run stands, when a row and a
// page end and which record it takes. The print and the start-position chooser
// both follow it, so every position the chooser offers is one the print uses.

#include <vector>

namespace platform::db {
class Recordset;
}

namespace labels {

struct SheetGeometry {
    float SH = 0, SL = 0, SpaceT = 0, SpaceL = 0, SpaceH = 0, SpaceV = 0, Width = 0, Height = 0, Bott = 0;
    bool Okraje = false;  // the whole sheet: 211 × 298 mm usable instead of 205 × 292
};

struct LabelPlace {
    int page = 0;
    int column = 0, row = 0;  // on the page, from 0
    int index = 0;            // of the run, from 0
    int record = 0;           // from 0; always 0 with one record
    float x0 = 0, y0 = 0;     // top left corner, mm
};

// The geometry of an S_Stitky row; a size that is Null is an error.
SheetGeometry SheetGeometryOf(platform::db::Recordset &templateRow);

// Columns of a row and rows of a page, counted from the first position.
int SheetColumns(const SheetGeometry &g);
int SheetRows(const SheetGeometry &g);

// One label after another; the first at the start position, whatever the limits.
class LabelWalk {
public:
    // records: how many records the run has; with one, every label takes it.
    LabelWalk(const SheetGeometry &g, float startColumn, float startRow, long count, long records);
    const LabelPlace &current() const { return place_; }
    // Moves to the next label; false when the run has ended (the count reached or no
    // record left). newPage tells that the label begins a new page.
    bool next(bool &newPage);

private:
    SheetGeometry g_;
    long count_, records_;
    float columnOffset_, rowOffset_;
    LabelPlace place_;
};

// Every label of a run, for the tests and the chooser.
std::vector<LabelPlace> WalkLabels(const SheetGeometry &g, float startColumn, float startRow, long count,
                                   long records);

} // namespace labels
