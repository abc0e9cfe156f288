#include "settings/frmStitky.h"
#include "settings/labelLayoutMenus.h"

#include "rules/modMain_locks.h"
#include "frames/popups_holder.h"
#include "common/modMain.h"
#include "common/waitwindows.h"
#include "platform/core/services.h"
#include "platform/db/dao.h"

#include <QPointer>
#include <algorithm>

using namespace platform::forms;
using platform::Variant;
using modStitky::kLayouts;
using modStitky::kLines;

namespace {

QString lockTitle() { return modMain::TranslateText(QStringLiteral("Definice štítků")); }

const char *const kTabs[kLayouts] = {"Standardní čárový kód", "Štítek - A", "Štítek - B", "Štítek - C", "Štítek - D",
                                     "Štítek - E", "Štítek - F", "Štítek - G", "Štítek - H", "Adresy organizací"};

struct CodeLine {
    int line;
    const char *symbology;
};

struct PageDef {
    int lineCount;                       // the lines the page shows
    std::vector<CodeLine> codes;     // their kind lists offer no "R"
    int pairs;                       // barcode size pairs the page loads
    const char *width[2];            // defaults of pair 1 and of the others
    const char *height[2];
    std::vector<int> samples;        // sample barcodes, in drawing order
};

const PageDef &page(int p)
{
    static const PageDef pages[kLayouts] = {
        {3, {{3, "EAN13"}}, 3, {"0,3", "0,3"}, {"7", "7"}, {1}},
        {7, {{4, "EAN13"}, {7, "UPC-A"}}, 3, {"0,3", "0,3"}, {"9", "9"}, {2, 3}},
        {8, {{5, "EAN13"}, {8, "UPC-A"}}, 3, {"0,3", "0,3"}, {"9", "9"}, {4, 5}},
        {3, {{3, "Code 128"}}, 1, {"0,37", ""}, {"34", ""}, {6}},
        {3, {{3, "EAN13"}}, 1, {"0,23", ""}, {"13", ""}, {7}},
        {5, {{1, "Code 128"}, {3, "Code 128"}}, 2, {"0,35", "0,35"}, {"15", "14"}, {8, 9}},
        {3, {{3, "EAN13"}}, 1, {"0,23", ""}, {"13", ""}, {10}},
        {15, {{6, "UPC-A"}, {7, "EAN13"}}, 2, {"0,35", "0,35"}, {"15", "14"}, {11, 12}},
        {6, {{5, "EAN13"}}, 1, {"0,23", ""}, {"10", ""}, {13}},
        {6, {}, 0, {"", ""}, {"", ""}, {}},
    };
    return pages[p];
}

bool isCodeLine(int p, int n)
{
    const auto &c = page(p).codes;
    return p == modStitky::layoutAddresses ||
           std::any_of(c.begin(), c.end(), [n](const CodeLine &l) { return l.line == n; });
}

// Thickness and gap of sample bars 1 to 30, in pixels; bars 31 to 53 repeat 1 to 23.
constexpr int kSampleBars[30][2] = {{1, 1}, {2, 1}, {1, 3}, {1, 2}, {3, 1}, {1, 1}, {2, 3}, {1, 1}, {3, 2}, {1, 4},
                                    {1, 1}, {4, 1}, {1, 1}, {1, 1}, {1, 1}, {3, 1}, {1, 2}, {3, 1}, {1, 2}, {3, 1},
                                    {1, 2}, {2, 1}, {2, 2}, {1, 1}, {1, 4}, {1, 1}, {3, 2}, {1, 1}, {1, 1}, {1, 1}};
constexpr double kPixel = 15;  // twips

// The line captions of the package and carton labels.
const char *lineCaption(int p, int n)
{
    static const char *const carton[kLines] = {"Code:", nullptr, nullptr, nullptr, "Model:", nullptr, nullptr,
                                               "Lotto:", "CM:", "Inch:", "CUFT:", "DC:", "PCS:", "LBs:", "KG:"};
    if (p == modStitky::layoutG)
        return carton[n - 1];
    if (p == modStitky::layoutE)
        return n == 2 ? "Package No." : n == 4 ? "Order-Ship:" : n == 5 ? "ITEM:" : nullptr;
    return nullptr;
}

const double kPageLeft = 810, kPageTop = 1440, kPageWidth = 10900, kPageHeight = 5900;
const double kRow = 360, kSlotTop = 180, kSampleLeft = 240, kSampleWidth = 4600;
const double kSlotLeft = 5300;

QString text(const Variant &v) { return v.isNull() ? QString() : v.toString(); }

} // namespace

void frmStitky::ShowWithLock()
{
    if (!modMain::EnterFunction(QStringLiteral("DS"), lockTitle()))
        return;
    QPointer<frmStitky> f = new frmStitky;
    f->Show(vbModal);
    if (f && !f->isUnloaded())
        f->Unload();
}

