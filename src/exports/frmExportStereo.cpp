#include "exports/frmExportStereo.h"

#include "common/modMain.h"
#include "common/modMain_state.h"
#include "platform/core/services.h"
#include "platform/db/dao.h"

#include <QPointer>

using namespace platform::forms;
using platform::Variant;

namespace {
constexpr int kPresetsWidth = 50;  // S_Param.DruhUctovaniExp
}

QString joinPresets(const std::array<QString, 12> &texts)
{
    QStringList l;
    for (const QString &t : texts)
        l << t;
    return l.join(QLatin1Char(';'));
}

std::array<QString, 12> splitPresets(const QString &stored)
{
    std::array<QString, 12> texts;
    if (stored.isEmpty())
        return texts;
    int n = 0;
    modMain::GetToken(stored, QStringLiteral(";"), n);
    for (QString &t : texts) {
        n = 0;
        t = modMain::GetToken(QString(), QString(), n).toUpper();
    }
    return texts;
}

frmExportStereo::frmExportStereo()
    : ExportWindow(QStringLiteral("frmExportStereo")), fraDolni(*this, QStringLiteral("fraDolni")),
      Frame2(fraDolni, QStringLiteral("Frame2")), cmbDU(Frame2, QStringLiteral("cmbDU"), nullptr),
      lblDUN(Frame2, QStringLiteral("lblDUN"), nullptr), lblDUP(Frame2, QStringLiteral("lblDUP"), nullptr),
      lblTuz(Frame2, QStringLiteral("lblTuz")), lblZahr(Frame2, QStringLiteral("lblZahr")),
      lblMimoEU(Frame2, QStringLiteral("lblMimoEU")), chkNula(fraDolni, QStringLiteral("chkNula")),
      optVsechnyRadky(fraDolni, QStringLiteral("optVsechnyRadky")),
      optJedenRadek(fraDolni, QStringLiteral("optJedenRadek")), cmdExport(fraDolni, QStringLiteral("cmdExport")),
      cmdKonec(fraDolni, QStringLiteral("cmdKonec"))
{
    setCaption(QStringLiteral("Export faktur do systému Kastner Stereo"));
    setClientSize(6720, 6300);
    fraDolni.setBorderStyle(0);
    fraDolni.Move(120, 2400, 6480, 3780);
    Frame2.setCaption(QStringLiteral("Přednastavení druhu účtování"));
    Frame2.Move(0, 0, 6480, 1800);
    const char *const rows[] = {"Tuzemské organizace", "Zahraniční organizace", "Zahraniční organizace mimo EU"};
    Label *rowLabels[] = {&lblTuz, &lblZahr, &lblMimoEU};
    for (int r = 0; r < 3; ++r) {
        rowLabels[r]->setCaption(QString::fromUtf8(rows[r]));
        rowLabels[r]->Move(120, 600 + r * 390, 2340, 255);
    }
    const char *const columns[] = {"Nákup zboží", "Nákup služ.", "Prodej zboží", "Prodej služ."};
    for (int c = 0; c < 4; ++c) {
        Label &l = c < 2 ? lblDUN.create(c) : lblDUP.create(c - 2);
        l.setCaption(QString::fromUtf8(columns[c]));
        l.Move(2460 + c * 990, 300, 960, 255);
        for (int r = 0; r < 3; ++r) {
            ComboBox &b = cmbDU.create(3 * c + r);
            b.Move(2460 + c * 990, 570 + r * 390, 960, 315);
        }
    }
    chkNula.setCaption(QStringLiteral("Exportovat řádky s nulovou cenou"));
    chkNula.Move(120, 1920, 4000, 255);
    optVsechnyRadky.setCaption(QStringLiteral("Exportovat všechny řádky faktur"));
    optVsechnyRadky.Move(120, 2280, 4000, 255);
    optJedenRadek.setCaption(QStringLiteral("Exportovat jeden souhrnný řádek"));
    optJedenRadek.Move(120, 2640, 4000, 255);
    cmdExport.setCaption(QStringLiteral("&Export"));
    cmdExport.Move(4020, 3300, 1140, 375);
    cmdKonec.setCaption(QStringLiteral("&Konec"));
    cmdKonec.Move(5280, 3300, 1140, 375);
    cmdKonec.setCancel(true);
    FORMS_ON(cmdExport, Click);
    FORMS_ON(cmdKonec, Click);
}

void frmExportStereo::Run(const QString &kind, const QString &select)
{
    QPointer<frmExportStereo> f = new frmExportStereo;
    f->cKind = kind;
    f->cSelect = select;
    f->Show(vbModal);
    if (f)
        f->Unload();
}

