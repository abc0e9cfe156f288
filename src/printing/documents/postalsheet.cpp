// The postal submission sheet: the post's form of ten consignments a page, with the
// addressee column filled from one invoice, order, organisation or a selection. The
// preview asks which address each record sends to; the printer and the PDF repeat
// those answers.

#include "mailandlogbook.h"

#include "printing/frmTisk.h"
#include "printing/reports/reports.h"

#include "common/modMain.h"
#include "common/modMain_state.h"
#include "platform/core/services.h"
#include "platform/core/vberror.h"
#include "platform/db/dao.h"
#include "platform/forms/form.h"

#include <QHash>

using namespace platform;
using namespace printing;

namespace {

using documents::mailprint::blankTrimmed;
using documents::mailprint::textOf;

QString uiText(const char *czech)
{
    return documents::mailprint::programText(czech);
}

QString uiText(const QString &czech)
{
    return documents::mailprint::programText(czech);
}

enum class RecordKind { Invoice, Order, Organisation };

struct Address {
    QString name, second, street, city, postcode, state;
    bool printsRow() const { return !name.isEmpty() || !second.isEmpty(); }
};

// One record's source: its columns by name.
class Record {
public:
    explicit Record(db::Recordset &rs) : rs_(rs) {}
    Variant operator[](const char *column) const { return rs_[QString::fromLatin1(column)]; }
    QString text(const char *column) const { return blankTrimmed(textOf((*this)[column])); }

private:
    db::Recordset &rs_;
};

std::unique_ptr<db::Recordset> organisation(const Variant &ico)
{
    return modMain::gDatabase->OpenRecordset(QStringLiteral("Select * From F_Organ Where ico=") +
                                                 modMain::ToSqlLiteral(ico),
                                             db::dbOpenSnapshot);
}

Address mainAddress(const Record &r)
{
    return {r.text("Nazev"), r.text("Jmeno"), r.text("Ulice"), r.text("Mesto"), r.text("PSC"), r.text("Stat")};
}

Address shippingAddress(const Record &r)
{
    return {r.text("Nazev"), r.text("ZJmeno"), r.text("ZUlice"), r.text("ZMesto"), r.text("ZPSC"), r.text("ZStat")};
}

Address shippingOf(const Variant &ico)
{
    auto org = organisation(ico);
    if (org->EOF())
        return {};
    return shippingAddress(Record(*org));
}

Address addressFor(RecordKind kind, const Record &r, int choice)
{
    switch (kind) {
    case RecordKind::Invoice:
        switch (choice) {
        case 0: return mainAddress(r);
        case 1: return shippingOf(r["ICO"]);
        case 2:
            return {r.text("NazevP"), r.text("JmenoP"), r.text("UliceP"), r.text("MestoP"), r.text("PSCP"),
                    r.text("StatP")};
        case 3: return shippingOf(r["ICOP"]);
        default: return {};
        }
    case RecordKind::Order:
        switch (choice) {
        case 0: return mainAddress(r);
        case 1: return shippingOf(r["ICO"]);
        default: return {};
        }
    case RecordKind::Organisation:
        switch (choice) {
        case 0: return mainAddress(r);
        case 1: return shippingAddress(r);
        default: return {};
        }
    }
    return {};
}

bool organisationWithShipping(const Variant &ico, bool *exists = nullptr)
{
    auto org = organisation(ico);
    if (exists)
        *exists = !org->EOF();
    return !org->EOF() && documents::hasShippingAddress(*org);
}

// The four buttons of the question; an empty caption gives no button.
QStringList captionsFor(RecordKind kind, db::Recordset &rs)
{
    const Record r(rs);
    QStringList b{QString(), QString(), QString(), QString()};
    switch (kind) {
    case RecordKind::Invoice: {
        b[0] = uiText(textOf(r["Smer"]) == QLatin1String("V") ? "Odběratel" : "Dodavatel");
        if (organisationWithShipping(r["ICO"]))
            b[1] = uiText(b[0] + QStringLiteral(" - zasílací"));
        const Variant icop = r["ICOP"];
        // A Null ICOP is no empty one: it names nobody, so no recipient is offered.
        if (!icop.isNull() && blankTrimmed(textOf(icop)).isEmpty()) {
            if (!textOf(r["NazevP"]).isEmpty() || !textOf(r["JmenoP"]).isEmpty())
                b[2] = uiText("Příjemce");
        } else {
            bool exists = false;
            const bool shipping = organisationWithShipping(icop, &exists);
            if (exists)
                b[2] = uiText("Příjemce");
            if (shipping)
                b[3] = uiText("Příjemce - zasílací");
        }
        break;
    }
    case RecordKind::Order: {
        const Variant side = r["Strana"];
        b[0] = uiText(!side.isNull() && !side.isEmpty() && side.toDouble() == 0 ? "Odběratel" : "Dodavatel");
        if (organisationWithShipping(r["ICO"]))
            b[1] = uiText(b[0] + QStringLiteral(" - zasílací"));
        break;
    }
    case RecordKind::Organisation:
        b[0] = uiText("Hlavní adresa");
        if (documents::hasShippingAddress(rs))
            b[1] = uiText("Zasílací adresa");
        break;
    }
    return b;
}

// The key a record's answer is kept under.
QString recordKey(RecordKind kind, db::Recordset &rs)
{
    return textOf(rs[kind == RecordKind::Organisation ? QStringLiteral("ICO") : QStringLiteral("Inter")]);
}

void drawFrame(frmTisk &f, const QString &sender)
{
    DeviceFont &font = f.oDevice->font();
    font.Name = QStringLiteral("Arial CE");
    font.Bold = true;
    font.Size = 11;
    f.PrintText(QStringLiteral("POŠTOVNÍ PODACÍ ARCH"), 100, 0, 2, true, 0, false, 0, 2);
    font.Size = 10;
    f.PrintText(QStringLiteral("Odesílatel:"), 5, 0, 10, false, 195);
    f.PrintText(sender, 25, 0, -1, true, 175);
    font.Size = 9;
    font.Bold = false;
    f.PrintText(QStringLiteral("Placeno v hotovosti/Placeno převodem/Výplatní stroj (* Nehodící se škrtněte)"), 195, 0,
                17, false, 0, false, 0, 1);

    f.DrawLine(5, 22, 195, 248, 5, true);
    f.DrawLine(17, 22, 17, 248, 2);
    f.DrawLine(77, 22, 77, 248, 5);
    for (float x : {129.0f, 150.0f, 170.0f})
        f.DrawLine(x, 22, x, 248, 2);
    f.DrawLine(5, 38, 195, 38, 5);
    for (float y = 59; y <= 227; y += 21)
        f.DrawLine(5, y, 195, y, 2);

    struct Heading {
        const char *text;
        float x, y;
    };
    static const Heading headings[] = {
        {"Poř.", 11, 26},           {"číslo", 11, 31},
        {"Podací znaky", 47, 28},   {"Adresát - jméno, příjmení,", 103, 24},
        {"ulice, číslo domu,", 103, 28}, {"PSČ, místo určení", 103, 32},
        {"Dobírka", 139.5f, 28},    {"Udaná", 160, 26},
        {"cena", 160, 31},          {"Poznámka", 182.5f, 24},
        {"doplňkové", 182.5f, 28},  {"služby", 182.5f, 32},
    };
    for (const Heading &h : headings)
        f.PrintText(QString::fromUtf8(h.text), h.x, 0, h.y, true, 0, false, 0, 2);

    f.PrintText(QStringLiteral("Česká pošta, s.p., IČ 47114983"), 5, 0, 250);
    f.PrintText(QStringLiteral("Potvrzení pošty (otisk razítka APOST)"), 195, 0, -1, false, 0, false, 0, 1);
}

void printRow(frmTisk &f, const Address &a, float y)
{
    f.PrintText(a.name, 79, 0, y, false, 50, true);
    if (!a.second.isEmpty())
        f.PrintText(a.second, 79, -1, -1, false, 50, true);
    f.PrintText(a.street, 79, -1, -1, false, 50, true);
    f.PrintText(a.postcode + QLatin1Char(' ') + a.city, 79, -1, -1, false, 50, true);
    f.PrintText(a.state, 79, -1, -1, false, 50, true);
}

} // namespace

