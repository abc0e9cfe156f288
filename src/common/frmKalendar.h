#pragma once

// The drop-down month calendar of the date boxes: it opens right under a text box
// and writes the clicked date into it as "dd.mm.yyyy"; Esc closes it without a date.

#include "platform/forms/forms.h"

#include <QDate>
#include <QPixmap>

class QCalendarWidget;

class frmKalendar : public platform::forms::Form {
    Q_OBJECT
public:
    frmKalendar();

    // Shows the calendar under the box modally; returns when it has closed.
    static void Run(platform::forms::TextBox &box);
    // The small calendar that every picture opening this window shows.
    static QPixmap Picture();

    // The month view; its clicked() closes the window with that date.
    QCalendarWidget *cal = nullptr;
    // The date clicked, "dd.mm.yyyy"; empty after Esc.
    QString Datum;

    void cal_Click(const QDate &date);

protected:
    void Form_Resize() override;

private:
    void place(platform::forms::TextBox &box);
};
