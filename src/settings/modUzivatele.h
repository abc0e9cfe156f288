#pragma once

// The users and their denied rights without the window: the function codes the users
// window offers, its two working tables, the series codes on offer, the checks before
// a save and the save itself.
//
// A right is allowed while no S_Prist row pairs the login with its code; logins and
// codes compare without regard to letter case.

#include <QString>
#include <QStringList>
#include <vector>

namespace platform::db {
class Database;
}

namespace modUzivatele {

struct FunctionCode {
    QString code;
    QString description;
};
// The 45 function codes in the order the window lists them.
const std::vector<FunctionCode> &FunctionCodes();

// The working tables of this user: "tmp_user" and "tmp_rady" with gTempSuffix.
QString UserRightsTable();
QString SeriesRightsTable();

// Drops leftovers of both tables (errors ignored), creates them, puts every function
// code into the first and every offered series code into the second.
void CreateWorkTables(platform::db::Database &db);
// Drops both; errors are ignored.
void DropWorkTables(platform::db::Database &db);

// The series codes on offer: for each kind numbered by series (VF, PF, ZA, OB in this
// order), its series that are not hidden, in their Tridit order, as prefix + name.
QStringList OfferedSeriesCodes(platform::db::Database &db);

// One row of a rights pane: what it shows and the code behind it.
struct RightRow {
    QString text;    // the description, or the series code
    QString access;  // "ANO" or "NE"
    QString code;
};
// Marks every row of both working tables "ANO", then the codes denied to the login
// "NE" (two set-wide updates per table), and reads them back in table order.
void MarkRights(platform::db::Database &db, const QString &login, std::vector<RightRow> &functions,
                std::vector<RightRow> &series);

// A row of the users grid with what it keeps in memory.
struct UserRow {
    QString login;
    QString name;
    QString storedLogin;    // as last read from or written to S_Users; empty: never stored
    QString mark;           // "X", "N", "U" or "D"
    QString storedPassword; // the stored value as read, never shown
    QString newPassword;    // typed in this window, kept only until the save
};

// A switched right of a pane: "A" now allowed, "N" now denied.
struct RightChange {
    QString code;
    QString mark;
};

// Why the rows cannot be saved, or an empty text: a kept row without a login, a login
// that another kept row holds in any letter case, a new user without a password.
QString CheckUsers(const std::vector<UserRow> &rows);

// Writes the users by their marks and the switched rights of rightsLogin in one
// transaction; rows marked "D" go first, so that a login given up can be taken by
// another row. On success the rows are in step (mark "X", stored login and password
// as written, no new password) and true is returned; a refused statement writes
// nothing, is shown under the title and leaves the rows as they were.
bool SaveUsers(std::vector<UserRow> &rows, const QString &rightsLogin, const std::vector<RightChange> &functionRights,
               const std::vector<RightChange> &seriesRights, const QString &title);

} // namespace modUzivatele
