#pragma once

#include "program_folder.h"
#include "scripted_services.h"

#include "common/frmInputBox.h"
#include "common/modMain.h"
#include "common/modMain_state.h"
#include "common/waitwindows.h"
#include "data/modData.h"
#include "joboverview/frmCPrehled.h"
#include "joboverview/jobOverviewBuild.h"
#include "platform/db/dao.h"
#include "platform/forms/modaldriver.h"

#include <QDir>
#include <QPointer>
#include <QStringList>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <sqlite3.h>

// A fresh data file with the whole schema as the run's database, the temporary folder
// inside the test's own folder, scripted messages and dialogs, a fixed clock.
class JobOverviewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = std::make_unique<testsupport::ProgramFolder>();
        savedTmp_ = qgetenv("TMPDIR");
        QDir().mkpath(folder_->file(QStringLiteral("tmp")));
        qputenv("TMPDIR", folder_->file(QStringLiteral("tmp")).toLocal8Bit());
        services = std::make_unique<testsupport::ScriptedServices>();
        services->now = QDateTime(QDate(2026, 5, 15), QTime(10, 0));
        script = std::make_unique<platform::forms::ModalScript>();
        modMain::gWorkspace = platform::db::Workspace::create();
        modMain::gDatabase = modMain::gWorkspace->CreateDatabase(folder_->file(QStringLiteral("ZuqData.mdb")));
        modData::CreateNewStructures(*modMain::gDatabase);
        modMain::gHomeCurrency = QStringLiteral("Kč");
        modMain::gUserLogin = QStringLiteral("petr");
        modMain::gAppTitle = QStringLiteral("Skelomar");
    }
    void TearDown() override
    {
        for (platform::forms::Form *f : platform::forms::Form::loadedForms())
            if (dynamic_cast<frmCPrehled *>(f) || dynamic_cast<Hlaska *>(f) || dynamic_cast<frmInputBox *>(f))
                f->Unload();
        platform::forms::DoEvents();
        modMain::gDatabase.reset();
        modMain::gWorkspace.reset();
        script.reset();
        services.reset();
        qputenv("TMPDIR", savedTmp_);
        folder_.reset();
    }

    void exec(const QString &sql) { modMain::gDatabase->Execute(sql, platform::db::dbFailOnError); }
    // A statement run on the data file behind the program's back (a trigger that fails a write).
    void raw(const char *sql)
    {
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open(folder_->file(QStringLiteral("ZuqData.mdb")).toUtf8().constData(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        sqlite3_close(db);
    }

    // A job (Strana 0) or an order (Strana 1); values are SQL literals ("null" allowed).
    void head(int strana, int inter, const QString &rada, const QString &obj, const QString &kc, const QString &kcDan,
              const QString &kurz, const QString &mena, const QString &termin = QStringLiteral("#6/15/2026#"),
              const QString &nazev = QStringLiteral("'Firma'"))
    {
        exec(QStringLiteral("Insert into F_ObjA (Inter, Strana, ObjRada, Obj, Kc, KcDan, Kurz, Mena, Termin, Nazev, Prijeti, "
                            "ObjZak, Text1, Text2, Text3, Pozn) values (%1, %2, %3, %4, %5, %6, %7, %8, %9, %10, #6/1/2026#, "
                            "'OZ', 'nakládka', 'vykládka', 'průvodní', 'pozn')")
                 .arg(inter)
                 .arg(strana)
                 .arg(rada, obj, kc, kcDan, kurz, mena, termin, nazev));
    }
    void job(int inter, const QString &kc = QStringLiteral("1210"), const QString &kcDan = QStringLiteral("210"),
             const QString &kurz = QStringLiteral("1"), const QString &mena = QStringLiteral("'Kč'"),
             const QString &termin = QStringLiteral("#6/15/2026#"))
    {
        head(0, inter, QStringLiteral("'Z'"), QStringLiteral("'%1'").arg(inter), kc, kcDan, kurz, mena, termin);
    }
    void order(int inter, const QString &kc, const QString &kcDan, const QString &kurz, const QString &mena)
    {
        head(1, inter, QStringLiteral("'O'"), QStringLiteral("'%1'").arg(inter), kc, kcDan, kurz, mena, QStringLiteral("null"),
             QStringLiteral("'Dopravce'"));
    }
    // An invoice; the number is its internal number.
    void invoice(int inter, const char *smer, const QString &druh, const QString &kc, const QString &kcDan, const QString &kurz,
                 const QString &mena, const QString &zaloha = QStringLiteral("0"), const QString &zaplaceno = QStringLiteral("0"))
    {
        exec(QStringLiteral("Insert into F_VyfA (Inter, Rok, Smer, FaRada, Faktura, DruhFa, Kc, KcDan, Kurz, Mena, ZalohaKc, "
                            "Zaplaceno, VS, Pozn) values (%1, 2026, '%2', 'F', '%1', %3, %4, %5, %6, %7, %8, %9, 'vs%1', 'pozn%1')")
                 .arg(inter)
                 .arg(QLatin1String(smer))
                 .arg(druh, kc, kcDan, kurz, mena, zaloha, zaplaceno));
    }
    void link(int vyf, int dof, int obj, int zak)
    {
        exec(QStringLiteral("Insert into S_Vazby (Vyf, Dof, Obj, Zak) values (%1, %2, %3, %4)").arg(vyf).arg(dof).arg(obj).arg(zak));
    }

    // Jobs from..to of every kind of chain: in Kč and in EUR, with and without a date, an order
    // and a received invoice on some, one or two issued invoices (advances, paid ones); `each`
    // adds to a job once it is in.
    void mixedJobs(int from, int to, const std::function<void(int)> &each = {})
    {
        modMain::gWorkspace->BeginTrans();
        for (int j = from; j <= to; ++j) {
            const bool eur = j % 4 == 0;
            const QString kurz = eur ? QStringLiteral("25") : QStringLiteral("1");
            const QString mena = eur ? QStringLiteral("'EUR'") : QStringLiteral("'Kč'");
            job(j, QString::number(1000 + j % 7) + QStringLiteral(".25"), QStringLiteral("210"), kurz, mena,
                j % 5 ? QStringLiteral("#6/15/2026#") : QStringLiteral("null"));
            if (each)
                each(j);
            if (j % 3) {
                order(1000 + j, QStringLiteral("605"), QStringLiteral("105"), QStringLiteral("1"), QStringLiteral("'Kč'"));
                link(0, 0, 1000 + j, j);
                if (j % 2) {
                    invoice(5000 + j, "P", j % 6 == 1 ? QStringLiteral("'Z'") : QStringLiteral("'F'"), QStringLiteral("302.5"),
                            QStringLiteral("52.5"), QStringLiteral("1"), QStringLiteral("'Kč'"));
                    link(0, 5000 + j, 1000 + j, 0);
                }
            }
            for (int v = 0; v < 1 + j % 2; ++v) {
                const int inter = 10000 + 2 * j + v;
                invoice(inter, "V", j % 10 == 3 ? QStringLiteral("'D'") : QStringLiteral("'F'"), QStringLiteral("1210"),
                        QStringLiteral("210"), kurz, mena, QStringLiteral("0"), j % 3 ? QStringLiteral("0") : QStringLiteral("1210"));
                link(inter, 0, 0, j);
            }
        }
        modMain::gWorkspace->CommitTrans();
    }

    joboverview::OverviewRows build(const QString &periodCondition = {})
    {
        return joboverview::BuildRows(
            joboverview::ReadSources(*modMain::gDatabase, periodCondition, modMain::gUserLogin, modMain::gHomeCurrency));
    }

    static QString text(const platform::Variant &v)
    {
        if (v.isNull())
            return QStringLiteral("<null>");
        if (v.type() == platform::VarType::Currency)
            return platform::Currency::fromRaw(v.rawInt()).toInvariantString();
        if (v.type() == platform::VarType::Boolean)
            return v.rawInt() ? QStringLiteral("1") : QStringLiteral("0");
        if (v.type() == platform::VarType::Single || v.type() == platform::VarType::Double)
            return QString::number(v.rawDouble());
        return v.toString();
    }
    // The named columns of each row joined by ":", the rows by "|".
    static std::string cells(const std::vector<joboverview::OverviewRow> &rows, const QStringList &columns)
    {
        QStringList out;
        for (const auto &r : rows) {
            const std::vector<platform::Variant> v = r.values();
            QStringList c;
            for (const QString &name : columns)
                c << text(v[size_t(joboverview::PrehledColumns().indexOf(name))]);
            out << c.join(QLatin1Char(':'));
        }
        return out.join(QLatin1Char('|')).toStdString();
    }

    std::unique_ptr<testsupport::ScriptedServices> services;
    std::unique_ptr<platform::forms::ModalScript> script;

private:
    std::unique_ptr<testsupport::ProgramFolder> folder_;
    QByteArray savedTmp_;
};
