#pragma once

// The common base of every control of the forms layer.
//
// A control is a plain C++ object, a member of its window class, that owns one Qt
// widget. It carries the old controls' common properties (Name, Index, Tag,
// Enabled, Visible, TabIndex, twip geometry, font, colours) and their events as
// std::function members named as the old events, so a window writes
//
//     txtIco.Change = [this] { txtIco_Change(); };
//     txtIco.KeyPress = [this](int &KeyAscii) { txtIco_KeyPress(KeyAscii); };
//
// or, shorter, FORMS_ON(txtIco, Change); which binds the event to the member
// function txtIco_Change with whatever arguments the event passes. An unset event
// does nothing. The order in which events come is documented once in form.h.
//
// Geometry is in twips of the container's client area (15 twips = 1 pixel at
// 96 dpi). The values a window writes are kept exactly and read back as written;
// the widget gets them rounded to whole pixels.
//
// A derived control creates its widget in its constructor and calls attach();
// extra widgets that receive the input (a view's viewport, an editable combo's
// line edit) are added with bridge(). handleEvent() turns Qt's input events into
// the control's events and may be overridden by a control that needs another order.

#include <QColor>
#include <QElapsedTimer>
#include <QFont>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class QEvent;
class QKeyEvent;
class QMouseEvent;

namespace platform::forms {

class Form;
class Control;

// ---- units and fonts --------------------------------------------------------------

inline constexpr int kTwipsPerPixel = 15;
int twipsToPixels(double twips);
double pixelsToTwips(int pixels);

// The font that stands in for an old font name: Liberation Sans for "MS Sans Serif",
// "Arial", "Arial CE" and anything unknown. 8.25 points become 8.
QFont mapFont(const QString &name, double size, bool bold = false, bool italic = false);
// Liberation Sans 8 pt: the windows' default font ("MS Sans Serif" 8.25).
QFont defaultFont();

// VB's RGB(): a colour from its three parts.
inline QColor RGB(int r, int g, int b) { return QColor(r, g, b); }

// The system colours the windows name.
enum SystemColorConstants : int {
    vbScrollBars = 0, vbDesktop = 1, vbActiveTitleBar = 2, vbInactiveTitleBar = 3, vbMenuBar = 4,
    vbWindowBackground = 5, vbWindowFrame = 6, vbMenuText = 7, vbWindowText = 8, vbTitleBarText = 9,
    vbActiveBorder = 10, vbInactiveBorder = 11, vbApplicationWorkspace = 12, vbHighlight = 13,
    vbHighlightText = 14, vbButtonFace = 15, vbButtonShadow = 16, vbGrayText = 17, vbButtonText = 18,
    vbInfoText = 23, vbInfoBackground = 24,
};
QColor systemColor(int which);

// ---- mouse and keyboard constants ---------------------------------------------------

enum MouseButtonConstants : int { vbLeftButton = 1, vbRightButton = 2, vbMiddleButton = 4 };
enum ShiftConstants : int { vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4 };

enum KeyCodeConstants : int {
    vbKeyBack = 8, vbKeyTab = 9, vbKeyReturn = 13, vbKeyShift = 16, vbKeyControl = 17, vbKeyMenu = 18,
    vbKeyPause = 19, vbKeyCapital = 20, vbKeyEscape = 27, vbKeySpace = 32, vbKeyPageUp = 33,
    vbKeyPageDown = 34, vbKeyEnd = 35, vbKeyHome = 36, vbKeyLeft = 37, vbKeyUp = 38, vbKeyRight = 39,
    vbKeyDown = 40, vbKeyInsert = 45, vbKeyDelete = 46, vbKey0 = 48, vbKeyA = 65, vbKeyNumpad0 = 96,
    vbKeyMultiply = 106, vbKeyAdd = 107, vbKeySubtract = 109, vbKeyDecimal = 110, vbKeyDivide = 111,
    vbKeyF1 = 112, vbKeyF12 = 123, vbKeyNumlock = 144,
};

// The old key code (a Windows virtual-key code) of a Qt key event, 0 when none.
int vbKeyCode(const QKeyEvent &e);
// The Qt key of an old key code (for synthetic keys), 0 when none.
int qtKeyFromVb(int keyCode);
// The old shift state (vbShiftMask | vbCtrlMask | vbAltMask) of Qt modifiers.
int vbShift(int qtModifiers);
// The old mouse-button number of a Qt button.
int vbButton(int qtButton);

// ---- containers ------------------------------------------------------------------------

// Something controls are placed on: a form, a frame, a picture box, a tab page.
class Container {
public:
    virtual ~Container() = default;
    virtual QWidget *clientWidget() const = 0;
    virtual Form *ownerForm() const = 0;
};

// ---- texts for the translation walk -------------------------------------------------

enum class TextRole { Caption, ToolTip, ListItem, Text, TabCaption, PanelText, Header };

// One user-visible text of a control or a menu item, given to a rewrite function
// that may change `text`; the owner applies the new text.
struct TextItem {
    QString owner;   // control or menu item name
    int index = -1;  // control-array index
    QString tag;     // the owner's Tag (a tag holding "J" exempts it from translation, by the caller's rule)
    TextRole role = TextRole::Caption;
    int item = -1;   // list item, tab or panel number, -1 for single texts
    QString text;
};
using TextRewriter = std::function<void(TextItem &)>;

// ---- the control base --------------------------------------------------------------------

class Control {
public:
    Control(Container &parent, const QString &name, int index = -1);
    virtual ~Control();
    Control(const Control &) = delete;
    Control &operator=(const Control &) = delete;

    // The control's outer widget (nullptr before attach or after its window went).
    QWidget *widget() const { return widget_; }
    Container &container() const { return *container_; }
    Form *form() const { return container_->ownerForm(); }

    const QString &Name() const { return name_; }
    int Index() const { return index_; }  // -1 when not in a control array

    const QString &Tag() const { return tag_; }
    void setTag(const QString &t) { tag_ = t; }

    bool Enabled() const { return enabled_; }
    virtual void setEnabled(bool on);
    bool Visible() const { return visible_; }
    virtual void setVisible(bool on);

    // Position in the window's tab order; changing one shifts the others as the old forms did.
    int TabIndex() const { return tabIndex_; }
    void setTabIndex(int i);
    void setTabStop(bool on);
    // False: moving the focus onto this control runs no Validate of the one left.
    bool CausesValidation() const { return causesValidation_; }
    void setCausesValidation(bool on) { causesValidation_ = on; }

    QString ToolTipText() const { return toolTip_; }
    void setToolTipText(const QString &t);

    double Left() const { return left_; }
    double Top() const { return top_; }
    double Width() const { return width_; }
    double Height() const { return height_; }
    void setLeft(double v) { Move(v, top_, width_, height_); }
    void setTop(double v) { Move(left_, v, width_, height_); }
    void setWidth(double v) { Move(left_, top_, v, height_); }
    void setHeight(double v) { Move(left_, top_, width_, v); }
    virtual void Move(double left, double top, double width, double height);
    void Move(double left, double top) { Move(left, top, width_, height_); }

    QFont Font() const;
    void setFont(const QFont &f);
    void setFontName(const QString &name);
    void setFontSize(double size);
    void setFontBold(bool on);
    bool FontBold() const { return Font().bold(); }

    QColor ForeColor() const { return foreColor_; }
    void setForeColor(const QColor &c);
    QColor BackColor() const { return backColor_; }
    void setBackColor(const QColor &c);

    // Gives the control the focus (the events of a focus move follow).
    void SetFocus();
    bool hasFocus() const;
    // 0 brings the control to the front of its container, 1 sends it to the back.
    void ZOrder(int position = 0);
    void Refresh();

    // Design properties taken over by a control-array element loaded at run time.
    virtual void copyPropertiesFrom(const Control &other);
    // The control's user-visible texts for the translation walk.
    virtual void rewriteTexts(const TextRewriter &fn);

