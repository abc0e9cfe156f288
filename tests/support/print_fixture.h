#pragma once

// The print window over a fresh data file, and the reads of what a recording device
// drew, for the tests of every document and report renderer. Header only: the test
// programs that use it link the program.

#include "data_file.h"

#include "platform/core/vberror.h"
#include "printing/frmTisk.h"

#include <QCoreApplication>
#include <QStringList>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList &l, std::ostream *os) { *os << '{' << l.join(QStringLiteral(" | ")).toStdString() << '}'; }

namespace testsupport {

// The texts of a recording device's log, "x,y "text" [align a] [bold]", of one page
// (counted from 0) or of all.
inline QStringList DrawnTexts(const QStringList &log, int page = -1)
{
    QStringList out;
    int p = 0;
    for (const QString &l : log) {
        if (l == QLatin1String("page"))
            ++p;
        else if (l.startsWith(QLatin1String("text ")) && (page < 0 || page == p))
            out << l.mid(5);
    }
    return out;
}

// The first drawn text holding the quoted text, or "-".
inline QString DrawnLine(const QStringList &log, const QString &text, int page = -1)
{
    for (const QString &l : DrawnTexts(log, page))
        if (l.contains(QLatin1Char('"') + text + QLatin1Char('"')))
            return l;
    return QStringLiteral("-");
}

inline int DrawnPages(const QStringList &log) { return int(log.count(QStringLiteral("page"))) + 1; }

// The program's database of the whole schema for station ST1, and the print window
// unloaded when the test ends.
class PrintWindowTest : public SchemaDatabaseTest {
protected:
    void SetUp() override
    {
        SchemaDatabaseTest::SetUp();
        modMain::gStation = QStringLiteral("ST1");
    }
    void TearDown() override
    {
        if (frmTisk *w = frmTisk::existing())
            w->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SchemaDatabaseTest::TearDown();
    }
    void exec(const QString &sql) { db->Execute(sql); }
    void exec(std::initializer_list<const char *> statements)
    {
        for (const char *sql : statements)
            db->Execute(QString::fromUtf8(sql));
    }
    // The document's lines copied for the station, as the print commands copy them.
    void copyLines(const char *table, int inter)
    {
        try {
            db->Execute(QStringLiteral("Drop table Tmp_RBST1"));
        } catch (const platform::VbError &) {
        }
        db->Execute(QStringLiteral("select * into Tmp_RBST1 from %1 Where Inter=%2").arg(QLatin1String(table)).arg(inter));
    }

    ScriptedServices services;
    frmTisk *f = nullptr;
};

} // namespace testsupport
