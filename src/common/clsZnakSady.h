#pragma once

#include "modMain.h"

// The two conversion tables between Windows-1250 and CP852 (Latin-2) for the files
// of the DOS accounting program, and the converter.
class clsZnakSady {
public:
    clsZnakSady();

    modMain::CodePageTable trnWin1250ToLat2() const { return win1250ToLat2_; }
    modMain::CodePageTable trnLat2ToWin1250() const { return lat2ToWin1250_; }
    QString TranslateString(const QString &sRet, const modMain::CodePageTable &trnTab) const;

private:
    modMain::CodePageTable win1250ToLat2_;
    modMain::CodePageTable lat2ToWin1250_;
};
