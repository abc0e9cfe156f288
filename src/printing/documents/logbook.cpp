// The vehicle log book: a landscape document with the holder, vehicle and period on
// its first page, the summary of the trips, and the trip table over as many pages as
// it needs, each page closed by the maker's footer.

#include "mailandlogbook.h"

#include "printing/frmTisk.h"

#include "common/modMain.h"
#include "common/modMain_state.h"
#include "platform/core/services.h"
#include "platform/core/vberror.h"
#include "platform/core/vbformat.h"
#include "platform/db/dao.h"
#include "platform/forms/form.h"

using namespace platform;
using namespace printing;

namespace {

using documents::mailprint::textOf;

QString uiText(const char *czech)
{
    return documents::mailprint::programText(czech);
}

// A stored number as the log book prints it; a Null prints nothing.
QString numberText(const Variant &v)
{
    if (v.isNull() || v.isEmpty())
        return QString();
    return modMain::DisplayNumberText(v.toDouble(), true);
}

// "(format(Datum, "yyyymmdd") >= '20240101')" for one bound of the period.
QString periodBound(const QString &day, const char *comparison)
{
    const QDate d = modMain::ParseDateDMY(day);
    return QStringLiteral("(format(Datum, \"yyyymmdd\") %1 '%2')")
        .arg(QLatin1String(comparison), d.toString(QStringLiteral("yyyyMMdd")));
}

QString periodCondition(const QString &from, const QString &to)
{
    QString c;
    if (!from.isEmpty())
        c = periodBound(from, ">=");
    if (!from.isEmpty() && !to.isEmpty())
        c += QStringLiteral(" AND ");
    if (!to.isEmpty())
        c += periodBound(to, "<=");
    return c;
}

QString periodText(const QString &from, const QString &to)
{
    if (!from.isEmpty() && !to.isEmpty())
        return uiText("Za období od") + QLatin1Char(' ') + from + QLatin1Char(' ') + uiText("do") + QLatin1Char(' ') + to;
    if (!from.isEmpty())
        return uiText("Za období od") + QLatin1Char(' ') + from;
    if (!to.isEmpty())
        return uiText("Za období do") + QLatin1Char(' ') + to;
    return QString();
}

float singleSum(platform::db::Recordset &rs, const char *alias)
{
    if (rs.EOF())
        return 0;
    const Variant v = rs[QString::fromLatin1(alias)];
    return v.isNull() || v.isEmpty() ? 0.0f : float(v.toDouble());
}

struct Column {
    const char *field;
    float x;
    int align;
    float maxWidth;
    enum Kind { Text, Date, Number } kind;
};

} // namespace

namespace documents {

void InstallLogBookRenderer()
{
    frmTisk::setRenderer(PrintRenderer::LogBook, [](frmTisk &f) { return f.RenderLogBook(); });
}

} // namespace documents

