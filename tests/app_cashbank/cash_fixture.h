#pragma once

#include "app_fixture.h"
#include "data_file.h"
#include "shown_windows.h"

#include "cashbank/frmPrijDokladAkt.h"
#include "common/modMain.h"
#include "common/modMain_state.h"
#include "common/waitwindows.h"
#include "platform/db/dao.h"
#include "platform/forms/modaldriver.h"

#include <QPointer>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <ostream>
#include <vector>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace cashtest {

// A fresh data file with the currencies and the VAT rates of two validity years, and a
// registered station of a VAT payer whose state is the run's for the whole test.
class CashTest : public testsupport::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        services_ = std::make_unique<testsupport::ScriptedServices>();
        file = folder().file(QStringLiteral("ZuqData.mdb"));
        apptest::makeDataFile(file);
        station = std::make_unique<apptest::Station>(file, QStringLiteral("PC1"), QStringLiteral("jana"));
        station->registerStation();
        station->enter();
        modMain::gProgramFolder = folder().path();
        modMain::gVatPayer = true;
        modMain::gHomeCurrency = QStringLiteral("Kč");
        modMain::gAutoNumberCashReceipts = modMain::gAutoNumberCashPayments = false;
        exec("update S_Param set Inter=10, PrijDoklad=40, VydDoklad=70");
        const char *const rows[] = {
            "('mena', 1, 'EUR', '')", "('mena', 2, 'Kč', '')",  "('dan', 1, '21', '2013')", "('dan', 2, '15', '2013')",
            "('dan', 3, '0', '2013')", "('dan', 4, '21', '2024')", "('dan', 5, '12', '2024')", "('dan', 6, '0', '2024')",
        };
        for (const char *r : rows)
            exec(QStringLiteral("insert into S_CisB (Ciselnik, Tridit, Hodnota, Ext2) values ") + QString::fromUtf8(r));
    }
    void TearDown() override
    {
        testsupport::closeDroppingChanges(windows_);
        modMain::gAutoNumberCashReceipts = modMain::gAutoNumberCashPayments = false;
        modMain::gVatPayer = true;
        station.reset();
        services_.reset();
        ProgramFolderTest::TearDown();
    }

    void exec(const QString &sql) { modMain::gDatabase->Execute(sql, platform::db::dbFailOnError); }
    void exec(const char *sql) { exec(QString::fromUtf8(sql)); }
    QString value(const QString &sql) { return testsupport::FirstValue(sql); }
    QString value(const char *sql) { return value(QString::fromUtf8(sql)); }
    // Inter, PrijDoklad and VydDoklad of S_Param.
    QString counters() { return value("select Inter & ' ' & PrijDoklad & ' ' & VydDoklad from S_Param"); }
    // A stored document with the columns given besides Inter.
    void stored(int inter, const QString &columns, const QString &values)
    {
        exec(QStringLiteral("insert into F_PrijDoklad (Inter, %1) values (%2, %3)").arg(columns, QString::number(inter), values));
    }
    // A statement run on the data file behind the program's back (a trigger that fails a write).
    void raw(const char *sql)
    {
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        sqlite3_close(db);
    }
    // The editor loaded in a mode, not shown; unloaded when the test ends.
    QPointer<frmPrijDokladAkt> editor(quint8 mode, const QString &kind, int inter = 0)
    {
        QPointer<frmPrijDokladAkt> f = new frmPrijDokladAkt;
        f->nInter = inter;
        f->setFunkce(mode);
        f->setSmer(kind);
        f->Load();
        // The note of a save without a number is the day-two test's.
        f->bToldWithoutNumber = true;
        windows_.push_back(f);
        return f;
    }
    QStringList messages() const { return testsupport::MessageTexts(*services_); }
    testsupport::ScriptedServices &services() { return *services_; }

    QString file;
    std::unique_ptr<testsupport::ScriptedServices> services_;
    std::unique_ptr<apptest::Station> station;
    std::vector<QPointer<frmPrijDokladAkt>> windows_;
};

} // namespace cashtest
