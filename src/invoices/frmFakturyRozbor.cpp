#include "frmFakturyRozbor.h"

#include "common/modMain.h"
#include "platform/core/services.h"
#include "printing/frmTisk.h"

#include <QPointer>

using namespace platform::forms;
using platform::Variant;

namespace analyses {

namespace {
std::optional<int> wholeYear(const QString &text)
{
    bool ok = false;
    const int y = text.trimmed().toInt(&ok);
    if (!ok || y < 0 || y > 9999)
        return std::nullopt;
    return y < 100 ? y + 2000 : y;
}
} // namespace

std::optional<Period> PeriodOf(int monthFrom, const QString &yearFrom, int monthTo, const QString &yearTo)
{
    const auto y1 = wholeYear(yearFrom), y2 = wholeYear(yearTo);
    if (!y1 || !y2 || monthFrom < 1 || monthFrom > 12 || monthTo < 1 || monthTo > 12)
        return std::nullopt;
    const QDate from(*y1, monthFrom, 1);
    const QDate to = QDate(*y2, monthTo, 1).addMonths(1).addDays(-1);
    if (!from.isValid() || !to.isValid())
        return std::nullopt;
    return Period{from, to};
}

QString DateText(const QDate &date) { return date.toString(QStringLiteral("d.M.yyyy")); }

std::optional<Report> ReportOf(const QString &code)
{
    const std::pair<const char *, const char *> single[] = {
        {"V", "Rozbor fakturace dle odběratelů v období od"},
        {"P", "Rozbor fakturace dle dodavatelů v období od"},
        {"O", "Rozbor objednávek dle dodavatelů v období od"},
        {"Z", "Rozbor zakázek dle odběratelů v období od"}};
    for (const auto &[c, prefix] : single)
        if (code == QLatin1String(c))
            return Report{9, QString::fromUtf8(prefix)};
    static const QStringList sales = {
        QStringLiteral("VOdOb"), QStringLiteral("VOdZb"), QStringLiteral("VZbOb"), QStringLiteral("VZbOd"),
        QStringLiteral("VSkOb"), QStringLiteral("VSkZb"), QStringLiteral("ODoOb"), QStringLiteral("ODoZb"),
        QStringLiteral("OZbOb"), QStringLiteral("OZbDo"), QStringLiteral("ZOdOb"), QStringLiteral("ZOdZb"),
        QStringLiteral("ZZbOb"), QStringLiteral("ZZbOd")};
    if (!sales.contains(code))
        return std::nullopt;
    const QChar first = code.at(0);
    const char *prefix = first == QLatin1Char('V')   ? "Rozbor fakturace v období od"
                         : first == QLatin1Char('O') ? "Rozbor objednávek v období od"
                                                     : "Rozbor zakázek v období od";
    return Report{22, QString::fromUtf8(prefix)};
}

QString Title(const QString &prefix, const Period &p)
{
    return modMain::TranslateText(prefix) + QLatin1Char(' ') + DateText(p.from) + QLatin1Char(' ') +
           modMain::TranslateText(QStringLiteral("do")) + QLatin1Char(' ') + DateText(p.to);
}

} // namespace analyses

PeriodDialog::PeriodDialog(const QString &className)
    : Form(className), Frame1(*this, QStringLiteral("Frame1")), Label1(Frame1, QStringLiteral("Label1")),
      Label2(Frame1, QStringLiteral("Label2")), comOd(Frame1, QStringLiteral("comOd"), -1, vbComboDropdownList),
      comDo(Frame1, QStringLiteral("comDo"), -1, vbComboDropdownList), txtOd(Frame1, QStringLiteral("txtOd")),
      txtDo(Frame1, QStringLiteral("txtDo")), cmdTisk(*this, QStringLiteral("cmdTisk")),
      cmdKonec(*this, QStringLiteral("cmdKonec"))
{
    setMdiChild(false);
    setToolWindow(true);
    setFixedBorder(true);
    setClientSize(4200, 1900);
    Frame1.setCaption(QStringLiteral("Období"));
    Frame1.Move(120, 60, 3960, 1200);
    Label1.setCaption(QStringLiteral("Od:"));
    Label1.Move(120, 330, 500, 255);
    comOd.Move(660, 300, 1900, 315);
    txtOd.Move(2640, 300, 1100, 315);
    Label2.setCaption(QStringLiteral("Do:"));
    Label2.Move(120, 750, 500, 255);
    comDo.Move(660, 720, 1900, 315);
    txtDo.Move(2640, 720, 1100, 315);
    for (TextBox *t : {&txtOd, &txtDo}) {
        t->setMaxLength(4);
        t->setFontBold(true);
    }
    cmdTisk.setCaption(QStringLiteral("&Tisk"));
    cmdTisk.Move(1560, 1380, 1200, 375);
    cmdKonec.setCaption(QStringLiteral("&Konec"));
    cmdKonec.Move(2880, 1380, 1200, 375);
    cmdTisk.Click = [this] { cmdTisk_Click(); };
    cmdKonec.Click = [this] { Unload(); };
}

