#include "frmKalendar.h"

#include "modMain.h"

#include "platform/core/services.h"

#include <QCalendarWidget>
#include <QKeyEvent>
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

void frmKalendar::cal_Click(const QDate &date)
{
    Datum = modMain::FormatDateDMY(date);
    Hide();
}
