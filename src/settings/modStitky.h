#pragma once

// The ten label templates of S_Stitky, one row per layout 0 to 9: their sizes, the
// statement that writes one template, the repair of the table and the write
// transaction the designer runs every change in.

#include <QString>
#include <array>
#include <functional>

namespace platform::db {
class Database;
}

namespace modStitky {

inline constexpr int kLayouts = 10;
inline constexpr int kLines = 15;

// LabelLayout: the Pozice of a row.
enum LabelLayout : int {
    layoutStandard = 0, layoutA, layoutB, layoutC, layoutD, layoutE, layoutF, layoutG, layoutH, layoutAddresses
};

struct LabelGeometry {
    float SH = 0, SL = 0, SpaceT = 0, SpaceL = 0, SpaceH = 0, SpaceV = 0, Width = 0, Height = 0, Bott = 0;
    bool Cary = false, Okraje = false;
};

// The smallest label a layout prints on, in whole millimetres (its default size).
struct LabelSize {
    int width;
    int height;
};
LabelSize minimumSize(int layout);

// One line of a template as the save writes it.
struct TemplateLine {
    bool hasControls = false;  // false: written as "N" with an empty argument
    QString kind;              // LabelLineKind, or empty for a slot the page keeps hidden
    QString value;             // the fixed text, running number or field number
};

// What the save writes of one template.
struct TemplatePage {
    LabelGeometry geometry;
    std::array<double, 6> bars{};  // Bar1W, Bar1H, Bar2W, Bar2H, Bar3W, Bar3H
    std::array<TemplateLine, kLines> lines;
    QString ident;
    QString picture;
};

// "Update S_Stitky set ... WHERE pozice=" of one template.
QString TemplateUpdateSql(int position, const TemplatePage &page);

inline const QString kSaveFailed = QStringLiteral("Při ukládání údajů došlo k chybě. Údaje nebyly uloženy.");

// Runs the statements in one write transaction on the run's workspace; a failure
// rolls all of them back and shows the designer's save message.
bool RunTemplateTransaction(const QString &title, const std::function<void(platform::db::Database &)> &statements);

// One row per position 0 to 9: an empty table gets the ten default rows, a
// repeated position keeps the first row read for it, a missing one its default.
// Changes nothing when the table is whole; false after a failure (told).
bool RepairTemplates(const QString &title);

} // namespace modStitky