    // Whether the control can hold the focus now (enabled, visible, inside a shown window).
    virtual bool canFocus() const;
    // The widget that takes the focus (the widget itself by default).
    virtual QWidget *focusWidget() const { return widget_; }

    // ---- events -----------------------------------------------------------------------
    std::function<void()> GotFocus;
    std::function<void()> LostFocus;
    std::function<void(bool &Cancel)> Validate;
    std::function<void(int &KeyCode, int Shift)> KeyDown;
    std::function<void(int &KeyAscii)> KeyPress;
    std::function<void(int &KeyCode, int Shift)> KeyUp;
    // A Tab (back: Shift+Tab) typed in the control, before the focus moves on: true
    // when the handler has moved on itself, and the focus stays where it left it.
    std::function<bool(bool back)> TabKey;
    std::function<void(int Button, int Shift, double X, double Y)> MouseDown;
    std::function<void(int Button, int Shift, double X, double Y)> MouseUp;
    std::function<void(int Button, int Shift, double X, double Y)> MouseMove;
    std::function<void()> Click;
    std::function<void()> DblClick;

    // The Control that owns a widget (the widget or one of its parents), or nullptr.
    static Control *fromWidget(const QWidget *w);

    // Turns one Qt input event on a bridged widget into the control's events; true
    // eats the event. Controls with their own order override it and call the base.
    virtual bool handleEvent(QWidget *watched, QEvent *e);

protected:
    // The derived control hands over its widget; geometry, font and colours are applied.
    void attach(QWidget *w);
    // Another widget whose input counts as the control's (mouse positions are
    // mapped onto the control's widget).
    void bridge(QWidget *w);

    // True when a mouse release on the widget gives Click (false for controls
    // whose Click comes from their own value change, such as buttons and lists).
    virtual bool clickOnMouseUp() const { return true; }
    // Whether Enter typed in the control presses the window's default button.
    virtual bool enterGoesToDefault() const { return true; }
    // A mouse position on the control's widget in the control's scale (twips by default).
    virtual double scaleX(double pixels) const { return pixels * kTwipsPerPixel; }
    virtual double scaleY(double pixels) const { return pixels * kTwipsPerPixel; }

    // Runs KeyDown (form first when it previews keys); false when the key was dropped.
    bool raiseKeyDown(int &keyCode, int shift);
    bool raiseKeyPress(int &keyAscii);
    void raiseKeyUp(int &keyCode, int shift);
    void raise(const std::function<void()> &event) { if (event) event(); }

    virtual void applyColors();

private:
    friend class FocusTracker;
    friend class Form;
    bool handleKeyPress(QWidget *watched, QKeyEvent *e);
    bool handleMouse(QWidget *watched, QMouseEvent *e);
    void applyGeometry();

    Container *container_;
    QString name_;
    int index_;
    QPointer<QWidget> widget_;
    QObject *bridge_ = nullptr;
    QString tag_;
    QString toolTip_;
    bool enabled_ = true;
    bool visible_ = true;
    bool tabStop_ = true;
    bool causesValidation_ = true;
    int tabIndex_ = 0;
    double left_ = 0, top_ = 0, width_ = 1215, height_ = 375;
    QColor foreColor_;
    QColor backColor_;
    bool pressed_ = false;       // a press seen, so the release may give Click
    bool dblClicked_ = false;    // the release after a double click gives no Click
    int resentKey_ = 0;          // a key re-sent with a changed KeyAscii passes through
    QElapsedTimer pressClock_;   // since the last press, to tell a double click coming
    int lastPressButton_ = 0;
    struct PendingDown {
        bool pending = false;
        int button = 0, shift = 0;
        double x = 0, y = 0;
    } pendingDown_;
};

// Binds a control's event to the window's member function named <control>_<event>:
// FORMS_ON(txtIco, Change) makes txtIco.Change call txtIco_Change(...).
#define FORMS_ON(ctl, event) \
    (ctl).event = [this](auto &&...args) { this->ctl##_##event(std::forward<decltype(args)>(args)...); }

} // namespace platform::forms
