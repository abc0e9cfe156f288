// An UPDATE over a join with a table met on its whole key leaves out the look for rows
// given differing values; every such statement must end as it does with the look.

#include "dao_test_support.h"

namespace daotest {
namespace {

struct JoinUpdateTest : DaoTest {
    struct Outcome {
        int error = 0;
        QString rows;
        bool operator==(const Outcome &) const = default;
    };

    // The statement run on a file of its own, the look left out where it may be or not.
    Outcome run(const QStringList &setup, const QString &update, bool unchecked, int n)
    {
        const QString file = path(QStringLiteral("J%1%2.mdb").arg(n).arg(unchecked ? 'u' : 'c'));
        createFile(file, {});
        // Tables that the stand-in's own DDL would not make come in as SQLite has them.
        {
            sqlite3 *raw = nullptr;
            sqlite3_open(file.toUtf8().constData(), &raw);
            registerJetFunctions(raw);
            for (const QString &s : setup)
                if (s.startsWith(QLatin1String("RAW ")))
                    sqlite3_exec(raw, s.mid(4).toUtf8().constData(), nullptr, nullptr, nullptr);
            sqlite3_close(raw);
        }
        auto ws = Workspace::create();
        auto db = ws->OpenDatabase(file);
        for (const QString &s : setup)
            if (!s.startsWith(QLatin1String("RAW ")))
                db->Execute(s, dbFailOnError);
        const bool before = gJoinOnKeyUnchecked;
        gJoinOnKeyUnchecked = unchecked;
        Outcome o;
        o.error = errorOf([&] { db->Execute(update, dbFailOnError); });
        gJoinOnKeyUnchecked = before;
        db->Close();
        ws->Close();
        o.rows = peek(file, QStringLiteral("SELECT group_concat(quote(K) || '=' || quote(V), ';') FROM (SELECT K, V FROM T ORDER BY rowid)"));
        return o;
    }
};

TEST_F(JoinUpdateTest, OnTheWholeKeyAsWithTheLookForDifferingValues)
{
    const QString target = QStringLiteral("CREATE TABLE T (Id Long, K VarChar(10), N Long, V Double)");
    const QStringList rows = {
        QStringLiteral("INSERT INTO T (Id, K, N, V) VALUES (1, 'a1', 1, 0)"),
        QStringLiteral("INSERT INTO T (Id, K, N, V) VALUES (2, 'A1', 1, 0)"),
        QStringLiteral("INSERT INTO T (Id, K, N, V) VALUES (3, 'b', 2, 0)"),
        QStringLiteral("INSERT INTO T (Id, K, N, V) VALUES (4, 'č', 3, 0)"),
        QStringLiteral("INSERT INTO T (Id, K, N, V) VALUES (5, Null, 4, 0)"),
        QStringLiteral("INSERT INTO T (Id, K, N, V) VALUES (6, 'nic', 5, 0)"),
    };
    const QString keyed = QStringLiteral("CREATE TABLE P (K VarChar(10), V Double, CONSTRAINT PK_P PRIMARY KEY (K))");
    const QString twoKeys = QStringLiteral("CREATE TABLE P (K VarChar(10), L VarChar(10), V Double, CONSTRAINT PK_P PRIMARY KEY (K, L))");
    const QString plain = QStringLiteral("CREATE TABLE P (K VarChar(10), V Double)");
    const QStringList prices = {
        QStringLiteral("INSERT INTO P (K, V) VALUES ('a1', 10)"),
        QStringLiteral("INSERT INTO P (K, V) VALUES ('b', 20)"),
        QStringLiteral("INSERT INTO P (K, V) VALUES ('c', 30)"),
    };
    struct Case {
        const char *name;
        QStringList setup;
        const char *update;
    };
    const Case cases[] = {
        {"the key, case and accents as the key compares them", QStringList{target, keyed} + rows + prices,
         "update T inner join P on T.K = P.K set T.V = T.N * P.V where T.Id > 0"},
        {"the key written the other way round, aliases", QStringList{target, keyed} + rows + prices,
         "update T as x inner join P as y on y.K = x.K and x.N < 3 set x.V = y.V + 1"},
        {"a key of two columns, one of them equated",
         QStringList{target, twoKeys} + rows +
             QStringList{QStringLiteral("INSERT INTO P (K, L, V) VALUES ('a1', 'x', 1)"),
                         QStringLiteral("INSERT INTO P (K, L, V) VALUES ('a1', 'y', 2)")},
         "update T inner join P on T.K = P.K set T.V = P.V"},
        {"a key of two columns, both equated",
         QStringList{target, twoKeys} + rows +
             QStringList{QStringLiteral("INSERT INTO P (K, L, V) VALUES ('a1', 'a1', 1)"),
                         QStringLiteral("INSERT INTO P (K, L, V) VALUES ('a1', 'y', 2)")},
         "update T inner join P on T.K = P.K and P.L = T.K set T.V = P.V"},
        {"no key: two rows met", QStringList{target, plain} + rows + prices + QStringList{QStringLiteral("INSERT INTO P (K, V) VALUES ('A1', 11)")},
         "update T inner join P on T.K = P.K set T.V = P.V"},
        {"no key: two rows met giving one value",
         QStringList{target, plain} + rows + prices + QStringList{QStringLiteral("INSERT INTO P (K, V) VALUES ('A1', 10)")},
         "update T inner join P on T.K = P.K set T.V = P.V"},
        {"a key SQLite compares to the letter",
         QStringList{target, QStringLiteral("RAW CREATE TABLE P (K Varchar(10) NOT NULL PRIMARY KEY, V Double)")} + rows +
             QStringList{QStringLiteral("RAW INSERT INTO P VALUES ('a1', 10)"), QStringLiteral("RAW INSERT INTO P VALUES ('A1', 11)")},
         "update T inner join P on T.K = P.K set T.V = T.N * P.V where T.Id > 0"},  // the first case's statement, kept
        {"the key equated to a number",
         QStringList{target, keyed} + rows +
             QStringList{QStringLiteral("INSERT INTO P (K, V) VALUES ('1', 1)"), QStringLiteral("INSERT INTO P (K, V) VALUES ('01', 2)")},
         "update T inner join P on T.N = P.K set T.V = P.V"},
        {"the key met through OR", QStringList{target, keyed} + rows + prices,
         "update T inner join P on (T.K = P.K or P.K = 'c') set T.V = P.V"},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ++n;
        const QString update = QString::fromUtf8(c.update);
        const Outcome unchecked = run(c.setup, update, true, n);
        const Outcome checked = run(c.setup, update, false, n);
        EXPECT_EQ(unchecked.error, checked.error);
        EXPECT_EQ(unchecked.rows.toStdString(), checked.rows.toStdString());
    }
}

} // namespace
} // namespace daotest