frmStitky::frmStitky()
    : Form(QStringLiteral("frmStitky")), tabStitky(*this, QStringLiteral("tabStitky")),
      tabFunkce(*this, QStringLiteral("tabFunkce")), picTab(*this, QStringLiteral("picTab"), nullptr),
      fraRozmer(*this, QStringLiteral("fraRozmer")), lblRozmer(fraRozmer, QStringLiteral("lblRozmer")),
      txtSH(fraRozmer, QStringLiteral("txtSH")), txtSL(fraRozmer, QStringLiteral("txtSL")),
      txtSpaceT(fraRozmer, QStringLiteral("txtSpaceT")), txtSpaceL(fraRozmer, QStringLiteral("txtSpaceL")),
      txtSpaceH(fraRozmer, QStringLiteral("txtSpaceH")), txtSpaceV(fraRozmer, QStringLiteral("txtSpaceV")),
      txtWidth(fraRozmer, QStringLiteral("txtWidth")), txtHeight(fraRozmer, QStringLiteral("txtHeight")),
      txtBott(fraRozmer, QStringLiteral("txtBott")), chk(fraRozmer, QStringLiteral("chk")),
      chkOkraje(fraRozmer, QStringLiteral("chkOkraje")), Lin1(fraRozmer, QStringLiteral("Lin1"), nullptr),
      lblSize(fraRozmer, QStringLiteral("lblSize"), nullptr),
      txtSoubor1(*this, QStringLiteral("txtSoubor1"), nullptr), cmdSoubor1(*this, QStringLiteral("cmdSoubor1"), nullptr),
      cmdSave(*this, QStringLiteral("cmdSave")), cmdOK(*this, QStringLiteral("cmdOK")),
      cmdKonec(*this, QStringLiteral("cmdKonec"))
{
    setCaption(QStringLiteral("Štítky"));
    setFixedBorder(true);
    setMdiChild(false);
    setClientSize(11970, 8175);

    for (const char *t : kTabs)
        tabStitky.AddTab(QString::fromUtf8(t));
    tabStitky.Move(120, 120, 11730, 6975);
    tabFunkce.AddTab(QStringLiteral("Nastavení jednotlivých položek"));
    tabFunkce.AddTab(QStringLiteral("Nastavení velikosti štítku"));
    tabFunkce.Move(360, 720, 11250, 6255);

    for (int n = 1; n <= kLines; ++n) {
        comTyp_[size_t(n - 1)] = std::make_unique<ControlArray<ComboBox>>(*this, QStringLiteral("comTyp%1").arg(n), nullptr);
        comPol_[size_t(n - 1)] = std::make_unique<ControlArray<ComboBox>>(*this, QStringLiteral("comPol%1").arg(n), nullptr);
        txtPol_[size_t(n - 1)] = std::make_unique<ControlArray<TextBox>>(*this, QStringLiteral("txtPol%1").arg(n), nullptr);
    }
    static const char *const barNames[6] = {"txtBarWidth1", "txtBarHeight1", "txtBarWidth2",
                                            "txtBarHeight2", "txtBarWidth3", "txtBarHeight3"};
    for (int i = 0; i < 6; ++i)
        bar_[size_t(i)] = std::make_unique<ControlArray<TextBox>>(*this, QString::fromLatin1(barNames[i]), nullptr);
    for (int p = 0; p < kLayouts; ++p)
        buildPage(p);
    buildSizePanel();

    cmdSave.setCaption(QStringLiteral("&Uložit"));
    cmdOK.setCaption(QStringLiteral("&OK"));
    cmdKonec.setCaption(QStringLiteral("&Konec"));
    double x = 11850 - 3 * 1155 - 2 * 105;
    for (CommandButton *b : {&cmdSave, &cmdOK, &cmdKonec}) {
        b->Move(x, 7320, 1155, 375);
        x += 1260;
    }

    for (int n = 1; n <= kLines; ++n) {
        comTyp(n).on(&ComboBox::Click, [this, n](int p) { ApplyLineKind(comTyp(n)(p), comPol(n)(p), txtPol(n)(p)); });
        comPol(n).on(&ComboBox::Click, [this](int) { markChanged(); });
        txtPol(n).on(&TextBox::Change, [this](int) { markChanged(); });
        txtPol(n).on(&TextBox::LostFocus, [this, n](int p) { lineBoxLeft(n, p); });
    }
    for (int i = 0; i < 6; ++i) {
        bar_[size_t(i)]->on(&TextBox::Change, [this](int) { markChanged(); });
        bar_[size_t(i)]->on(&TextBox::Validate, [this, i](int p, bool &) { barBoxLeft(i, p); });
    }
    txtSoubor1.on(&TextBox::Change, [this](int) { markChanged(); });
    cmdSoubor1.on(&CommandButton::Click, [this](int p) { cmdSoubor1_Click(p); });
    for (const SizeBox &s : sizeBoxes_) {
        s.box->Change = [this] { markChanged(); };
        s.box->Validate = [this, s](bool &) { sizeBoxLeft(s); };
    }
    FORMS_ON(chk, Click);
    FORMS_ON(chkOkraje, Click);
    FORMS_ON(tabStitky, Click);
    FORMS_ON(tabFunkce, Click);
    FORMS_ON(cmdSave, Click);
    FORMS_ON(cmdOK, Click);
    FORMS_ON(cmdKonec, Click);
}

