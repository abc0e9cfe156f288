#pragma once

// One save of an editor window as one transaction of the run's workspace.

#include <QString>
#include <QStringList>
#include <functional>

namespace platform::db {
class Database;
}

namespace modMain {

// Runs the statements of a save on gDatabase inside one transaction of gWorkspace.
// When a statement is refused, everything the save wrote is rolled back and
// "Chyba při ukládání údajů" with the engine's text is shown under the title; the
// result says whether the save was committed. Nothing waits for the user while the
// transaction is open. A window with a failure text of its own passes it.
bool RunSaveTransaction(const QString &title, const std::function<void(platform::db::Database &)> &statements,
                        const QString &failureText = QString());

// Runs the statements, each failing on error, in one transaction of gDatabase's
// workspace; a refused one rolls everything back and throws.
void ExecuteInOneTransaction(const QStringList &statements);

} // namespace modMain
