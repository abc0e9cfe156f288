#include "frmOrganizaceImport.h"

#include "common/modMain.h"
#include "common/modMain_state.h"
#include "platform/core/services.h"
#include "platform/core/vberror.h"

#include <QFile>
#include <algorithm>

using namespace platform::forms;
using modOrganImport::Field;

namespace {

struct Column {
    const char *caption;
    const char *control;
    double width;
};
// In file order.
const Column kColumns[modOrganImport::FieldCount] = {
    {"Jméno", "txtJmeno", 1400},   {"Firma", "txtFirma", 2100},   {"IČ", "txtIc", 1000},
    {"DIČ", "txtDic", 1200},       {"Ulice", "txtUlice", 1600},   {"Město", "txtMesto", 1300},
    {"PSČ", "txtPsc", 700},        {"Kontakt", "txtKontakt", 1400}, {"Telefon", "txtTelefon", 1100},
    {"E-mail", "txtEmail", 1600},  {"Faktura", "txtFaktura", 800}, {"IČ DPH", "txtIcDPH", 1300},
};

constexpr double kRowLeft = 60, kRowTop = 600, kRowHeight = 375, kChkWidth = 300, kGap = 15;

double columnLeft(int f)
{
    double x = kChkWidth + 60;
    for (int i = 0; i < f; ++i)
        x += kColumns[i].width + kGap;
    return x;
}

const double kRowWidth = columnLeft(modOrganImport::FieldCount) + 60;

QString translated(const char *text) { return modMain::TranslateText(QString::fromUtf8(text)); }

struct WaitPointer {
    WaitPointer() { setMousePointer(vbHourglass); }
    ~WaitPointer() { setMousePointer(vbDefault); }
};

} // namespace

frmOrganizaceImport::Row::Row(Container &form, int index)
    : fra(form, QStringLiteral("fra"), index), chk(fra, QStringLiteral("chk"), index)
{
    fra.setBorderStyle(0);
    fra.Move(kRowLeft, kRowTop + index * kRowHeight, kRowWidth, kRowHeight);
    chk.Move(60, 75, 240, 225);
    for (int f = 0; f < modOrganImport::FieldCount; ++f) {
        txt[f] = std::make_unique<TextBox>(fra, QString::fromLatin1(kColumns[f].control), index);
        txt[f]->Move(columnLeft(f), 30, kColumns[f].width, 315);
        txt[f]->setBackColor(RGB(255, 255, 255));  // the mark colours the row, not the fields
    }
}

frmOrganizaceImport::frmOrganizaceImport()
    : Form(QStringLiteral("frmOrganizaceImport")), tmr(*this, QStringLiteral("tmr")),
      Frame1(*this, QStringLiteral("Frame1")), lblDupIc(Frame1, QStringLiteral("lblDupIc")),
      lblDupOther(Frame1, QStringLiteral("lblDupOther")), cmdP(*this, QStringLiteral("cmdP")),
      cmdD(*this, QStringLiteral("cmdD")), cmdUlozit(*this, QStringLiteral("cmdUlozit")),
      cmdKonec(*this, QStringLiteral("cmdKonec"))
{
    setCaption(QStringLiteral("Import údajů"));
    const double bottom = kRowTop + kPageRows * kRowHeight;
    setClientSize(kRowLeft + kRowWidth + 60, bottom + 600);
    tmr.setEnabled(false);
    tmr.setInterval(100);
    for (int f = 0; f < modOrganImport::FieldCount; ++f) {
        auto l = std::make_unique<Label>(*this, QStringLiteral("Label1"), f);
        l->setCaption(QString::fromUtf8(kColumns[f].caption));
        l->Move(kRowLeft + columnLeft(f), 360, kColumns[f].width, 225);
        Label1.push_back(std::move(l));
    }
    Frame1.Move(kRowLeft, 0, 5400, 330);
    Frame1.setBorderStyle(0);
    lblDupIc.setCaption(QStringLiteral("Duplicita IČ"));
    lblDupIc.setBackColor(duplicateIcColor());
    lblDupIc.Move(0, 30, 1800, 255);
    lblDupOther.setCaption(QStringLiteral("Duplicita DIČ nebo názvu firmy"));
    lblDupOther.setBackColor(duplicateOtherColor());
    lblDupOther.Move(1900, 30, 3400, 255);

    const double buttonTop = bottom + 120;
    cmdP.setCaption(QStringLiteral("Předchozí"));
    cmdP.Move(kRowLeft, buttonTop, 1300, 375);
    cmdD.setCaption(QStringLiteral("Další"));
    cmdD.Move(kRowLeft + 1400, buttonTop, 1300, 375);
    cmdKonec.setCaption(QStringLiteral("Konec"));
    cmdKonec.Move(kRowLeft + kRowWidth - 1300, buttonTop, 1300, 375);
    cmdUlozit.setCaption(QStringLiteral("Uložit"));
    cmdUlozit.Move(kRowLeft + kRowWidth - 2700, buttonTop, 1300, 375);

    tmr.Timer = [this] { tmr_Timer(); };
    FORMS_ON(cmdP, Click);
    FORMS_ON(cmdD, Click);
    FORMS_ON(cmdUlozit, Click);
    FORMS_ON(cmdKonec, Click);

    // Row 0 is the design row: hidden until a page shows it.
    rows_.push_back(std::make_unique<Row>(*this, 0));
    rows_[0]->fra.setVisible(false);
    bindRow(*rows_[0], 0);
}

frmOrganizaceImport::~frmOrganizaceImport() = default;