frmStitky::~frmStitky() = default;

bool frmStitky::hasSlot(int p, int n)
{
    if (n <= 6)
        return true;
    if (n <= 8)
        return p <= modStitky::layoutG;
    return p == modStitky::layoutG;
}

int frmStitky::currentLayout() const
{
    return std::clamp(tabStitky.SelectedIndex() - 1, 0, kLayouts - 1);
}

void frmStitky::buildPage(int p)
{
    PictureBox &pic = picTab.create(p);
    pic.setBorderStyle(0);
    pic.setVisible(false);
    const PageDef &def = page(p);
    auto decorate = [this](std::unique_ptr<Control> c) -> Control & {
        decoration_.push_back(std::move(c));
        return *decoration_.back();
    };
    auto caption = [&](const QString &t, double x, double y, double w) {
        auto l = std::make_unique<Label>(pic, QStringLiteral("lblPage"));
        l->setCaption(t);
        l->Move(x, y, w, 255);
        decorate(std::move(l));
    };

    // The sample label: its outline, a grey line or a sample code for each line.
    auto outline = std::make_unique<Shape>(pic, QStringLiteral("shpLabel"));
    outline->Move(kSampleLeft - 120, kSlotTop - 90, kSampleWidth, def.lineCount * kRow + 180);
    decorate(std::move(outline));
    for (int n = 1; n <= def.lineCount; ++n) {
        const double y = kSlotTop + (n - 1) * kRow;
        double left = kSampleLeft;
        if (const char *c = lineCaption(p, n)) {
            caption(QString::fromLatin1(c), left, y, 1000);
            left += 1000;
        }
        if (!isCodeLine(p, n) || p == modStitky::layoutAddresses) {
            auto l = std::make_unique<platform::forms::Line>(pic, QStringLiteral("linSample"));
            l->setBorderColor(QColor(160, 160, 160));
            l->setPoints(left, y + 200, kSampleLeft + kSampleWidth - 360, y + 200);
            decorate(std::move(l));
        }
    }
    for (size_t i = 0; i < def.samples.size(); ++i) {
        const int s = def.samples[i];
        const int line = def.codes[std::min(i, def.codes.size() - 1)].line;
        auto frame = std::make_unique<Frame>(pic, QStringLiteral("fraCK%1").arg(s));
        frame->setBorderStyle(0);
        const bool down = s == 9;
        frame->Move(kSampleLeft + 1200, kSlotTop + (line - 1) * kRow, down ? 600 : 2000, down ? 1800 : 300);
        auto bars = std::make_unique<ControlArray<Shape>>(*frame, QStringLiteral("ck%1").arg(s), nullptr);
        Shape &first = bars->create(0);
        first.setBackStyle(1);
        first.setBackColor(Qt::black);
        first.setFillStyle(0);
        first.Move(0, 0, down ? 600 : kPixel, down ? kPixel : 300);
        fraCK_[size_t(s - 1)] = std::move(frame);
        ck_[size_t(s - 1)] = std::move(bars);
    }

    // The line lineCount: kind, field list and value box over each other.
    for (int n = 1; n <= kLines; ++n) {
        if (!hasSlot(p, n))
            continue;
        const bool shown = n <= def.lineCount;
        const double y = kSlotTop + (n - 1) * kRow;
        ComboBox &kind = comTyp(n).create(p, &pic);
        // A list-only combo: the kinds can only be picked.
        kind.setStyle(vbComboDropdownList);
        for (const char *k : {"N", "P", "T", "R"})
            if (!(k[0] == 'R' && isCodeLine(p, n)))
                kind.AddItem(QString::fromLatin1(k));
        kind.setToolTipText(QStringLiteral("N-nevyužito, P-položka katalogu, T-pevný text, R-číselná řada"));
        kind.Move(kSlotLeft + 420, y, 600, 315);
        ComboBox &list = comPol(n).create(p, &pic);
        list.setStyle(vbComboDropdownList);
        list.Move(kSlotLeft + 1080, y, 2700, 315);
        TextBox &box = txtPol(n).create(p, &pic);
        box.setMaxLength(20);
        box.Move(kSlotLeft + 1080, y, 2700, 315);
        kind.setVisible(shown);
        list.setVisible(false);
        box.setVisible(shown);
        if (shown) {
            caption(QStringLiteral("%1.").arg(n), kSlotLeft, y + 30, 360);
            for (const CodeLine &c : def.codes)
                if (c.line == n)
                    caption(QString::fromLatin1(c.symbology), kSlotLeft + 3900, y + 30, 1000);
        }
    }

    // Barcode sizes: shown only on page 0, carried by the others.
    for (int j = 1; j <= 3; ++j) {
        TextBox &w = txtBarWidth(j).create(p, &pic);
        TextBox &h = txtBarHeight(j).create(p, &pic);
        for (TextBox *b : {&w, &h})
            b->setMaxLength(10);
        w.setToolTipText(QStringLiteral("Šířka nejtenčí čáry čárového kódu"));
        h.setToolTipText(QStringLiteral("Výška čárového kódu"));
        const bool firstOfPage0 = p == modStitky::layoutStandard && j == 1;
        w.setText(firstOfPage0 ? QString() : p == 0 ? QStringLiteral("0,3") : QStringLiteral("0,23"));
        h.setText(firstOfPage0 ? QString() : p == 0 ? QStringLiteral("7") : QStringLiteral("9"));
        const double y = kSlotTop + (def.lineCount + 1) * kRow;
        w.Move(kSampleLeft + 2300, y, 700, 285);
        h.Move(kSampleLeft + 2300, y + kRow, 700, 285);
        w.setVisible(firstOfPage0);
        h.setVisible(firstOfPage0);
        barGood_[size_t(p * 6 + 2 * (j - 1))] = w.Text();
        barGood_[size_t(p * 6 + 2 * j - 1)] = h.Text();
        if (firstOfPage0) {
            caption(QStringLiteral("Šířka nejtenší čáry kódu"), kSampleLeft, y + 30, 2200);
            caption(QStringLiteral("Výška čárového kódu"), kSampleLeft, y + kRow + 30, 2200);
            caption(QStringLiteral("mm"), kSampleLeft + 3060, y + 30, 400);
            caption(QStringLiteral("mm"), kSampleLeft + 3060, y + kRow + 30, 400);
        }
    }

    // The picture of layout 6.
    TextBox &file = txtSoubor1.create(p, &pic);
    file.setMaxLength(250);
    file.setToolTipText(QStringLiteral("Soubor s obrázkem"));
    file.Move(kSlotLeft + 420, kSlotTop + (def.lineCount + 1) * kRow, 3900, 285);
    CommandButton &pick = cmdSoubor1.create(p, &pic);
    pick.setCaption(QStringLiteral("..."));
    pick.setToolTipText(QStringLiteral("Vyhledat cíl"));
    pick.Move(kSlotLeft + 4380, kSlotTop + (def.lineCount + 1) * kRow, 360, 285);
    const bool picture = p == modStitky::layoutF;
    file.setVisible(picture);
    pick.setVisible(picture);
    if (picture)
        // Under the file box: beside it the page ends.
        caption(QStringLiteral("150 x 20 PIX"), kSlotLeft + 420, kSlotTop + (def.lineCount + 2) * kRow + 30, 1200);
}

void frmStitky::buildSizePanel()
{
    fraRozmer.setVisible(false);
    lblRozmer.setCaption(QStringLiteral("Všechny údaje v mm. Tisk na formát A4"));
    lblRozmer.Move(240, 240, 5000, 255);
    struct Def {
        TextBox *box;
        float modStitky::LabelGeometry::*field;
        const char *tip;
    };
    const Def defs[] = {
        {&txtSH, &modStitky::LabelGeometry::SH, "Šířka horního okraje"},
        {&txtSL, &modStitky::LabelGeometry::SL, "Šířka levého okraje"},
        {&txtSpaceT, &modStitky::LabelGeometry::SpaceT, "Vzdálenost štítku od horního okraje"},
        {&txtSpaceL, &modStitky::LabelGeometry::SpaceL, "Vzdálenost štítku od levého okraje"},
        {&txtSpaceH, &modStitky::LabelGeometry::SpaceH, "Vzdálenost mezi jednotlivými štítky - vodorovně"},
        {&txtSpaceV, &modStitky::LabelGeometry::SpaceV, "Vzdálenost mezi jednotlivými štítky - svisle"},
        {&txtWidth, &modStitky::LabelGeometry::Width, "Šířka štítku"},
        {&txtHeight, &modStitky::LabelGeometry::Height, "Výška štítku"},
        {&txtBott, &modStitky::LabelGeometry::Bott, "Šířka dolního okraje"},
    };
    // One box a row under its caption's text, the switches and the sketch of a label
    // beside them.
    for (size_t i = 0; i < 9; ++i) {
        const double top = 720 + double(i) * 420;
        platform::forms::Label &caption = lblSize.create(int(i));
        caption.setCaption(QString::fromUtf8(defs[i].tip));
        caption.Move(240, top + 30, 4200, 255);
        defs[i].box->setToolTipText(QString::fromUtf8(defs[i].tip));
        defs[i].box->Move(4500, top, 800, 285);
        sizeBoxes_.push_back({defs[i].box, defs[i].field});
    }
    chk.setCaption(QStringLiteral("Tisk s ohraničením"));
    chk.Move(6000, 720, 3600, 285);
    chkOkraje.setCaption(QStringLiteral("Nepočítat okraje tiskárny"));
    chkOkraje.Move(6000, 1080, 3600, 285);
    const double l = 6600, t = 2100, r = 9000, b = 3400;
    const double lines[4][4] = {{l, t, r, t}, {r, t, r, b}, {r, b, l, b}, {l, b, l, t}};
    for (int i = 0; i < 4; ++i) {
        platform::forms::Line &line = Lin1.create(i);
        line.setPoints(lines[i][0], lines[i][1], lines[i][2], lines[i][3]);
        line.setVisible(false);
    }
}

