#include "printing/labels/frmTiskCK.h"

#include "common/modMain.h"
#include "platform/core/services.h"
#include "platform/db/dao.h"
#include "printing/frmTisk.h"
#include "printing/labels/labelWalk.h"

#include <QPointer>

using namespace platform::forms;
using platform::Variant;

namespace {

const QColor kMarked(224, 224, 224);
QString tx(const char *s) { return modMain::TranslateText(QString::fromUtf8(s)); }

} // namespace

void frmTiskCK::Run(quint8 layout, const QString &key, qint32 inter, const QString &select, bool jeden)
{
    QPointer<frmTiskCK> f = new frmTiskCK;
    f->nTyp = layout;
    f->cIco = key;
    f->nInter = inter;
    f->cSelect = select;
    f->Jeden = jeden;
    f->Show(vbModal);
    if (f && !f->isUnloaded())
        f->Unload();
}

frmTiskCK::frmTiskCK()
    : Form(QStringLiteral("frmTiskCK")), Label1(*this, QStringLiteral("Label1")), picPage(*this, QStringLiteral("picPage")),
      pic(picPage, QStringLiteral("pic")), cmdOK(*this, QStringLiteral("cmdOK")), cmdStorno(*this, QStringLiteral("cmdStorno"))
{
    setCaption(QStringLiteral("Tisk čárového kódu"));
    setFixedBorder(true);
    setMdiChild(false);
    setClientSize(5745, 8880);
    Label1.setCaption(QStringLiteral("Klikněte na pozici od které má začít tisk čárového kódu."));
    Label1.Move(120, 60, 5505, 255);
    picPage.Move(120, 360, 5505, 7785);
    pic(0).setBackColor(kMarked);
    pic(0).Move(0, 0, 5505, 7785);
    cmdOK.setCaption(QStringLiteral("&Tisk"));
    cmdOK.Move(3060, 8340, 1215, 375);
    cmdStorno.setCaption(QStringLiteral("&Konec"));
    cmdStorno.Move(4410, 8340, 1215, 375);
    pic.on(&PictureBox::Click, [this](int i) { pic_Click(i); });
    FORMS_ON(cmdOK, Click);
    FORMS_ON(cmdStorno, Click);
}

void frmTiskCK::Form_Load()
{
    try {
        drawSheet();
    } catch (const platform::VbError &e) {
        platform::messages().msgBox(tx("Při tisku došlo k chybě") + QStringLiteral("\r\n") + e.description(),
                                    platform::vbCritical, Caption());
        cmdOK.setEnabled(false);
    }
}

void frmTiskCK::drawSheet()
{
    const int layout = nTyp > 99 ? nTyp - 100 : nTyp;
    auto t = modMain::gDatabase->OpenRecordset(QStringLiteral("select * from S_Stitky where pozice=%1").arg(layout),
                                               platform::db::dbOpenSnapshot);
    if (t->EOF()) {
        platform::messages().msgBox(tx("Nebyla provedena definice štítků.") + QStringLiteral("\r\n") +
                                        tx("Nadefinujte štítky v nastavení programu a tisk opakujte."),
                                    platform::vbInformation, tx("Tisk čárového kódu na štítky"));
        return;
    }
    const labels::SheetGeometry g = labels::SheetGeometryOf(*t);
    // The positions the print walks on a page: every box is one the print uses.
    const int columns = labels::SheetColumns(g), rows = labels::SheetRows(g);
    const int w = (int(picPage.Width()) / columns) / 30 * 30, h = (int(picPage.Height()) / rows) / 30 * 30;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const int i = r * columns + c;
            PictureBox &box = pic.load(i);
            box.Move(c * w, r * h, w, h);
            box.setVisible(true);
            box.setBackColor(kMarked);
            box.setTag(QStringLiteral("%1,%2").arg(c).arg(r));
            box.setToolTipText(QStringLiteral("Pozice  %1 - %2").arg(c + 1).arg(r + 1));
        }
    picPage.Move(picPage.Left(), picPage.Top(), columns * w + 30, rows * h + 30);
}

void frmTiskCK::pic_Click(int Index)
{
    const int last = pic.UBound();
    for (int i : pic.indexes())
        pic(i).setBackColor(Qt::white);
    for (int i = Index; i <= (Jeden ? Index : last); ++i)
        if (pic.exists(i))
            pic(i).setBackColor(kMarked);
    const QStringList tag = pic(Index).Tag().split(QLatin1Char(','));
    nStartColumn_ = tag.value(0).toFloat();
    nStartRow_ = tag.value(1).toFloat();
}

void frmTiskCK::cmdOK_Click()
{
    frmTisk::instance().TiskStitky(nTyp, cIco, nInter, cSelect, nStartColumn_, nStartRow_);
}

void frmTiskCK::cmdStorno_Click()
{
    Unload();
}
