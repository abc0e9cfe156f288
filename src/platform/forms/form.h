#pragma once

// The window base of the forms layer.
//
// A window is a class derived from Form, created by its caller with new (there are
// no default instances). Its constructor is the design: it creates the controls as
// members and sets their design properties. Load() runs Form_Load once; Show()
// loads it when needed and shows it, as a child window of the main window's MDI
// area (setMdiArea) or, with vbModal, modally: Show(vbModal) returns when the
// window is hidden or unloaded, and its public members stay readable after it hid.
// Unload() runs QueryUnload and Unload (either may cancel), hides the window and
// deletes it once control has returned to the event loop (outside any loop, as in
// tests, at the next DoEvents), so a handler may unload its own window and return
// normally. Hold a window that may unload itself in a QPointer.
//
// EVENT ORDER (the tests in tests/platform/forms pin it):
//
//   user types a character in a text box      KeyDown, KeyPress, Change, KeyUp
//     (with the window's KeyPreview on, the window's Form_KeyDown / Form_KeyPress /
//      Form_KeyUp run before the control's; KeyAscii set to 0 drops the character,
//      another value replaces it; KeyCode set to 0 in KeyDown keeps a non-character
//      key such as Delete from the control, while a character key still gives
//      KeyPress and is typed)
//   user types a non-character key (arrows)    KeyDown, KeyUp
//   Tab / Shift+Tab                             no key events; the focus moves
//   Enter with a Default button (focus not on  the default button's Click, no key events
//     a button or in a multi-line text box)
//   Esc with a Cancel button                    the cancel button's Click, no key events
//   code writes Text (text box, editable combo) Change, only when the text differs
//   code writes Value of a check box           Click, only when the value differs
//   code writes Value = True of an option      Click on it, when it was not chosen
//     button (the others of its container go off silently)
//   code writes ListIndex (combo, list box)    Click, only when the index differs
//   code writes Value = True of a button       Click
//   user chooses an entry in a combo's list   Click (also the entry already chosen);
//     (mouse or arrow keys)                     in a list box Click when the choice changes
//   focus moves from A to B (Tab, click, code) A.Validate(Cancel) when B.CausesValidation;
//                                              Cancel keeps the focus on A and nothing
//                                              else comes; otherwise A.LostFocus, B.GotFocus
//   focus moves to another window, a message   no focus events: each window keeps its
//     box or a menu, and comes back             control with the focus (Deactivate and
//                                              Activate come for windows of the layer)
//   mouse click on control B while A has the   A.Validate, A.LostFocus, B.GotFocus,
//     focus                                     B.MouseDown, B.MouseUp, B.Click
//     ... while A.Validate cancels              A.Validate, B.MouseDown, B.MouseUp (no Click)
//   click on the control that has the focus    MouseDown, MouseUp, Click
//   double click                                MouseDown, MouseUp, Click, DblClick, MouseUp
//   SendKey(vbKeyTab) in a handler             the Tab comes after the current key's events
//   window shown                                Form_Load (once), Form_Resize, Form_Activate,
//                                              then GotFocus of its first control
//   modal window closes                         Form_Activate of the window under it
//   window becomes the active one again         Form_Activate (Form_Deactivate on the other)
//   window size changes                         Form_Resize
//   window closed (close box, Unload)           Form_QueryUnload(Cancel, UnloadMode),
//                                              Form_Unload(Cancel); either Cancel keeps it
//   tab strip: user or code picks another tab  BeforeClick(Cancel); unless cancelled Click
//   timer                                       Timer, every Interval ms while Enabled
//
// Positions are twips: Left/Top/Width/Height of a window are its outer frame (with
// a fixed border of kFormBorderTwips and a caption of kFormCaptionTwips, none for a
// borderless window), and
// ScaleWidth/ScaleHeight its client area, where its controls are placed.

#include "control.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

class QMdiArea;
class QMenuBar;
class QWidget;
#include <QMdiSubWindow>

namespace platform::forms {

class MenuItem;
class FormWidget;
class CommandButton;

enum FormShowConstants : int { vbModeless = 0, vbModal = 1 };
enum QueryUnloadConstants : int {
    vbFormControlMenu = 0, vbFormCode = 1, vbAppWindows = 2, vbAppTaskManager = 3, vbFormMDIForm = 4,
    vbFormOwner = 5,
};
enum FormWindowStateConstants : int { vbNormal = 0, vbMinimized = 1, vbMaximized = 2 };

inline constexpr int kFormBorderTwips = 60;    // 4 pixels each side
inline constexpr int kFormCaptionTwips = 300;  // 20 pixels

class Form : public QObject, public Container {
    Q_OBJECT
public:
    // `className` is the window's class name ("frmOrganizaceAkt"): the modal test
    // hook finds its script by it.
    explicit Form(const QString &className);
    ~Form() override;

