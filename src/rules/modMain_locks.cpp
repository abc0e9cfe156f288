#include "rules/modMain_locks.h"

#include "platform/db/dao.h"
#include "platform/db/locks.h"
#include "platform/core/services.h"
#include "platform/forms/form.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QThread>

#include <random>

using namespace platform::db;
using platform::forms::setMousePointer;
using platform::forms::mousePointer;
using platform::forms::vbDefault;
using platform::forms::vbHourglass;

namespace modMain {

namespace {

QString lit(const QString &text) { return ToSqlLiteral(Variant(text)); }
QString quoted(const QString &text) { return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\''); }

// Only a name of the station-name rule can stand in the probe's statement; any other
// name read from a row cannot name a table of a running station, but could change
// the statement, so it is not run and the holder counts as alive, as the refused
// statement would have made it.
bool fitsStationRule(const QString &name)
{
    static const QRegularExpression rule(QStringLiteral("^[0-9A-Z\\[\\\\\\]^_a-z]{1,30}$"));
    return rule.match(name).hasMatch();
}

// The short named lock under which a lock is looked up and taken, so that two stations
// asking for the same free lock at once never both get it. Never held across a message.
class TakeGuard {
public:
    TakeGuard(const QString &dataFile, const QString &name) : holder_(dataFile), name_(name)
    {
        for (int i = 0; i < 5000; ++i) {
            if (holder_.tryLock(name_, LockHolder::Mode::Exclusive)) {
                held_ = true;
                return;
            }
            QThread::usleep(1000);
        }
        throw DbError(jeterr::Locked, name_);
    }
    ~TakeGuard()
    {
        if (held_)
            holder_.unlock(name_, LockHolder::Mode::Exclusive);
    }

private:
    LockHolder holder_;
    QString name_;
    bool held_ = false;
};

Database &db()
{
    if (!gDatabase)
        throw DbError(jeterr::ObjectClosed);
    return *gDatabase;
}

void insertFunctionRow(const QString &code, const QString &title)
{
    db().Execute(QStringLiteral("Insert into s_kont (stanice,login,dprihlas,aplkod,aplikace) values (") + lit(gStation) + QLatin1Char(',') +
                 lit(gUserLogin) + QLatin1Char(',') + ToSqlLiteral(Variant(platform::appClock().today())) + QLatin1Char(',') +
                 lit(code) + QLatin1Char(',') + lit(title) + QLatin1Char(')'), dbFailOnError);
}

// This station's mark takes the lock; without a mark a row of its own is added.
void takeFunction(const QString &code, const QString &title)
{
    auto own = db().OpenRecordset(QStringLiteral("select * from s_kont where stanice=") + lit(gStation), dbOpenDynaset);
    for (; !own->EOF(); own->MoveNext()) {
        if (own->Fields(QStringLiteral("AplKod")).Value().toString().isEmpty()) {
            own->Edit();
            own->Fields(QStringLiteral("AplKod")) = Variant(code);
            own->Fields(QStringLiteral("Aplikace")) = Variant(title);
            own->Update();
            return;
        }
    }
    insertFunctionRow(code, title);
}

void showRefusal(const QString &text)
{
    platform::messages().msgBox(text, platform::vbOKOnly, gAppTitle);
}

// A lock whose row could not be written is not taken: the user is told why.
bool writeFailed(const platform::VbError &e)
{
    platform::messages().msgBox(QString::number(e.number()) + QLatin1Char(' ') + e.description(), platform::vbExclamation, gAppTitle);
    return false;
}

} // namespace

bool IsStationAlive(const QString &station)
{
    if (!fitsStationRule(station))
        return true;
    const int pointer = mousePointer();
    setMousePointer(vbHourglass);
    bool alive = false;
    try {
        db().Execute(QStringLiteral("Drop table tmp_") + station);
    } catch (const platform::VbError &e) {
        alive = e.number() != jeterr::NoSuchTable;
    }
    setMousePointer(pointer == vbHourglass ? vbHourglass : vbDefault);
    return alive;
}

