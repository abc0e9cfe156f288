#include "frmKalendar.h"

#include "modMain.h"

#include "platform/core/services.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QPainter>
#include <QWidget>

using namespace platform::forms;

namespace {
constexpr double kWidth = 4590;
constexpr double kHeight = 2460;
constexpr double kRightOfBox = 60;

// Esc in the month view closes the calendar without a date.
class EscapeCloses : public QObject {
public:
    explicit EscapeCloses(frmKalendar &f) : QObject(&f), form_(&f) {}
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Escape) {
            form_->Unload();
            return true;
        }
        return false;
    }

private:
    frmKalendar *form_;
};
} // namespace

frmKalendar::frmKalendar() : Form(QStringLiteral("frmKalendar"))
{
    setCaption(QString());
    setFixedBorder(true);
    setMdiChild(false);
    Move(0, 0, kWidth, kHeight);
    cal = new QCalendarWidget(clientWidget());
    cal->setGridVisible(true);
    cal->setFirstDayOfWeek(Qt::Monday);
    cal->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    cal->installEventFilter(new EscapeCloses(*this));
    connect(cal, &QCalendarWidget::clicked, this, [this](QDate d) { cal_Click(d); });
}

void frmKalendar::Form_Resize()
{
    cal->setGeometry(0, 0, twipsToPixels(ScaleWidth()), twipsToPixels(ScaleHeight()));
}

void frmKalendar::place(TextBox &box)
{
    // Straight under the box, wherever its window stands.
    QWidget *w = box.widget();
    const QPoint corner = w ? w->mapToGlobal(QPoint(0, w->height())) : QPoint();
    Move(pixelsToTwips(corner.x()) + kRightOfBox, pixelsToTwips(corner.y()));
}

void frmKalendar::Run(TextBox &box)
{
    QPointer<frmKalendar> f = new frmKalendar;
    f->place(box);
    const QString text = box.Text();
    f->cal->setSelectedDate(text.isEmpty() ? platform::appClock().today() : modMain::ParseDateDMY(text));
    f->Show(vbModal);
    if (!f)
        return;
    const QString date = f->Datum;
    if (!f->Unload())
        f->deleteLater();
    if (!date.isEmpty())
        box.setText(date);
}

// A sheet with a red band and two rows of days, one of them marked: 14 x 14 pixels, small
// enough for the smallest of the boxes it stands in.
QPixmap frmKalendar::Picture()
{
    QPixmap pm(14, 14);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    const QColor edge(64, 64, 64), band(200, 40, 40), day(128, 128, 128);
    p.fillRect(0, 1, 14, 13, edge);
    p.fillRect(1, 2, 12, 11, Qt::white);
    p.fillRect(1, 2, 12, 3, band);
    for (int x : {3, 9})
        p.fillRect(x, 0, 2, 3, edge);
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 4; ++col)
            p.fillRect(2 + 3 * col, 6 + 3 * row, 2, 2, row == 1 && col == 2 ? band : day);
    return pm;
}

void frmKalendar::cal_Click(const QDate &date)
{
    Datum = modMain::FormatDateDMY(date);
    Hide();
}
