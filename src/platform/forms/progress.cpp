#include "progress.h"

#include "picturebox.h"

#include <cmath>

namespace platform::forms {

void printCentred(PictureBox &picture, const QString &text, const QString &printed, double textLift)
{
    const QColor white(Qt::white);
    picture.setForeColor(QColor(0, 0, 128));
    picture.setBackColor(white);
    const double w = picture.TextWidth(text);
    const double h = picture.TextHeight(text);
    const double x = std::round(picture.ScaleWidth() / 2 - w / 2);
    const double y = std::round(picture.ScaleHeight() / 2 - h / 2);
    picture.setDrawMode(vbCopyPen);
    picture.Line(x, y, x + w, y + h, white, lineFilledBox);
    picture.setCurrentX(x);
    picture.setCurrentY(y - textLift);
    picture.Print(printed);
}

void drawProgressPercent(PictureBox &picture, float fraction, bool exact, double textLift)
{
    const QColor navy(0, 0, 128);
    const QColor white(Qt::white);
    picture.setForeColor(navy);
    picture.setBackColor(white);
    picture.Cls();

    int p = int(std::floor(double(fraction) * 100 + 0.5));
    if (!exact) {
        if (p == 0)
            p = 1;
        else if (p == 100)
            p = 99;
    }
    const QString text = QString::number(p) + QLatin1Char('%');
    printCentred(picture, text, text, textLift);

    picture.setDrawMode(vbNotXorPen);
    if (fraction > 0)
        picture.Line(0, 0, double(fraction) * picture.ScaleWidth(), picture.ScaleHeight(), navy, lineFilledBox);
    else
        picture.Line(0, 0, picture.ScaleWidth(), picture.ScaleHeight(), white, lineFilledBox);
    picture.setDrawMode(vbCopyPen);
    picture.Refresh();
}

} // namespace platform::forms
