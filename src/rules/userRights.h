#pragma once

// The function codes that S_Prist denies to the logged-in user. Another station may
// change them at any time, so every question reads the table when it is asked: a right
// taken away counts at this station's next click, not at its next login.

#include <QSet>
#include <QString>

namespace modMain {

// The codes (in lower case, without surrounding blanks) of the rows of S_Prist that
// deny functions to gUserLogin, read from gDatabase now. A failed read throws.
QSet<QString> ReadDeniedFunctions();

// Whether the user may use the function of the code now, on every road that leads to
// it: a menu item, a popup item, a button, a question. Not while a row of S_Prist
// denies the code (case and blanks aside), nor, for a function that enters documents
// or organisations, while the archive view is shown (what is written there goes with
// the view). A right that cannot be read is not allowed; `failure` then says why. A
// road to a function not allowed is disabled, or its question is not asked.
bool FunctionAllowed(const QString &code, QString *failure = nullptr);

// FunctionAllowed for a window that sets its buttons by the rights: a right that cannot
// be read is told to the user under the title.
bool FunctionAllowedTold(const QString &code, const QString &title);

// The rights a window sets its buttons by while it loads, S_Prist read once now for
// all of them. A read that fails is told once, under the title, and allows nothing;
// keep it no longer than the load.
class FunctionRights {
public:
    explicit FunctionRights(const QString &title);
    // FunctionAllowed of the code, by the read.
    bool allowed(const QString &code) const;
    // Whether S_Prist could be read.
    bool read() const { return read_; }

private:
    QSet<QString> denied_;
    bool read_ = false;
};

// A window that the code guards asks here on every road that opens it, not only the
// menu: true (and the user told, under the title) when the code is not allowed.
bool RefuseDeniedRight(const QString &code, const QString &title);

// What a command guarded by the code says when it is refused now: empty while the code
// is allowed; else the failure of reading the rights, or `refusal` (by default "Přihlášený
// uživatel nemá k této funkci přístup.").
QString RightRefusal(const QString &code, const QString &refusal = {});

// Every command that a right guards (a menu item, a button, a popup item, a key) asks
// here when it is chosen, whatever its enabled state says: another station may have
// taken the right away since the window set it. True when the code is allowed now; else
// the refusal is told under the title and nothing is to be done.
bool AllowedAtClick(const QString &code, const QString &title, const QString &refusal = {});

// The same for a numbering series, which another station may have denied to the login
// since the menus offering it were made: a new document in it, or its overview, asks
// the series' code (`prefix` "vf.", "pf.", "ob." or "za." before its name). Without a
// series there is nothing to ask.
bool SeriesAllowedAtClick(const QString &prefix, const QString &series, const QString &title);
// Whether the login is denied any series of a kind now (a read that fails counts as a
// denial): the overview of all its series then lists only those it may see.
bool AnySeriesDenied(const QString &prefix);
// The prefixes of the series' codes: issued ("V") or received invoices, jobs or orders.
inline QString InvoiceSeriesPrefix(const QString &smer)
{
    return smer == QLatin1String("P") ? QStringLiteral("pf.") : QStringLiteral("vf.");
}
inline QString OrderSeriesPrefix(bool job) { return job ? QStringLiteral("za.") : QStringLiteral("ob."); }

} // namespace modMain
