#pragma once

// Coordination between stations on the one shared data file: the liveness of a
// station (its held station table), function locks in S_Kont, record locks in
// S_KontInter, the settings-row lock and the document counters of S_Param.
//
// A lock found in the tables counts only while its station is alive: another station
// probes it by dropping its station table; success or "no such table" means dead.
// Taking a lock (read, then insert or update) runs under a short named lock of the
// lock service, so two stations asking at the same moment never both get it.

#include "common/modMain.h"

#include <QString>
#include <functional>
#include <memory>

namespace platform::db {
class Recordset;
}

namespace modMain {

// The held station table of this run (its row in edit, pessimistic): while it is
// open, no other station can drop tmp_<station>.
inline std::unique_ptr<platform::db::Recordset> gStationLock;
// The S_Param row while this station holds the settings-row lock.
inline std::unique_ptr<platform::db::Recordset> gParamLock;

// True when the function lock (code, title) is this station's afterwards; false when
// a live station holds it (the user has been told). With shared, the holders on other
// stations are not looked at: the lock is taken beside theirs. Code and title are
// trimmed. VB callers read the result as -1 / 0.
bool EnterFunction(const QString &code, const QString &title, bool shared = false);
// Frees only the lock (code, title) of this station; its last lock becomes its mark.
void LeaveFunction(const QString &code, const QString &title);
// True when a live station other than this one holds a lock with this code.
bool IsFunctionInUse(const QString &code);

// True when this station holds the record lock afterwards; false when a live station
// holds it (the user has been told).
bool LockRecord(const QString &kind, qint32 inter);
// Frees this station's lock of the record; errors are passed over.
void UnlockRecord(qint32 inter);
// When `heldHere` (an editor of this station has the record open, which the station's
// own lock lets through): the user is told that this station works on it; answers
// heldHere.
bool RefuseRecordHeldHere(bool heldHere);

// Whether station S runs: drops its station table (which its running program holds).
// Never asked of this station's own name.
bool IsStationAlive(const QString &station);

// The settings-row lock: true once held, false when the user gave up waiting.
bool LockParamRow();
void UnlockParamRow();
// The next value of a counter of S_Param ("Inter", "PrijDoklad", "VydDoklad"), or 0
// when the user gave up waiting for the settings-row lock.
qint32 NextCounterValue(const QString &column);

// The wait between two attempts at a held settings row (1000 ms); tests shorten it.
inline std::function<void(int ms)> gSleep;

} // namespace modMain
