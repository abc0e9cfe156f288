#pragma once

// The overview of cash receipts ("P") or cash expenses ("V"): one window of the money
// overview frame per kind (modMain::gCashReceiptList, gCashExpenseList), which opens
// the current document in the cash document editor, cancels or deletes it, prints it
// once or twice on a page, and prints the list.

#include "moneyOverview.h"

#include <functional>

class frmPrijDokladPre : public MoneyOverview {
    Q_OBJECT
public:
    explicit frmPrijDokladPre(const QString &smer);
    ~frmPrijDokladPre() override;

    QString Smer() const { return cSmer_; }
    void setSmer(const QString &smer) { cSmer_ = smer; }

    // The main window's item: loads the window when needed and shows it (an open one
    // comes to the front).
    void ShowFromMenu();

    void cmdAkt_Click() override;
    void cmdDel_Click() override;
    void cmdStorno_Click() override;
    void cmdTisk_Click() override;
    void TiskPD1x() override;
    void TiskPD2x() override;
    void cmdTiskP_Click() override;

    platform::forms::CommandButton cmdAkt, cmdTisk, cmdDel, cmdStorno;

    // How the window opens the cash document editor (internal number, mode, kind);
    // tests replace it.
    static std::function<void(qint32 inter, quint8 mode, const QString &smer)> openEditor;

    // The caption of the kind: "Přehled příjmových dokladů" or "Přehled výdajových dokladů".
    static QString CaptionFor(const QString &smer);

protected:
    QString cellText(int column, const platform::Variant &value) override;
    void loadOwn() override;
    void doubleClick() override;
    platform::forms::CommandButton *popupButton() override { return &cmdAkt; }

private:
    // The lock code of the kind ("PD", "VD").
    QString lockCode() const { return cSmer_ + QLatin1Char('D'); }
    // Whether documents of this kind may be changed now; refused, the user is told.
    bool changeAllowed();
    // Asks, takes the document's lock, runs the statement, tells; the list read again.
    void changeDocument(const char *question, const QString &sql, const char *done);
    void afterAction();

    QString cSmer_;
};

namespace modMain {
// The two cash documents overviews of the run, created on first use.
frmPrijDokladPre &gCashReceiptList();
frmPrijDokladPre &gCashExpenseList();
} // namespace modMain
