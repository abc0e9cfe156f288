#pragma once

// The picker over a few organisations, opened with an action run in it.

#include "picker_fixture.h"

#include "lookup/frmZobrazCis.h"
#include "platform/forms/flexgrid.h"

#include <QPointer>

#include <functional>

namespace pickertest {

class ZobrazCisTest : public PickerTest {
protected:
    void organisations()
    {
        exec("INSERT INTO F_Organ (ICO, Nazev, Druh, Archiv) VALUES ('300', 'Cyril', 'O', False)");
        exec("INSERT INTO F_Organ (ICO, Nazev, Druh, Archiv) VALUES ('100', 'Adam', 'O', False)");
        exec("INSERT INTO F_Organ (ICO, Nazev, Druh, Archiv) VALUES ('200', 'Abeceda', 'D', False)");
        exec("INSERT INTO F_Organ (ICO, Nazev, Druh, Archiv) VALUES ('400', 'Archivní', 'O', True)");
    }

    // Opens the picker, runs the action in it and returns it still loaded.
    QPointer<frmZobrazCis> open(int kind, const QString &filter, std::function<void(frmZobrazCis &)> action,
                                int x = 200, int y = 100, bool leftOf = true)
    {
        bool ran = false;
        script.once("frmZobrazCis", [action, &ran](platform::forms::Form &form) {
            ran = true;
            action(static_cast<frmZobrazCis &>(form));
        });
        QPointer<frmZobrazCis> f = new frmZobrazCis;
        f->Zobraz(quint8(kind), filter, x, y, leftOf);
        EXPECT_TRUE(ran);
        EXPECT_TRUE(f);
        return f;
    }

    static QStringList column(const platform::forms::FlexGrid &g, int c)
    {
        QStringList out;
        for (int r = 1; r < g.Rows(); ++r)
            out << g.TextMatrix(r, c);
        return out;
    }
};

} // namespace pickertest
