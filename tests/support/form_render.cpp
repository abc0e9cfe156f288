#include "form_render.h"

#include "platform/forms/form.h"

#include <QLinearGradient>
#include <QPainter>
#include <QWidget>

namespace testsupport {

using namespace platform::forms;

QImage renderForm(Form &form)
{
    form.Load();
    QWidget *client = form.clientWidget();
    client->ensurePolished();
    const QPixmap inner = client->grab();
    const int border = twipsToPixels(kFormBorderTwips);
    const int caption = twipsToPixels(kFormCaptionTwips);
    QImage out(inner.width() + 2 * border, inner.height() + 2 * border + caption, QImage::Format_ARGB32);
    out.fill(QColor(0xd4, 0xd0, 0xc8));
    QPainter p(&out);
    // A raised outer edge, as the old window frames had.
    p.setPen(QColor(0xff, 0xff, 0xff));
    p.drawLine(1, 1, out.width() - 2, 1);
    p.drawLine(1, 1, 1, out.height() - 2);
    p.setPen(QColor(0x40, 0x40, 0x40));
    p.drawLine(0, out.height() - 1, out.width() - 1, out.height() - 1);
    p.drawLine(out.width() - 1, 0, out.width() - 1, out.height() - 1);
    const QRect bar(border, border, inner.width(), caption - 2);
    QLinearGradient g(bar.topLeft(), bar.topRight());
    g.setColorAt(0, QColor(0x0a, 0x24, 0x6a));
    g.setColorAt(1, QColor(0xa6, 0xca, 0xf0));
    p.fillRect(bar, g);
    QFont f = defaultFont();
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(bar.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft, form.Caption());
    p.drawPixmap(border, border + caption, inner);
    p.end();
    return out;
}

bool renderFormToPng(Form &form, const QString &path)
{
    return renderForm(form).save(path, "PNG");
}

} // namespace testsupport
