#pragma once

// The frame of the export windows: the period of issue dates with its calendar
// pictures and the kinds of invoices to take, in the frame "Výběr faktur".

#include "exports/exportCommon.h"

#include "platform/forms/forms.h"
#include "platform/forms/picturebox.h"

#include <QPointer>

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
    // The end of every export: its error, the empty selection or where it wrote to,
    // under the title given (the program's title when none is).
    void reportResult(const exportCommon::Result &result, const QString &doneText, const QString &target,
                      const QString &title = QString());
    // After a written export: how many characters of its texts the files could not
    // carry, and in which records.
    void reportChangedCharacters(const exportCommon::Result &result, const QString &title = QString());
    // After a written export: the "invoice: field" values under their heading.
    void reportValues(const QStringList &values, const QString &heading, const QString &title = QString());
    // The records of a message, one a line; past the first twenty, how many more.
    static QString listed(const QStringList &records);
};

// A window of one direction ("V" or "P") that exports by its period and kinds, or at
// once, without showing itself, the overview's selection handed to Run.
class DirectionExportWindow : public ExportWindow {
    Q_OBJECT
public:
    DirectionExportWindow(const QString &className, const QString &caption);

    platform::forms::CommandButton cmdExport, cmdKonec;

    void cmdExport_Click();
    void cmdKonec_Click();

protected:
    void Form_Load() override;
    virtual void ExportInvoices() = 0;

    // Any other direction does nothing; an empty select shows the window modally.
    template <class W>
    static void runWindow(const QString &direction, const QString &select)
    {
        if (direction != QLatin1String("V") && direction != QLatin1String("P"))
            return;
        QPointer<W> f = new W;
        f->cDirection = direction;
        f->cSelect = select;
        f->start();
        if (f)
            f->Unload();
    }

    QString cDirection;
    QString cSelect;

private:
    void start();
};

