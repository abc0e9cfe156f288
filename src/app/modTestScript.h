#pragma once

// The program's own test hook for runs of the real executable by the test suite
// (several stations on one data file). Set the environment variable
// TARVOLIN_TEST_SCRIPT to a script file and the run asks nothing of a person: message
// boxes, input boxes and modal windows are answered from the script, no call leaves
// the machine, and once the main window is shown the script's commands run one after
// another on the event loop. Every message shown and every command's result is a line
// of the log file beside the script (<script>.log), written at once.
//
// Script lines (before the commands, in any order):
//   folder <path>               the program folder of the run
//   input <text>                the next input box's answer
//   answer <n> <text>           message boxes whose text starts with <text> get answer n
//                               (others: No or Cancel where offered, else OK)
//   trace-statements            logs each statement the run gives the database layer
//                               as "statement <n> <text>", counted from 1
//   die-at-statement <n>        the run kills itself (SIGKILL, nothing shut down) just
//                               before its n-th statement, logging "dying at <n> <text>"
// Commands, after the line "start":
//   edit-organisation <ico>     as the organisation overview's "Aktualizace": takes the
//                               function lock FI of the organisation and opens its editor
//   close-editors               closes every open organisation editor
//   issue-invoices <n> <series> n new issued invoices of the series, each with a line,
//                               through the editor's "Vystavit" (answer its question)
//   lock-record <kind> <inter>  modMain::LockRecord
//   signal <path>               creates the file
//   wait <path>                 waits up to two minutes for the file
//   quit                        closes the main window: the station's normal end

#include <QString>

namespace modMain {

// True when a script drives this run (its services are installed).
bool InstallTestScript();
// The program folder the script names, or "".
QString TestScriptProgramFolder();
// Runs the script's commands, once the main window is shown.
void StartTestScript();

} // namespace modMain
