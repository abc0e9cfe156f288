#pragma once

#include "app/modStartup.h"
#include "common/modMain.h"
#include "data/modData.h"
#include "platform/db/dao.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/form.h"
#include "platform/forms/modaldriver.h"
#include "data_file.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QMouseEvent>
#include <QString>
#include <gtest/gtest.h>
#include <memory>

// A fresh data file with the whole schema as the run's database, scripted messages
// and a modal script (the confirmation window closes at once).
class OwnFirmTest : public testsupport::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        services = std::make_unique<testsupport::ScriptedServices>();
        script = std::make_unique<platform::forms::ModalScript>();
        modMain::gWorkspace = platform::db::Workspace::create();
        modMain::gDatabase = modMain::gWorkspace->CreateDatabase(folder().file(QStringLiteral("ZuqData.mdb")));
        modData::CreateNewStructures(*modMain::gDatabase);
        modMain::gDocLanguage = QStringLiteral("1");
        modMain::gStation = QStringLiteral("ST1");
        modMain::gArchiveMode = false;
    }
    void TearDown() override
    {
        platform::forms::DoEvents();
        modMain::gUiTexts.reset();
        modMain::gDocLanguage = QStringLiteral("1");
        modMain::gDatabase.reset();
        modMain::gWorkspace.reset();
        script.reset();
        services.reset();
        ProgramFolderTest::TearDown();
    }

    void exec(const QString &sql) { modMain::gDatabase->Execute(sql, platform::db::dbFailOnError); }
    QString value(const QString &sql) { return testsupport::FirstValue(sql); }
    // Every row of a query, its cells joined by ":", the rows by "|".
    QString rows(const QString &sql)
    {
        auto rs = modMain::gDatabase->OpenRecordset(sql, platform::db::dbOpenSnapshot);
        QStringList out;
        for (; !rs->EOF(); rs->MoveNext()) {
            QStringList cells;
            for (int i = 0; i < rs->fieldCount(); ++i) {
                const platform::Variant v = rs->Fields(i).Value();
                cells << (v.isNull() ? QStringLiteral("<null>") : v.toString());
            }
            out << cells.join(QLatin1Char(':'));
        }
        return out.join(QLatin1Char('|'));
    }
    // The user-interface language: "sk", "de" or "" (Czech).
    void uiLanguage(const QString &code)
    {
        modMain::gUiTexts.reset();
        if (code.isEmpty())
            return;
        modMain::gUiTexts = std::make_unique<modMain::TextDictionary>();
        modMain::gUiTexts->add(QStringLiteral("#aktualnijazyk"), code);
    }
    QStringList messages() const { return testsupport::MessageTexts(*services); }
    static QString lit(const QString &s) { return modMain::ToSqlLiteral(platform::Variant(s)); }
    // A left click on the header cell of the column, as the mouse gives it.
    static void clickHeader(platform::forms::FlexGrid &g, int col)
    {
        auto *view = static_cast<QAbstractScrollArea *>(g.widget())->viewport();
        const QPoint p(int(g.store().colSums().prefix(col)) + 3, 3);
        QMouseEvent press(QEvent::MouseButtonPress, p, view->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, p, view->mapToGlobal(p), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(view, &release);
        platform::forms::DoEvents();
    }

    std::unique_ptr<testsupport::ScriptedServices> services;
    std::unique_ptr<platform::forms::ModalScript> script;
};
