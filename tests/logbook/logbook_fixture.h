#pragma once

#include "common/modMain.h"
#include "data/modData.h"
#include "logbook/frmKnihaJizd.h"
#include "logbook/logBookCells.h"
#include "logbook/modKnihaJizd.h"
#include "platform/db/dao.h"
#include "platform/forms/modaldriver.h"
#include "program_folder.h"
#include "scripted_services.h"

#include <QPointer>
#include <gtest/gtest.h>
#include <memory>

// A fresh data file with the whole schema as the run's database, scripted messages,
// a modal script and the clock on 16.12.2026.
class LogBookTest : public testsupport::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        services = std::make_unique<testsupport::ScriptedServices>();
        script = std::make_unique<platform::forms::ModalScript>();
        script->on(QStringLiteral("SaveBox"), [](platform::forms::Form &f) { f.Hide(); });
        modMain::gWorkspace = platform::db::Workspace::create();
        modMain::gDatabase = modMain::gWorkspace->CreateDatabase(folder().file(QStringLiteral("ZuqData.mdb")));
        modData::CreateNewStructures(*modMain::gDatabase);
        modMain::gStation = QStringLiteral("ST1");
        modMain::gUserLogin = QStringLiteral("jana");
        modMain::gTempSuffix = QStringLiteral("jana");
        logbookcells::toneHook() = [this] { ++beeps; };
        logbookcells::shiftHook() = [this] { return shift; };
    }
    void TearDown() override
    {
        for (auto &f : windows)
            if (f && !f->isUnloaded()) {
                f->bChanged = false;
                f->Unload();
            }
        platform::forms::DoEvents();
        logbookcells::toneHook() = nullptr;
        logbookcells::shiftHook() = nullptr;
        modKnihaJizd::statementHook() = nullptr;
        modMain::gDatabase.reset();
        modMain::gWorkspace.reset();
        script.reset();
        services.reset();
        ProgramFolderTest::TearDown();
    }

    void exec(const QString &sql) { modMain::gDatabase->Execute(sql, platform::db::dbFailOnError); }
    // Every row of a query, its cells joined by ":", the rows by "|".
    QString rows(const QString &sql)
    {
        auto rs = modMain::gDatabase->OpenRecordset(sql, platform::db::dbOpenSnapshot);
        QStringList out;
        for (; !rs->EOF(); rs->MoveNext()) {
            QStringList cells;
            for (int i = 0; i < rs->fieldCount(); ++i) {
                const platform::Variant v = rs->Fields(i).Value();
                cells << (v.isNull() ? QStringLiteral("<null>") : v.isDate() ? modMain::FormatDateDMY(v.toDate()) : v.toString());
            }
            out << cells.join(QLatin1Char(':'));
        }
        return out.join(QLatin1Char('|'));
    }
    void vehicle(int inter, const QString &name, const QString &spz = QStringLiteral("2B4 0815"), int start = 1000)
    {
        exec(QStringLiteral("Insert into F_Vozidla (Inter, Vozidlo, Ridic, Spz, Palivo, Spotreba, PocStavKm) values "
                            "(%1, '%2', 'Novák', '%3', 'Nafta', 6.5, %4)")
                 .arg(inter)
                 .arg(name, spz)
                 .arg(start));
    }
    // A trip: date as dd.mm.yyyy, odometer from and to, type and fuel.
    void trip(int inter, int poradi, const QString &date, int from, int to, const QString &typ = QStringLiteral("Služebně"),
              const QString &fuel = QStringLiteral("0"))
    {
        const QDate d = QDate::fromString(date, QStringLiteral("dd.MM.yyyy"));
        exec(QStringLiteral("Insert into F_KnihaJizd (Rok, InterV, Poradi, Datum, Ucel, Typ, Smer, Start, StartCas, "
                            "StartStavKm, Cil, CilCas, CilStavKm, Ujeto, NakupPHM, Pozn) values (%1, %2, %3, %4, 'servis', "
                            "'%5', '', 'Brno', '8:00', %6, 'Praha', '10:00', %7, %8, %9, '')")
                 .arg(d.year())
                 .arg(inter)
                 .arg(poradi)
                 .arg(modMain::ToSqlLiteral(platform::Variant(d)), typ)
                 .arg(from)
                 .arg(to)
                 .arg(to - from)
                 .arg(fuel));
    }
    QPointer<frmKnihaJizd> open(int funkce = 0)
    {
        QPointer<frmKnihaJizd> f = new frmKnihaJizd;
        f->Funkce = quint8(funkce);
        f->Load();
        f->bIsLoaded = true;  // as after its first activation
        windows.push_back(f);
        return f;
    }
    QStringList messages() const
    {
        QStringList out;
        for (const auto &m : services->msgBoxes)
            out << m.text;
        return out;
    }
    // The cells of a grid row from column 0 to `last`, joined by "|".
    static QString row(frmKnihaJizd &f, int r, int last = modKnihaJizd::ColPozn)
    {
        QStringList cells;
        for (int c = 0; c <= last; ++c)
            cells << f.flg.TextMatrix(r, c);
        return cells.join(QLatin1Char('|'));
    }
    // Types a text into the cell's editor and commits it.
    static void type(frmKnihaJizd &f, int r, int c, const QString &text)
    {
        f.flg.setRow(r);
        f.flg.setCol(c);
        f.StartCellEdit(32);
        if (f.txtEdit.Visible())
            f.txtEdit.setText(text);
        else if (f.cmbText.Visible())
            f.cmbText.setText(text);
        else if (f.cmbEdit.Visible())
            f.cmbEdit.setText(text);
        f.CommitCellEdit();
    }

    std::unique_ptr<testsupport::ScriptedServices> services;
    std::unique_ptr<platform::forms::ModalScript> script;
    std::vector<QPointer<frmKnihaJizd>> windows;
    int beeps = 0;
    bool shift = false;
};

// QStrings in failure messages as text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE
