#include "settings/labelLayoutMenus.h"

#include "common/modMain.h"

#include "platform/db/dao.h"
#include "platform/forms/menu.h"

namespace modStitky {

void BuildLabelLayoutMenus(platform::forms::MenuArray &popupEanA, platform::forms::MenuArray &popupEanO)
{
    if (!modMain::gDatabase)
        throw platform::VbError(91, QStringLiteral("Proměnná objektu není nastavena"));
    auto rs = modMain::gDatabase->OpenRecordset(QStringLiteral("Select pozice, ident from S_Stitky order by pozice"),
                                                platform::db::dbOpenSnapshot);
    // A rebuild after the templates changed starts from the design element alone.
    for (platform::forms::MenuArray *menu : {&popupEanA, &popupEanO})
        while (menu->UBound() > 0)
            menu->unload(menu->UBound());
    for (int i = 0; !rs->EOF(); ++i, rs->MoveNext()) {
        const platform::Variant pozice = rs->Fields(QStringLiteral("Pozice")).Value();
        if (pozice.isNull() || pozice.toDouble() >= 9)
            continue;
        const int pos = int(pozice.toInt64());
        platform::forms::MenuItem &a = i > 0 ? popupEanA.load(i) : popupEanA(0);
        platform::forms::MenuItem &o = i > 0 ? popupEanO.load(i) : popupEanO(0);
        const QString ident = rs->Fields(QStringLiteral("Ident")).Value().toString();
        a.setVisible(true);
        a.setCaption(ident);
        a.setTag(QString::number(pos));
        o.setVisible(true);
        o.setCaption(ident);
        o.setTag(QString::number(pos + 100));
    }
    rs->Close();
}

} // namespace modStitky
