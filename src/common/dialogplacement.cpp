#include "dialogplacement.h"

#include "platform/forms/form.h"

#include <QApplication>
#include <QMdiArea>
#include <QScreen>
#include <QWidget>

using namespace platform::forms;

void centreOnOwner(Form &dialog)
{
    QRect owner;
    if (QWidget *active = QApplication::activeWindow(); active && active != dialog.windowWidget())
        owner = active->frameGeometry();
    else if (QMdiArea *area = Form::mdiArea())
        owner = area->window()->frameGeometry();
    else if (QScreen *screen = QGuiApplication::primaryScreen())
        owner = screen->availableGeometry();
    if (!owner.isValid())
        return;
    const QPoint centre = owner.center();
    dialog.Move(pixelsToTwips(centre.x()) - dialog.Width() / 2, pixelsToTwips(centre.y()) - dialog.Height() / 2);
}

double mainWindowLeftTwips()
{
    if (QMdiArea *area = platform::forms::Form::mdiArea())
        if (QWidget *w = area->window())
            return platform::forms::pixelsToTwips(w->frameGeometry().x());
    return 0;
}
