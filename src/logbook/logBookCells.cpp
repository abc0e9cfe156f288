#include "logbook/logBookCells.h"

#include "logbook/modKnihaJizd.h"

#include "common/modMain.h"
#include "platform/core/services.h"
#include "platform/core/vberror.h"
#include "platform/db/dao.h"
#include "platform/forms/controls.h"

#include <QGuiApplication>

namespace logbookcells {

using namespace platform::forms;

void StyleEditors(TextBox &text, ComboBox &list, ComboBox &editable, CommandButton &button)
{
    text.setBorderStyle(0);
    text.setBackColor(RGB(255, 255, 255));
    text.setForeColor(RGB(0, 0, 192));
    text.setFontBold(true);
    for (ComboBox *c : {&list, &editable}) {
        c->setForeColor(RGB(0, 0, 255));
        c->setFontBold(true);
    }
    for (Control *c : {static_cast<Control *>(&text), static_cast<Control *>(&list), static_cast<Control *>(&editable),
                       static_cast<Control *>(&button)})
        c->setVisible(false);
}

std::vector<gridcell::CellChoice> Choices(const QStringList &items)
{
    std::vector<gridcell::CellChoice> out;
    for (const QString &i : items)
        out.push_back({i, i});
    return out;
}

QStringList CodeListOr(const QString &list, const QStringList &fallback)
{
    try {
        const QStringList values = modKnihaJizd::CodeListValues(*modMain::gDatabase, list);
        return values.isEmpty() ? fallback : values;
    } catch (const platform::VbError &) {
        return fallback;
    }
}

std::function<void()> &toneHook()
{
    static std::function<void()> hook;
    return hook;
}

std::function<bool()> &shiftHook()
{
    static std::function<bool()> hook;
    return hook;
}

void WarningTone()
{
    if (toneHook())
        toneHook()();
    else
        modMain::SoundBeep(400, 150);
}

bool ShiftHeld()
{
    return shiftHook() ? shiftHook()() : QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
}

bool WriteInTransaction(const QString &title, const std::function<void(platform::db::Database &)> &statements)
{
    auto &ws = *modMain::gWorkspace;
    try {
        ws.BeginTransImmediate();
        try {
            statements(*modMain::gDatabase);
            ws.CommitTrans();
        } catch (...) {
            ws.Rollback();
            throw;
        }
    } catch (const platform::VbError &e) {
        platform::messages().msgBox(modMain::TranslateText(QStringLiteral("Při ukládání údajů došlo k chybě.")) +
                                        QStringLiteral("\r\n") + e.description(),
                                    platform::vbInformation, title);
        return false;
    }
    return true;
}

} // namespace logbookcells