bool EnterFunction(const QString &codeIn, const QString &titleIn, bool shared)
{
    const QString code = codeIn.trimmed();
    const QString title = titleIn.trimmed();
    QString holderLogin, holder;
    try {
        TakeGuard guard(db().Name(), QStringLiteral("s_kont.take"));
        auto rs = db().OpenRecordset(QStringLiteral("select * from s_kont where aplkod=") + lit(code) + QStringLiteral(" and aplikace=") + lit(title),
                                     dbOpenSnapshot);
        if (rs->EOF()) {
            takeFunction(code, title);
            return true;
        }
        if (shared) {
            for (; !rs->EOF(); rs->MoveNext())
                if (rs->Fields(QStringLiteral("Stanice")).Value().toString() == gStation)
                    return true;
            takeFunction(code, title);
            return true;
        }
        holder = rs->Fields(QStringLiteral("Stanice")).Value().toString();
        if (holder == gStation)
            return true;
        holderLogin = rs->Fields(QStringLiteral("Login")).Value().toString();
        if (!IsStationAlive(holder)) {
            db().Execute(QStringLiteral("Delete * from s_kont where stanice=") + lit(holder));
            insertFunctionRow(code, title);
            return true;
        }
    } catch (const platform::VbError &e) {
        return writeFailed(e);
    }
    showRefusal(TranslateText(QStringLiteral("S touto funkcí již pracuje uživatel")) + QLatin1Char(' ') + quoted(holderLogin) + QLatin1Char(' ') +
                TranslateText(QStringLiteral("na stanici")) + QLatin1Char(' ') + quoted(holder));
    return false;
}

void LeaveFunction(const QString &codeIn, const QString &titleIn)
{
    const QString code = codeIn.trimmed();
    const QString title = titleIn.trimmed();
    TakeGuard guard(db().Name(), QStringLiteral("s_kont.take"));
    auto own = db().OpenRecordset(QStringLiteral("select * from s_kont where stanice=") + lit(gStation), dbOpenSnapshot);
    if (own->EOF())
        return;
    own->MoveLast();
    if (own->RecordCount() < 2) {
        // The last row goes back to being the mark only when it is the lock being left:
        // a window that never got its lock must not free another one.
        if (own->Fields(QStringLiteral("AplKod")).Value().toString().compare(code, Qt::CaseInsensitive) != 0 ||
            own->Fields(QStringLiteral("Aplikace")).Value().toString().compare(title, Qt::CaseInsensitive) != 0)
            return;
        db().Execute(QStringLiteral("update s_kont set aplkod='', aplikace='' where stanice=") + lit(gStation));
        return;
    }
    db().Execute(QStringLiteral("delete * from s_kont where aplkod=") + lit(code) + QStringLiteral(" and aplikace=") + lit(title) +
                 QStringLiteral(" and stanice=") + lit(gStation));
}

bool IsFunctionInUse(const QString &codeIn)
{
    const QString code = codeIn.trimmed();
    auto rs = db().OpenRecordset(QStringLiteral("select * from s_kont where aplkod=") + lit(code) + QStringLiteral(" and stanice<>") + lit(gStation),
                                 dbOpenSnapshot);
    if (rs->EOF())
        return false;
    const QString holder = rs->Fields(QStringLiteral("Stanice")).Value().toString();
    if (IsStationAlive(holder))
        return true;
    try {
        db().Execute(QStringLiteral("Delete * from s_kont where stanice=") + lit(holder));
    } catch (const platform::VbError &) {
    }
    return false;
}

bool LockRecord(const QString &kindIn, qint32 inter)
{
    const QString kind = kindIn.trimmed();
    const QString insert = QStringLiteral("Insert into s_kontinter (stanice,aplkod,inter) values (") + lit(gStation) + QLatin1Char(',') + lit(kind) +
                           QLatin1Char(',') + QString::number(inter) + QLatin1Char(')');
    QString holder;
    try {
        TakeGuard guard(db().Name(), QStringLiteral("s_kontinter.take"));
        auto rs = db().OpenRecordset(QStringLiteral("select * from s_kontinter where inter=") + QString::number(inter), dbOpenSnapshot);
        if (rs->EOF()) {
            db().Execute(insert, dbFailOnError);
            return true;
        }
        holder = rs->Fields(QStringLiteral("Stanice")).Value().toString();
        if (holder == gStation)
            return true;
        if (!IsStationAlive(holder)) {
            db().Execute(QStringLiteral("Delete * from s_kontinter where stanice=") + lit(holder));
            db().Execute(insert, dbFailOnError);
            return true;
        }
    } catch (const platform::VbError &e) {
        return writeFailed(e);
    }
    showRefusal(TranslateText(QStringLiteral("S tímto záznamem již pracuje uživatel na stanici")) + QLatin1Char(' ') + quoted(holder));
    return false;
}

