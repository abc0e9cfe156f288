#pragma once

// The list of the invoice templates of F_VyfAVzor, issued and received together: a
// template opens in the invoice editor for update (under the lock "AVz") or to view.
// One window per run; closing it discards it.

#include "frames/templateListWindow.h"

#include <functional>

namespace templateList {
// The invoice templates' columns: header, width and F_VyfAVzor column (its SrcPol name).
const std::vector<ColumnSpec> &Columns();
// The invoice templates' list statement; an empty order lists by Smer, Vzor.
QString Statement(const QString &condition, const QString &orderField, bool descending);
} // namespace templateList

class frmVzoryVyf : public TemplateListWindow {
public:
    frmVzoryVyf();

    // The one window of the run: the open one brought to the front, or a new one.
    static void ShowFromMenu();
    static frmVzoryVyf *existing();

    // How the window opens the invoice editor on a template (internal number, mode 4
    // or 5, direction, name); tests replace it.
    static std::function<void(qint32 inter, quint8 mode, const QString &smer, const QString &name)> openEditor;

protected:
    void openTemplate(qint32 inter, quint8 mode, const platform::Variant &side, const QString &name) override;
};
