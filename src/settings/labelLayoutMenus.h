#pragma once

// The two menus that offer the label layouts for printing labels.

namespace platform::forms {
class MenuArray;
}

namespace modStitky {

// Fills the two label-layout menus from the label templates (S_Stitky of gDatabase):
// item i of each, for the template in row i whose Pozice is below 9, captioned with its
// Ident, with the Tag Pozice (current item) and Pozice + 100 (selected items).
// A failure to read the table reaches the caller.
void BuildLabelLayoutMenus(platform::forms::MenuArray &popupEanA, platform::forms::MenuArray &popupEanO);

} // namespace modStitky