namespace documents {

void InstallPostalSheetRenderer()
{
    frmTisk::setRenderer(PrintRenderer::PostalSheet, [](frmTisk &f) { return f.RenderPostalSheet(); });
}

} // namespace documents

bool frmTisk::RenderPostalSheet()
{
    forms::setMousePointer(forms::vbHourglass);
    try {
        BeginDocument(false);
    } catch (const VbError &) {
        // As the device allows: the drawing reports what then fails.
    }
    nPage = 0;
    const bool onPreview = nDeviceKind == deviceKindPreview;

    try {
        auto owner = modMain::gDatabase->OpenRecordset(QStringLiteral("Select * From F_Majitel") + modMain::gDocLanguage,
                                                       db::dbOpenSnapshot);
        const QString sender = textOf((*owner)[QStringLiteral("Nazev")]) + QStringLiteral(", ") +
                               textOf((*owner)[QStringLiteral("Ulice")]) + QStringLiteral(", ") +
                               textOf((*owner)[QStringLiteral("Mesto")]);

        const QString key = textOf(cParam1), selection = textOf(cParam2);
        const QString lowered = selection.toLower();
        const RecordKind kind = key == QLatin1String("F") || lowered.contains(QLatin1String("f_vyfa")) ? RecordKind::Invoice
                                : key == QLatin1String("O") || lowered.contains(QLatin1String("f_obja"))
                                    ? RecordKind::Order
                                    : RecordKind::Organisation;
        QString sql;
        if (key == QLatin1String("F"))
            sql = QStringLiteral("Select * From F_VyfA where inter=") + modMain::ToSqlLiteral(nDocInter);
        else if (key == QLatin1String("O"))
            sql = QStringLiteral("Select * From F_ObjA where inter=") + modMain::ToSqlLiteral(nDocInter);
        else if (!key.isEmpty())
            sql = QStringLiteral("Select * From F_Organ where ico=") + modMain::ToSqlLiteral(key);
        else
            sql = selection;
        auto records = modMain::gDatabase->OpenRecordset(sql, db::dbOpenSnapshot);

        // The preview's answers by record key; a key met twice takes its answers in turn.
        QHash<QString, std::vector<qint16>> answers;
        QHash<QString, size_t> used;
        if (onPreview) {
            aAddressChoice.clear();
        } else {
            for (const AddressChoice &c : aAddressChoice)
                answers[c.key].push_back(c.choice);
        }
        qint16 standing = -1;
        const QString question = uiText("Zvolte adresu k tisku"), title = uiText("Tisk adres na poštovní podací arch"),
                      forAll = uiText("Nastavení platné pro všechny další záznamy");

        drawFrame(*this, sender);
        // Named after the sheet and its day: it never meets another document's PDF, and a
        // second sheet of the day is asked about before it replaces the first.
        cDocFileName = reports::documentFileName(QStringLiteral("Poštovní podací arch"), {Variant(appClock().today())});
        float rowY = 39;
        while (!records->EOF()) {
            const QString recordKeyText = recordKey(kind, *records);
            qint16 choice = 0;
            if (onPreview) {
                if (standing >= 0) {
                    choice = standing;
                } else {
                    const QStringList buttons = captionsFor(kind, *records);
                    forms::setMousePointer(forms::vbDefault);
                    const int answer = modMain::ShowMessage(question, buttons, title, 0, forAll, false);
                    choice = qint16(answer);
                    if (answer >= 1000) {
                        standing = qint16(answer - 1000);
                        choice = standing;
                    }
                    forms::setMousePointer(forms::vbHourglass);
                }
                aAddressChoice.push_back({recordKeyText, choice});
            } else {
                // A record the preview never met (it entered the selection since)
                // goes to its main address.
                const auto it = answers.constFind(recordKeyText);
                if (it != answers.constEnd()) {
                    size_t &n = used[recordKeyText];
                    if (n < it->size())
                        choice = (*it)[n];
                    ++n;
                }
            }
            const Address address = addressFor(kind, Record(*records), choice);
            if (address.printsRow()) {
                printRow(*this, address, rowY);
                rowY += 21;
            }
            records->MoveNext();
            if (rowY > 248 && !records->EOF()) {
                NextPage();
                drawFrame(*this, sender);
                rowY = 39;
            }
        }
    } catch (const VbError &e) {
        forms::setMousePointer(forms::vbDefault);
        messages().msgBox(documents::renderFailureText(e, "Chyba při tisku podacího archu."), vbExclamation, Caption());
        return false;
    }

    try {
        documents::mailprint::finishDocument(*this);
    } catch (const VbError &) {
        // The sheet is drawn; ending the job reports nothing more.
    }
    forms::setMousePointer(forms::vbDefault);
    return true;
}