void PeriodDialog::Form_Load()
{
    static const char *const months[] = {"Leden",  "Únor",  "Březen", "Duben",  "Květen",   "Červen",
                                         "Červenec", "Srpen", "Září",   "Říjen", "Listopad", "Prosinec"};
    for (ComboBox *c : {&comOd, &comDo}) {
        for (int m = 0; m < 12; ++m) {
            c->AddItem(modMain::TranslateText(QString::fromUtf8(months[m])));
            c->setItemData(c->NewIndex(), m + 1);
        }
    }
    const QDate today = platform::appClock().today();
    comOd.setListIndex(today.month() - 1);
    comDo.setListIndex(today.month() - 1);
    txtOd.setText(QString::number(today.year()));
    txtDo.setText(QString::number(today.year()));
    modMain::TranslateForm(*this, 0);
}

void PeriodDialog::cmdTisk_Click()
{
    const auto period = analyses::PeriodOf(comOd.ItemData(comOd.ListIndex()), txtOd.Text(),
                                           comDo.ItemData(comDo.ListIndex()), txtDo.Text());
    if (!period) {
        // No date can be made of it: nothing prints and the dialog stays.
        platform::messages().msgBox(modMain::TranslateText(QStringLiteral("Zadejte rok jako celé číslo.")),
                                    platform::vbExclamation, Caption());
        (analyses::PeriodOf(1, txtOd.Text(), 1, QStringLiteral("2000")) ? txtDo : txtOd).SetFocus();
        return;
    }
    print(*period);
}

frmFakturyRozbor::frmFakturyRozbor() : PeriodDialog(QStringLiteral("frmFakturyRozbor"))
{
    setCaption(QStringLiteral("Rozbory fakturace"));
    cmdKonec.setCancel(true);
}

void frmFakturyRozbor::Run(const QString &code, bool detail)
{
    QPointer<frmFakturyRozbor> f = new frmFakturyRozbor;
    f->cAnalysisCode = code;
    f->bDetail = detail;
    f->Show(vbModal);
    if (f && !f->isUnloaded())
        f->Unload();
}

void frmFakturyRozbor::print(const analyses::Period &period)
{
    const auto report = analyses::ReportOf(cAnalysisCode);
    if (!report)
        return;
    frmTisk::instance().TiskSql(report->type, QString(), analyses::Title(report->prefix, period),
                                Variant(analyses::DateText(period.from)), Variant(analyses::DateText(period.to)),
                                Variant(bDetail), Variant(cAnalysisCode));
}

frmFakturyVykazPDP::frmFakturyVykazPDP() : PeriodDialog(QStringLiteral("frmFakturyVykazPDP"))
{
    setCaption(QStringLiteral("Výkaz přenesení daňové povinnosti"));
}

void frmFakturyVykazPDP::Run(const QString &smer)
{
    QPointer<frmFakturyVykazPDP> f = new frmFakturyVykazPDP;
    f->cSmer = smer;
    f->Show(vbModal);
    if (f && !f->isUnloaded())
        f->Unload();
}

void frmFakturyVykazPDP::print(const analyses::Period &period)
{
    frmTisk::instance().TiskSql(20, QString(),
                                analyses::Title(QStringLiteral("Výkaz přenesení daňové povinnosti v období od"), period),
                                Variant(analyses::DateText(period.from)), Variant(analyses::DateText(period.to)),
                                Variant(cSmer));
}
