#pragma once

// The contact persons of one organisation (F_OrganKontakty), edited in a grid.

#include "organisationRows.h"

class frmOrganizaceKontakty : public OrganisationRowsWindow {
    Q_OBJECT
public:
    frmOrganizaceKontakty();

    // Shows the window modally for the organisation and mode; returns when it closed.
    static void Zobraz(const QString &pIco, quint8 pFunkce);
    // The same on a window the caller made (tests).
    void show(const QString &pIco, quint8 pFunkce);

protected:
    std::vector<QStringList> readRows() override;
    bool writeRows(const std::vector<QStringList> &rows) override;
    QString rowName(int row) const override;
    QString titleNew() const override { return QStringLiteral("Aktualizace kontaktů organizace"); }
    QString titleView() const override { return QStringLiteral("Prohlížení kontaktů organizace"); }
};
