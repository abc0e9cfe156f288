#pragma once

// The small pop-up list from which an editor takes a bank account: the own firm's
// accounts of the current document language, or the accounts of one organisation or
// of all. It only reads. The caller creates it, calls ZobrazUcty (which returns when
// the list hides), reads Selected and the cells of flg's current row by column, and
// unloads it, so that the next call reads the accounts afresh:
//
//     QPointer<frmUcet> f = new frmUcet;
//     f->ZobrazUcty(this, true, x, y, true, QString());
//     if (f && f->Selected && f->flg.Row() > 0) currency = f->flg.TextMatrix(f->flg.Row(), 4);
//
// Row 0 holds the captions, so an empty list leaves the current row 0 and a choice
// names no account.

#include "platform/forms/flexgrid.h"
#include "platform/forms/forms.h"

#include <QPointer>

class frmUcet : public platform::forms::Form {
    Q_OBJECT
public:
    // The grid's columns, which callers read by number.
    enum Column : int {
        ColIco = 0, ColFirma = 1, ColPopis = 2, ColRegistr = 3, ColMena = 4, ColPredUcet = 5,
        ColUcet = 6, ColKodB = 7, ColBanka = 8, ColIban = 9, ColSwift = 10,
    };
    static constexpr int kCols = 11;

    frmUcet();

    // Stores the arguments (the pointer in screen pixels) and shows the list modally;
    // with `Majitel` the own accounts, else the accounts of `IC` (all when empty).
    void ZobrazUcty(QObject *Source, bool Majitel, int LPos, int TPos, bool FromLeftToRight, const QString &IC);

    // The list statement for the arguments; the own list ignores the IČ.
    static QString ListSql(bool Majitel, const QString &IC);

    bool Selected = false;
    platform::forms::FlexGrid flg;

    void flg_KeyDown(int &KeyCode, int Shift);
    void flg_DblClick();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Resize() override;

private:
    void readList();
    void keepOnPointerScreen();

    QPointer<QObject> source_;
    bool majitel_ = false;
    qint16 lPos_ = 0;
    qint16 tPos_ = 0;
    bool fromLeftToRight_ = false;
    QString ic_;
};
