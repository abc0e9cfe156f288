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

void DocumentKeyDown(Control *active, int keyCode, bool viewOnly, const std::function<bool(const TextBox &)> &staysLocked,
                     std::set<TextBox *> &keyLocked)
{
    auto lock = [&keyLocked](TextBox *t) {
        if (!t->Locked()) {
            t->setLocked(true);
            keyLocked.insert(t);
        }
    };
    if (auto *t = dynamic_cast<TextBox *>(active)) {
        if (t->MultiLine())
            return;
        if (keyCode == vbKeyReturn || keyCode == vbKeyDown) {
            lock(t);
            SendKey(vbKeyTab);
        } else if (keyCode == vbKeyUp) {
            SendKey(vbKeyTab, vbShiftMask);
        } else if (!viewOnly) {
            if (staysLocked(*t)) {
                lock(t);
            } else if (keyLocked.count(t)) {
                t->setLocked(false);
                keyLocked.erase(t);
            }
        }
        return;
    }
    EditorKeyDown(active, keyCode, viewOnly);
}

void DialogKeyDown(Form &dialog, int &KeyCode)
{
    if (KeyCode == vbKeyReturn || KeyCode == vbKeyDown) {
        if (dynamic_cast<CommandButton *>(dialog.ActiveControl()))
            return;
        SendKey(vbKeyTab);
        KeyCode = 0;
    } else if (KeyCode == vbKeyUp) {
        SendKey(vbKeyTab, vbShiftMask);
        KeyCode = 0;
    }
}

} // namespace editorkeys