    const QString &Name() const { return name_; }

    QWidget *clientWidget() const override;
    Form *ownerForm() const override { return const_cast<Form *>(this); }

    // ---- life cycle ----
    void Load();
    bool isLoaded() const { return loaded_; }
    void Show(int modal = vbModeless);
    void Hide();
    // QueryUnload and Unload, then the window goes; false when one of them cancelled.
    bool Unload(int unloadMode = vbFormCode);
    bool isUnloaded() const { return unloaded_; }
    bool isModal() const { return modalDepth_ > 0; }
    bool Visible() const;

    // ---- properties ----
    QString Caption() const { return caption_; }
    void setCaption(const QString &c);
    QString Tag() const { return tag_; }
    void setTag(const QString &t) { tag_ = t; }
    bool Enabled() const { return enabled_; }
    void setEnabled(bool on);

    double Left() const { return left_; }
    double Top() const { return top_; }
    double Width() const { return width_; }
    double Height() const { return height_; }
    void setLeft(double v) { Move(v, top_, width_, height_); }
    void setTop(double v) { Move(left_, v, width_, height_); }
    void setWidth(double v) { Move(left_, top_, v, height_); }
    void setHeight(double v) { Move(left_, top_, width_, v); }
    void Move(double left, double top, double width, double height);
    void Move(double left, double top) { Move(left, top, width_, height_); }
    double ScaleWidth() const { return width_ - 2 * borderTwips(); }
    double ScaleHeight() const { return height_ - 2 * borderTwips() - captionTwips(); }
    // Sets the client area (the outer size follows).
    void setClientSize(double scaleWidth, double scaleHeight);
    // The user cannot make the client area smaller than this.
    void setMinimumClientSize(double scaleWidth, double scaleHeight);

    int WindowState() const;
    void setWindowState(int state);

    // A fixed window cannot be resized by the user (tool windows, dialogs).
    void setFixedBorder(bool on);
    // No border and no caption (a pop-up list): the window is its client area, not in
    // the task bar. Set it in the design, before the size.
    void setBorderless(bool on) { borderless_ = on; }
    bool borderless() const { return borderless_; }
    // A tool window: a small caption, no minimise or maximise, not in the task bar.
    void setToolWindow(bool on) { toolWindow_ = on; }
    // Design property: shown without vbModal, the window is a child of the MDI area
    // (true by default) or a window of its own.
    void setMdiChild(bool on) { mdiChild_ = on; }
    // Shown without vbModal, the window stands over the window in use but never takes
    // the keyboard from it (a tip that closes itself): it is not activated, and what
    // the user types still goes to the window under it.
    void setTakesFocus(bool on) { takesFocus_ = on; }

    bool KeyPreview() const { return keyPreview_; }
    void setKeyPreview(bool on) { keyPreview_ = on; }

    QColor BackColor() const;
    void setBackColor(const QColor &c);

    // The control that has (or last had) the focus in this window.
    Control *ActiveControl() const { return activeControl_; }

    // The window's default (Enter) and cancel (Esc) buttons, set by CommandButton.
    CommandButton *defaultButton() const { return defaultButton_; }

    // ---- controls and menus ----
    const std::vector<Control *> &controls() const { return controls_; }
    Control *findControl(const QString &name, int index = -1) const;
    const std::vector<MenuItem *> &menuItems() const { return menus_; }

    // Puts the window's top-level menus, in creation order, into a menu bar (the
    // main window's); their Visible and Enabled act there.
    void attachMenuBar(QMenuBar *bar);

    // Shows a menu at the pointer and returns when it has closed and the chosen
    // item's Click has run (the modal test hook chooses in tests).
    void PopupMenu(MenuItem &menu);
    // The same at a place of the window's client area, in twips.
    void PopupMenu(MenuItem &menu, double x, double y);

    // The translation walk: the caption, then every control and menu item in creation
    // order, each text through fn.
    void rewriteTexts(const TextRewriter &fn);

    // The widget of the whole window (top level or inside its MDI subwindow).
    QWidget *windowWidget() const;
    QMdiSubWindow *subWindow() const { return subWindow_; }

