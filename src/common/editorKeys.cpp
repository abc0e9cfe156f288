#include "editorKeys.h"

#include "platform/forms/forms.h"

using namespace platform::forms;

namespace editorkeys {

void EditorKeyDown(Control *active, int keyCode, bool viewOnly, const TextBox *keepLocked)
{
    if (auto *t = dynamic_cast<TextBox *>(active)) {
        if (keyCode == vbKeyReturn || keyCode == vbKeyDown) {
            t->setLocked(true);
            SendKey(vbKeyTab);
        } else if (keyCode == vbKeyUp) {
            SendKey(vbKeyTab, vbShiftMask);
        } else if (!viewOnly && t != keepLocked) {
            t->setLocked(false);
        }
    } else if (dynamic_cast<ComboBox *>(active)) {
        if (keyCode == vbKeyReturn || keyCode == vbKeyDown)
            SendKey(vbKeyTab);
        else if (keyCode == vbKeyUp)
            SendKey(vbKeyTab, vbShiftMask);
    }
}

} // namespace editorkeys