void frmStitky::markChanged()
{
    if (filling_ == 0)
        bChanged = true;
}

// ---- loading ---------------------------------------------------------------------

void frmStitky::Form_Load()
{
    setMousePointer(vbHourglass);
    ++filling_;
    bool found = false;
    try {
        if (modStitky::RepairTemplates(Caption())) {
            fraRozmer.Move(780, 1410, kPageWidth, kPageHeight);
            for (int p = 0; p < kLayouts; ++p)
                picTab(p).Move(kPageLeft, kPageTop, kPageWidth, kPageHeight);
            {
                auto query = modMain::gDatabase->OpenRecordset(QStringLiteral("select * from M_Cenik Where 1=0"),
                                                               platform::db::dbOpenSnapshot);
                for (int n = 1; n <= kLines; ++n)
                    FillPriceListFieldList(*query, comPol(n));
            }
            for (int n = 1; n <= 6; ++n)
                FillAddressFieldList(comPol(n));
            auto rows = modMain::gDatabase->OpenRecordset(QStringLiteral("Select * from S_Stitky order by Pozice"),
                                                          platform::db::dbOpenSnapshot);
            if (rows->EOF()) {
                platform::messages().msgBox(QStringLiteral("Definice štítků nebyla nalezena"), platform::vbOKOnly,
                                            Caption());
            } else {
                found = true;
                aTemplates.assign(size_t(kLayouts), modStitky::LabelGeometry{});
                for (; !rows->EOF(); rows->MoveNext()) {
                    const Variant pos = rows->Fields(QStringLiteral("Pozice")).Value();
                    if (pos.isNull() || pos.toInt64() < 0 || pos.toInt64() >= kLayouts)
                        continue;
                    modStitky::LabelGeometry &g = aTemplates[size_t(pos.toInt64())];
                    auto number = [&rows](const char *column) {
                        const Variant v = rows->Fields(QLatin1String(column)).Value();
                        return float(modMain::RoundNumber(v.isNull() ? 0 : v.toDouble(), 1, 0));
                    };
                    g.SH = number("SH");
                    g.SL = number("SL");
                    g.SpaceT = number("SpaceT");
                    g.SpaceL = number("SpaceL");
                    g.SpaceH = number("SpaceH");
                    g.SpaceV = number("SpaceV");
                    g.Width = number("Width");
                    g.Height = number("Height");
                    g.Bott = number("Bott");
                    g.Cary = rows->Fields(QStringLiteral("Cary")).Value().toBool();
                    g.Okraje = rows->Fields(QStringLiteral("Okraje")).Value().toBool();
                    LoadLayoutPage(*rows);
                    LoadLineValues(*rows);
                }
            }
        }
    } catch (const platform::VbError &e) {
        found = false;
        platform::messages().msgBox(e.description(), platform::vbCritical, Caption());
    }
    if (!found)
        disableAll();
    else {
        tabStitky.setSelectedIndex(1);
        tabFunkce.setSelectedIndex(1);
        showTab();
    }
    --filling_;
    bChanged = false;
    setClientSize(11970, 8175 + modMain::gCaptionHeight);
    setMousePointer(vbDefault);
}

void frmStitky::disableAll()
{
    tabStitky.setEnabled(false);
    fraRozmer.setVisible(false);
    for (int p : picTab.indexes())
        picTab(p).setVisible(false);
    cmdSave.setEnabled(false);
    cmdOK.setEnabled(false);
}

void frmStitky::FillPriceListFieldList(platform::db::Recordset &query, ControlArray<ComboBox> &list)
{
    for (int p = 0; p <= modStitky::layoutH; ++p) {
        if (!list.exists(p))
            continue;
        list(p).AddItem(QString());
        for (int i = 0; i + 1 < query.fieldCount(); ++i)
            list(p).AddItem(query.Fields(i).Name());
    }
}

void frmStitky::FillAddressFieldList(ControlArray<ComboBox> &list)
{
    if (!list.exists(modStitky::layoutAddresses))
        return;
    ComboBox &c = list(modStitky::layoutAddresses);
    c.AddItem(QString());
    for (const char *f : {"IČ", "DIČ", "Název", "Jméno", "Ulice a čp", "Město", "PSČ", "Stát"})
        c.AddItem(modMain::TranslatePrintText(QString::fromUtf8(f)));
}

