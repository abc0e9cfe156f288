#include "lookup/organisationPicker.h"

#include "lookup/frmPopis.h"
#include "common/modMain.h"
#include "lookup/frmZobrazCis.h"

#include <QCursor>
#include <QPointer>

namespace {

class LookupOrganisationPicker final : public OrganisationPicker {
public:
    QString pickOrganisation(int left, int top) override
    {
        QPointer<frmZobrazCis> f = new frmZobrazCis;
        f->Zobraz(PickerKind::Organisation, PickerFilter::All, left, top, false);
        QString ico;
        if (f && f->Selected)
            ico = f->flg.TextMatrix(f->flg.Row(), 2);
        if (f)
            f->Unload();
        return ico;
    }
};

} // namespace

namespace modLookup {

void InstallOrganisationPicker()
{
    static LookupOrganisationPicker picker;
    setOrganisationPicker(&picker);
}

std::optional<QString> PickOrganisationAtMouse(const QString &filter)
{
    const QPoint p = QCursor::pos();
    modMain::gCursorPos = p;
    QPointer<frmZobrazCis> f = new frmZobrazCis;
    f->Zobraz(PickerKind::Organisation, filter, p.x() + 10, p.y(), true);
    std::optional<QString> ico;
    if (f && f->Selected)
        ico = f->flg.TextMatrix(f->flg.Row(), 2);
    if (f && !f->isUnloaded())
        f->Unload();
    return ico;
}

} // namespace modLookup
