#include "settings/frmMajitelUcty.h"

#include "settings/modMajitel.h"

#include "platform/db/dao.h"

#include "rules/modArchive.h"
#include "rules/modMain_locks.h"
#include "rules/userRights.h"
#include "common/modMain.h"
#include "organisations/modOrganizace.h"

#include "platform/core/services.h"

#include <QPointer>

using namespace platform::forms;

namespace {

QString tx(const QString &s) { return modMain::TranslateText(s); }
QString lockTitle() { return tx(QStringLiteral("Aktualizace účtů majitele")); }

constexpr int kPopis = 0, kRegistr = 1, kMena = 6, kBic = 8, kKlientAbo = 9;

} // namespace

frmMajitelUcty::frmMajitelUcty()
    : frmOrganizaceUcty(QStringLiteral("frmMajitelUcty"), QStringLiteral("Účty majitele"),
                        {{QStringLiteral("Název klienta ABO"), 2000, 20}}, [](gridcell::CellEditorRules &r) {
                            r.textTop = 10;
                            r.nextRowCol = 0;
                            r.firstEnterHolds = true;
                            // Only the description commits when the editor loses the focus;
                            // elsewhere the text waits for the grid, and a save takes it too.
                            r.commitOnFocusLoss = [](int col) { return col == kPopis; };
                        })
{
    setKey(QString(), modOrganizace::Change);
    cmdEnd.setToolTipText(QStringLiteral("Ukončení aktualizace účtů majitele"));
    cmdSave.setToolTipText(QStringLiteral("Uložení změn"));
    cmdOK.setToolTipText(QStringLiteral("Uložení změn a ukončení formuláře"));
}

void frmMajitelUcty::ShowWithLock()
{
    if (modMain::RefuseDeniedRight(QStringLiteral("UctyMaj"), lockTitle()))
        return;
    if (!modMain::EnterFunction(QStringLiteral("UM"), lockTitle()))
        return;
    QPointer<frmMajitelUcty> f = new frmMajitelUcty;
    f->Show(vbModal);
    if (f && !f->isUnloaded())
        f->Unload();
}

void frmMajitelUcty::StartCellEdit(int KeyAscii)
{
    cellEditor().StartEdit(KeyAscii, false);
    DoEvents();
}

void frmMajitelUcty::FillListEditor(int list)
{
    cellEditor().fillList(choicesFor(list == 1 ? kRegistr : kMena));
}

std::vector<QStringList> frmMajitelUcty::readRows()
{
    std::vector<QStringList> rows;
    for (const modMajitel::OwnAccount &a : modMajitel::LoadOwnAccounts(modMain::gDocLanguage))
        rows.push_back(accountCells(a) << a.klientAbo);
    return rows;
}

bool frmMajitelUcty::writeRows(const std::vector<QStringList> &rows)
{
    if (modMain::RefuseInArchive(Caption()))
        return false;
    std::vector<modMajitel::OwnAccount> out;
    for (const QStringList &r : rows) {
        modMajitel::OwnAccount a;
        static_cast<modOrganizace::AccountRow &>(a) = accountOf(r);
        a.klientAbo = r.value(kKlientAbo);
        if (modMajitel::LacksCurrency(a)) {
            platform::messages().msgBox(tx(QStringLiteral("U účtů není navedena měna. Zkontrolujte správnost zadaných údajů")),
                                        platform::vbExclamation, Caption());
            return false;
        }
        out.push_back(a);
    }
    return modMajitel::SaveOwnAccounts(modMain::gDocLanguage, out, Caption());
}

QString frmMajitelUcty::convertText(int row, int col, const QString &text)
{
    if (col == kBic)
        return text.toUpper().remove(QLatin1Char('@'));
    return frmOrganizaceUcty::convertText(row, col, text);
}

void frmMajitelUcty::Form_Unload(int &Cancel)
{
    Q_UNUSED(Cancel);
    try {
        modMain::LeaveFunction(QStringLiteral("UM"), lockTitle());
    } catch (const platform::VbError &) {
    }
}
