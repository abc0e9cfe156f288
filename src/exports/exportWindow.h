#pragma once

// The frame of the export windows: the period of issue dates with its calendar
// pictures and the kinds of invoices to take, in the frame "Výběr faktur".

#include "exports/exportCommon.h"

#include "platform/forms/forms.h"
#include "platform/forms/picturebox.h"

class ExportWindow : public platform::forms::Form {
    Q_OBJECT
public:
    explicit ExportWindow(const QString &className);

    platform::forms::Frame fraHorni;
    platform::forms::Label lblOd, lblDo, lblDruh;
    platform::forms::TextBox txtOd, txtDo;
    platform::forms::PictureBox picOd, picDo;
    platform::forms::ListBox lst;

    // The ticked kinds' DruhFa codes, in the list's order.
    QStringList tickedKindCodes() const;
    // The period as the boxes give it (an empty or unreadable box: 30.12.1899).
    QDate dateFrom() const;
    QDate dateTo() const;

    void txtOd_LostFocus();
    void txtDo_LostFocus();
    void picOd_Click();
    void picDo_Click();

protected:
    // The previous calendar month and the kinds "Faktura" and "Doklad o přijetí platby".
    void loadFrame();
    // The end of every export: its error, the empty selection or the folder it wrote to.
    void reportResult(const exportCommon::Result &result, const QString &doneText, const QString &target);
};
