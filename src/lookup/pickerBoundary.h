#pragma once

// The windows the pickers open that are not built yet, each behind a hook that the
// window's own step sets. While a hook is unset the picker offers nothing that
// would open it: a click on a picture mark shows nothing and the quick-help tip of
// the first opening is not shown.

#include <QString>
#include <functional>

namespace lookup {

// The picture viewer (frmImgObr.LoadFile) for the picture file of a row.
inline std::function<void(const QString &file)> showPicture;

// The quick-help tip (frmQuickHelp.Run) of the given number, modal.
inline std::function<void(int number)> showQuickHelp;

// The warning tone of the pickers (modMain::SoundBeep(400, 150) unless replaced).
void pickerBeep();
inline std::function<void()> beepOverride;

} // namespace lookup
