// The envelope: the recipient's address in large type towards the lower right, the
// own firm in small type at the upper left, on a preview page of the envelope's size
// or on the landscape printer page where the feeder puts the envelope. Printed into a
// file, it is a page of the envelope's size, as on the preview: a file has no feeder.

#include "mailandlogbook.h"

#include "printing/frmTisk.h"

#include "common/modMain.h"
#include "common/modMain_state.h"
#include "platform/core/services.h"
#include "platform/core/vberror.h"
#include "platform/db/dao.h"
#include "platform/forms/form.h"

#include <cmath>
#include <optional>

using namespace platform;
using namespace printing;

namespace documents {

namespace {

using mailprint::blankTrimmed;
using mailprint::textOf;

QString uiText(const QString &czech)
{
    return mailprint::programText(czech);
}

QString uiText(const char *czech)
{
    return mailprint::programText(czech);
}

std::unique_ptr<db::Recordset> open(const QString &sql)
{
    return modMain::gDatabase->OpenRecordset(sql, db::dbOpenSnapshot);
}

std::unique_ptr<db::Recordset> organisation(const Variant &ico)
{
    return open(QStringLiteral("Select * From F_Organ Where ico=") + modMain::ToSqlLiteral(ico));
}

QString shippingSql(const Variant &ico)
{
    return QStringLiteral("Select Nazev, zJmeno as Jmeno, zUlice as Ulice, zPsc as Psc, zMesto as Mesto, zStat as Stat "
                          "From F_Organ Where ico=") +
           modMain::ToSqlLiteral(ico);
}

struct Address {
    Variant nazev, jmeno, ulice, psc, mesto, stat;
};

Address addressOf(db::Recordset &rs)
{
    return {rs[QStringLiteral("Nazev")], rs[QStringLiteral("Jmeno")], rs[QStringLiteral("Ulice")],
            rs[QStringLiteral("Psc")],   rs[QStringLiteral("Mesto")], rs[QStringLiteral("Stat")]};
}

Address addressFrom(const QString &sql)
{
    auto rs = open(sql);
    return addressOf(*rs);
}

double settingNumber(const char *key)
{
    return modMain::LeadingNumber(modMain::GetSettingValue(QString::fromLatin1(key), QStringLiteral("0"), true));
}

// The feeder setting as a byte, rounded as a byte conversion rounds.
quint8 feederSetting()
{
    const double v = std::nearbyint(settingNumber("PodavacObalky"));
    if (v < 0 || v > 255)
        throw VbError(6, QStringLiteral("Přetečení"));
    return quint8(v);
}

bool knownFormat(quint8 format)
{
    return format >= 1 && format <= 4;
}

enum class Entry { Main, MainShipping, Recipient, RecipientShipping };

// Builds the address list, asks which one when there is a choice and reads it; no
// value when the user ended at the question.
std::optional<Address> chooseAddress(frmTisk &f)
{
    forms::setMousePointer(forms::vbHourglass);
    std::vector<std::pair<Entry, QString>> entries;
    std::unique_ptr<db::Recordset> invoice, org;
    const bool forInvoice = f.nDocInter != 0;
    if (forInvoice) {
        invoice = open(QStringLiteral("Select * From F_VyfA Where inter=") + modMain::ToSqlLiteral(f.nDocInter));
        if (invoice->EOF())
            throw VbError(3021, uiText("Záznam nebyl nalezen."));
        const QString main = textOf((*invoice)[QStringLiteral("Smer")]) == QLatin1String("V") ? uiText("Odběratel")
                                                                                               : uiText("Dodavatel");
        entries.emplace_back(Entry::Main, main);
        auto partner = organisation((*invoice)[QStringLiteral("Ico")]);
        if (!partner->EOF() && hasShippingAddress(*partner))
            entries.emplace_back(Entry::MainShipping, uiText(main) + QStringLiteral(" - zasílací"));
        const Variant icop = (*invoice)[QStringLiteral("icop")];
        if (blankTrimmed(textOf(icop)).isEmpty()) {
            if (!textOf((*invoice)[QStringLiteral("NazevP")]).isEmpty() ||
                !textOf((*invoice)[QStringLiteral("JmenoP")]).isEmpty())
                entries.emplace_back(Entry::Recipient, uiText("Příjemce"));
        } else {
            auto recipient = organisation(icop);
            if (!recipient->EOF()) {
                entries.emplace_back(Entry::Recipient, uiText("Příjemce"));
                if (hasShippingAddress(*recipient))
                    entries.emplace_back(Entry::RecipientShipping, uiText("Příjemce - zasílací"));
            }
        }
    } else {
        org = organisation(f.cParam1);
        if (org->EOF())
            throw VbError(3021, uiText("Záznam nebyl nalezen."));
        // The message window leaves out a button without a caption: a nameless
        // organisation still needs one for its main address.
        QString main = textOf((*org)[QStringLiteral("Nazev")]);
        if (blankTrimmed(main).isEmpty())
            main = uiText("Hlavní adresa");
        entries.emplace_back(Entry::Main, main);
        if (hasShippingAddress(*org))
            entries.emplace_back(Entry::MainShipping, uiText(main) + QStringLiteral(" - zasílací"));
    }
    forms::setMousePointer(forms::vbDefault);

    Entry chosen = Entry::Main;
    if (entries.size() > 1) {
        QStringList buttons;
        for (const auto &e : entries)
            buttons << e.second;
        buttons << uiText("Konec");
        const int answer = modMain::ShowMessage(uiText("Zvolte adresu k tisku"), buttons, uiText("Tisk adresy na obálku"));
        // Taken by the button's place, so that a name that reads like another button
        // (or like "Konec") still means its own address.
        if (answer < 0 || answer >= int(entries.size())) {
            f.nDocumentKind = printNothing;
            return std::nullopt;
        }
        chosen = entries[size_t(answer)].first;
    }

    switch (chosen) {
    case Entry::Main: return forInvoice ? addressOf(*invoice) : addressOf(*org);
    case Entry::MainShipping:
        return addressFrom(shippingSql(forInvoice ? (*invoice)[QStringLiteral("Ico")] : (*org)[QStringLiteral("Ico")]));
    case Entry::Recipient:
        return addressFrom(QStringLiteral("Select NazevP as Nazev, JmenoP as Jmeno, UliceP as Ulice, PscP as Psc, "
                                          "MestoP as Mesto, StatP as Stat From F_VyfA Where inter=") +
                           modMain::ToSqlLiteral(f.nDocInter));
    case Entry::RecipientShipping: return addressFrom(shippingSql((*invoice)[QStringLiteral("icop")]));
    }
    return std::nullopt;
}

void prepareDevice(frmTisk &f)
{
    forms::setMousePointer(forms::vbHourglass);
    // An envelope is printed, never saved as a PDF document.
    f.cmdPDF.setEnabled(false);
    try {
        switch (f.nDeviceKind) {
        case deviceKindPrinter:
            if (auto *p = dynamic_cast<PrinterDevice *>(f.oDevice)) {
                p->resetScale();
                if (p->printsIntoFile()) {
                    p->usePaper(f.EnvelopeWidth(), f.EnvelopeHeight());
                    break;
                }
            }
            f.oDevice->setOrientation(2);
            f.oDevice->setScaleMode(scaleMillimetres);
            break;
        case deviceKindPreview:
            // One page of the envelope's own size.
            if (auto *page = dynamic_cast<PreviewDocument *>(f.oDevice)) {
                page->startDocument(f.EnvelopeWidth(), f.EnvelopeHeight());
                page->setScaleMode(scaleMillimetres);
            }
            f.UpdateScrollBars();
            break;
        default: break;
        }
    } catch (const VbError &) {
        // As the device allows: the drawing reports what then fails.
    }
}

} // namespace

namespace mailprint {

QString textOf(const Variant &v)
{
    return v.isNull() || v.isEmpty() ? QString() : v.toString();
}

QString blankTrimmed(const QString &s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s[b] == QLatin1Char(' '))
        ++b;
    while (e > b && s[e - 1] == QLatin1Char(' '))
        --e;
    return s.mid(b, e - b);
}

QString programText(const QString &czech)
{
    return modMain::TranslateText(czech);
}

QString programText(const char *czech)
{
    return programText(QString::fromUtf8(czech));
}

void finishDocument(frmTisk &f)
{
    switch (f.nDeviceKind) {
    case deviceKindPrinter: f.EndDocument(); break;
    case deviceKindPreview:
        f.nPage = 0;
        f.lbl.setCaption(QStringLiteral("1/%1").arg(f.preview().pageCount()));
        break;
    default: break;
    }
}

} // namespace mailprint

bool hasShippingAddress(db::Recordset &org)
{
    for (const char *column : {"zJmeno", "zUlice", "zMesto", "zPsc", "zStat"})
        if (!blankTrimmed(textOf(org[QString::fromLatin1(column)])).isEmpty())
            return true;
    return false;
}

QString renderFailureText(const VbError &e, const char *czechDocumentText)
{
    if (e.number() == 482)
        return uiText("Tiskárna není připravena. Zkontrolujte stav tiskárny a tisk opakujte.");
    return uiText(czechDocumentText) + QStringLiteral("\r\n") + e.description();
}

void InstallEnvelopeRenderer()
{
    frmTisk::setRenderer(PrintRenderer::Envelope, [](frmTisk &f) {
        const bool drawn = f.RenderEnvelope();
        // A broken-off envelope stays on the preview, but never goes out half printed.
        return f.nDocumentKind != printNothing && (drawn || f.nDeviceKind == deviceKindPreview);
    });
}

} // namespace documents

// ---- sizes and positions -------------------------------------------------------------------

float frmTisk::EnvelopeWidth()
{
    switch (nSubKind) {
    case 1: return 162;
    case 2: return 221;
    case 3: return 228;
    case 4: return float(modMain::LeadingNumber(nEnvelopeWidth.isNull() ? QString() : nEnvelopeWidth.toString()));
    default: return 0;
    }
}

float frmTisk::EnvelopeHeight()
{
    switch (nSubKind) {
    case 1: return 115;
    case 2: return 110;
    case 3: return 160;
    case 4: return float(modMain::LeadingNumber(nEnvelopeHeight.isNull() ? QString() : nEnvelopeHeight.toString()));
    default: return 0;
    }
}

namespace {

// The envelope lies in the printer's feeder; anywhere else the page is the envelope.
bool inFeeder(frmTisk &f)
{
    if (f.nDeviceKind != deviceKindPrinter)
        return false;
    auto *p = dynamic_cast<PrinterDevice *>(f.oDevice);
    return !p || !p->printsIntoFile();
}

// The top of the recipient block on the envelope: 50 mm above its bottom edge.
float recipientTop(frmTisk &f)
{
    return documents::knownFormat(f.nSubKind) ? f.EnvelopeHeight() - 50 : 0;
}

float printableWidth(frmTisk &f)
{
    return f.oDevice ? float(f.oDevice->ScaleWidth()) : 0;
}

float printableHeight(frmTisk &f)
{
    return f.oDevice ? float(f.oDevice->ScaleHeight()) : 0;
}

} // namespace

float frmTisk::EnvelopeRecipientX()
{
    const float w = EnvelopeWidth();
    const float inEnvelope = documents::knownFormat(nSubKind) ? w - nAddressWidth : 0;
    if (!inFeeder(*this))
        return nEnvelopeFeed == 2 ? float(documents::settingNumber("ObalkaXF")) : inEnvelope;
    if (nEnvelopeFeed >= 2)
        return float(documents::settingNumber("ObalkaXF"));
    return printableWidth(*this) - w + inEnvelope + 7;
}

float frmTisk::EnvelopeRecipientY()
{
    const float r = recipientTop(*this), h = EnvelopeHeight();
    if (!inFeeder(*this))
        return nEnvelopeFeed == 2 ? float(documents::settingNumber("ObalkaYF")) : r;
    if (nEnvelopeFeed >= 2)
        return float(documents::settingNumber("ObalkaYF"));
    if (nEnvelopeFeed == 0)
        return r + printableHeight(*this) / 2 - h / 2;
    return r + printableHeight(*this) - h + 10;
}

