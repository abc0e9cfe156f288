#pragma once

// Timer, image, tab strip, status bar, progress bar and scroll bars.

#include "control.h"

#include <QPixmap>
#include <QStringList>
#include <vector>

class QLabel;
class QTabBar;
class QProgressBar;
class QScrollBar;
class QTimer;

namespace platform::forms {

// The timer raises Timer every Interval milliseconds while Enabled and Interval > 0.
// Tests call fire() instead of waiting.
class TimerControl : public Control {
public:
    TimerControl(Container &parent, const QString &name, int index = -1);
    ~TimerControl() override;

    int Interval() const { return interval_; }
    void setInterval(int ms);
    void setEnabled(bool on) override;
    bool isRunning() const;

    // Runs the Timer event as an elapsed interval does.
    void fire();

    std::function<void()> Timer;

    void copyPropertiesFrom(const Control &other) override;
    bool canFocus() const override { return false; }

private:
    void restart();
    QTimer *timer_;
    int interval_ = 0;
};

// A picture shown in place; with Stretch it fills the control.
class Image : public Control {
public:
    Image(Container &parent, const QString &name, int index = -1);

    QPixmap Picture() const { return picture_; }
    void setPicture(const QPixmap &p);
    // Loads a picture file; false when it cannot be read.
    bool LoadPicture(const QString &path);
    bool Stretch() const { return stretch_; }
    void setStretch(bool on);
    void setBorderStyle(int s);

    void copyPropertiesFrom(const Control &other) override;

private:
    void apply();
    QLabel *label_;
    QPixmap picture_;
    bool stretch_ = false;
};

// Tabs counted from 1, as the old Tabs collection. A change of tab (a click, the
// keyboard or setSelectedIndex) gives BeforeClick, which may cancel, then Click.
class TabStrip : public Control {
public:
    TabStrip(Container &parent, const QString &name, int index = -1);

    // Appends a tab; returns its number (1-based).
    int AddTab(const QString &caption, const QString &key = QString());
    void RemoveTab(int i);
    void ClearTabs();
    int TabCount() const;
    QString TabCaption(int i) const;
    void setTabCaption(int i, const QString &caption);
    void setTabToolTip(int i, const QString &tip);
    QString TabKey(int i) const;
    // The chosen tab's number, 0 when there is none.
    int SelectedIndex() const { return selected_; }
    QString SelectedKey() const { return TabKey(selected_); }
    void setSelectedIndex(int i);

    std::function<void(bool &Cancel)> BeforeClick;

    void rewriteTexts(const TextRewriter &fn) override;

protected:
    bool clickOnMouseUp() const override { return false; }

private:
    void userChanged(int qtIndex);
    QTabBar *bar_;
    QStringList keys_;
    QStringList tags_;
    int selected_ = 0;
    int codeWrite_ = 0;
};

// Panels counted from 1. A status bar aligned to the bottom follows its
// container's width.
class StatusBar : public Control {
public:
    StatusBar(Container &parent, const QString &name, int index = -1);
    ~StatusBar() override;

    // Appends a panel `width` twips wide (0: it takes the rest); returns its number.
    int AddPanel(const QString &text = QString(), double width = 0);
    int PanelCount() const { return static_cast<int>(panels_.size()); }
    QString PanelText(int i) const;
    void setPanelText(int i, const QString &text);

    void rewriteTexts(const TextRewriter &fn) override;
    bool canFocus() const override { return false; }

private:
    friend class StatusBarFollower;
    void layoutPanels();
    void follow();
    struct Panel {
        QLabel *label;
        QString text;
        double width;
    };
    std::vector<Panel> panels_;
    QObject *follower_ = nullptr;
    bool alignBottom_ = true;
};

class ProgressBar : public Control {
public:
    ProgressBar(Container &parent, const QString &name, int index = -1);

    double Min() const { return min_; }
    void setMin(double v);
    double Max() const { return max_; }
    void setMax(double v);
    double Value() const { return value_; }
    void setValue(double v);
    bool canFocus() const override { return false; }

private:
    void apply();
    QProgressBar *bar_;
    double min_ = 0, max_ = 100, value_ = 0;
};

// Horizontal and vertical scroll bars. Change comes when Value changes (by the
// user or from code); Scroll while the thumb is dragged.
class ScrollBar : public Control {
public:
    ScrollBar(Container &parent, const QString &name, int index = -1, bool vertical = false);

    int Min() const;
    void setMin(int v);
    int Max() const;
    void setMax(int v);
    int Value() const;
    void setValue(int v);
    int SmallChange() const;
    void setSmallChange(int v);
    int LargeChange() const;
    void setLargeChange(int v);

    std::function<void()> Change;
    std::function<void()> Scroll;

    void copyPropertiesFrom(const Control &other) override;

protected:
    bool clickOnMouseUp() const override { return false; }

private:
    QScrollBar *bar_;
};

// The shape control: a rectangle or an oval drawn on its container.
enum ShapeConstants : int { vbShapeRectangle = 0, vbShapeSquare = 1, vbShapeOval = 2, vbShapeCircle = 3,
                            vbShapeRoundedRectangle = 4 };
class Shape : public Control {
public:
    Shape(Container &parent, const QString &name, int index = -1);

    // 0 transparent, 1 filled with BackColor.
    void setBackStyle(int s);
    void setBorderColor(const QColor &c);
    void setFillStyle(int s);  // 0 solid, 1 transparent
    bool canFocus() const override { return false; }
    void copyPropertiesFrom(const Control &other) override;

private:
    friend class ShapeWidget;
    int shape_ = vbShapeRectangle;
    int backStyle_ = 0;
    QColor borderColor_ = Qt::black;
    int borderWidth_ = 1;
    QColor fillColor_ = Qt::black;
    int fillStyle_ = 1;
};

// The line control, from (X1, Y1) to (X2, Y2) in twips of its container.
class Line : public Control {
public:
    Line(Container &parent, const QString &name, int index = -1);

    double X1() const { return x1_; }
    double Y1() const { return y1_; }
    double X2() const { return x2_; }
    double Y2() const { return y2_; }
    void setPoints(double x1, double y1, double x2, double y2);
    void setBorderColor(const QColor &c);
    bool canFocus() const override { return false; }
    void copyPropertiesFrom(const Control &other) override;

private:
    friend class LineWidget;
    double x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
    QColor color_ = Qt::black;
    int width_ = 1;
};

// Pictures kept for other controls, counted from 1 (the old ListImages).
class ImageList : public Control {
public:
    ImageList(Container &parent, const QString &name, int index = -1);

    int Add(const QPixmap &picture, const QString &key = QString());
    int Count() const { return static_cast<int>(pictures_.size()); }
    // The picture by number (1-based) or by key; a null picture when there is none.
    QPixmap Picture(int i) const;
    QPixmap Picture(const QString &key) const;
    void Clear();
    bool canFocus() const override { return false; }

private:
    std::vector<QPixmap> pictures_;
    QStringList keys_;
};

class HScrollBar : public ScrollBar {
public:
    HScrollBar(Container &parent, const QString &name, int index = -1) : ScrollBar(parent, name, index, false) {}
};

class VScrollBar : public ScrollBar {
public:
    VScrollBar(Container &parent, const QString &name, int index = -1) : ScrollBar(parent, name, index, true) {}
};

} // namespace platform::forms
