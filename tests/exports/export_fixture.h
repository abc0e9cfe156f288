#pragma once

#include "data_file.h"

#include "common/modMain.h"
#include "common/modMain_state.h"
#include "data/modData.h"
#include "platform/core/currency.h"
#include "platform/db/dao.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace exporttest {

// Values of the rows the tests write.
inline platform::Variant d(int y, int m, int day) { return platform::Variant(QDate(y, m, day)); }
inline platform::Variant s(const char *utf8) { return platform::Variant(QString::fromUtf8(utf8)); }
inline platform::Variant money(double v) { return platform::Variant(platform::Currency::fromDouble(v)); }

// A fresh data file with the whole schema in a program folder of its own, the
// scripted seams (Czech settings, a fixed clock) and the code lists the exports read.
class ExportTest : public testsupport::DataFileTest {
protected:
    void SetUp() override
    {
        DataFileTest::SetUp();
        savedTitle_ = modMain::gAppTitle;
        savedCurrency_ = modMain::gHomeCurrency;
        modMain::gHomeCurrency = QStringLiteral("Kč");
        exec(QStringLiteral("insert into S_Param (Inter) values (1)"));
    }
    void TearDown() override
    {
        modMain::gAppTitle = savedTitle_;
        modMain::gHomeCurrency = savedCurrency_;
        DataFileTest::TearDown();
    }

    using DataFileTest::exec;
    void exec(const char *sql) { exec(QString::fromUtf8(sql)); }
    void codeRow(const char *list, int order, const char *value, const char *ext1 = "", const char *ext2 = "",
                 const char *ext3 = "")
    {
        exec(QStringLiteral("insert into S_CisB (Ciselnik, Tridit, Hodnota, Ext1, Ext2, Ext3) values ('%1', %2, '%3', "
                            "'%4', '%5', '%6')")
                 .arg(QString::fromUtf8(list)).arg(order)
                 .arg(QString::fromUtf8(value), QString::fromUtf8(ext1), QString::fromUtf8(ext2),
                      QString::fromUtf8(ext3)));
    }
    // A row written through a recordset, so texts keep their line breaks.
    void insert(const QString &table, const std::vector<std::pair<const char *, platform::Variant>> &values)
    {
        auto rs = modMain::gDatabase->OpenRecordset(table, platform::db::dbOpenDynaset);
        rs->AddNew();
        for (const auto &[name, v] : values)
            rs->Fields(QString::fromLatin1(name)).setValue(v);
        rs->Update();
    }
    QByteArray bytes(const QString &name) const
    {
        QFile f(folder_->file(name));
        if (!f.open(QIODevice::ReadOnly))
            return QByteArray("<missing>");
        return f.readAll();
    }
    // The file's lines as Windows-1250 texts, split at CR LF (the last one ends it).
    QStringList lines(const QString &name) const
    {
        const QString text = modMain::FromWindows1250(bytes(name));
        QStringList l = text.split(QStringLiteral("\r\n"));
        if (!l.isEmpty() && l.last().isEmpty())
            l.removeLast();
        return l;
    }

    QString savedTitle_, savedCurrency_;
};

// A record of the export file by its column numbers: the columns given, the rest
// empty; joined by ";".
inline QString record(int columns, const std::map<int, QString> &values)
{
    QStringList f;
    for (int i = 1; i <= columns; ++i) {
        auto it = values.find(i);
        f << (it == values.end() ? QString() : it->second);
    }
    return f.join(QLatin1Char(';'));
}
inline std::map<int, QString> operator+(std::map<int, QString> a, const std::map<int, QString> &b)
{
    for (const auto &[k, v] : b)
        a[k] = v;
    return a;
}

} // namespace exporttest
