#include "lookup/organisationPicker.h"

#include "common/frmPopis.h"
#include "lookup/frmZobrazCis.h"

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

} // namespace modLookup