bool frmTisk::RenderLogBook()
{
    using namespace platform::db;
    forms::setMousePointer(forms::vbHourglass);
    // The log book goes to the preview and the printer only.
    cmdPDF.setEnabled(false);
    try {
        BeginDocument(true);
    } catch (const VbError &) {
        // As the device allows: the drawing reports what then fails.
    }
    nPage = 0;

    try {
        const QString vehicle = modMain::ToSqlLiteral(nDocInter);
        const QString from = textOf(cParam1), to = textOf(cParam2);
        const QString period = periodCondition(from, to);
        const QString inPeriod = period.isEmpty() ? QString() : QStringLiteral(" AND ") + period;

        bool withTimes = true;
        {
            auto param = modMain::gDatabase->OpenRecordset(QStringLiteral("select * from s_param"), dbOpenSnapshot);
            const Variant v = (*param)[QStringLiteral("KJCasy")];
            withTimes = v.isNull() || v.toBool();
        }
        auto car = modMain::gDatabase->OpenRecordset(QStringLiteral("Select * From F_Vozidla where inter=") + vehicle,
                                                     dbOpenSnapshot);
        auto trips = modMain::gDatabase->OpenRecordset(
            QStringLiteral("Select * From F_KnihaJizd where interV=") + vehicle + inPeriod +
                QStringLiteral(" Order by Poradi"),
            dbOpenSnapshot);
        auto owner = modMain::gDatabase->OpenRecordset(QStringLiteral("Select * From F_Majitel") + modMain::gDocLanguage,
                                                       dbOpenSnapshot);
        float tripCount = 0, fuel = 0;
        {
            auto totals = modMain::gDatabase->OpenRecordset(
                QStringLiteral("Select count(interv) as pj, sum(nakupphm) as phm From F_KnihaJizd where interV=") +
                    vehicle + inPeriod,
                dbOpenSnapshot);
            tripCount = singleSum(*totals, "pj");
            fuel = singleSum(*totals, "phm");
        }
        auto distance = [&](const char *alias, const char *type) {
            auto rs = modMain::gDatabase->OpenRecordset(
                QStringLiteral("Select sum(ujeto) as %1 From F_KnihaJizd where interV=").arg(QLatin1String(alias)) +
                    vehicle + inPeriod + QStringLiteral(" AND Typ=") + modMain::ToSqlLiteral(uiText(type)),
                dbOpenSnapshot);
            return singleSum(*rs, alias);
        };
        const float business = distance("ujetosl", "Služebně");
        const float privateKm = distance("ujetoso", "Soukromně");
        const float total = business + privateKm;
        const float consumption = total == 0 ? 0.0f : fuel / (total / 100);
        const float privateShare = total == 0 ? 0.0f : privateKm / (total / 100);

        // ---- header ----
        DeviceFont &font = oDevice->font();
        font.Name = QStringLiteral("Arial CE");
        font.Size = 14;
        PrintText(uiText("KNIHA JÍZD").toUpper(), 140, 0, 5, true, 0, false, 0, 2);
        font.Size = 10;
        PrintText(uiText("vozidla zahrnutého v majetku"), 140, 5, -1, true, 0, false, 0, 2);
        PrintText(uiText("(firemní vozidlo)"), 140, 5, -1, true, 0, false, 0, 2);
        DrawLine(5, 22, 280, 57, 0, true);
        auto label = [&](const char *czech, float step) { PrintText(uiText(czech), 7, step, -1); };
        auto value = [&](const Variant &v, float x) { PrintText(v, x, 0, -1, true); };
        label("Držitel vozidla - firma", 10);
        value((*owner)[QStringLiteral("Nazev")], 50);
        value(periodText(from, to), 180);
        label("Adresa", 5);
        const QString street = textOf((*owner)[QStringLiteral("Ulice")]).trimmed();
        value(street + (street.isEmpty() ? QString() : QStringLiteral(", ")) +
                  textOf((*owner)[QStringLiteral("Mesto")]).trimmed(),
              50);
        label("Telefon", 5);
        value((*owner)[QStringLiteral("Telefon")], 50);
        label("SPZ", 5);
        value((*car)[QStringLiteral("Spz")], 50);
        PrintText(uiText("Podpis řidiče") + QStringLiteral("  . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . "
                                                       ". . . . ."),
                  180, 0, -1);
        label("Vozidlo", 5);
        value((*car)[QStringLiteral("Vozidlo")], 50);
        label("Jméno řidiče", 5);
        value((*car)[QStringLiteral("Ridic")], 50);
        PrintText(uiText("Podpis odp.osoby") +
                      QStringLiteral("  . . . . . . . . . . . . . . . . . . . . . . . . . . .  . . . ."),
                  180, 0, -1);
        DrawLine(5, 57, 280, 70, 0, true);

        // ---- summary ----
        auto general = [](float v) { return modMain::DisplayNumberText(double(v), true); };
        auto twoDecimals = [](float v) { return vbFormat(Variant::single(v), QStringLiteral("0.00")); };
        label("Počet jízd", 9);
        value(general(tripCount), 25);
        PrintText(uiText("Nákup PHM(l)"), 50, 0, -1);
        value(general(fuel), 76);
        PrintText(uiText("Vypočítaná spotřeba (l/100km)"), 89, 0, -1);
        value(twoDecimals(consumption), 140);
        label("Ujetá vzdálenost:", 5);
        PrintText(uiText("Služebně (km)"), 50, 0, -1);
        value(general(business), 76);
        PrintText(uiText("Soukromně (km)"), 89, 0, -1);
        value(general(privateKm), 118);
        PrintText(uiText("Celkem (km)"), 132, 0, -1);
        value(general(total), 155);
        PrintText(uiText("Podíl soukromých cest (%)"), 180, 0, -1);
        value(twoDecimals(privateShare), 225);

        // ---- the trip table ----
        using C = Column;
        const std::vector<Column> columns =
            withTimes ? std::vector<Column>{{"Datum", 5, 0, 0, C::Date},        {"Ucel", 20, 0, 38, C::Text},
                                            {"Typ", 60, 0, 0, C::Text},         {"StartCas", 88, 1, 0, C::Text},
                                            {"Start", 91, 0, 35, C::Text},      {"StartStavKm", 139, 1, 0, C::Number},
                                            {"CilCas", 150, 1, 0, C::Text},     {"Cil", 153, 0, 35, C::Text},
                                            {"CilStavKm", 201, 1, 0, C::Number}, {"Smer", 203, 0, 0, C::Text},
                                            {"Ujeto", 226, 1, 0, C::Number},    {"NakupPHM", 238, 1, 0, C::Number},
                                            {"Pozn", 240, 0, 40, C::Text}}
                      : std::vector<Column>{{"Datum", 5, 0, 0, C::Date},        {"Ucel", 20, 0, 61, C::Text},
                                            {"Typ", 83, 0, 0, C::Text},         {"Start", 103, 0, 35, C::Text},
                                            {"StartStavKm", 151, 1, 0, C::Number}, {"Cil", 153, 0, 35, C::Text},
                                            {"CilStavKm", 201, 1, 0, C::Number}, {"Smer", 203, 0, 0, C::Text},
                                            {"Ujeto", 226, 1, 0, C::Number},    {"NakupPHM", 238, 1, 0, C::Number},
                                            {"Pozn", 240, 0, 40, C::Text}};
        struct HeadCaption {
            const char *text;
            float x;
            int align;
        };
        const std::vector<HeadCaption> captions =
            withTimes ? std::vector<HeadCaption>{{"Datum", 5, 0},    {"Účel cesty", 20, 0}, {"Typ cesty", 60, 0},
                                             {"Čas", 88, 1},     {"Místo", 91, 0},      {"Stav km", 139, 1},
                                             {"Čas", 150, 1},    {"Místo", 153, 0},     {"Stav km", 201, 1},
                                             {"Směr", 203, 0},   {"Ujeto km", 226, 1},  {"PHM (l)", 238, 1},
                                             {"Poznámka", 240, 0}}
                      : std::vector<HeadCaption>{{"Datum", 5, 0},    {"Účel cesty", 20, 0}, {"Typ cesty", 83, 0},
                                             {"Místo", 103, 0},  {"Stav km", 151, 1},   {"Místo", 153, 0},
                                             {"Stav km", 201, 1}, {"Směr", 203, 0},     {"Ujeto km", 226, 1},
                                             {"PHM (l)", 238, 1}, {"Poznámka", 240, 0}};
        struct Group {
            const char *text;
            float x, lineFrom, lineTo, line2From, line2To;
        };
        const Group groups[2] = {withTimes ? Group{"Odjezd", 110, 81, 103, 117, 139}
                                           : Group{"Odjezd", 127, 103, 120, 134, 151},
                                 withTimes ? Group{"Příjezd", 172, 143, 165, 179, 201}
                                           : Group{"Příjezd", 177, 153, 170, 184, 201}};
        std::vector<int> fields;
        fields.reserve(columns.size());
        for (const Column &c : columns)
            fields.push_back(trips->Fields(QString::fromLatin1(c.field)).ordinal());

        nLineY = 83;
        for (;;) {
            font.Size = 9;
            for (const Group &g : groups) {
                PrintText(QStringLiteral("  ") + uiText(g.text) + QStringLiteral("  "), g.x, 0, -1, false, 0, false, 0, 2);
                DrawLine(g.lineFrom, nLineY + 2, g.lineTo, nLineY + 2);
                DrawLine(g.line2From, nLineY + 2, g.line2To, nLineY + 2);
            }
            bool first = true;
            for (const HeadCaption &c : captions) {
                PrintText(uiText(c.text), c.x, first ? 5 : 0, -1, false, 0, false, 0, c.align);
                first = false;
            }
            DrawLine(5, nLineY + 4, 280, nLineY + 4);

            while (!trips->EOF()) {
                first = true;
                for (size_t i = 0; i < columns.size(); ++i) {
                    const Column &c = columns[i];
                    const Variant v = (*trips)[fields[i]];
                    QString text;
                    switch (c.kind) {
                    case Column::Date: text = v.isNull() || v.isEmpty() ? QString() : vbFormat(v, QStringLiteral("dd.mm.yy")); break;
                    case Column::Number: text = numberText(v); break;
                    case Column::Text: text = textOf(v); break;
                    }
                    PrintText(text, c.x, first ? 5 : 0, -1, false, c.maxWidth, false, 0, c.align);
                    first = false;
                }
                trips->MoveNext();
                if (oDevice->CurrentY() >= 185)
                    break;
            }

            DrawLine(5, 190, 280, 190);
            font.Size = 8;
            PrintText(modMain::gMakerName, 5, 0, 191);
            PrintText(uiText("Strana") + QStringLiteral("  ") + QString::number(nPage + 1), 142.5f, 0, -1, false, 0, false,
                      0, 2);
            PrintText(modMain::gWebName, 280, 0, -1, false, 0, false, 0, 1);
            if (trips->EOF())
                break;
            NextPage();
            nLineY = 5;
        }

        documents::mailprint::finishDocument(*this);
    } catch (const VbError &e) {
        forms::setMousePointer(forms::vbDefault);
        messages().msgBox(documents::renderFailureText(e, "Chyba při tisku knihy jízd."), vbExclamation, Caption());
        return false;
    }
    forms::setMousePointer(forms::vbDefault);
    return true;
}