void frmStitky::LoadLayoutPage(platform::db::Recordset &row)
{
    const int p = int(row.Fields(QStringLiteral("Pozice")).Value().toInt64());
    const PageDef &def = page(p);
    for (int j = 1; j <= def.pairs; ++j) {
        const int d = j == 1 ? 0 : 1;
        for (const auto &[box, column, fallback] :
             {std::tuple{&txtBarWidth(j)(p), QStringLiteral("Bar%1W").arg(j), def.width[d]},
              std::tuple{&txtBarHeight(j)(p), QStringLiteral("Bar%1H").arg(j), def.height[d]}}) {
            const Variant v = row.Fields(column).Value();
            box->setText(v.isNull() || v.toDouble() == 0 ? QString::fromLatin1(fallback)
                                                          : modMain::DisplayNumberText(v.toDouble(), true));
        }
    }
    for (int i = 0; i < 6; ++i)
        barGood_[size_t(p * 6 + i)] = (*bar_[size_t(i)])(p).Text();
    for (int n = 1; n <= def.lineCount; ++n) {
        ComboBox &kind = comTyp(n)(p);
        const QString stored = text(row.Fields(QStringLiteral("Typ%1").arg(n)).Value());
        // A kind the slot does not offer shows as "N", as an empty one does.
        int index = 0;
        for (int i = 0; i < kind.ListCount(); ++i)
            if (kind.List(i) == stored)
                index = i;
        if (kind.ListIndex() == index)
            ApplyLineKind(kind, comPol(n)(p), txtPol(n)(p));
        else
            kind.setListIndex(index);
    }
    if (p == modStitky::layoutF)
        txtSoubor1(p).setText(text(row.Fields(QStringLiteral("Soubor1")).Value()));
    for (int s : def.samples)
        DrawSampleBarcode(s, ck(s));
}

void frmStitky::LoadLineFieldChoice(platform::db::Recordset &row, ComboBox &kind, ComboBox &list, const QString &column)
{
    if (kind.Text() != QLatin1String("P"))
        return;
    const Variant v = row.Fields(column).Value();
    if (v.isNull())
        return;
    QString t = v.toString();
    const double n = modMain::ParseDecimal(t);
    const int at = n < 0 ? -1 : int(n);
    if (at >= 0 && at < list.ListCount())
        list.setListIndex(at);
}

void frmStitky::LoadLineValues(platform::db::Recordset &row)
{
    const int p = int(row.Fields(QStringLiteral("Pozice")).Value().toInt64());
    for (int n = 1; n <= kLines; ++n)
        if (hasSlot(p, n))
            LoadLineFieldChoice(row, comTyp(n)(p), comPol(n)(p), QStringLiteral("Pol%1").arg(n));
    for (int n = 1; n <= kLines; ++n)
        if (hasSlot(p, n))
            txtPol(n)(p).setText(text(row.Fields(QStringLiteral("Pol%1").arg(n)).Value()));
}

void frmStitky::DrawSampleBarcode(int n, ControlArray<Shape> &bars)
{
    const bool down = n == 9;
    for (int i = 1; i <= 53; ++i) {
        const int k = (i > 30 ? i - 30 : i) - 1;
        AddSampleBar(i, kSampleBars[k][0], kSampleBars[k][1], bars, down);
    }
    const int last = n == 6 ? 53 : (n == 8 || n == 9) ? 46 : 29;
    Frame &frame = fraCK(n);
    const Shape &end = bars(down ? 0 : last);
    frame.setWidth(end.Left() + end.Width() + 2 * kPixel);
    if (!down)
        return;
    // Running downwards, the frame's height clips the stack at the same bar.
    frame.setHeight(std::min(frame.Height(), bars(last).Top() + bars(last).Height() + 2 * kPixel));
}

void frmStitky::AddSampleBar(int i, int thickness, int gap, ControlArray<Shape> &bars, bool downwards)
{
    const Shape &before = bars(i - 1);
    Shape &bar = bars.load(i);
    bar.setVisible(true);
    if (downwards)
        bar.Move(bars(0).Left(), before.Top() + before.Height() + gap * kPixel, bars(0).Width(), thickness * kPixel);
    else
        bar.Move(before.Left() + before.Width() + gap * kPixel, before.Top(), thickness * kPixel, before.Height());
}

// ---- lineCount -------------------------------------------------------------------------

void frmStitky::ApplyLineKind(ComboBox &kind, ComboBox &list, TextBox &box)
{
    markChanged();
    const QString k = kind.Text();
    const bool field = k == QLatin1String("P");
    const int p = kind.Index();
    bool shown = false;
    for (int n = 1; n <= kLines; ++n)
        if (hasSlot(p, n) && &comTyp(n)(p) == &kind)
            shown = n <= page(p).lineCount;
    if (shown) {
        list.setVisible(field);
        box.setVisible(!field);
    }
    (field ? static_cast<Control &>(list) : box).ZOrder(0);
    if (k == QLatin1String("R")) {
        QString t = box.Text();
        box.setText(modMain::DisplayNumberText(modMain::ParseDecimal(t)));
    }
    if (k == QLatin1String("N"))
        box.setText(QString());
    const bool none = k == QLatin1String("N");
    box.setLocked(none);
    box.setBackColor(none ? QColor(224, 224, 224) : systemColor(vbWindowBackground));
}

void frmStitky::lineBoxLeft(int n, int p)
{
    if (comTyp(n)(p).Text() != QLatin1String("R"))
        return;
    TextBox &box = txtPol(n)(p);
    QString t = box.Text();
    box.setText(modMain::DisplayNumberText(modMain::ParseDecimal(t)));
}