QColor frmOrganizaceImport::duplicateIcColor() { return RGB(255, 96, 96); }
QColor frmOrganizaceImport::duplicateOtherColor() { return RGB(255, 255, 128); }

void frmOrganizaceImport::Form_Load()
{
    setMousePointer(vbHourglass);
    modMain::TranslateForm(*this, 0);
    tmr.setEnabled(true);
}

void frmOrganizaceImport::Form_Unload(int &)
{
    // Closed before the download began: the wait pointer of the load goes with it.
    if (tmr.isRunning()) {
        tmr.setEnabled(false);
        setMousePointer(vbDefault);
    }
}

void frmOrganizaceImport::tmr_Timer()
{
    tmr.setEnabled(false);
    WaitPointer wait;
    // The download shows its own message; whatever file arrived is read.
    modOrganImport::DownloadList();
    QFile f(modOrganImport::ListPath());
    if (!f.exists() || !f.open(QIODevice::ReadOnly))
        return;
    list_ = modOrganImport::ReadList(f.readAll());
    f.close();
    const int n = int(list_.records.size());
    if (n <= kPageRows) {
        cmdP.setEnabled(false);
        cmdD.setEnabled(false);
    }
    p_ = n;
    cmdD_Click();
}

void frmOrganizaceImport::cmdD_Click()
{
    const int start = modOrganImport::NextPageStart(p_);
    if (start < 0) {
        modMain::SoundBeep(400, 150);
        return;
    }
    WaitPointer wait;
    p_ = start;
    showPage();
}

void frmOrganizaceImport::cmdP_Click()
{
    const int start = modOrganImport::PreviousPageStart(p_, int(list_.records.size()));
    if (start < 0) {
        modMain::SoundBeep(400, 150);
        return;
    }
    WaitPointer wait;
    p_ = start;
    showPage();
}

void frmOrganizaceImport::bindRow(Row &r, int i)
{
    r.field(modOrganImport::Dic).Change = [this, i] { recheckRow(i); };
    r.field(modOrganImport::Firma).Change = [this, i] { recheckRow(i); };
    r.field(modOrganImport::Ic).Validate = [this, i](bool &) { recheckRow(i); };
}

frmOrganizaceImport::Row &frmOrganizaceImport::addRow(int i)
{
    if (i == 0)
        return *rows_[0];
    auto r = std::make_unique<Row>(*this, i);
    bindRow(*r, i);
    // Directly under the previous row.
    const Row &prev = *rows_[i - 1];
    r->fra.Move(prev.fra.Left(), prev.fra.Top() + prev.fra.Height());
    rows_.push_back(std::move(r));
    return *rows_.back();
}

void frmOrganizaceImport::showPage()
{
    rows_.resize(1);
    rows_[0]->fra.setVisible(false);
    shown_ = 0;
    int lowest = p_ + 1;
    for (int pos : modOrganImport::PagePositions(p_)) {
        const modOrganImport::Record &rec = list_.records[pos - 1];
        const int i = shown_++;
        Row &r = addRow(i);
        filling_ = true;
        r.chk.setValue(vbUnchecked);
        for (int f = 0; f < modOrganImport::FieldCount; ++f)
            r.txt[f]->setText(rec.field(Field(f)));
        filling_ = false;
        recheckRow(i);
        r.fra.setVisible(true);
        lowest = pos;
    }
    p_ = lowest - 1;
    if (shown_ == 0)
        p_ = 0;
}

modOrganImport::Record frmOrganizaceImport::recordOfRow(int i) const
{
    modOrganImport::Record rec;
    for (int f = 0; f < modOrganImport::FieldCount; ++f) {
        const QString t = rows_[i]->txt[f]->Text();
        rec.fields << ((f == modOrganImport::Email || f == modOrganImport::Faktura) ? t : t.trimmed());
    }
    return rec;
}

void frmOrganizaceImport::recheckRow(int i)
{
    if (filling_ || i >= int(rows_.size()))
        return;
    Row &r = *rows_[i];
    modOrganImport::Record rec;
    for (int f = 0; f < modOrganImport::FieldCount; ++f)
        rec.fields << r.txt[f]->Text();
    int mark = 0;
    try {
        mark = modOrganImport::DuplicateMark(rec);
    } catch (const platform::VbError &e) {
        platform::messages().msgBox(e.description(), platform::vbCritical, Caption());
    }
    r.fra.setBackColor(mark == 1 ? duplicateIcColor() : mark == 2 ? duplicateOtherColor() : BackColor());
    r.chk.setValue(vbUnchecked);
}

void frmOrganizaceImport::cmdUlozit_Click()
{
    if (platform::messages().msgBox(translated("Uložit označené záznamy do evidence?"), platform::vbQuestion | platform::vbYesNo,
                                    Caption()) == platform::vbNo)
        return;
    int saved = 0;
    int skipped = list_.skipped;
    QStringList refused;
    for (int i = 0; i < shown_; ++i) {
        if (rows_[i]->chk.Value() != vbChecked)
            continue;
        const modOrganImport::Record rec = recordOfRow(i);
        // A company ID corrected into no company ID cannot be a key.
        if (!modOrganImport::IsValidCompanyId(rec.field(modOrganImport::Ic))) {
            ++skipped;
            continue;
        }
        if (modOrganImport::SaveRecord(rec))
            ++saved;
        else
            refused << modOrganImport::RecordName(rec);
    }
    platform::messages().msgBox(modOrganImport::SavedMessage(saved, skipped, refused),
                                refused.isEmpty() ? platform::vbInformation : platform::vbExclamation, Caption());
    Unload();
}
