#include "frmSort.h"

#include "modFilter.h"
#include "dialogplacement.h"
#include "modMain.h"

#include "platform/forms/flexgrid.h"
#include "platform/forms/overview.h"

using namespace platform::forms;

namespace {
constexpr double kRowStep = 300;
constexpr double kLabelBelowBox = 30;
}

frmSort::frmSort()
    : Form(QStringLiteral("frmSort")), fra(*this, QStringLiteral("fra")), lbl(fra, QStringLiteral("lbl")),
      chk(fra, QStringLiteral("chk")), cmdClear(*this, QStringLiteral("cmdClear")),
      cmdOK(*this, QStringLiteral("cmdOK")), cmdKonec(*this, QStringLiteral("cmdKonec"))
{
    setCaption(QStringLiteral("Nastavení třídění"));
    setFixedBorder(true);
    setMdiChild(false);
    Move(0, 0, 4065, 2100);
    fra.setCaption(QStringLiteral("Položky"));
    fra.Move(120, 60, 3735, 675);
    chk(0).Move(480, 270, 3135, 255);
    lbl(0).Move(120, 270 + kLabelBelowBox, 315, 195);
    lbl(0).setAlignment(vbRightJustify);
    chk(0).setVisible(false);
    lbl(0).setVisible(false);
    cmdClear.setCaption(QStringLiteral("&Vymazat"));
    cmdOK.setCaption(QStringLiteral("&OK"));
    cmdKonec.setCaption(QStringLiteral("&Konec"));
    cmdClear.Move(120, 1260, 1155, 345);
    cmdOK.Move(1440, 1260, 1155, 345);
    cmdKonec.Move(2700, 1260, 1155, 345);
    chk.on(&CheckBox::Click, [this](int Index) { chk_Click(Index); });
    FORMS_ON(cmdClear, Click);
    FORMS_ON(cmdOK, Click);
    FORMS_ON(cmdKonec, Click);
}

void frmSort::Form_Load() { modMain::TranslateForm(*this); }

void frmSort::Nastav(OverviewWindow &form)
{
    QPointer<frmSort> f = new frmSort;
    f->Load();
    f->fill(form);
    centreOnOwner(*f);
    f->Show(vbModal);
    if (f && !f->Unload())
        f->deleteLater();
}

void frmSort::fill(OverviewWindow &form)
{
    FlexGrid *grid = form.menuGrid();
    int n = 0;
    if (grid) {
        for (int c = 0; c < grid->Cols(); ++c) {
            const QString src = form.SrcPol(c);
            if (src.trimmed().isEmpty() || grid->ColWidth(c) <= 0)
                continue;
            if (n > 0) {
                CheckBox &b = chk.load(n);
                Label &l = lbl.load(n);
                b.setTop(chk(n - 1).Top() + kRowStep);
                l.setTop(b.Top() + kLabelBelowBox);
            }
            chk(n).setCaption(grid->Rows() > 0 ? grid->TextMatrix(0, c) : QString());
            lbl(n).setTag(src);
            lbl(n).setCaption(QString());
            chk(n).setVisible(true);
            lbl(n).setVisible(true);
            ++n;
        }
    }
    rows_ = n;
    const double lastTop = chk(std::max(n - 1, 0)).Top();
    fra.setHeight(lastTop + 360);
    setHeight(fra.Height() + 1125);
    for (CommandButton *b : {&cmdClear, &cmdOK, &cmdKonec})
        b->setTop(Height() - 840);

    const QStringList chosen = filterSortState().gSortList.split(QLatin1Char(','));
    for (const QString &part : chosen)
        for (int i = 0; i < rows_; ++i)
            if (lbl(i).Tag() == part && chk(i).Value() != vbChecked)
                chk(i).setValue(vbChecked);
}

void frmSort::chk_Click(int Index)
{
    if (chk(Index).Value() == vbChecked) {
        lbl(Index).setCaption(QString::number(counter_ + 1));
        ++counter_;
        return;
    }
    --counter_;
    const int number = lbl(Index).Caption().toInt();
    for (int i = 0; i < rows_; ++i) {
        const QString t = lbl(i).Caption();
        if (!t.isEmpty() && t.toInt() > number)
            lbl(i).setCaption(QString::number(t.toInt() - 1));
    }
    lbl(Index).setCaption(QString());
}

void frmSort::cmdClear_Click()
{
    for (int i = 0; i < rows_; ++i) {
        lbl(i).setCaption(QString());
        chk(i).setValue(vbUnchecked);
    }
}

void frmSort::cmdOK_Click()
{
    FilterSortState &s = filterSortState();
    s.gSortList.clear();
    s.gSortColumns.clear();
    for (int k = 1; k <= rows_; ++k) {
        for (int i = 0; i < rows_; ++i) {
            if (chk(i).Value() != vbChecked || lbl(i).Caption() != QString::number(k))
                continue;
            const QString x = lbl(i).Tag().trimmed();
            if (!s.gSortList.isEmpty())
                s.gSortList += QLatin1Char(',');
            s.gSortList += x;
            if (!s.gSortColumns.isEmpty())
                s.gSortColumns += QStringLiteral(", ");
            s.gSortColumns += modFilter::SortExpression(x);
        }
    }
    Unload();
}

void frmSort::cmdKonec_Click() { Unload(); }
