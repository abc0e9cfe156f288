#include "modOrganImport.h"

#include "common/modGetFile.h"
#include "common/modMain.h"
#include "common/modMain_state.h"
#include "common/modWebPages.h"
#include "organisations/modOrganizace.h"
#include "platform/core/services.h"
#include "platform/core/vberror.h"
#include "platform/db/dao.h"

#include <QFile>
#include <QStringDecoder>
#include <algorithm>

using platform::Variant;

namespace modOrganImport {

namespace {

QString tr(const char *text) { return modMain::TranslateText(QString::fromUtf8(text)); }
QString lit(const QString &s) { return modMain::ToSqlLiteral(Variant(s)); }

bool exists(const QString &column, const QString &value)
{
    return !modMain::gDatabase
                ->OpenRecordset(QStringLiteral("Select * from f_organ where ") + column + QLatin1Char('=') + lit(value),
                                platform::db::dbOpenSnapshot)
                ->EOF();
}

} // namespace

QString ListPath() { return modMain::gProgramFolder + QStringLiteral("hlaseni.txt"); }

QString ListAddress()
{
    // With the configured scheme: over plain HTTP anyone on the way could put their own
    // organisations into the list.
    return modWebPages::siteAddress(modWebPages::Site::MakerServer) + QStringLiteral("/zuq/admin/hlaseni.txt");
}

QString SourceTag() { return modMain::GetSettingValue(QStringLiteral("ImportSourceTag"), QStringLiteral("ZUQ")); }

bool DownloadList()
{
    // A list of an earlier opening is never read in place of this one.
    QFile::remove(ListPath());
    const quint8 r = modGetFile::DownloadFile(ListPath(), ListAddress(), 8);
    QString message;
    switch (r) {
    case modGetFile::DownloadOk: return true;
    case modGetFile::DownloadNoConnection: message = tr("Nelze navázat připojení k internetu"); break;
    case modGetFile::DownloadNoFile: message = tr("Požadovaný soubor nebyl nalezen"); break;
    default: message = modMain::gLastDownloadError; break;
    }
    platform::messages().msgBox(message, platform::vbOKOnly, QString());
    return false;
}

bool IsValidCompanyId(const QString &ic)
{
    return ic.size() <= 14 && modOrganizace::IsQueryableIc(ic);
}

List ReadList(const QByteArray &bytes)
{
    QStringDecoder decode("windows-1250");
    const QString text = decode(bytes);
    List list;
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        QString blank = line;
        blank.remove(QLatin1Char(' ')).remove(QChar(0));
        if (blank.isEmpty())
            continue;
        Record r;
        const QStringList parts = line.split(QLatin1Char('\t'));
        for (int f = 0; f < FieldCount; ++f)
            r.fields << parts.value(f).trimmed();
        if (!IsValidCompanyId(r.field(Ic))) {
            ++list.skipped;
            continue;
        }
        list.records.push_back(r);
    }
    return list;
}

int DuplicateMark(const Record &r)
{
    if (exists(QStringLiteral("ico"), r.field(Ic)))
        return 1;
    if (exists(QStringLiteral("nazev"), r.field(Firma)) || exists(QStringLiteral("dic"), r.field(Dic)))
        return 2;
    return 0;
}

std::vector<int> PagePositions(int p)
{
    std::vector<int> out;
    for (int i = p; i >= std::max(p - 19, 1); --i)
        out.push_back(i);
    return out;
}

int NextPageStart(int p) { return p == 0 ? -1 : p; }

int PreviousPageStart(int p, int count)
{
    if (count == p + 20)
        return -1;
    return std::min(p + 40, count);
}

namespace {

// The fields fitted to their columns as the editor fits its boxes, so that a long
// note or a postcode with its blank does not lose the whole record.
Record fitted(const Record &in)
{
    static const int widths[FieldCount] = {60, 60, 14, 50, 40, 40, 5, 0, 25, 200, 20, 50};
    Record r = in;
    while (r.fields.size() < FieldCount)
        r.fields << QString();
    for (int f = 0; f < FieldCount; ++f)
        if (widths[f] > 0)
            r.fields[f] = r.fields.value(f).left(widths[f]);
    r.fields[Psc] = modOrganizace::FitPostcode(in.field(Psc));
    return r;
}

} // namespace