void frmStitky::barBoxLeft(int column, int p)
{
    TextBox &box = (*bar_[size_t(column)])(p);
    QString &good = barGood_[size_t(p * 6 + column)];
    bool ok = false;
    modMain::PlainNumberText(box.Text(), &ok);
    // A box that does not read as a number gets its last number back.
    if (ok || box.Text().trimmed().isEmpty())
        good = box.Text();
    else
        box.setText(good);
}

// ---- size panel --------------------------------------------------------------------

void frmStitky::sizeBoxLeft(const SizeBox &s)
{
    if (aTemplates.empty())
        return;
    modStitky::LabelGeometry &g = aTemplates[size_t(sizeLayout_)];
    bool ok = false;
    const QString plain = modMain::PlainNumberText(s.box->Text(), &ok);
    if (ok) {
        g.*(s.field) = float(plain.toDouble());
        return;
    }
    ++filling_;
    s.box->setText(modMain::DisplayNumberText(g.*(s.field), true));
    --filling_;
}

void frmStitky::showTab()
{
    const int p = currentLayout();
    if (tabFunkce.SelectedIndex() != 2) {
        fraRozmer.setVisible(false);
        for (int i : picTab.indexes())
            picTab(i).setVisible(i == p);
        picTab(p).ZOrder(0);
        return;
    }
    if (aTemplates.empty())
        return;
    ++filling_;
    sizeLayout_ = p;
    const modStitky::LabelGeometry &g = aTemplates[size_t(p)];
    for (const SizeBox &s : sizeBoxes_)
        s.box->setText(modMain::DisplayNumberText(g.*(s.field), true));
    chk.setValue(g.Cary ? vbChecked : vbUnchecked);
    chkOkraje.setValue(g.Okraje ? vbChecked : vbUnchecked);
    for (int i = 0; i < 4; ++i)
        Lin1(i).setVisible(g.Cary);
    // The panel stands in the page's place: nothing of the page shows through it.
    for (int i : picTab.indexes())
        picTab(i).setVisible(false);
    fraRozmer.setVisible(true);
    fraRozmer.ZOrder(0);
    --filling_;
}

void frmStitky::tabStitky_Click() { showTab(); }
void frmStitky::tabFunkce_Click() { showTab(); }

void frmStitky::chk_Click()
{
    markChanged();
    const bool on = chk.Value() == vbChecked;
    for (int i = 0; i < 4; ++i)
        Lin1(i).setVisible(on);
    if (!aTemplates.empty())
        aTemplates[size_t(sizeLayout_)].Cary = on;
}

void frmStitky::chkOkraje_Click()
{
    markChanged();
    if (!aTemplates.empty())
        aTemplates[size_t(sizeLayout_)].Okraje = chkOkraje.Value() == vbChecked;
}

void frmStitky::cmdSoubor1_Click(int Index)
{
    markChanged();
    platform::FileDialogRequest req;
    req.title = QStringLiteral("Vyhledání souboru");
    req.filter = QStringLiteral("Obrázky (*.bmp *.gif *.jpg);;Všechny soubory (*.*)");
    const QString path = platform::dialogs().openFile(req);
    if (!path.isEmpty())
        txtSoubor1(Index).setText(path);
}

// ---- saving ------------------------------------------------------------------------

modStitky::TemplatePage frmStitky::pageValues(int p) const
{
    auto *self = const_cast<frmStitky *>(this);
    modStitky::TemplatePage t;
    t.geometry = aTemplates.at(size_t(p));
    for (int i = 0; i < 6; ++i) {
        // An empty box is 0; one left without a number keeps its last number.
        QString typed = (*bar_[size_t(i)])(p).Text();
        if (typed.trimmed().isEmpty())
            continue;
        bool ok = false;
        QString plain = modMain::PlainNumberText(typed, &ok);
        if (!ok)
            plain = modMain::PlainNumberText(barGood_[size_t(p * 6 + i)], &ok);
        t.bars[size_t(i)] = ok ? plain.toDouble() : 0;
    }
    for (int n = 1; n <= kLines; ++n) {
        modStitky::TemplateLine &line = t.lines[size_t(n - 1)];
        if (!hasSlot(p, n))
            continue;
        line.hasControls = true;
        line.kind = self->comTyp(n)(p).Text();
        if (line.kind == QLatin1String("P"))
            // A field line without a choice names no field.
            line.value = QString::number(std::max(0, self->comPol(n)(p).ListIndex()));
        else
            line.value = self->txtPol(n)(p).Text();
    }
    t.ident = tabStitky.TabCaption(p + 1);
    t.picture = self->txtSoubor1(p).Text().trimmed();
    return t;
}

