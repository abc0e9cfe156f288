#pragma once

// A fresh data file with every table, the run state the pickers read, and helpers
// that drive a picker as the user does.

#include "common/modMain.h"
#include "common/modRegistry.h"
#include "data_file.h"
#include "lookup/frmZobrazCis.h"
#include "lookup/pickerTone.h"

#include <QPointer>
#include <gtest/gtest.h>

namespace pickertest {

class PickerTest : public testsupport::SchemaDatabaseTest {
protected:
    void SetUp() override
    {
        SchemaDatabaseTest::SetUp();
        modMain::gUserLogin = QStringLiteral("jana");
        modMain::gInstallRegKey = QStringLiteral("Software\\Zuq\\Tarvolin\\test\\");
        modRegistry::CreateRegistryKey(QStringLiteral("Instalace"), platform::Variant(QStringLiteral("1")));
        lookup::beepOverride = [this] { ++beeps; };
        script.on("frmQuickHelp", [](platform::forms::Form &) {});
    }
    void TearDown() override
    {
        lookup::beepOverride = nullptr;
        modMain::gSeriesOffered[0] = modMain::gSeriesOffered[1] = -1;
        modMain::gSeriesOfferedOrders = modMain::gSeriesOfferedJobs = -1;
        SchemaDatabaseTest::TearDown();
    }

    void exec(const QString &sql) { db->Execute(sql, platform::db::dbFailOnError); }

    testsupport::ScriptedServices services;
    platform::forms::ModalScript script;
    int beeps = 0;
};

// Keys typed on the grid, as the keyboard gives them.
void typeText(platform::forms::FlexGrid &grid, const QString &text);
void pressKey(platform::forms::FlexGrid &grid, int qtKey, const QString &text = {});
inline void pressEnter(platform::forms::FlexGrid &grid) { pressKey(grid, Qt::Key_Return, QStringLiteral("\r")); }
inline void pressEscape(platform::forms::FlexGrid &grid) { pressKey(grid, Qt::Key_Escape, QString(QChar(27))); }
inline void pressBackspace(platform::forms::FlexGrid &grid) { pressKey(grid, Qt::Key_Backspace, QString(QChar(8))); }
// A left click and a double click on a cell.
void clickCell(platform::forms::FlexGrid &grid, int row, int col);
void doubleClick(platform::forms::FlexGrid &grid, int row, int col);

// The header click on a column.
void clickHeader(platform::forms::FlexGrid &grid, int column, bool right = false);

// Row texts of the grid, the first `cols` cells of each joined by "|".
QStringList gridRows(const platform::forms::FlexGrid &grid, int cols);
// The captions of the visible columns.
QStringList visibleHeaders(const platform::forms::FlexGrid &grid);

} // namespace pickertest

#include <ostream>
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
