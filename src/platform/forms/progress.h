#pragma once

// The percentage bar both programs draw in a status picture box.

#include <QString>

namespace platform::forms {

class PictureBox;

// Navy on white: the percentage text in the middle of the box, raised by `textLift`
// twips, and the bar from the left edge to `fraction` of the width drawn over it in
// the inverting mode, so the text shows white where the bar covers it. Unless
// `exact`, 0 % is shown as 1 % and exactly 100 % as 99 %.
void drawProgressPercent(PictureBox &picture, float fraction, bool exact, double textLift);

// Navy on white, the box's colours of both drawings: fills the place of `text` in the
// middle of the box white and prints `printed` there, raised by `textLift` twips.
void printCentred(PictureBox &picture, const QString &text, const QString &printed, double textLift);

} // namespace platform::forms