bool frmStitky::SaveTemplates(bool bClosing)
{
    if (bChanged) {
        QStringList statements;
        for (int p = 0; p < tabStitky.TabCount(); ++p)
            statements << modStitky::TemplateUpdateSql(p, pageValues(p));
        if (!modStitky::RunTemplateTransaction(Caption(), [&](platform::db::Database &db) {
                for (const QString &sql : statements)
                    db.Execute(sql, platform::db::dbFailOnError);
            }))
            return false;
        if (popups::PopupHolder *held = popups::holderOf(QStringLiteral("frmMenu1"))) {
            try {
                popups::PopupHolder &labels = *held;
                MenuArray &a = *labels.array(QStringLiteral("Popup_EanA"));
                MenuArray &o = *labels.array(QStringLiteral("Popup_EanO"));
                modStitky::BuildLabelLayoutMenus(a, o);
            } catch (const platform::VbError &e) {
                platform::messages().msgBox(modStitky::kSaveFailed +
                                                QStringLiteral("\r\n") + e.description(),
                                            platform::vbCritical, Caption());
                return false;
            }
        }
    }
    if (!CheckMinimumSizes())
        return false;
    if (!bClosing) {
        QPointer<SaveBox> box = new SaveBox;
        box->Show(vbModal);
        if (box && !box->isUnloaded())
            box->Unload();
    }
    bChanged = false;
    return true;
}

bool frmStitky::CheckMinimumSizes()
{
    struct Row {
        int pozice;
        QString ident;
        Variant width, height;
    };
    std::vector<Row> rows;
    try {
        auto rs = modMain::gDatabase->OpenRecordset(QStringLiteral("Select * from S_Stitky order by Pozice"),
                                                    platform::db::dbOpenSnapshot);
        for (; !rs->EOF(); rs->MoveNext()) {
            const Variant pos = rs->Fields(QStringLiteral("Pozice")).Value();
            if (pos.isNull() || pos.toInt64() < 0 || pos.toInt64() >= kLayouts)
                continue;
            rows.push_back({int(pos.toInt64()), text(rs->Fields(QStringLiteral("Ident")).Value()),
                            rs->Fields(QStringLiteral("Width")).Value(), rs->Fields(QStringLiteral("Height")).Value()});
        }
    } catch (const platform::VbError &e) {
        platform::messages().msgBox(modStitky::kSaveFailed +
                                        QStringLiteral("\r\n") + e.description(),
                                    platform::vbCritical, Caption());
        return false;
    }
    for (const Row &r : rows) {
        const modStitky::LabelSize min = modStitky::minimumSize(r.pozice);
        struct Side {
            const Variant &stored;
            int minimum;
            const char *question;
            const char *column;
            float modStitky::LabelGeometry::*field;
        };
        for (const Side &s : {Side{r.width, min.width, "Šířka štítku '", "Width", &modStitky::LabelGeometry::Width},
                              Side{r.height, min.height, "Výška štítku '", "Height", &modStitky::LabelGeometry::Height}}) {
            if (s.stored.isNull() || s.stored.toDouble() >= s.minimum)
                continue;
            const QString question =
                modMain::TranslatePrintText(QString::fromUtf8(s.question)) + r.ident +
                modMain::TranslatePrintText(QStringLiteral("' je nižší než")) + QLatin1Char(' ') +
                QString::number(s.minimum) +
                modMain::TranslatePrintText(QStringLiteral("mm. Data nemusí být vytištěna správně. Opravit automaticky?"));
            if (platform::messages().msgBox(question, platform::vbYesNo | platform::vbQuestion, Caption()) !=
                platform::vbYes)
                continue;
            const QString sql = QStringLiteral("Update S_Stitky set %1=%2 where pozice=%3")
                                    .arg(QLatin1String(s.column))
                                    .arg(s.minimum)
                                    .arg(r.pozice);
            if (!modStitky::RunTemplateTransaction(
                    Caption(), [&sql](platform::db::Database &db) { db.Execute(sql, platform::db::dbFailOnError); }))
                return false;
            // The working copy too, or the next save writes the old size back.
            if (size_t(r.pozice) < aTemplates.size())
                aTemplates[size_t(r.pozice)].*(s.field) = float(s.minimum);
        }
    }
    if (fraRozmer.Visible() && !aTemplates.empty()) {
        ++filling_;
        const modStitky::LabelGeometry &g = aTemplates[size_t(sizeLayout_)];
        txtWidth.setText(modMain::DisplayNumberText(g.Width, true));
        txtHeight.setText(modMain::DisplayNumberText(g.Height, true));
        --filling_;
    }
    return true;
}

void frmStitky::cmdSave_Click() { SaveTemplates(false); }

void frmStitky::cmdOK_Click()
{
    if (SaveTemplates(true))
        Unload();
}

void frmStitky::cmdKonec_Click() { Unload(); }

void frmStitky::Form_QueryUnload(int &Cancel, int UnloadMode)
{
    Q_UNUSED(UnloadMode);
    if (bChanged && platform::messages().msgBox(QStringLiteral("Provedené změny nebudou zapsány. Pokračovat?"),
                                                platform::vbYesNo | platform::vbQuestion, Caption()) != platform::vbYes)
        Cancel = 1;
}

void frmStitky::Form_Unload(int &Cancel)
{
    Q_UNUSED(Cancel);
    try {
        modMain::LeaveFunction(QStringLiteral("DS"), lockTitle());
    } catch (const platform::VbError &) {
    }
}
