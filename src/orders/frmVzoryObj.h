#pragma once

// The list of the order and job templates of F_ObjAVzor, both sides together (a job
// template shows "Z", an order template "O"): a template opens in the order editor for
// update (under the lock "AVo") or to view. One window per run; closing it discards it.

#include "frames/templateListWindow.h"

#include <functional>

namespace orderTemplateList {
const templateList::Description &Description();
}

class frmVzoryObj : public TemplateListWindow {
public:
    frmVzoryObj();

    // The one window of the run: the open one brought to the front, or a new one.
    static void ShowFromMenu();
    static frmVzoryObj *existing();

    // How the window opens the order editor on a template (internal number, mode 4 or
    // 5, side, name); tests replace it.
    static std::function<void(qint32 inter, quint8 mode, quint8 strana, const QString &name)> openEditor;

protected:
    void openTemplate(qint32 inter, quint8 mode, const platform::Variant &side, const QString &name) override;
};
