#pragma once

// A data file with one group and one series of each kind, a second issued-invoice group
// with a common counter, an installation key in the registry, and the station PC1 of
// the login jana (suffix "_jana") in the globals.

#include "mainwin_fixture.h"

#include "rules/modMain_locks.h"
#include "app/modStartup.h"

#include "common/modMain.h"
#include "common/modRegistry.h"
#include "platform/db/dao.h"
#include "settings/frmNastav.h"
#include "settings/modNastav.h"

#include <QPointer>
#include <QString>

class NastavTest : public mainwintest::MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        modMain::gInstallRegKey = QStringLiteral("Software\\Zuq\\Tarvolin\\nastav\\");
        modRegistry::CreateRegistryKey(QStringLiteral("Lang"), platform::Variant(QStringLiteral("1")));
        modMain::gDocLanguage = QStringLiteral("1");
        modMain::gVatPayer = true;
        for (const char *t : {"S_SkupinyRad", "S_FaRady", "S_PFaRady", "S_ObjRady", "S_ZakRady"})
            exec(QStringLiteral("Delete * from ") + QString::fromLatin1(t));
        exec(QStringLiteral("Insert into S_SkupinyRad (Typ, Skupina, JednotneRady, JednotnyPrefix, JednotneCislo, Logo, Razitko, "
                            "RazitkoRozmer) values ('V', 'Faktury', false, '', 0, '/l/vf.jpg', '/l/vfr.jpg', -30)"));
        exec(QStringLiteral("Insert into S_SkupinyRad (Typ, Skupina, JednotneRady, JednotnyPrefix, JednotneCislo) values "
                            "('V', 'Společné', false, 'S', 10)"));
        for (const char *typ : {"P", "O", "Z"})
            exec(QStringLiteral("Insert into S_SkupinyRad (Typ, Skupina, JednotneCislo) values ('%1', 'Hlavní', 0)")
                     .arg(QString::fromLatin1(typ)));
        exec(QStringLiteral("Insert into S_FaRady (NazevRady, Cislo, TypFa, Vyrizuje, Splatnost, Prefix, Tridit, TiskDL, "
                            "Skupina, Zakaz) values ('FV', 100, 'Z', 'Eva', 14, 'F', 1, 'N', 'Faktury', 'A')"));
        exec(QStringLiteral("Insert into S_FaRady (NazevRady, Cislo, Skupina, Zakaz) values ('FS', 0, 'Společné', 'A')"));
        exec(QStringLiteral("Insert into S_PFaRady (NazevRady, Cislo, Skupina, Zakaz) values ('FP', 200, 'Hlavní', 'A')"));
        exec(QStringLiteral("Insert into S_ObjRady (NazevRady, Cislo, Skupina, Zakaz) values ('OB', 300, 'Hlavní', 'A')"));
        exec(QStringLiteral("Insert into S_ZakRady (NazevRady, Cislo, Skupina, Zakaz) values ('ZA', 400, 'Hlavní', 'A')"));
    }
    void TearDown() override
    {
        modMain::gArchiveMode = false;
        MainWindowTest::TearDown();
    }

    static QString reg(const char *name)
    {
        platform::Variant v{QStringLiteral("<none>")};
        modRegistry::GetRegistryValue(QString::fromLatin1(name), v);
        return v.toString();
    }
    static void setReg(const char *name, const QString &value)
    {
        modRegistry::SetRegistryValue(QString::fromLatin1(name), platform::Variant(value));
    }
    static QString user(const char *key)
    {
        return modMain::GetSettingValue(QString::fromLatin1(key), QStringLiteral("<none>"), true);
    }
    static void setUser(const char *key, const QString &value) { modMain::SaveSettingValue(QString::fromLatin1(key), value); }

    // Every row of the five series tables, for comparing before and after.
    QString seriesTables()
    {
        QStringList out;
        for (const auto &t : modNastav::kSeriesTables) {
            auto rs = modMain::gDatabase->OpenRecordset(QStringLiteral("select * from ") + QString::fromLatin1(t.table),
                                                        platform::db::dbOpenSnapshot);
            for (; !rs->EOF(); rs->MoveNext()) {
                QStringList cells;
                for (int i = 0; i < rs->fieldCount(); ++i)
                    cells << rs->Fields(i).Value().toString();
                out << QString::fromLatin1(t.table) + QLatin1Char(':') + cells.join(QLatin1Char('|'));
            }
        }
        out.sort();
        return out.join(QLatin1Char('\n'));
    }
    bool copyExists(const char *copy)
    {
        return modMain::gDatabase->tableExists(QString::fromLatin1(copy) + modMain::gTempSuffix);
    }
};

// The same with the settings window, closed without a question after each test.
class NastavFormTest : public NastavTest {
protected:
    void TearDown() override
    {
        if (f && !f->isUnloaded()) {
            f->bChanged = false;
            f->Unload();
        }
        platform::forms::DoEvents();
        NastavTest::TearDown();
    }
    void openSettings()
    {
        f = new frmNastav;
        f->Load();
        ASSERT_FALSE(f->loadFailed());
    }
    static void tick(platform::forms::CheckBox &c, bool on = true)
    {
        c.setValue(on ? platform::forms::vbChecked : platform::forms::vbUnchecked);
    }
    size_t mark() const { return services.msgBoxes.size(); }

    QPointer<frmNastav> f;
    platform::forms::ModalScript script;
};
