#pragma once

// "Štítky": the designer of the ten label templates, one page per layout, with the
// sheet geometry of the chosen layout on a second tab. The main window opens it
// under the lock "DS"; closing releases it.

#include "settings/modStitky.h"

#include "platform/forms/controlarray.h"
#include "platform/forms/forms.h"

#include <array>
#include <memory>
#include <vector>

namespace platform::db {
class Recordset;
}

class frmStitky : public platform::forms::Form {
    Q_OBJECT
public:
    frmStitky();
    ~frmStitky() override;

    // Takes the lock "DS" and, when it is granted, shows the designer modally.
    static void ShowWithLock();

    platform::forms::TabStrip tabStitky;
    platform::forms::TabStrip tabFunkce;
    platform::forms::ControlArray<platform::forms::PictureBox> picTab;
    platform::forms::Frame fraRozmer;
    platform::forms::Label lblRozmer;
    platform::forms::TextBox txtSH, txtSL, txtSpaceT, txtSpaceL, txtSpaceH, txtSpaceV, txtWidth, txtHeight, txtBott;
    platform::forms::CheckBox chk;
    platform::forms::CheckBox chkOkraje;
    platform::forms::ControlArray<platform::forms::Line> Lin1;
    // The captions of the nine size boxes: what each box holds, as its tool tip says.
    platform::forms::ControlArray<platform::forms::Label> lblSize;
    platform::forms::ControlArray<platform::forms::TextBox> txtSoubor1;
    platform::forms::ControlArray<platform::forms::CommandButton> cmdSoubor1;
    platform::forms::CommandButton cmdSave;
    platform::forms::CommandButton cmdOK;
    platform::forms::CommandButton cmdKonec;

    // Slot n (1 to 15) of page p: comTyp(n)(p), comPol(n)(p), txtPol(n)(p).
    platform::forms::ControlArray<platform::forms::ComboBox> &comTyp(int n) { return *comTyp_[size_t(n - 1)]; }
    platform::forms::ControlArray<platform::forms::ComboBox> &comPol(int n) { return *comPol_[size_t(n - 1)]; }
    platform::forms::ControlArray<platform::forms::TextBox> &txtPol(int n) { return *txtPol_[size_t(n - 1)]; }
    // Barcode sizes of pair j (1 to 3).
    platform::forms::ControlArray<platform::forms::TextBox> &txtBarWidth(int j) { return *bar_[size_t(2 * (j - 1))]; }
    platform::forms::ControlArray<platform::forms::TextBox> &txtBarHeight(int j) { return *bar_[size_t(2 * j - 1)]; }
    // Sample n (1 to 13): the frame fraCK<n> and its bars ck<n>.
    platform::forms::Frame &fraCK(int n) { return *fraCK_[size_t(n - 1)]; }
    platform::forms::ControlArray<platform::forms::Shape> &ck(int n) { return *ck_[size_t(n - 1)]; }

    std::vector<modStitky::LabelGeometry> aTemplates;
    bool bChanged = false;

    static bool hasSlot(int page, int n);
    // The layout of the chosen tab of tabStitky.
    int currentLayout() const;

    bool SaveTemplates(bool bClosing);
    // False when a correction could not be written (told).
    bool CheckMinimumSizes();
    void FillPriceListFieldList(platform::db::Recordset &query, platform::forms::ControlArray<platform::forms::ComboBox> &list);
    void FillAddressFieldList(platform::forms::ControlArray<platform::forms::ComboBox> &list);
    void LoadLayoutPage(platform::db::Recordset &row);
    void LoadLineValues(platform::db::Recordset &row);
    void LoadLineFieldChoice(platform::db::Recordset &row, platform::forms::ComboBox &kind, platform::forms::ComboBox &list,
                             const QString &column);
    void ApplyLineKind(platform::forms::ComboBox &kind, platform::forms::ComboBox &list, platform::forms::TextBox &box);
    void DrawSampleBarcode(int n, platform::forms::ControlArray<platform::forms::Shape> &bars);
    void AddSampleBar(int i, int thickness, int gap, platform::forms::ControlArray<platform::forms::Shape> &bars,
                      bool downwards);

    void cmdSave_Click();
    void cmdOK_Click();
    void cmdKonec_Click();
    void cmdSoubor1_Click(int Index);
    void chk_Click();
    void chkOkraje_Click();
    void tabStitky_Click();
    void tabFunkce_Click();

protected:
    void Form_Load() override;
    void Form_QueryUnload(int &Cancel, int UnloadMode) override;
    void Form_Unload(int &Cancel) override;

private:
    struct SizeBox {
        platform::forms::TextBox *box;
        float modStitky::LabelGeometry::*field;
    };
    void buildPage(int p);
    void buildSizePanel();
    void markChanged();
    void showTab();
    void sizeBoxLeft(const SizeBox &s);
    void barBoxLeft(int column, int page);
    void lineBoxLeft(int n, int page);
    modStitky::TemplatePage pageValues(int p) const;
    void disableAll();

    std::array<std::unique_ptr<platform::forms::ControlArray<platform::forms::ComboBox>>, modStitky::kLines> comTyp_;
    std::array<std::unique_ptr<platform::forms::ControlArray<platform::forms::ComboBox>>, modStitky::kLines> comPol_;
    std::array<std::unique_ptr<platform::forms::ControlArray<platform::forms::TextBox>>, modStitky::kLines> txtPol_;
    std::array<std::unique_ptr<platform::forms::ControlArray<platform::forms::TextBox>>, 6> bar_;
    std::array<std::unique_ptr<platform::forms::Frame>, 13> fraCK_;
    std::array<std::unique_ptr<platform::forms::ControlArray<platform::forms::Shape>>, 13> ck_;
    std::vector<std::unique_ptr<platform::forms::Control>> decoration_;
    std::vector<SizeBox> sizeBoxes_;
    // The last number each barcode size box held, by page * 6 + column.
    std::array<QString, modStitky::kLayouts * 6> barGood_;
    int filling_ = 0;      // controls filled from code mark nothing changed
    int sizeLayout_ = 0;   // the layout whose sizes the size panel shows
};
