#pragma once

// The windows the pickers open that are not built yet, each behind a hook that the
// window's own step sets. While a hook is unset the picker offers nothing that
// would open it: the button "Nový záznam" stays disabled, a click on a picture
// mark shows nothing and the quick-help tip of the first opening is not shown.

#include <QString>
#include <functional>

namespace lookup {

// The organisation editor for a new organisation (frmOrganizaceAkt with Funkce 0,
// an empty Ico and an empty txtIc), shown modally; it stores the key it saved in
// frmZobrazCis::pNoveIc.
inline std::function<void()> openNewOrganisation;

// The picture viewer (frmImgObr.LoadFile) for the picture file of a row.
inline std::function<void(const QString &file)> showPicture;

// The quick-help tip (frmQuickHelp.Run) of the given number, modal.
inline std::function<void(int number)> showQuickHelp;

// The warning tone of the pickers (modMain::SoundBeep(400, 150) unless replaced).
void pickerBeep();
inline std::function<void()> beepOverride;

} // namespace lookup
