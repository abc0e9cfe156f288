#include "documentEditor.h"

#include "lookup/frmUcet.h"
#include "common/editorKeys.h"
#include "lookup/frmPopis.h"
#include "common/waitwindows.h"
#include "common/modMain.h"
#include "common/modMain_state.h"
#include "common/modMouse.h"
#include "lookup/frmZobrazCis.h"
#include "rules/documentRecord.h"

#include "platform/core/services.h"
#include "platform/db/dao.h"
#include "platform/forms/flexgrid.h"

#include <QCursor>
#include <QFontMetrics>
#include <QPointer>
#include <algorithm>
#include <cmath>

using namespace platform::forms;
using platform::Variant;

namespace documentEditor {

namespace {

constexpr double kBoxH = 285;

void caption(Label &l, const QString &text, double left, double top, double width)
{
    l.setCaption(text);
    l.Move(left, top + 30, width, 225);
}

} // namespace

Label &MakeGroupSign(Frame &sign, Indexed<Label> &labels, int index, std::function<void()> click)
{
    sign.setBorderStyle(0);
    sign.setBackColor(RGB(64, 64, 64));
    sign.Move(30, 2490, 195, 195);
    auto l = std::make_unique<Label>(sign, QStringLiteral("lblPM"), index);
    l->Move(30, -15, 135, 435);
    l->setFontName(QStringLiteral("Courier"));
    l->setForeColor(RGB(255, 255, 255));
    l->setAlignment(vbCenter);
    l->setCaption(QStringLiteral("-"));
    l->Click = std::move(click);
    Label &made = *l;
    labels.add(index, std::move(l));
    sign.ZOrder(0);
    return made;
}

void FoldGroup(Frame &group, Label &sign, TextBox *text, bool viewOnly)
{
    if (sign.Caption() != QLatin1String("-")) {
        const double tag = group.Tag().toDouble();
        group.setHeight(tag);
        if (text)
            text->setHeight(tag - 600);
        if (!viewOnly)
            group.setEnabled(true);
        sign.setCaption(QStringLiteral("-"));
    } else {
        group.setHeight(150);
        group.setEnabled(false);
        sign.setCaption(QStringLiteral("+"));
    }
}

namespace {

// One row of IČ, DIČ and IČ DPH: with the VAT ID the IČ narrows and DIČ and IČ DPH
// follow it on the line; without, DIČ stands at `wideLabelLeft` at full width.
void PlaceTaxIdRow(Control &ico, Control &lblDic, Control &dic, Control &lblIcDph, Control &icDph, bool show,
                   double wideLabelLeft)
{
    ico.setWidth(show ? 1250 : 1905);
    if (show) {
        lblDic.setLeft(ico.Left() + ico.Width() + 90);
        dic.setLeft(lblDic.Left() + lblDic.Width() + 60);
        dic.setWidth(1070);
        lblIcDph.setTop(lblDic.Top());
        lblIcDph.setLeft(dic.Left() + dic.Width() + 90);
        icDph.setTop(ico.Top());
        icDph.setLeft(lblIcDph.Left() + lblIcDph.Width() + 60);
        icDph.setWidth(dic.Width());
    } else {
        lblDic.setLeft(wideLabelLeft);
        dic.setLeft(wideLabelLeft + 420);
        dic.setWidth(1905);
    }
}

} // namespace

void LayoutPartyTaxIds(TextBox &ico, TextBox &icoBezIc, CommandButton &pick, Label &lblDic, TextBox &dic,
                       Label &lblIcDph, TextBox &icDph, bool show, double wideLabelLeft)
{
    PlaceTaxIdRow(ico, lblDic, dic, lblIcDph, icDph, show, wideLabelLeft);
    icoBezIc.setWidth(ico.Width());
    pick.setLeft(ico.Left() + ico.Width() - pick.Width() - 30);
    if (!show || !ico.Text().startsWith(QLatin1String("[["))) {
        lblIcDph.setVisible(show);
        icDph.setVisible(show);
    }
}

void LayoutOwnTaxIds(Label &ico, Label &lblDic, Label &dic, Label &lblIcDph, Label &icDph, bool show)
{
    PlaceTaxIdRow(ico, lblDic, dic, lblIcDph, icDph, show, 3330);
    lblIcDph.setVisible(show);
    icDph.setVisible(show);
}

void DiscountLeft(TextBox &box, double &percent)
{
    if (box.Text().trimmed().isEmpty()) {
        box.setText(QString());
        return;
    }
    QString text = box.Text();
    percent = std::clamp(modMain::ParseDecimal(text), 0.0, 100.0);
    box.setText(modMain::FormatNumber(percent, QStringLiteral("#0.00")));
}

void DicChanged(TextBox &dic, TextBox &icDph)
{
    const bool nonPayer = dic.Text() == modMain::TranslateText(QStringLiteral("Neplátce DPH"));
    for (TextBox *t : {&dic, &icDph}) {
        t->setEnabled(!nonPayer);
        t->setBackColor(systemColor(nonPayer ? vbActiveBorder : vbWindowBackground));
    }
    icDph.setText(QString());
}

int ContentRowHeight(const FlexGrid &grid, int row)
{
    const QFontMetrics fm(defaultFont());
    int tallest = -1;
    for (int c : {0, 1}) {
        const int w = grid.ColWidth(c);
        if (w <= 0)
            continue;
        const int px = std::max(1, (w - 100) / kTwipsPerPixel);
        const QRect r = fm.boundingRect(QRect(0, 0, px, 1 << 20), Qt::TextWordWrap, grid.TextMatrix(row, c));
        tallest = std::max(tallest, r.height() * kTwipsPerPixel);
    }
    return tallest < 0 ? 260 : std::max(260, tallest + 105);
}

void OfferOwnAccount(const QString &profile, const QString &currency, const QString &prefix, const QString &account,
                     const QString &bank, const QString &caption,
                     const std::function<void(platform::db::Recordset &)> &take)
{
    auto lit = [](const QString &s) { return modMain::ToSqlLiteral(Variant(s)); };
    auto open = [](const QString &sql) {
        return modMain::gDatabase->OpenRecordset(sql, platform::db::dbOpenSnapshot);
    };
    {
        auto same = open(QStringLiteral("Select * from F_MajitelUcty where jazyk=") + profile +
                         QStringLiteral(" and PredUcet=") + lit(prefix) + QStringLiteral(" and Ucet=") + lit(account) +
                         QStringLiteral(" and KodB=") + lit(bank) + QStringLiteral(" and Mena=") + lit(currency) +
                         QStringLiteral(" Order by popis"));
        if (!same->EOF())
            return;
    }
    if (platform::messages().msgBox(modMain::TranslatePrintText(QStringLiteral("Změnit účet majitele dle nastavené měny?")),
                                    platform::vbQuestion | platform::vbYesNo, caption) != platform::vbYes)
        return;
    auto acc = open(QStringLiteral("Select * from F_MajitelUcty where jazyk=") + profile + QStringLiteral(" and Mena=") +
                    lit(currency) + QStringLiteral(" Order by popis"));
    if (acc->EOF()) {
        platform::messages().msgBox(modMain::TranslatePrintText(QStringLiteral("Měna")) + QStringLiteral(" ") + lit(currency) +
                                        QStringLiteral(" ") +
                                        modMain::TranslatePrintText(QStringLiteral("není navedena v účtech majitele")),
                                    platform::vbOKOnly, QString());
        return;
    }
    take(*acc);
}

std::optional<AccountRow> PickOwnAccount(Form &source)
{
    const QPoint p = QCursor::pos();
    modMain::gCursorPos = p;
    QPointer<frmUcet> f = new frmUcet;
    f->ZobrazUcty(&source, true, p.x(), p.y(), true, QString());
    std::optional<AccountRow> out;
    if (f && f->Selected && f->flg.Row() > 0) {
        const int row = f->flg.Row();
        auto cell = [&f, row](int c) { return f->flg.TextMatrix(row, c); };
        out = AccountRow{cell(frmUcet::ColMena), cell(frmUcet::ColPredUcet), cell(frmUcet::ColUcet),
                         cell(frmUcet::ColKodB),  cell(frmUcet::ColBanka),    cell(frmUcet::ColIban),
                         cell(frmUcet::ColSwift)};
    }
    if (f && !f->isUnloaded())
        f->Unload();
    return out;
}

// ---- the pop-up lists of templates and texts ----

bool FillMenuEntries(MenuArray &entries, platform::db::Recordset &rows, bool withTag)
{
    if (rows.EOF())
        return false;
    for (int k = entries.UBound(); k >= 1; --k)
        if (entries.exists(k))
            entries.unload(k);
    for (int k = 0; !rows.EOF(); rows.MoveNext(), ++k) {
        MenuItem &item = k == 0 ? entries(0) : entries.load(k);
        item.setVisible(true);
        item.setCaption(rows.Fields(0).Value().toString());
        if (withTag)
            item.setTag(rows.Fields(1).Value().toString());
    }
    return true;
}

void ConfirmTemplateSaved() { SaveBox::ShowNotice(modMain::TranslateText(QStringLiteral("Vzor byl uložen"))); }

void FillTemplateMenu(const TemplateTable &templates, MenuItem &load, MenuArray &entries)
{
    auto rs = modMain::gDatabase->OpenRecordset(QStringLiteral("Select Vzor, Inter from ") + templates.table +
                                                    QStringLiteral(" where ") + templates.kind +
                                                    QStringLiteral(" order by Vzor"),
                                                platform::db::dbOpenSnapshot);
    load.setEnabled(FillMenuEntries(entries, *rs, true));
}

void RefillFromTemplate(const TemplateTable &templates, qint32 inter, const QString &caption,
                        const std::function<void(qint32 inter)> &refill)
{
    if (modMain::gDatabase
            ->OpenRecordset(QStringLiteral("select Inter from ") + templates.table + QStringLiteral(" where inter=") +
                                QString::number(inter),
                            platform::db::dbOpenSnapshot)
            ->EOF()) {
        platform::messages().msgBox(
            modMain::TranslateText(QStringLiteral("Vzor nebyl nalezen. Mohl být mezitím smazán na jiné stanici.")),
            platform::vbExclamation | platform::vbOKOnly, caption);
        return;
    }
    refill(inter);
}

void SaveAsTemplate(const TemplateTable &templates, const QString &prompt, const QString &title,
                    const std::function<bool(const QString &name, qint32 replaced)> &save)
{
    const QString name = platform::input().inputBox(prompt, title, QString());
    if (name.isEmpty())
        return;
    qint32 old = 0;
    {
        auto rs = modMain::gDatabase->OpenRecordset(QStringLiteral("select * from ") + templates.table +
                                                        QStringLiteral(" where ") + templates.kind +
                                                        QStringLiteral(" and Vzor=") +
                                                        modMain::ToSqlLiteral(platform::Variant(name)),
                                                    platform::db::dbOpenSnapshot);
        if (!rs->EOF())
            old = qint32(rs->Fields(QStringLiteral("Inter")).Value().toInt64());
    }
    if (old != 0 &&
        platform::messages().msgBox(modMain::TranslateText(QStringLiteral("Tento vzor již existuje. Chcete jej přepsat?")),
                                    platform::vbQuestion | platform::vbYesNo, modMain::gAppTitle) != platform::vbYes)
        return;
    if (save(name, old))
        ConfirmTemplateSaved();
}

QString WhereNumberingIsSwitchedOn(const QString &page, const QString &numberingSwitch)
{
    using modMain::TranslateText;
    return TranslateText(QStringLiteral("Číslo lze napsat do pole čísla dokladu, nebo číslování zapnout v nabídce "
                                        "Systém – Parametry – Nastavení, na záložce")) +
           QStringLiteral(" „") + TranslateText(page) + QStringLiteral("“ ") + TranslateText(QStringLiteral("volbou")) +
           QStringLiteral(" „") + TranslateText(numberingSwitch) + QStringLiteral("“.");
}

void TellSavedWithoutNumber(const QString &page, const QString &numberingSwitch, const QString &title)
{
    platform::messages().msgBox(
        modMain::TranslateText(QStringLiteral("Doklad byl uložen bez čísla: číslování těchto dokladů není zapnuto.")) +
            QStringLiteral("\r\n") + WhereNumberingIsSwitchedOn(page, numberingSwitch),
        platform::vbInformation, title);
}

NumberingPlace CashNumberingPlace(bool receipt)
{
    if (receipt)
        return {QStringLiteral("Příjmové doklady"), QStringLiteral("Automaticky číslovat příjmové doklady")};
    return {QStringLiteral("Výdajové doklady"), QStringLiteral("Automaticky číslovat výdajové doklady")};
}

void Editor::tellSavedWithoutNumber(const QString &page, const QString &numberingSwitch)
{
    if (bToldWithoutNumber)
        return;
    bToldWithoutNumber = true;
    TellSavedWithoutNumber(page, numberingSwitch, Caption());
}

void TellRateMissing(const QString &title)
{
    using modMain::TranslateText;
    platform::messages().msgBox(
        TranslateText(QStringLiteral("Měna není navedena v kurzovním lístku (číselníku).")) + QStringLiteral("\r\n") +
            TranslateText(QStringLiteral("Kurz lze napsat do pole kurzu, nebo kurz měny doplnit v nabídce "
                                         "Vydané faktury – Kurzovní lístek.")),
        platform::vbExclamation | platform::vbOKOnly, title);
}

// ---- the text blocks ----

namespace {

// The run's document language as the number the text table keys by.
QString textLanguage() { return QString::number(qint64(modMain::LeadingNumber(modMain::gDocLanguage))); }

} // namespace

bool FillTextDefinitions(MenuItem &menu, MenuArray &entries, int block, const QString &title)
{
    auto rs = modMain::gDatabase->OpenRecordset(QStringLiteral("Select Nazev, Popis from S_DefiniceTextu where jazyk=") +
                                                    textLanguage() + QStringLiteral(" order by Nazev"),
                                                platform::db::dbOpenSnapshot);
    if (rs->EOF()) {
        platform::messages().msgBox(
            modMain::TranslateText(QStringLiteral("Nejsou definovány žádné texty. Texty nadefinujte v definicích systému.")),
            platform::vbInformation | platform::vbOKOnly, title);
        return false;
    }
    menu.setEnabled(true);
    FillMenuEntries(entries, *rs, false);
    menu.setTag(QString::number(block));
    return true;
}

void TextBlocks::bind(const std::function<void(int)> &definitionClick, const std::function<void(int)> &windowClick,
                      const std::function<void(int)> &entryClick)
{
    for (int i : fromDefinition.indexes()) {
        fromDefinition(i).Click = [definitionClick, i] { definitionClick(i); };
        inWindow(i).Click = [windowClick, i] { windowClick(i); };
    }
    menu.setVisible(false);
    entries.Click = entryClick;
}

void TextBlocks::popUpDefinitions(int block)
{
    if (FillTextDefinitions(menu, entries, block, form.Caption()))
        form.PopupMenu(menu);
}

void TextBlocks::takeDefinition(int entry)
{
    const std::optional<QString> text = ChosenTextDefinition(entries(entry).Caption(), form.Caption());
    const int block = menu.Tag().toInt();
    if (!text || !boxes.exists(block))
        return;
    boxes(block).setText(*text);
    changed = true;
}

void TextBlocks::openInWindow(int block, bool editable)
{
    if (boxes.exists(block) && EditTextBlock(boxes(block), editable))
        changed = true;
}

std::optional<QString> ChosenTextDefinition(const QString &name, const QString &title)
{
    auto rs = modMain::gDatabase->OpenRecordset(QStringLiteral("Select * from S_DefiniceTextu where jazyk=") + textLanguage() +
                                                    QStringLiteral(" and nazev=") + modMain::ToSqlLiteral(platform::Variant(name)),
                                                platform::db::dbOpenSnapshot);
    if (rs->EOF()) {
        platform::messages().msgBox(modMain::TranslateText(QStringLiteral("Definice nebyla nalezena")),
                                    platform::vbExclamation | platform::vbOKOnly, title);
        return std::nullopt;
    }
    const platform::Variant text = rs->Fields(QStringLiteral("Popis")).Value();
    return text.isNull() ? QString() : text.toString();
}

bool EditTextBlock(TextBox &block, bool editable)
{
    QPointer<frmPopis> p = new frmPopis;
    p->Zobraz(2, 0, 0, editable, block.Text());
    const bool taken = p && !p->bCancel;
    if (taken)
        block.setText(p->txt.Text());
    if (p && !p->isUnloaded())
        p->Unload();
    return taken;
}

bool AppendDocumentTexts(platform::db::Recordset &head, TextBox &text1, TextBox &text2, TextBox &text3)
{
    auto text = [&head](const char *column) {
        const Variant v = head.Fields(QString::fromLatin1(column)).Value();
        return v.isNull() || v.isEmpty() ? QString() : v.toString();
    };
    const QString stars(40, QLatin1Char('*'));
    const QString crlf2 = QStringLiteral("\r\n\r\n");
    const QString separator = stars + QStringLiteral("   ") + modMain::TranslateText(QStringLiteral("Text dokladu")) +
                              QStringLiteral(" ") + text("Rok") + QStringLiteral("/") + text("ObjRada") +
                              QStringLiteral("/") + text("Obj") + QStringLiteral("   ") + stars;
    bool appended = false;
    const std::pair<const char *, TextBox *> blocks[] = {{"Text1", &text1}, {"Text2", &text2}, {"Text3", &text3}};
    for (const auto &[column, block] : blocks) {
        const QString t = text(column);
        if (t.isEmpty())
            continue;
        block->setText(block->Text() + crlf2 + separator + crlf2 + t);
        appended = true;
    }
    return appended;
}

// ---- the frame both editors are ----

void RestoreDesignOrder(Form &form, std::initializer_list<const Control *> runs)
{
    std::vector<Control *> present(form.controls().begin(), form.controls().end());
    std::stable_sort(present.begin(), present.end(),
                     [](const Control *a, const Control *b) { return a->TabIndex() < b->TabIndex(); });
    const std::set<const Control *> starts(runs.begin(), runs.end());
    std::vector<Control *> design;
    for (const Control *start : runs) {
        auto it = std::find(present.begin(), present.end(), start);
        if (it == present.end())
            continue;  // not among the form's controls: no run starts there
        do
            design.push_back(*it++);
        while (it != present.end() && !starts.count(*it));
    }
    // Each control moved to the next place shifts the rest behind it.
    int index = 0;
    for (Control *c : design) {
        c->setTabIndex(index++);
        if (QWidget *w = c->widget())
            w->raise();
    }
}

namespace {

ControlArray<Frame> groupFrames(Container &parent, const QString &name, int count)
{
    ControlArray<Frame> a(parent, name, nullptr);
    for (int i = 0; i < count; ++i)
        a.create(i);
    return a;
}

} // namespace

Editor::Editor(const QString &name, int groups, int itemGroup, const QString &cellEditor, const QString &textsMenu)
    : Form(name),
      fraMain(*this, QStringLiteral("fraMain")),
      fraTop(fraMain, QStringLiteral("fraTop")),
      lblDPH(fraTop, QStringLiteral("lblDPH")),
      cmbDPH(fraTop, QStringLiteral("cmbDPH"), -1, vbComboDropdownList),
      lblMenaFa(fraTop, QStringLiteral("lblMenaFa")),
      lblKurz(fraTop, QStringLiteral("lblKurz")),
      txtKurz(fraTop, QStringLiteral("txtKurz")),
      imgZmeny(fraTop, QStringLiteral("imgZmeny")),
      lblCelkemZDPopis(fraTop, QStringLiteral("lblCelkemZDPopis")),
      txtCelkemZD(fraTop, QStringLiteral("txtCelkemZD")),
      lblCelkemDanPopis(fraTop, QStringLiteral("lblCelkemDanPopis")),
      txtCelkemDan(fraTop, QStringLiteral("txtCelkemDan")),
      lblCelkemPopis(fraTop, QStringLiteral("lblCelkemPopis")),
      txtCelkem(fraTop, QStringLiteral("txtCelkem")),
      lblMena(fraTop, QStringLiteral("lblMena")),
      lblKcZDPopis(fraTop, QStringLiteral("lblKcZDPopis")),
      txtKcZD(fraTop, QStringLiteral("txtKcZD")),
      lblKcDanPopis(fraTop, QStringLiteral("lblKcDanPopis")),
      txtKcDan(fraTop, QStringLiteral("txtKcDan")),
      lblKcPopis(fraTop, QStringLiteral("lblKcPopis")),
      txtKc(fraTop, QStringLiteral("txtKc")),
      lblKcMena(fraTop, QStringLiteral("lblKcMena")),
      lblText(fraTop, QStringLiteral("lblText")),
      txtPozn(fraTop, QStringLiteral("txtPozn")),
      fraLBtn(fraMain, QStringLiteral("fraLBtn")),
      cmdTisk(fraLBtn, QStringLiteral("cmdTisk")),
      cmdVzor(fraLBtn, QStringLiteral("cmdVzor")),
      cmdVystavit(fraLBtn, QStringLiteral("cmdVystavit")),
      cmdVystavitT(fraLBtn, QStringLiteral("cmdVystavitT")),
      fraRBtn(fraMain, QStringLiteral("fraRBtn")),
      cmdUlozit(fraRBtn, QStringLiteral("cmdUlozit")),
      cmdUlozitAnova(fraRBtn, QStringLiteral("cmdUlozitAnova")),
      cmdOK(fraRBtn, QStringLiteral("cmdOK")),
      cmdKonec(fraRBtn, QStringLiteral("cmdKonec")),
      fraPosuvnik(*this, QStringLiteral("fraPosuvnik")),
      fraHlava(fraPosuvnik, QStringLiteral("fraHlava")),
      vsc(*this, QStringLiteral("vsc")),
      linLeva(fraHlava, QStringLiteral("linLeva")),
      linPrava(fraHlava, QStringLiteral("linPrava")),
      linPosledni(fraHlava, QStringLiteral("linPosledni")),
      fraPM(groupFrames(fraHlava, QStringLiteral("fraPM"), groups)),
      fraSkupina(groupFrames(fraHlava, QStringLiteral("fraSkupina"), groups)),
      lblDodavatel(fraHlava, QStringLiteral("lblDodavatel")),
      lbllblICO(fraHlava, QStringLiteral("lbllblICO")),
      lblICO(fraHlava, QStringLiteral("lblICO")),
      lbllblDic(fraHlava, QStringLiteral("lbllblDic")),
      lblDIC(fraHlava, QStringLiteral("lblDIC")),
      lbllblIcDph(fraHlava, QStringLiteral("lbllblIcDph")),
      lblIcDph(fraHlava, QStringLiteral("lblIcDph")),
      lblNazev(fraHlava, QStringLiteral("lblNazev")),
      lblUlice(fraHlava, QStringLiteral("lblUlice")),
      lblMesto(fraHlava, QStringLiteral("lblMesto")),
      lblStat(fraHlava, QStringLiteral("lblStat")),
      lblRegistrace(fraHlava, QStringLiteral("lblRegistrace")),
      lblUcet(fraHlava, QStringLiteral("lblUcet")),
      txtPU(fraHlava, QStringLiteral("txtPU")),
      txtU(fraHlava, QStringLiteral("txtU")),
      txtKU(fraHlava, QStringLiteral("txtKU")),
      txtUstav(fraHlava, QStringLiteral("txtUstav")),
      cmdUcet(fraHlava, QStringLiteral("cmdUcet")),
      cmdRefMaj(fraHlava, QStringLiteral("cmdRefMaj")),
      lblIcoOdb(fraHlava, QStringLiteral("lblIcoOdb")),
      txtIcoOdb(fraHlava, QStringLiteral("txtIcoOdb")),
      txtIcoOdbBezIc(fraHlava, QStringLiteral("txtIcoOdbBezIc")),
      cmdIco(fraHlava, QStringLiteral("cmdIco")),
      lblDicOdb(fraHlava, QStringLiteral("lblDicOdb")),
      txtDicOdb(fraHlava, QStringLiteral("txtDicOdb")),
      lblIcDphOdb(fraHlava, QStringLiteral("lblIcDphOdb")),
      txtIcDphOdb(fraHlava, QStringLiteral("txtIcDphOdb")),
      txtNazevOdb(fraHlava, QStringLiteral("txtNazevOdb")),
      txtJmenoOdb(fraHlava, QStringLiteral("txtJmenoOdb")),
      txtUliceOdb(fraHlava, QStringLiteral("txtUliceOdb")),
      txtMestoOdb(fraHlava, QStringLiteral("txtMestoOdb")),
      txtPscOdb(fraHlava, QStringLiteral("txtPscOdb")),
      txtStatOdb(fraHlava, QStringLiteral("txtStatOdb")),
      flg(fraSkupina(itemGroup), QStringLiteral("flg")),
      cmdAdd(fraSkupina(itemGroup), QStringLiteral("cmdAdd")),
      cmdIns(fraSkupina(itemGroup), QStringLiteral("cmdIns")),
      cmdDel(fraSkupina(itemGroup), QStringLiteral("cmdDel")),
      cmdVice(fraSkupina(itemGroup), QStringLiteral("cmdVice")),
      chkSleva(fraSkupina(itemGroup), QStringLiteral("chkSleva")),
      txtSleva(fraSkupina(itemGroup), QStringLiteral("txtSleva")),
      lblCeny(fraSkupina(itemGroup), QStringLiteral("lblCeny")),
      optBD(fraSkupina(itemGroup), QStringLiteral("optBD")),
      optVD(fraSkupina(itemGroup), QStringLiteral("optVD")),
      chkRozbalTexty(fraSkupina(itemGroup), QStringLiteral("chkRozbalTexty")),
      lblZDp(fraSkupina(itemGroup), QStringLiteral("lblZDp")),
      lblZD(fraSkupina(itemGroup), QStringLiteral("lblZD")),
      lblDp(fraSkupina(itemGroup), QStringLiteral("lblDp")),
      lblD(fraSkupina(itemGroup), QStringLiteral("lblD")),
      lblCp(fraSkupina(itemGroup), QStringLiteral("lblCp")),
      lblC(fraSkupina(itemGroup), QStringLiteral("lblC")),
      lblS(fraSkupina(itemGroup), QStringLiteral("lblS")),
      lblMenaSleva(fraSkupina(itemGroup), QStringLiteral("lblMenaSleva")),
      lblCelkemZaDoklad(fraSkupina(itemGroup), QStringLiteral("lblCelkemZaDoklad")),
      txtEdit(fraSkupina(itemGroup), cellEditor),
      txtEditMulti(fraSkupina(itemGroup), QStringLiteral("txtEditMulti"), -1, true),
      cmbList(fraSkupina(itemGroup), QStringLiteral("cmbList"), -1, vbComboDropdownList),
      cmbEdit(fraSkupina(itemGroup), QStringLiteral("cmbEdit")),
      cmdCis(fraSkupina(itemGroup), QStringLiteral("cmdCis")),
      grid_(itemGrid::Controls{flg, txtEdit, txtEditMulti, cmbList, cmbEdit, cmdCis, chkSleva, chkRozbalTexty, optBD, optVD,
                               lblS, lblZD, lblD, lblC},
            {}),
      tmrUnload(*this, QStringLiteral("tmrUnload")),
      mnuRadky(*this, QStringLiteral("mnuRadky"), QStringLiteral("Radky")),
      mnuAddText(mnuRadky, QStringLiteral("mnuAddText"), QStringLiteral("Přidat text")),
      mnuInsText(mnuRadky, QStringLiteral("mnuInsText"), QStringLiteral("Vložit text")),
      mnuAddPozn(mnuRadky, QStringLiteral("mnuAddPozn"), QStringLiteral("Přidat poznámku")),
      mnuInsPozn(mnuRadky, QStringLiteral("mnuInsPozn"), QStringLiteral("Vložit poznámku")),
      mnuVzory(*this, QStringLiteral("mnuVzory"), textsMenu),
      mnuVzor(mnuVzory, QStringLiteral("mnuVzor"), QString()),
      popup_vz(*this, QStringLiteral("popup_vz"), QStringLiteral("Vzory")),
      mnuNacti(popup_vz, QStringLiteral("mnuNacti"), QStringLiteral("Načíst data ze vzoru")),
      mnuNactiVzor(mnuNacti, QStringLiteral("mnuNactiVzor"), QString()),
      mnuUloz(popup_vz, QStringLiteral("mnuUloz"), QStringLiteral("Uložit data jako vzor"))
{
    itemGroup_ = itemGroup;
    FORMS_ON(cmdKonec, Click);
    FORMS_ON(vsc, Change);
    FORMS_ON(imgZmeny, Click);
    fraHlava.MouseMove = [](int, int, double, double) { modMain::gWheelScrollsForm = true; };
    fraSkupina.on(&Frame::MouseMove, [](int, int, int, double, double) { modMain::gWheelScrollsForm = true; });
}

Editor::~Editor() = default;

void Editor::Resize()
{
    const double W = Width();
    const double H = Height();
    fraMain.setLeft(W > 11940 ? (W - 11940) / 2 - 60 : -60);
    fraMain.setTop(-150);
    fraMain.setHeight(H > 8295 ? H - 360 : 7940);
    fraPosuvnik.Move(fraMain.Left() + 90, fraMain.Top() + 1900, fraPosuvnik.Width(), fraMain.Height() - 2900);
    vsc.Move(fraMain.Left() + fraMain.Width() - 300, fraPosuvnik.Top(), vsc.Width(), fraPosuvnik.Height());
    fraLBtn.setTop(fraMain.Height() + fraMain.Top() - 600);
    fraRBtn.setTop(fraLBtn.Top());
    const int max = static_cast<qint16>(std::max(0.0, fraHlava.Height() - fraPosuvnik.Height()));
    if (vsc.Value() > max)
        vsc.setValue(max);
    vsc.setMax(max);
    if (max > fraPosuvnik.Height())
        vsc.setLargeChange(static_cast<int>(std::nearbyint(max / 2.0)));
    else if (max > 2)
        vsc.setLargeChange(max);
}

void Editor::StackGroups()
{
    const int last = lastGroup();
    for (int i = 1; i <= last; ++i) {
        const Frame &above = fraSkupina(i - 1);
        const double aboveHeight = above.Visible() ? above.Height() : 0;
        fraSkupina(i).setTop(above.Top() + aboveHeight);
        fraPM(i).setTop(fraSkupina(i).Top() - 90);
    }
    const Frame &bottom = fraSkupina(last);
    const double height = bottom.Top() + (bottom.Visible() ? bottom.Height() : 0) + 30;
    fraHlava.setHeight(height);
    linLeva.setPoints(linLeva.X1(), linLeva.Y1(), linLeva.X2(), height - 15);
    linPrava.setPoints(linPrava.X1(), linPrava.Y1(), linPrava.X2(), height - 15);
    linPosledni.setPoints(linPosledni.X1(), height - 15, linPosledni.X2(), height - 15);
    Resize();
}

void Editor::PlaceOwnFirm(const QString &text, double lineStep)
{
    caption(lblDodavatel, text, 120, 60, 2000);
    lblDodavatel.setFontBold(true);
    caption(lbllblICO, QStringLiteral("IČ"), 120, 360, 1100);
    lblICO.Move(1335, 390, 1905, 225);
    caption(lbllblDic, QStringLiteral("DIČ"), 3330, 360, 360);
    lblDIC.Move(3750, 390, 1905, 225);
    caption(lbllblIcDph, QStringLiteral("IČ DPH"), 3330, 360, 660);
    lblIcDph.Move(3750, 390, 1070, 225);
    for (Label *l : {&lbllblIcDph, &lblIcDph})
        l->setVisible(false);
    double y = 690;
    for (Label *l : {&lblNazev, &lblUlice, &lblMesto, &lblStat, &lblRegistrace}) {
        l->setUseMnemonic(false);  // the firm's name and address as typed
        l->Move(1335, y, 4200, 225);
        y += lineStep;
    }
    cmdRefMaj.setCaption(QStringLiteral("R"));
    cmdRefMaj.Move(5350, 60, 285, kBoxH);
    cmdRefMaj.setToolTipText(QStringLiteral("Obnovit údaje majitele"));
}

void Editor::PlacePartner(Label &lblCaption, const QString &text)
{
    caption(lblCaption, text, 5790, 60, 2000);
    lblCaption.setFontBold(true);
    caption(lblIcoOdb, QStringLiteral("IČ"), 5790, 360, 800);
    txtIcoOdb.Move(6630, 360, 1905, kBoxH);
    txtIcoOdb.setMaxLength(14);
    txtIcoOdbBezIc.Move(6630, 360, 1905, kBoxH);
    txtIcoOdbBezIc.setText(QStringLiteral("Bez IČ"));
    txtIcoOdbBezIc.setVisible(false);
    cmdIco.setCaption(QStringLiteral("..."));
    cmdIco.Move(6630 + 1905 - 285 - 30, 360, 285, kBoxH);
    caption(lblDicOdb, QStringLiteral("DIČ"), 8970, 360, 330);
    txtDicOdb.Move(9390, 360, 1905, kBoxH);
    txtDicOdb.setMaxLength(50);
    caption(lblIcDphOdb, QStringLiteral("IČ DPH"), 9520, 360, 660);
    txtIcDphOdb.Move(10240, 360, 1070, kBoxH);
    txtIcDphOdb.setMaxLength(50);
    for (Control *c : {static_cast<Control *>(&lblIcDphOdb), static_cast<Control *>(&txtIcDphOdb)})
        c->setVisible(false);
    struct Line { TextBox &box; double left, top, width; int maxLength; };
    for (const Line &l : {Line{txtNazevOdb, 6630, 690, 4665, 60}, Line{txtJmenoOdb, 6630, 1020, 4665, 60},
                          Line{txtUliceOdb, 6630, 1350, 4665, 40}, Line{txtMestoOdb, 6630, 1680, 3500, 40},
                          Line{txtPscOdb, 10190, 1680, 1105, 5}, Line{txtStatOdb, 6630, 2010, 4665, 40}}) {
        l.box.Move(l.left, l.top, l.width, kBoxH);
        l.box.setMaxLength(l.maxLength);
    }
}

void Editor::lblPM_Click(int Index)
{
    if (Index < 99)
        FoldGroup(fraSkupina(Index), lblPM(Index), txtSkupina.exists(Index) ? &txtSkupina(Index) : nullptr, viewMode());
    StackGroups();
}

void Editor::Form_Resize() { Resize(); }

void Editor::Form_Deactivate() { modMouse::UnhookMouseWheel(); }

void Editor::vsc_Change() { fraHlava.setTop(-vsc.Value()); }

void Editor::imgZmeny_Click() { frmZobrazCis::ShowDocumentHistory(nInter); }

void Editor::cmdKonec_Click() { Unload(); }

void Editor::loadGroupStates(const QString &keyPrefix, std::initializer_list<int> skelomarOnly)
{
    for (int i : fraSkupina.indexes()) {
        Label &pm = lblPM(i);
        pm.setCaption(modMain::GetSettingValue(keyPrefix + QString::number(i), QStringLiteral("-"), true));
        Frame &g = fraSkupina(i);
        const double tag = g.Tag().toDouble();
        if (tag > g.Height()) {
            g.setHeight(tag);
            if (txtSkupina.exists(i))
                txtSkupina(i).setHeight(tag - 600);
        }
        if (pm.Caption() == QLatin1String("+")) {
            pm.setCaption(QStringLiteral("-"));
            lblPM_Click(i);
        }
    }
    if (modMain::gAppTitle == QLatin1String("Tarvolin")) {
        for (int i : skelomarOnly) {
            fraPM(i).setVisible(false);
            fraSkupina(i).setHeight(0);
            fraSkupina(i).setVisible(false);
        }
    }
    lblPM_Click(99);
}

void Editor::saveGroupStates(const QString &keyPrefix)
{
    for (int i : fraSkupina.indexes())
        modMain::SaveSettingValue(keyPrefix + QString::number(i), lblPM(i).Caption());
}

void Editor::placeLineButtons(double left, double top, double discountLeft)
{
    const std::pair<CommandButton *, const char *> lineButtons[] = {
        {&cmdAdd(0), "&Přidat"}, {&cmdIns(0), "V&ložit"}, {&cmdDel, "&Zrušit"}};
    double x = left;
    for (const auto &[b, text] : lineButtons) {
        b->setCaption(QString::fromUtf8(text));
        b->Move(x, top, 1000, 330);
        x += 1030;
    }
    cmdVice.setCaption(QStringLiteral("..."));
    cmdVice.Move(left + 3090, top, 400, 330);
    const double row = top + 20;
    chkSleva.setCaption(QStringLiteral("Sleva %"));
    chkSleva.Move(discountLeft, row, 1000, kBoxH);
    txtSleva.Move(discountLeft + 1050, row, 600, kBoxH);
    txtSleva.setMaxLength(5);
    txtSleva.setVisible(false);
    caption(lblCeny, QStringLiteral("Navádět ceny:"), 5450, row, 1100);
    optBD.setCaption(QStringLiteral("bez daně"));
    optBD.Move(6600, row, 1100, kBoxH);
    optVD.setCaption(QStringLiteral("včetně daně"));
    optVD.Move(7740, row, 1320, kBoxH);
    optBD.setValue(true);
    chkRozbalTexty.setCaption(QStringLiteral("Rozbalit řádky"));
    chkRozbalTexty.Move(9120, row, 1800, kBoxH);
}

void Editor::placeTotals(std::initializer_list<Total> row, ControlArray<Label> &currencies, double top, bool lockTag)
{
    int i = 0;
    for (const Total &t : row) {
        if (!currencies.exists(i))
            currencies.create(i);
        caption(*t.label, QString::fromUtf8(t.text), t.left, top, 680);
        t.box->Move(t.left + 720, top, 1500, kBoxH);
        t.box->setLocked(true);
        if (lockTag)
            t.box->setTag(QStringLiteral("Lock"));
        t.box->setAlignment(vbRightJustify);
        currencies(i++).Move(t.left + 2280, top + 30, 500, 225);
    }
}

Label &Editor::placeGroup(int index, int height, const QColor &back, const char *caption)
{
    Frame &g = fraSkupina(index);
    g.setBorderStyle(0);
    g.setBackColor(back);
    if (caption)
        g.setCaption(QString::fromUtf8(caption));
    g.setTag(QString::number(height));
    g.Move(30, 2580, 11325, height);
    return MakeGroupSign(fraPM(index), lblPM, index, [this, index] { lblPM_Click(index); });
}

void Editor::placeButtonRows(double leftWidth, double rightWidth, double step, const QColor &back, ButtonRow left,
                             ButtonRow right)
{
    fraLBtn.setBorderStyle(0);
    fraLBtn.Move(150, 7350, leftWidth, 645);
    fraRBtn.setBorderStyle(0);
    fraRBtn.Move(6960, 7350, rightWidth, 645);
    for (Frame *f : {&fraLBtn, &fraRBtn})
        f->setBackColor(back);
    for (ButtonRow row : {left, right}) {
        double x = 0;
        for (const auto &[b, text] : row) {
            b->setCaption(QString::fromUtf8(text));
            b->Move(x, 0, 1185, 585);
            x += step;
        }
    }
}

void Editor::showOwnFirm(platform::db::Recordset &rs, bool trim)
{
    const bool row = !rs.EOF();
    auto stored = [&rs, row](const char *c) {
        const Variant v = row ? rs.Fields(QString::fromLatin1(c)).Value() : Variant();
        return v.isNull() || v.isEmpty() ? QString() : v.toString();
    };
    auto col = [&stored, trim](const char *c) { return trim ? stored(c).trimmed() : stored(c); };
    lblICO.setCaption(col("Ico"));
    lblDIC.setCaption(col("Dic"));
    lblIcDph.setCaption(col("IcDph"));
    lblNazev.setCaption(col("Nazev"));
    lblUlice.setCaption(col("Ulice"));
    lblMesto.setCaption(col("Mesto"));
    lblStat.setCaption(col("Stat"));
    lblRegistrace.setCaption(stored("Registrace"));
}

void Editor::lockForViewing()
{
    for (int i : txtSkupina.indexes())
        txtSkupina(i).setLocked(true);
    for (int i : cmdSkupinaVzor.indexes())
        cmdSkupinaVzor(i).setEnabled(false);
    flg.setFocusRect(flexFocusNone);
    flg.setFillStyle(flexFillSingle);
    flg.setSelectionMode(flexSelectionByRow);
}

void Editor::showCurrencyParts(const QString &code, bool foreign, bool withVat)
{
    for (int i = 0; i < 3; ++i)
        lblMena(i).setCaption(code);
    lblKurz.setVisible(foreign);
    txtKurz.setVisible(foreign);
    if (!foreign)
        txtKurz.setText(QStringLiteral("1"));
    for (Control *c : {static_cast<Control *>(&lblKcPopis), static_cast<Control *>(&txtKc),
                       static_cast<Control *>(&lblKcMena(0))})
        c->setVisible(foreign);
    for (Control *c : {static_cast<Control *>(&lblKcZDPopis), static_cast<Control *>(&txtKcZD),
                       static_cast<Control *>(&lblKcDanPopis), static_cast<Control *>(&txtKcDan),
                       static_cast<Control *>(&lblKcMena(1)), static_cast<Control *>(&lblKcMena(2))})
        c->setVisible(foreign && withVat);
    placeNote();
}

void Editor::placeNote()
{
    const bool besideBase = cmbDPH.ListIndex() == documentRecord::ReverseCharge;
    double captionLeft = besideBase ? lblKcZDPopis.Left() : lblKcPopis.Left();
    double boxLeft = besideBase ? txtKcZD.Left() : txtKc.Left();
    double width = besideBase ? 3705 : 6525;
    // The right edge of the domestic totals shown on the note's row.
    double end = 0;
    for (Control *c : {static_cast<Control *>(&lblKcPopis), static_cast<Control *>(&txtKc),
                       static_cast<Control *>(&lblKcZDPopis), static_cast<Control *>(&txtKcZD),
                       static_cast<Control *>(&lblKcDanPopis), static_cast<Control *>(&txtKcDan),
                       static_cast<Control *>(&lblKcMena(0)), static_cast<Control *>(&lblKcMena(1)),
                       static_cast<Control *>(&lblKcMena(2))})
        if (c->Visible() && c->Top() < txtPozn.Top() + txtPozn.Height() && c->Top() + c->Height() > txtPozn.Top())
            end = std::max(end, c->Left() + c->Width());
    if (end > captionLeft) {
        boxLeft += end + 90 - captionLeft;
        captionLeft = end + 90;
        width = std::min(width, fraTop.Width() - 90 - boxLeft);
    }
    lblText.setLeft(captionLeft);
    txtPozn.Move(boxLeft, txtPozn.Top(), width, txtPozn.Height());
}

void Editor::documentKeyDown(int &KeyCode, const TextBox &numberBox, bool numbered)
{
    editorkeys::DocumentKeyDown(
        ActiveControl(), KeyCode, viewMode(),
        [&numberBox, numbered](const TextBox &t) {
            return t.Tag() == QLatin1String("Lock") ||
                   (&t == &numberBox && (t.Tag() == QLatin1String("Save") || t.Tag() == QLatin1String("Lock")) && numbered);
        },
        keyLocked_);
}

void Editor::cmdVice_Click() { PopupMenu(mnuRadky); }

void Editor::bindLineMenu()
{
    FORMS_ON(cmdVice, Click);
    mnuRadky.setVisible(false);
    mnuAddText.Click = [this] { cmdAdd_Click(1); };
    mnuInsText.Click = [this] { cmdIns_Click(1); };
    mnuAddPozn.Click = [this] { cmdAdd_Click(2); };
    mnuInsPozn.Click = [this] { cmdIns_Click(2); };
}

void Editor::txtIcoOdb_GotFocus() { bIcoChanged = false; }

// Page Down opens the pick only where its button could be pressed.
void Editor::txtIcoOdb_KeyDown(int &KeyCode, int Shift)
{
    Q_UNUSED(Shift);
    if (KeyCode == vbKeyPageDown && cmdIco.Visible() && cmdIco.Enabled())
        cmdIco_Click();
}

void Editor::txtIcoOdbBezIc_Change()
{
    bIcoChanged = true;
    bChanged = true;
}

void Editor::txtIcoOdbBezIc_KeyDown(int &KeyCode, int Shift) { txtIcoOdb_KeyDown(KeyCode, Shift); }

void Editor::LayoutPartnerTaxIds(bool show)
{
    LayoutPartyTaxIds(txtIcoOdb, txtIcoOdbBezIc, cmdIco, lblDicOdb, txtDicOdb, lblIcDphOdb, txtIcDphOdb, show, 8970);
}

void Editor::fillPartner(platform::db::Recordset &rs)
{
    auto stored = [&rs](const char *c) {
        const Variant v = rs.Fields(QString::fromLatin1(c)).Value();
        return v.isNull() || v.isEmpty() ? QString() : v.toString();
    };
    // The IČ first, so the block shows the right box; the IČ DPH right after the DIČ,
    // whose change empties it.
    txtIcoOdb.setText(stored("ICO"));
    txtNazevOdb.setText(stored("Nazev"));
    txtJmenoOdb.setText(stored("Jmeno"));
    txtDicOdb.setText(stored("DIC"));
    txtIcDphOdb.setText(stored("IcDph"));
    if (modMain::TranslateText(QStringLiteral("#aktualnijazyk")) != QLatin1String("sk"))
        LayoutPartnerTaxIds(!txtIcDphOdb.Text().trimmed().isEmpty());
    txtUliceOdb.setText(stored("Ulice"));
    txtMestoOdb.setText(stored("Mesto"));
    txtPscOdb.setText(stored("PSC"));
    txtStatOdb.setText(stored("Stat"));
    const QString sleva = stored("Sleva");
    const double percent = sleva.isEmpty() ? 0.0 : documentRecord::single7(rs.Fields(QStringLiteral("Sleva")).Value().toDouble());
    if (percent > 0) {
        chkSleva.setValue(vbChecked);
        nDiscountPercent = percent;
        txtSleva.setText(platform::vbNumberText(percent));
        txtSleva_LostFocus();
    }
    partnerExtrasFrom(rs);
}

void Editor::lookupOrganisation(const QString &ico, const std::function<void(platform::db::Recordset &)> &fill,
                                const std::function<void()> &clear, Control &next)
{
    if (!bIcoChanged || ico.trimmed().isEmpty())
        return;
    for (int attempt = 0; attempt < 2; ++attempt) {
        {
            auto rs = modMain::gDatabase->OpenRecordset(QStringLiteral("Select * from f_organ where ico=") +
                                                            modMain::ToSqlLiteral(Variant(ico)),
                                                        platform::db::dbOpenSnapshot);
            if (!rs->EOF()) {
                fill(*rs);
                if (next.Visible() && next.Enabled())
                    next.SetFocus();
                return;
            }
        }
        if (attempt == 1)
            return;
        if (!offerNewOrganisation(ico)) {
            clear();
            return;
        }
    }
}

void Editor::lookupPartnerByIco(const QString &ico, Control &next)
{
    lookupOrganisation(
        ico, [this](platform::db::Recordset &rs) { fillPartner(rs); },
        [this] {
            for (TextBox *t : {&txtSleva, &txtDicOdb, &txtIcDphOdb, &txtNazevOdb, &txtJmenoOdb, &txtUliceOdb,
                               &txtMestoOdb, &txtPscOdb, &txtStatOdb})
                t->setText(QString());
            clearPartnerExtras();
        },
        next);
}

void Editor::txtSleva_LostFocus() { DiscountLeft(txtSleva, nDiscountPercent); }

void Editor::txtKurz_GotFocus()
{
    if (!txtKurz.Enabled())
        return;
    txtKurz.setSelStart(0);
    txtKurz.setSelLength(20);
}

// ---- the text blocks ----

TextBlocks Editor::textBlocks() { return {*this, txtSkupina, cmdSkupinaVzor, cmdSkupinaOkno, mnuVzory, mnuVzor, bChanged}; }

void Editor::bindTextBlockEvents()
{
    textBlocks().bind([this](int i) { cmdSkupinaVzor_Click(i); }, [this](int i) { cmdSkupinaOkno_Click(i); },
                      [this](int i) { mnuVzor_Click(i); });
}

void Editor::cmdSkupinaVzor_Click(int Index) { textBlocks().popUpDefinitions(Index); }

void Editor::mnuVzor_Click(int Index) { textBlocks().takeDefinition(Index); }

void Editor::cmdSkupinaOkno_Click(int Index) { textBlocks().openInWindow(Index, nFunkce_ == kNew || nFunkce_ == kUpdate); }

// ---- the templates ----

void Editor::bindTemplateEvents()
{
    FORMS_ON(cmdVzor, Click);
    popup_vz.setVisible(false);
    mnuNactiVzor.Click = [this](int Index) { mnuNactiVzor_Click(Index); };
    mnuUloz.Click = [this] { mnuUloz_Click(); };
}

void Editor::cmdVzor_Click()
{
    FillTemplateMenu(templates(), mnuNacti, mnuNactiVzor);
    PopupMenu(popup_vz);
}

void Editor::mnuNactiVzor_Click(int Index)
{
    RefillFromTemplate(templates(), mnuNactiVzor(Index).Tag().toInt(), Caption(), [this](qint32 templateInter) {
        const quint8 funkce = nFunkce_;
        const qint32 inter = nInter;
        nFunkce_ = kTemplateRefill;
        nInter = templateInter;
        Form_Load();
        nFunkce_ = funkce;
        nInter = inter;
        bIsLoaded = true;
        // What the template brought is not stored yet: closing asks before it is lost.
        bChanged = true;
        // The rate the refill could not find is said now, as the first activation would.
        if (rateMissingAtLoad_) {
            rateMissingAtLoad_ = false;
            TellRateMissing(Caption());
        }
    });
}

void Editor::mnuUloz_Click()
{
    const TemplateTexts texts = templateTexts();
    SaveAsTemplate(templates(), modMain::TranslateText(texts.prompt), modMain::TranslateText(texts.title),
                   [this](const QString &name, qint32 replaced) {
                       nReplacedTemplate_ = replaced;
                       saveDocument(name);
                       nReplacedTemplate_ = 0;
                       return bSaved;
                   });
}

} // namespace documentEditor
