#pragma once

#include "common/modMain.h"
#include "data/modData.h"
#include "platform/db/dao.h"
#include "program_folder.h"
#include "scripted_services.h"
#include "settings/modCiselnik.h"

#include <QString>
#include <gtest/gtest.h>
#include <memory>

// A fresh data file with the schema and empty code lists, as the run's database,
// and the user's working table suffix.
class CodeListTest : public testsupport::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        services = std::make_unique<testsupport::ScriptedServices>();
        modMain::gWorkspace = platform::db::Workspace::create();
        modMain::gDatabase = modMain::gWorkspace->CreateDatabase(folder().file(QStringLiteral("ZuqData.mdb")));
        modData::CreateNewStructures(*modMain::gDatabase);
        for (const char *t : {"S_CisA", "S_CisB", "S_CisB1", "S_CisB2", "S_CisB3", "S_CisB4"})
            db().Execute(QStringLiteral("Delete * from ") + QString::fromLatin1(t));
        modMain::gTempSuffix = QStringLiteral("u1");
        modMain::gDocLanguage = QStringLiteral("1");
    }
    void TearDown() override
    {
        modMain::gDatabase.reset();
        modMain::gWorkspace.reset();
        services.reset();
        ProgramFolderTest::TearDown();
    }

    platform::db::Database &db() { return *modMain::gDatabase; }
    platform::db::Workspace &ws() { return *modMain::gWorkspace; }

    void kind(const QString &code, const QString &name)
    {
        db().Execute(QStringLiteral("Insert into S_CisA (Ciselnik, Nazev, Typ) values (") + lit(code) + QStringLiteral(", ") +
                     lit(name) + QStringLiteral(", 'C')"));
    }
    // A row of S_CisB (table "") or of S_CisB1..4; a null value is written as Null.
    void row(const QString &table, const QString &code, int tridit, const QString &hodnota, const QString &ext1 = {},
             const QString &ext2 = {}, const QString &ext3 = {}, const QString &popis = {})
    {
        auto v = [](const QString &s) { return s.isNull() ? QStringLiteral("Null") : lit(s); };
        db().Execute(QStringLiteral("Insert into S_CisB") + table +
                     QStringLiteral(" (Ciselnik, Tridit, Hodnota, Ext1, Ext2, Ext3, Popis) values (") + lit(code) +
                     QStringLiteral(", ") + QString::number(tridit) + QStringLiteral(", ") + v(hodnota) +
                     QStringLiteral(", ") + v(ext1) + QStringLiteral(", ") + v(ext2) + QStringLiteral(", ") + v(ext3) +
                     QStringLiteral(", ") + v(popis) + QStringLiteral(")"));
    }
    // "tridit:hodnota" of a kind's rows in Tridit order, joined by "|".
    QString rows(const QString &table, const QString &code, const QString &columns = QStringLiteral("hodnota"))
    {
        auto rs = db().OpenRecordset(QStringLiteral("select tridit, ") + columns + QStringLiteral(" from ") + table +
                                         QStringLiteral(" where ciselnik=") + lit(code) + QStringLiteral(" order by tridit"),
                                     platform::db::dbOpenSnapshot);
        QStringList out;
        for (; !rs->EOF(); rs->MoveNext()) {
            QStringList cells;
            for (int i = 0; i < rs->fieldCount(); ++i)
                cells << rs->Fields(i).Value().toString();
            out << cells.join(QLatin1Char(':'));
        }
        return out.join(QLatin1Char('|'));
    }
    static QString lit(const QString &s) { return modMain::ToSqlLiteral(platform::Variant(s)); }

    std::unique_ptr<testsupport::ScriptedServices> services;
};