void frmExportStereo::Form_Load()
{
    loadFrame();
    optJedenRadek.setValue(true);
    chkNula.setValue(vbUnchecked);
    if (cKind == QLatin1String("VF")) {
        optVsechnyRadky.setVisible(false);
        optJedenRadek.setVisible(false);
    }
    cFolder = modMain::gProgramFolder + QStringLiteral("stereo/");
    if (!modMain::gFso.FolderExists(cFolder))
        modMain::gFso.CreateFolder(cFolder);
    fillPresets();
    if (!cSelect.isEmpty()) {
        fraHorni.setEnabled(false);
        fraDolni.setTop(fraHorni.Top());
        setHeight(fraDolni.Top() + fraDolni.Height() + 170 + modMain::gCaptionHeight);
    }
    modMain::TranslateForm(*this, 0);
}

void frmExportStereo::fillPresets()
{
    for (int i = 0; i < 12; ++i) {
        cmbDU(i).Clear();
        cmbDU(i).setText(QString());
    }
    try {
        auto rs = modMain::gDatabase->OpenRecordset(
            QStringLiteral("select Hodnota from S_CisB where Ciselnik='druhyuctovani' and Hodnota is not null "
                           "order by Tridit"),
            platform::db::dbOpenSnapshot);
        for (; !rs->EOF(); rs->MoveNext())
            for (int i = 0; i < 12; ++i)
                cmbDU(i).AddItem(rs->Fields(0).Value().toString());
        rs = modMain::gDatabase->OpenRecordset(QStringLiteral("select DruhUctovaniExp from S_Param"),
                                               platform::db::dbOpenSnapshot);
        if (!rs->EOF()) {
            const std::array<QString, 12> texts = splitPresets(exportWriter::plain(rs->Fields(0).Value()));
            for (int i = 0; i < 12; ++i)
                cmbDU(i).setText(texts[size_t(i)]);
        }
    } catch (const platform::VbError &e) {
        platform::messages().msgBox(e.description(), platform::vbExclamation, modMain::gAppTitle);
    }
}

void frmExportStereo::storePresets()
{
    std::array<QString, 12> texts;
    for (int i = 0; i < 12; ++i)
        texts[size_t(i)] = cmbDU(i).Text();
    const QString joined = joinPresets(texts);
    if (joined.size() > kPresetsWidth) {
        platform::messages().msgBox(
            modMain::TranslateText(QStringLiteral("Přednastavení druhů účtování je delší než 50 znaků, proto nebylo "
                                                  "uloženo. Export proběhne s kódy, jak jsou zadány.")),
            platform::vbInformation, modMain::gAppTitle);
        return;
    }
    try {
        modMain::gDatabase->Execute(QStringLiteral("Update s_param set DruhUctovaniExp=") +
                                        modMain::ToSqlLiteral(Variant(joined)),
                                    platform::db::dbFailOnError);
    } catch (const platform::VbError &e) {
        platform::messages().msgBox(modMain::TranslateText(QStringLiteral("Přednastavení druhů účtování nelze uložit:")) +
                                        QLatin1Char(' ') + e.description(),
                                    platform::vbExclamation, modMain::gAppTitle);
    }
}

void frmExportStereo::cmdExport_Click()
{
    storePresets();
    if (cKind == QLatin1String("VF"))
        ExportIssuedInvoices();
    else
        ExportReceivedInvoices();
}

void frmExportStereo::cmdKonec_Click() { Unload(); }

void frmExportStereo::ExportIssuedInvoices() { exportDirection(true); }
void frmExportStereo::ExportReceivedInvoices() { exportDirection(false); }

void frmExportStereo::exportDirection(bool issued)
{
    setMousePointer(vbHourglass);
    DoEvents();
    // A second export of the same window finds FROM at the start.
    if (!cSelect.isEmpty())
        cSelect = exportCommon::fromPart(cSelect);
    stereoExport::Options o;
    o.issued = issued;
    o.select = cSelect;
    o.from = dateFrom();
    o.to = dateTo();
    o.kindCodes = tickedKindCodes();
    for (int i = 0; i < 12; ++i)
        o.presets[size_t(i)] = cmbDU(i).Text();
    o.zeroLines = chkNula.Value() == vbChecked;
    o.summaryLine = optJedenRadek.Value();
    o.folder = cFolder;
    o.summaryText = modMain::TranslateText(QStringLiteral("Souhrnný řádek"));
    const exportCommon::Result r = stereoExport::run(o);
    setMousePointer(vbDefault);
    reportResult(r, QStringLiteral("Export dat proveden do adresáře"), cFolder);
}
