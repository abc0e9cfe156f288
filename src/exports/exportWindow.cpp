#include "exports/exportWindow.h"

#include "common/frmKalendar.h"
#include "common/modMain.h"
#include "common/modMain_state.h"
#include "platform/core/services.h"

using namespace platform::forms;

ExportWindow::ExportWindow(const QString &className)
    : Form(className), fraHorni(*this, QStringLiteral("fraHorni")), lblOd(fraHorni, QStringLiteral("lblOd")),
      lblDo(fraHorni, QStringLiteral("lblDo")), lblDruh(fraHorni, QStringLiteral("lblDruh")),
      txtOd(fraHorni, QStringLiteral("txtOd")), txtDo(fraHorni, QStringLiteral("txtDo")),
      picOd(fraHorni, QStringLiteral("picOd")), picDo(fraHorni, QStringLiteral("picDo")),
      lst(fraHorni, QStringLiteral("lst"))
{
    setMdiChild(false);
    setToolWindow(true);
    setFixedBorder(true);
    fraHorni.setCaption(QStringLiteral("Výběr faktur"));
    fraHorni.Move(120, 60, 6480, 2280);
    lblOd.setCaption(QStringLiteral("Datum vystavení od:"));
    lblOd.Move(120, 330, 1700, 255);
    txtOd.Move(1860, 300, 1200, 315);
    txtOd.setMaxLength(10);
    picOd.Move(3090, 300, 315, 315);
    lblDo.setCaption(QStringLiteral("do:"));
    lblDo.Move(3600, 330, 400, 255);
    txtDo.Move(4020, 300, 1200, 315);
    txtDo.setMaxLength(10);
    picDo.Move(5250, 300, 315, 315);
    for (PictureBox *p : {&picOd, &picDo})
        p->setPicture(frmKalendar::Picture());
    lblDruh.setCaption(QStringLiteral("Druh faktury:"));
    lblDruh.Move(120, 780, 1700, 255);
    lst.setStyle(vbListBoxCheckbox);
    lst.Move(1860, 750, 3360, 1380);
    for (const QString &entry : exportCommon::kindEntries())
        lst.AddItem(entry);
    FORMS_ON(txtOd, LostFocus);
    FORMS_ON(txtDo, LostFocus);
    FORMS_ON(picOd, Click);
    FORMS_ON(picDo, Click);
}

void ExportWindow::loadFrame()
{
    const QDate today = platform::appClock().now().date();
    const QDate first = QDate(today.year(), today.month(), 1).addMonths(-1);
    txtOd.setText(modMain::FormatDateDMY(first));
    txtDo.setText(modMain::FormatDateDMY(first.addDays(first.daysInMonth() - 1)));
    for (int i = 0; i < lst.ListCount(); ++i)
        lst.setSelected(i, i == 0 || i == 4);
}

QStringList ExportWindow::tickedKindCodes() const
{
    QStringList codes;
    for (int i = 0; i < lst.ListCount() && i < exportCommon::kindCodes().size(); ++i)
        if (lst.Selected(i))
            codes << exportCommon::kindCodes().at(i);
    return codes;
}

QDate ExportWindow::dateFrom() const { return modMain::ParseDateDMY(txtOd.Text()); }
QDate ExportWindow::dateTo() const { return modMain::ParseDateDMY(txtDo.Text()); }

void ExportWindow::txtOd_LostFocus() { txtOd.setText(modMain::NormalizeDateInput(txtOd.Text(), false)); }
void ExportWindow::txtDo_LostFocus() { txtDo.setText(modMain::NormalizeDateInput(txtDo.Text(), false)); }

void ExportWindow::picOd_Click()
{
    frmKalendar::Run(txtOd);
}

void ExportWindow::picDo_Click()
{
    frmKalendar::Run(txtDo);
}

void ExportWindow::reportResult(const exportCommon::Result &result, const QString &doneText, const QString &target,
                                const QString &title)
{
    const QString boxTitle = title.isEmpty() ? modMain::gAppTitle : title;
    if (!result.error.isEmpty()) {
        platform::messages().msgBox(modMain::TranslateText(QStringLiteral("Export dat se nezdařil:")) +
                                        QStringLiteral("\r\n") + result.error,
                                    platform::vbExclamation, boxTitle);
    } else if (result.invoices == 0) {
        platform::messages().msgBox(modMain::TranslateText(QStringLiteral("Ve zvoleném období není žádný záznam pro export")),
                                    platform::vbInformation, boxTitle);
    } else {
        platform::messages().msgBox(modMain::TranslateText(doneText) + QLatin1Char(' ') + target,
                                    platform::vbInformation, boxTitle);
        reportChangedCharacters(result, title);
        // The receiving program takes the files as written: the user learns which
        // values it gets cut or without.
        reportValues(result.cut,
                     QStringLiteral("Tyto hodnoty se nevešly do šířky svého pole a byly zkráceny (faktura: pole):"),
                     title);
        reportValues(result.leftOut,
                     QStringLiteral("Tyto hodnoty jsou delší, než formát souboru dovoluje, a nebyly zapsány "
                                    "(faktura: pole):"),
                     title);
    }
}

void ExportWindow::reportValues(const QStringList &values, const QString &heading, const QString &title)
{
    if (values.isEmpty())
        return;
    platform::messages().msgBox(modMain::TranslateText(heading) + QStringLiteral("\r\n") + listed(values),
                                platform::vbExclamation, title.isEmpty() ? modMain::gAppTitle : title);
}

void ExportWindow::reportChangedCharacters(const exportCommon::Result &result, const QString &title)
{
    if (result.changedCharacters == 0)
        return;
    platform::messages().msgBox(
        modMain::TranslateText(QStringLiteral("Znaky, které formát souboru nepřenese, byly nahrazeny nebo vynechány, "
                                              "počet:")) +
            QLatin1Char(' ') + QString::number(result.changedCharacters) + QStringLiteral("\r\n") +
            modMain::TranslateText(QStringLiteral("Týká se:")) + QStringLiteral("\r\n") + listed(result.changedIn),
        platform::vbExclamation, title.isEmpty() ? modMain::gAppTitle : title);
}

QString ExportWindow::listed(const QStringList &records)
{
    constexpr int shown = 20;
    if (records.size() <= shown)
        return records.join(QStringLiteral("\r\n"));
    return records.mid(0, shown).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n") +
           modMain::TranslateText(QStringLiteral("a další, počet:")) + QLatin1Char(' ') +
           QString::number(records.size() - shown);
}

DirectionExportWindow::DirectionExportWindow(const QString &className, const QString &caption)
    : ExportWindow(className), cmdExport(*this, QStringLiteral("cmdExport")), cmdKonec(*this, QStringLiteral("cmdKonec"))
{
    setCaption(caption);
    setClientSize(6720, 2940);
    cmdExport.setCaption(QStringLiteral("&Export"));
    cmdExport.Move(4140, 2460, 1140, 375);
    cmdKonec.setCaption(QStringLiteral("&Konec"));
    cmdKonec.Move(5400, 2460, 1140, 375);
    cmdKonec.setCancel(true);
    FORMS_ON(cmdExport, Click);
    FORMS_ON(cmdKonec, Click);
}

void DirectionExportWindow::start()
{
    if (cSelect.isEmpty()) {
        Show(vbModal);
    } else {
        Load();
        ExportInvoices();
    }
}

void DirectionExportWindow::Form_Load()
{
    loadFrame();
    modMain::TranslateForm(*this, 0);
}

void DirectionExportWindow::cmdExport_Click() { ExportInvoices(); }

void DirectionExportWindow::cmdKonec_Click() { Unload(); }
