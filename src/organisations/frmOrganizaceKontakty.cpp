#include "frmOrganizaceKontakty.h"
#include "rules/modArchive.h"

#include "modOrganizace.h"

#include <QPointer>

using namespace platform::forms;

frmOrganizaceKontakty::frmOrganizaceKontakty()
    : OrganisationRowsWindow(QStringLiteral("frmOrganizaceKontakty"), QStringLiteral("Kontakty organizace"),
                             {{QStringLiteral("Jméno"), 2000, 60},
                              {QStringLiteral("Mobil"), 2000, 35},
                              {QStringLiteral("Telefon"), 2000, 35},
                              {QStringLiteral("Fax"), 2000, 35},
                              {QStringLiteral("E-mail"), 2000, 200},
                              {QStringLiteral("Poznámka"), 2000, 100}})
{
}

void frmOrganizaceKontakty::show(const QString &pIco, quint8 pFunkce)
{
    setKey(pIco, pFunkce);
    Show(vbModal);
}

void frmOrganizaceKontakty::Zobraz(const QString &pIco, quint8 pFunkce)
{
    QPointer<frmOrganizaceKontakty> f = new frmOrganizaceKontakty;
    f->show(pIco, pFunkce);
    if (f && !f->isUnloaded())
        f->Unload();
}

std::vector<QStringList> frmOrganizaceKontakty::readRows()
{
    std::vector<QStringList> rows;
    for (const auto &c : modOrganizace::LoadContacts(cIco()))
        rows.push_back({c.jmeno, c.mobil, c.telefon, c.fax, c.email, c.pozn});
    return rows;
}

bool frmOrganizaceKontakty::writeRows(const std::vector<QStringList> &rows)
{
    if (modMain::RefuseInArchive(Caption()))
        return false;
    std::vector<modOrganizace::ContactRow> out;
    for (const QStringList &r : rows)
        out.push_back({r.value(0), r.value(1), r.value(2), r.value(3), r.value(4), r.value(5)});
    return modOrganizace::SaveContacts(cIco(), out, Caption());
}

QString frmOrganizaceKontakty::rowName(int row) const { return flg.TextMatrix(row, 0).trimmed(); }