float frmTisk::EnvelopeSenderX()
{
    if (!inFeeder(*this))
        return nEnvelopeFeed == 2 ? float(documents::settingNumber("ObalkaXM")) : 5;
    if (nEnvelopeFeed >= 2)
        return float(documents::settingNumber("ObalkaXM"));
    return printableWidth(*this) - EnvelopeWidth() + 5 + 7;
}

float frmTisk::EnvelopeSenderY()
{
    const float h = EnvelopeHeight();
    if (!inFeeder(*this))
        return nEnvelopeFeed == 2 ? float(documents::settingNumber("ObalkaYM")) : 5;
    if (nEnvelopeFeed >= 2)
        return float(documents::settingNumber("ObalkaYM"));
    if (nEnvelopeFeed == 0)
        return printableHeight(*this) / 2 - h / 2 + 5;
    return printableHeight(*this) - h + 5 + 10;
}

// ---- the envelope -----------------------------------------------------------------------------

bool frmTisk::RenderEnvelope()
{
    using namespace documents;
    using mailprint::textOf;
    using mailprint::blankTrimmed;
    std::optional<Address> address;
    std::unique_ptr<db::Recordset> owner;
    try {
        owner = open(QStringLiteral("Select * From F_Majitel") + modMain::gDocLanguage);
        address = chooseAddress(*this);
    } catch (const VbError &e) {
        // Nothing was drawn: the request ends as if the user had ended it.
        forms::setMousePointer(forms::vbDefault);
        messages().msgBox(renderFailureText(e, "Chyba při tisku obálky."), vbExclamation, Caption());
        nDocumentKind = printNothing;
        return false;
    }
    if (!address)
        return false;

    prepareDevice(*this);
    try {
        nEnvelopeFeed = feederSetting();
        DeviceFont &font = oDevice->font();
        font.Name = QStringLiteral("Arial CE");
        font.Bold = false;
        font.Size = 8;
        PrintText((*owner)[QStringLiteral("Nazev")], EnvelopeSenderX(), 0, EnvelopeSenderY());
        PrintText((*owner)[QStringLiteral("Ulice")], EnvelopeSenderX(), -1, -1);
        PrintText((*owner)[QStringLiteral("Mesto")], EnvelopeSenderX(), -1, -1);
        PrintText((*owner)[QStringLiteral("Stat")], EnvelopeSenderX(), -1, -1);

        font.Name = QStringLiteral("Arial CE");
        font.Bold = false;
        font.Size = 14;
        const Address &a = *address;
        const QString cityLine = textOf(a.psc) + QStringLiteral("   ") + textOf(a.mesto);
        double widest = 50;
        for (const QString &line : {textOf(a.nazev), textOf(a.jmeno), textOf(a.ulice), cityLine})
            widest = std::max(widest, oDevice->TextWidth(line));
        nAddressWidth = qint16(std::nearbyint(10 + widest));

        const bool secondLine = !blankTrimmed(textOf(a.jmeno)).isEmpty();
        PrintText(secondLine ? a.nazev : Variant(QString()), EnvelopeRecipientX(), 0, EnvelopeRecipientY());
        PrintText(secondLine ? a.jmeno : a.nazev, EnvelopeRecipientX(), -1, -1);
        PrintText(a.ulice, EnvelopeRecipientX(), -1, -1);
        PrintText(cityLine, EnvelopeRecipientX(), -1, -1);
        PrintText(a.stat, EnvelopeRecipientX(), -1, -1);

        mailprint::finishDocument(*this);
    } catch (const VbError &e) {
        forms::setMousePointer(forms::vbDefault);
        messages().msgBox(renderFailureText(e, "Chyba při tisku obálky."), vbExclamation, Caption());
        return false;
    }
    forms::setMousePointer(forms::vbDefault);
    return true;
}
