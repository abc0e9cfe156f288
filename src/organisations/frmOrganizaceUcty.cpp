#include "frmOrganizaceUcty.h"
#include "rules/modArchive.h"

#include "modOrganizace.h"

#include "common/modMain.h"
#include "common/modMain_state.h"

#include "platform/core/services.h"
#include "platform/db/dao.h"

#include <QPointer>

using namespace platform::forms;

namespace {
QString tx(const QString &s) { return modMain::TranslateText(s); }
constexpr int kRegistr = 1, kUcet = 3, kMena = 6;

std::vector<OrganisationRowsColumn> accountColumns(const std::vector<OrganisationRowsColumn> &extra)
{
    std::vector<OrganisationRowsColumn> columns = {{QStringLiteral("Popis"), 2000, 40},
                                                   {QStringLiteral("Registr."), 750, 0},
                                                   {QStringLiteral("Předčíslí"), 1000, 6},
                                                   {QStringLiteral("Účet"), 1200, 10},
                                                   {QStringLiteral("Kód"), 600, 8},
                                                   {QStringLiteral("Banka"), 2000, 40},
                                                   {QStringLiteral("Měna"), 700, 0},
                                                   {QStringLiteral("Iban"), 1500, 40},
                                                   {QStringLiteral("Swift (BIC)"), 1500, 40}};
    columns.insert(columns.end(), extra.begin(), extra.end());
    return columns;
}
} // namespace

frmOrganizaceUcty::frmOrganizaceUcty()
    : OrganisationRowsWindow(QStringLiteral("frmOrganizaceUcty"), QStringLiteral("Účty organizace"), accountColumns({}))
{
}

frmOrganizaceUcty::frmOrganizaceUcty(const QString &name, const QString &caption,
                                     const std::vector<OrganisationRowsColumn> &extra,
                                     std::function<void(gridcell::CellEditorRules &)> settings)
    : OrganisationRowsWindow(name, caption, accountColumns(extra), std::move(settings))
{
}

void frmOrganizaceUcty::show(const QString &pIco, quint8 pFunkce)
{
    setKey(pIco, pFunkce);
    Show(vbModal);
}

void frmOrganizaceUcty::Zobraz(const QString &pIco, quint8 pFunkce)
{
    QPointer<frmOrganizaceUcty> f = new frmOrganizaceUcty;
    f->show(pIco, pFunkce);
    if (f && !f->isUnloaded())
        f->Unload();
}

QStringList frmOrganizaceUcty::accountCells(const modOrganizace::AccountRow &a)
{
    return {a.popis, tx(a.registrace ? QStringLiteral("Ano") : QStringLiteral("Ne")), a.predUcet, a.ucet, a.kodB, a.banka,
            a.mena, a.iban, a.bic};
}

modOrganizace::AccountRow frmOrganizaceUcty::accountOf(const QStringList &r)
{
    modOrganizace::AccountRow a;
    a.popis = r.value(0);
    a.registrace = r.value(kRegistr) == tx(QStringLiteral("Ano"));
    a.predUcet = r.value(2);
    a.ucet = r.value(kUcet);
    a.kodB = r.value(4);
    a.banka = r.value(5);
    a.mena = r.value(kMena);
    a.iban = r.value(7);
    a.bic = r.value(8);
    return a;
}

std::vector<QStringList> frmOrganizaceUcty::readRows()
{
    std::vector<QStringList> rows;
    for (const auto &a : modOrganizace::LoadAccounts(cIco()))
        rows.push_back(accountCells(a));
    return rows;
}

bool frmOrganizaceUcty::writeRows(const std::vector<QStringList> &rows)
{
    if (modMain::RefuseInArchive(Caption()))
        return false;
    std::vector<modOrganizace::AccountRow> out;
    for (const QStringList &r : rows)
        out.push_back(accountOf(r));
    return modOrganizace::SaveAccounts(cIco(), out, Caption());
}

QString frmOrganizaceUcty::rowName(int row) const
{
    const QString popis = flg.TextMatrix(row, 0).trimmed();
    if (!popis.isEmpty())
        return popis;
    const QString pred = flg.TextMatrix(row, 2).trimmed();
    return (pred.isEmpty() ? QString() : pred + QLatin1Char('-')) + flg.TextMatrix(row, kUcet).trimmed() +
           QLatin1Char('/') + flg.TextMatrix(row, 4).trimmed();
}

std::vector<gridcell::CellChoice> frmOrganizaceUcty::choicesFor(int col)
{
    std::vector<gridcell::CellChoice> items;
    if (col == kRegistr) {
        for (const QString &t : {tx(QStringLiteral("Ano")), tx(QStringLiteral("Ne"))})
            items.push_back({t, t});
    } else if (col == kMena) {
        try {
            auto rs = modMain::gDatabase->OpenRecordset(
                QStringLiteral("Select hodnota from s_cisb where ciselnik='mena' order by hodnota"),
                platform::db::dbOpenSnapshot);
            for (; !rs->EOF(); rs->MoveNext()) {
                const platform::Variant v = (*rs)[0];
                const QString t = v.isNull() ? QString() : v.toString().trimmed();
                items.push_back({t, t});
            }
        } catch (const std::exception &) {
        }
        if (items.empty())
            items.push_back({QString(), QString()});
    }
    return items;
}

QString frmOrganizaceUcty::convertText(int row, int col, const QString &text)
{
    if (col != kUcet)
        return text;
    // An emptied account number is not taken: the cell keeps the number it had.
    if (text.trimmed().isEmpty())
        return flg.TextMatrix(row, col);
    if (modMain::CheckBankAccountNumber(text) != 0)
        platform::messages().msgBox(tx(QStringLiteral("Špatně zadaný účet.")), platform::vbExclamation,
                                    tx(QStringLiteral("Kontrola na správnost účtu")));
    return text;
}
