#pragma once

// The two period dialogs that print through the print window: the invoicing, order
// and job analyses (frmFakturyRozbor) and the reverse-charge statement
// (frmFakturyVykazPDP). Both ask for a first and a last month with their years.

#include "platform/forms/forms.h"

#include <QDate>
#include <QString>
#include <optional>

namespace analyses {

// The first day of the first month and the last day of the last month; nothing when
// a year is no whole number. A year below 100 counts from 2000.
struct Period {
    QDate from, to;
};
std::optional<Period> PeriodOf(int monthFrom, const QString &yearFrom, int monthTo, const QString &yearTo);
// "d.m.yyyy", as the report printers read the period.
QString DateText(const QDate &date);

// The report type and title prefix of an analysis code; nothing for an unknown code.
struct Report {
    quint8 type;
    QString prefix;
};
std::optional<Report> ReportOf(const QString &code);
// The prefix, the first day, "do" and the last day, each translated where a text.
QString Title(const QString &prefix, const Period &p);

} // namespace analyses

class PeriodDialog : public platform::forms::Form {
public:
    explicit PeriodDialog(const QString &className);

    platform::forms::Frame Frame1;
    platform::forms::Label Label1, Label2;
    platform::forms::ComboBox comOd, comDo;
    platform::forms::TextBox txtOd, txtDo;
    platform::forms::CommandButton cmdTisk, cmdKonec;

    void cmdTisk_Click();

protected:
    void Form_Load() override;
    // Prints the report of the period.
    virtual void print(const analyses::Period &period) = 0;
};

class frmFakturyRozbor : public PeriodDialog {
public:
    frmFakturyRozbor();
    // Shows the dialog modally for the analysis code and detail flag.
    static void Run(const QString &code, bool detail);
    QString cAnalysisCode;
    bool bDetail = false;

protected:
    void print(const analyses::Period &period) override;
};

class frmFakturyVykazPDP : public PeriodDialog {
public:
    frmFakturyVykazPDP();
    // Shows the dialog modally for issued ("V") or received ("P") invoices.
    static void Run(const QString &smer);
    QString cSmer;

protected:
    void print(const analyses::Period &period) override;
};
