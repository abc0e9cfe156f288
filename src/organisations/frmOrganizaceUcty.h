#pragma once

// The bank accounts of one organisation (F_OrganUcty); the first kept row is saved as
// row 0, the main account that the organisation editor mirrors. The own firm's
// accounts window builds on the same grid: its lists, account check and row names.

#include "organisationRows.h"
#include "modOrganizace.h"

class frmOrganizaceUcty : public OrganisationRowsWindow {
    Q_OBJECT
public:
    frmOrganizaceUcty();

    static void Zobraz(const QString &pIco, quint8 pFunkce);
    void show(const QString &pIco, quint8 pFunkce);

protected:
    // An accounts grid with further columns after "Swift (BIC)".
    frmOrganizaceUcty(const QString &name, const QString &caption, const std::vector<OrganisationRowsColumn> &extra,
                      std::function<void(gridcell::CellEditorRules &)> settings);

    // An account as the grid's cells (without the state) and back.
    static QStringList accountCells(const modOrganizace::AccountRow &a);
    static modOrganizace::AccountRow accountOf(const QStringList &cells);

    std::vector<QStringList> readRows() override;
    bool writeRows(const std::vector<QStringList> &rows) override;
    QString rowName(int row) const override;
    std::vector<gridcell::CellChoice> choicesFor(int col) override;
    QString convertText(int row, int col, const QString &text) override;
    QString titleNew() const override { return QStringLiteral("Aktualizace účtů organizace"); }
    QString titleView() const override { return QStringLiteral("Prohlížení účtů organizace"); }
};
