#pragma once

#include "cash_fixture.h"
#include "gpc_records.h"

#include "cashbank/frmVypisyAkt.h"
#include "common/frmInputBox.h"

#include <QFile>

namespace banktest {

// The firm's two accounts as a user typed them (without leading zeros): 19-123457/0100
// in the home currency and 555555/0300 in euro; statement files are written into the
// test's folder.
class BankTest : public cashtest::CashTest {
protected:
    void SetUp() override
    {
        CashTest::SetUp();
        exec("insert into F_MajitelUcty (Jazyk, PredUcet, Ucet, KodB, Mena) values (1, '19', '123457', '0100', 'Kč')");
        exec("insert into F_MajitelUcty (Jazyk, PredUcet, Ucet, KodB, Mena) values (2, '', '555555', '0300', 'EUR')");
    }
    void TearDown() override
    {
        for (auto &f : bankWindows_)
            if (f && !f->isUnloaded())
                f->Unload();
        platform::forms::DoEvents();
        bankWindows_.clear();
        CashTest::TearDown();
    }

    QString gpcFile(const QByteArray &bytes, const QString &name = QStringLiteral("vypis.gpc"))
    {
        const QString path = folder().file(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    // A new statement window, loaded (its Inter drawn), not shown.
    QPointer<frmVypisyAkt> window(quint8 mode = frmVypisyAkt::New, qint32 inter = 0)
    {
        QPointer<frmVypisyAkt> f = new frmVypisyAkt;
        if (mode == frmVypisyAkt::View)
            f->Aktualizace(inter);
        f->setFunkce(mode);
        f->Load();
        bankWindows_.push_back(f);
        return f;
    }
    // The window with the file read through its button; every message answered OK.
    QPointer<frmVypisyAkt> imported(const QByteArray &bytes, bool internal = false)
    {
        auto f = window();
        f->chkVnitrniFormat.setValue(internal ? platform::forms::vbChecked : platform::forms::vbUnchecked);
        services().openFileAnswers << gpcFile(bytes);
        for (int i = 0; i < 5; ++i)
            services().msgBoxAnswers << platform::vbOK;
        f->cmdNacti_Click();
        return f;
    }
    // An issued ("V") or received ("P") invoice.
    void invoice(int inter, const char *smer, const char *number, const char *currency = "Kč", const char *kc = "1000")
    {
        exec(QStringLiteral("insert into F_VyfA (Inter, Rok, Smer, Faktura, Mena, Kc, ZalohaKc, Zaplaceno) values (%1, 2012, '%2', '%3', '%4', %5, 0, 0)")
                 .arg(inter)
                 .arg(QString::fromLatin1(smer), QString::fromLatin1(number), QString::fromUtf8(currency), QString::fromLatin1(kc)));
    }
    void rate(const char *from, const char *to, const char *code, const char *kurz)
    {
        exec(QStringLiteral("insert into F_Kurzy (Datum, DatumDo, Kod, Kurz) values (%1, %2, '%3', %4)")
                 .arg(modMain::ToSqlLiteral(platform::Variant(QString::fromLatin1(from))),
                      modMain::ToSqlLiteral(platform::Variant(QString::fromLatin1(to))), QString::fromLatin1(code),
                      QString::fromLatin1(kurz)));
    }

    std::vector<QPointer<frmVypisyAkt>> bankWindows_;
};

} // namespace banktest