    // ---- the main window's MDI area and the loaded windows ----
    static void setMdiArea(QMdiArea *area);
    static QMdiArea *mdiArea();
    // The active child window of the MDI area, or nullptr.
    static Form *activeMdiChild();
    // Every loaded window, in load order (the old Forms collection).
    static std::vector<Form *> loadedForms();

protected:
    virtual void Form_Load() {}
    virtual void Form_Resize() {}
    virtual void Form_Activate() {}
    virtual void Form_Deactivate() {}
    virtual void Form_QueryUnload(int &Cancel, int UnloadMode) { (void)Cancel; (void)UnloadMode; }
    virtual void Form_Unload(int &Cancel) { (void)Cancel; }
    virtual void Form_KeyDown(int &KeyCode, int Shift) { (void)KeyCode; (void)Shift; }
    virtual void Form_KeyPress(int &KeyAscii) { (void)KeyAscii; }
    virtual void Form_KeyUp(int &KeyCode, int Shift) { (void)KeyCode; (void)Shift; }
    virtual void Form_Click() {}
    virtual void Form_MouseDown(int Button, int Shift, double X, double Y) { (void)Button; (void)Shift; (void)X; (void)Y; }
    virtual void Form_MouseUp(int Button, int Shift, double X, double Y) { (void)Button; (void)Shift; (void)X; (void)Y; }

private:
    friend class Control;
    friend class CommandButton;
    friend class MenuItem;
    friend class FormWidget;
    friend class FocusTracker;
    friend class ModalDriver;

    void registerControl(Control *c);
    void unregisterControl(Control *c);
    void registerMenu(MenuItem *m);
    void unregisterMenu(MenuItem *m);
    void reorderTabs();
    // The tab chain follows TabIndex: at once in a shown window, else before showing.
    void tabsChanged();
    void applyGeometry();
    // Width and Height follow the client area's size in pixels.
    void takeSize(const QSize &client);
    void holdFrameMinimum();
    double borderTwips() const { return borderless_ ? 0 : kFormBorderTwips; }
    double captionTwips() const { return borderless_ ? 0 : kFormCaptionTwips; }
    void raiseResize();
    void raiseActivate();
    void raiseDeactivate();
    bool queryClose(int mode);
    void finishUnload();
    void showNonModal();
    void runModal();
    // A window that placed itself nowhere opens centred on its owner (or the screen).
    void centreOn(QWidget *owner);
    void previewKeyDown(int &keyCode, int shift) { Form_KeyDown(keyCode, shift); }
    void previewKeyPress(int &keyAscii) { Form_KeyPress(keyAscii); }
    void previewKeyUp(int &keyCode, int shift) { Form_KeyUp(keyCode, shift); }
    bool pressDefault(Control *from);
    bool pressCancel();

    QString name_;
    QPointer<QWidget> widget_;  // a FormWidget; gone when the main window took it along
    QPointer<QMdiSubWindow> subWindow_;
    std::vector<Control *> controls_;
    std::vector<MenuItem *> menus_;
    Control *activeControl_ = nullptr;
    CommandButton *defaultButton_ = nullptr;
    CommandButton *cancelButton_ = nullptr;
    QString caption_;
    QString tag_;
    double left_ = 0, top_ = 0, width_ = 4800, height_ = 3600;
    bool loaded_ = false;
    bool placed_ = false;  // Left or Top set by the window itself
    bool unloaded_ = false;
    bool shownOnce_ = false;
    bool enabled_ = true;
    bool keyPreview_ = false;
    bool mdiChild_ = true;
    bool takesFocus_ = true;
    bool fixedBorder_ = false;
    bool toolWindow_ = false;
    bool borderless_ = false;
    bool tabsDirty_ = false;
    bool inUnload_ = false;
    bool resizeReady_ = false;
    int modalDepth_ = 0;
    int nextTabIndex_ = 0;
    QObject *modalLoop_ = nullptr;
};

// Lets pending window events run (the old DoEvents), including deferred deletions.
void DoEvents();

// The old SendKeys for one key: the key (press and release) goes to the control
// that has the focus once the current event is done, as if typed.
void SendKey(int keyCode, int shift = 0);

// The screen in twips.
double screenWidthTwips();
double screenHeightTwips();

// The old Screen.MousePointer: vbHourglass shows the wait cursor over every window.
enum MousePointerConstants : int { vbDefault = 0, vbArrow = 1, vbIbeam = 3, vbHourglass = 11 };
void setMousePointer(int pointer);
int mousePointer();

} // namespace platform::forms
