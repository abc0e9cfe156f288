#include "printing/labels/labelWalk.h"

#include "platform/core/vberror.h"
#include "platform/db/dao.h"

namespace labels {

namespace {

float widthLimit(const SheetGeometry &g) { return g.Okraje ? 211.0f : 205.0f; }
float heightLimit(const SheetGeometry &g) { return g.Okraje ? 298.0f : 292.0f; }

// A limit counts as reached when the sum equals it.
bool rowEnds(const SheetGeometry &g, float columnOffset)
{
    return g.SL + g.SpaceL + columnOffset + g.Width >= widthLimit(g);
}
bool pageEnds(const SheetGeometry &g, float rowOffset)
{
    return g.SH + g.SpaceT + rowOffset + g.Height + g.Bott >= heightLimit(g);
}

} // namespace

SheetGeometry SheetGeometryOf(platform::db::Recordset &row)
{
    auto number = [&row](const char *column) {
        const platform::Variant v = row.Fields(QLatin1String(column)).Value();
        if (v.isNull())
            throw platform::VbError(94, QStringLiteral("Neplatné použití hodnoty Null"));
        return float(v.toDouble());
    };
    SheetGeometry g;
    g.SH = number("SH");
    g.SL = number("SL");
    g.Bott = number("Bott");
    g.SpaceT = number("SpaceT");
    g.SpaceL = number("SpaceL");
    g.SpaceH = number("SpaceH");
    g.SpaceV = number("SpaceV");
    g.Width = number("Width");
    g.Height = number("Height");
    g.Okraje = row.Fields(QStringLiteral("Okraje")).Value().toBool();
    return g;
}

int SheetColumns(const SheetGeometry &g)
{
    int n = 1;
    for (float c = g.SpaceH + g.Width; n < 1000 && !rowEnds(g, c); c += g.SpaceH + g.Width)
        ++n;
    return n;
}

int SheetRows(const SheetGeometry &g)
{
    int n = 1;
    for (float r = g.SpaceV + g.Height; n < 1000 && !pageEnds(g, r); r += g.SpaceV + g.Height)
        ++n;
    return n;
}

LabelWalk::LabelWalk(const SheetGeometry &g, float startColumn, float startRow, long count, long records)
    : g_(g), count_(count), records_(records), columnOffset_((g.SpaceH + g.Width) * startColumn),
      rowOffset_((g.SpaceV + g.Height) * startRow)
{
    place_.column = int(startColumn);
    place_.row = int(startRow);
    place_.x0 = g_.SL + g_.SpaceL + columnOffset_;
    place_.y0 = g_.SH + g_.SpaceT + rowOffset_;
}

bool LabelWalk::next(bool &newPage)
{
    newPage = false;
    ++place_.index;
    if (place_.index >= count_)
        return false;
    const bool several = records_ > 1;
    columnOffset_ += g_.SpaceH + g_.Width;
    ++place_.column;
    if (rowEnds(g_, columnOffset_)) {
        columnOffset_ = 0;
        place_.column = 0;
        rowOffset_ += g_.SpaceV + g_.Height;
        ++place_.row;
        if (pageEnds(g_, rowOffset_)) {
            rowOffset_ = 0;
            place_.row = 0;
            if (several && ++place_.record >= records_)
                return false;
            newPage = true;
            ++place_.page;
        } else if (several && ++place_.record >= records_) {
            return false;
        }
    } else if (several && ++place_.record >= records_) {
        return false;
    }
    place_.x0 = g_.SL + g_.SpaceL + columnOffset_;
    place_.y0 = g_.SH + g_.SpaceT + rowOffset_;
    return true;
}

std::vector<LabelPlace> WalkLabels(const SheetGeometry &g, float startColumn, float startRow, long count, long records)
{
    std::vector<LabelPlace> out;
    if (count < 1 || records < 1)
        return out;
    LabelWalk walk(g, startColumn, startRow, count, records);
    bool newPage = false;
    do
        out.push_back(walk.current());
    while (walk.next(newPage));
    return out;
}

} // namespace labels