bool SaveRecord(const Record &record)
{
    const Record r = fitted(record);
    const QString note = (QLatin1Char('(') + SourceTag() + QStringLiteral(") ") + r.field(Kontakt)).left(50);
    const QString dic = r.field(Dic);
    auto &db = *modMain::gDatabase;
    try {
        db.Execute(QStringLiteral("Insert into F_Organ (ICO, DIC, Nazev, Jmeno, Ulice, Mesto, PSC, Stat, Telefon, Fax, "
                                  "EMail, Sleva, PredUcet, Ucet, KodB, Mobil, Sdani, Banka, Dph, Druh, Skupina, Www, "
                                  "Jazyk, Pozn, Iban, Bic, Archiv, IcDph, Mena, Splatnost, ZJmeno, ZUlice, ZMesto, "
                                  "ZPSC, ZStat, UcNakup, UcProdej, EU, UcNakupSluzeb, UcProdejSluzeb, UcetNaFakturu) "
                                  "Values (") +
                   QStringList{lit(r.field(Ic)), lit(dic), lit(r.field(Firma)), lit(r.field(Jmeno)),
                               lit(r.field(Ulice)), lit(r.field(Mesto)), lit(r.field(Psc)), QStringLiteral("''"),
                               lit(r.field(Telefon)), QStringLiteral("''"), lit(r.field(Email)), QStringLiteral("0"),
                               QStringLiteral("''"), QStringLiteral("''"), QStringLiteral("''"), QStringLiteral("''"),
                               QStringLiteral("1"), QStringLiteral("''"),
                               dic.isEmpty() ? QStringLiteral("0") : QStringLiteral("1"), QStringLiteral("'O'"),
                               lit(r.field(Faktura)), QStringLiteral("''"), QStringLiteral("''"), lit(note),
                               QStringLiteral("''"), QStringLiteral("''"), QStringLiteral("0"), lit(r.field(IcDph)),
                               QStringLiteral("''"), QStringLiteral("14"), QStringLiteral("''"), QStringLiteral("''"),
                               QStringLiteral("''"), QStringLiteral("''"), QStringLiteral("''"), QStringLiteral("''"),
                               QStringLiteral("''"), QStringLiteral("0"), QStringLiteral("''"), QStringLiteral("''"),
                               QStringLiteral("0")}
                       .join(QStringLiteral(", ")) +
                   QLatin1Char(')'));
        if (db.RecordsAffected() == 0)
            db.Execute(QStringLiteral("Update F_Organ set DIC=") + lit(dic) + QStringLiteral(", Nazev=") +
                       lit(r.field(Firma)) + QStringLiteral(", Jmeno=") + lit(r.field(Jmeno)) +
                       QStringLiteral(", Ulice=") + lit(r.field(Ulice)) + QStringLiteral(", Mesto=") +
                       lit(r.field(Mesto)) + QStringLiteral(", PSC=") + lit(r.field(Psc)) +
                       QStringLiteral(", Telefon=") + lit(r.field(Telefon)) + QStringLiteral(", EMail=") +
                       lit(r.field(Email)) + QStringLiteral(", Pozn=") + lit(note) + QStringLiteral(", Skupina=") +
                       lit(r.field(Faktura)) + QStringLiteral(", IcDph=") + lit(r.field(IcDph)) +
                       QStringLiteral("  Where ico= ") + lit(r.field(Ic)));
        if (!r.field(IcDph).isEmpty())
            db.Execute(QStringLiteral("Update f_organ set jazyk='Slovensky' Where ico= ") + lit(r.field(Ic)));
    } catch (const platform::VbError &) {
        return false;
    }
    return true;
}

QString SavedMessage(int saved, int skipped, const QStringList &refused)
{
    QString m = refused.isEmpty() ? tr("Označené záznamy byly uloženy") : tr("Některé označené záznamy nebyly uloženy");
    m += QStringLiteral("\r\n") + tr("Uloženo:") + QLatin1Char(' ') + QString::number(saved);
    if (skipped > 0)
        m += QStringLiteral(", ") + tr("přeskočeno (bez platného IČ):") + QLatin1Char(' ') + QString::number(skipped);
    if (!refused.isEmpty())
        m += QStringLiteral("\r\n") + tr("Databáze odmítla:") + QLatin1Char(' ') + QString::number(refused.size()) +
             QStringLiteral("\r\n") + refused.join(QStringLiteral("\r\n"));
    return m;
}

QString RecordName(const Record &r) { return r.field(Firma) + QStringLiteral(" (") + r.field(Ic) + QLatin1Char(')'); }

} // namespace modOrganImport