void UnlockRecord(qint32 inter)
{
    try {
        db().Execute(QStringLiteral("delete * from s_kontinter where stanice=") + lit(gStation) + QStringLiteral(" and inter=") + QString::number(inter));
    } catch (const platform::VbError &) {
    }
}

bool LockParamRow()
{
    const int remembered = mousePointer();
    setMousePointer(vbHourglass);
    gParamLock = db().OpenRecordset(QStringLiteral("select * from S_Param"), dbOpenDynaset);
    gParamLock->setLockEdits(true);
    // One try at the row: true when held, false while another station holds it.
    QString lockedBy;
    auto tryEdit = [&] {
        try {
            gParamLock->Edit();
            return true;
        } catch (const DbError &e) {
            if (e.number() != jeterr::Locked && e.number() != jeterr::TableInUse) {
                gParamLock.reset();
                setMousePointer(remembered);
                throw;
            }
            lockedBy = e.description();
            return false;
        }
    };
    // The second between two attempts is spent trying again a short random moment apart:
    // a station that takes the row in a tight loop holds it only for a moment at a time,
    // and a fixed wait would miss every gap between its holds.
    auto waitTrying = [&] {
        if (gSleep) {
            gSleep(1000);
            return tryEdit();
        }
        thread_local std::minstd_rand random{std::random_device{}()};
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 1000) {
            QThread::usleep(std::uniform_int_distribution<unsigned>(50, 500)(random));
            if (tryEdit())
                return true;
        }
        return tryEdit();
    };
    // Stations waiting for the row say so by a shared lock of their own; one that has just
    // had the row lets a waiter in first, so that a tight loop of draws cannot keep the
    // others out until they are asked whether to go on. The turn lasts until the waiter
    // has had the row (up to 200 ms): on a loaded machine a waiter may not run for a while.
    const QString waitingName = QStringLiteral("s_param.waiting");
    LockHolder waiting(db().Name());
    for (int polite = 0; polite < 400 && waiting.heldElsewhere(waitingName); ++polite)
        QThread::usleep(500);
    int attempt = 1;
    bool held = tryEdit();
    if (!held)
        waiting.tryLock(waitingName, LockHolder::Mode::Shared);
    while (!held) {
        platform::forms::DoEvents();
        if (attempt > 2) {
            setMousePointer(vbDefault);
            const int answer = platform::messages().msgBox(
                TranslateText(QStringLiteral("Nelze uzamknout záznam. Je pravděpodobně zamčen jiným uživatelem")) + QStringLiteral("\r\n") +
                    lockedBy + QStringLiteral("\r\n\r\n") + TranslateText(QStringLiteral("Pokusit se znovu o zamčení?")),
                platform::vbYesNo | platform::vbExclamation, TranslateText(QStringLiteral("Zamčení záznamu")));
            if (answer != platform::vbYes) {
                gParamLock.reset();
                return false;
            }
            setMousePointer(vbHourglass);
            attempt = 1;
        }
        platform::forms::DoEvents();
        held = waitTrying();
        ++attempt;
    }
    platform::forms::DoEvents();
    setMousePointer(remembered);
    return true;
}

void UnlockParamRow()
{
    if (!gParamLock)
        return;
    try {
        gParamLock->Update();
    } catch (const platform::VbError &) {
        try {
            gParamLock->CancelUpdate();
        } catch (const platform::VbError &) {
        }
    }
    try {
        gParamLock->Close();
    } catch (const platform::VbError &) {
    }
    gParamLock.reset();
}

qint32 NextCounterValue(const QString &column)
{
    if (!LockParamRow()) {
        platform::forms::DoEvents();
        return 0;
    }
    qint32 value = 0;
    try {
        value = qint32(db().incrementCounter(QStringLiteral("S_Param"), column));
    } catch (...) {
        UnlockParamRow();
        throw;
    }
    UnlockParamRow();
    platform::forms::DoEvents();
    return value;
}

bool RefuseRecordHeldHere(bool heldHere)
{
    if (heldHere)
        platform::messages().msgBox(TranslateText(QStringLiteral("S tímto záznamem již pracuje uživatel na stanici")) +
                                        QStringLiteral(" '") + gStation + QLatin1Char('\''),
                                    platform::vbOKOnly, gAppTitle);
    return heldHere;
}

} // namespace modMain
