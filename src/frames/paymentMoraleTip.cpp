#include "frames/paymentMoraleTip.h"

#include "common/frmQuickHelp.h"
#include "common/modMain.h"

namespace paymentMorale {

void WarnIfLate(const QString &ico, Counted counted)
{
    const QString text = LateWarning(ico, counted);
    if (!text.isEmpty())
        frmQuickHelp::Run(0, 4000, 2000, text, modMain::TranslateText(QStringLiteral("Platební morálka")), 5000);
}

} // namespace paymentMorale
