#pragma once

// The ordinary controls: label, text box, command button, check box, option button,
// combo, list box and frame. Events and their order: see form.h.

#include "control.h"

#include <QPointer>
#include <QStringList>
#include <vector>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QCheckBox;
class QRadioButton;
class QComboBox;
class QListWidget;
class QGroupBox;
class QShortcut;

namespace platform::forms {

enum AlignmentConstants : int { vbLeftJustify = 0, vbRightJustify = 1, vbCenter = 2 };
enum CheckBoxConstants : int { vbUnchecked = 0, vbChecked = 1, vbGrayed = 2 };
enum ComboStyleConstants : int { vbComboDropdown = 0, vbComboSimple = 1, vbComboDropdownList = 2 };
enum ListBoxStyleConstants : int { vbListBoxStandard = 0, vbListBoxCheckbox = 1 };

// A caption's text as shown: "&&" is "&", a single "&" marks the access key.
QString withoutMnemonic(const QString &caption);

class Label : public Control {
public:
    Label(Container &parent, const QString &name, int index = -1);
    ~Label() override;

    QString Caption() const { return caption_; }
    void setCaption(const QString &c);
    int Alignment() const { return alignment_; }
    void setAlignment(int a);
    void setWordWrap(bool on);
    // Grows or shrinks the label to its text.
    void setAutoSize(bool on);
    // 0 transparent, 1 opaque (its BackColor).
    void setBackStyle(int s);
    void setBorderStyle(int s);
    void setUseMnemonic(bool on);

    void copyPropertiesFrom(const Control &other) override;
    void rewriteTexts(const TextRewriter &fn) override;

private:
    void apply();
    void accessKeyPressed();
    QLabel *label_;
    QString caption_;
    int alignment_ = vbLeftJustify;
    bool autoSize_ = false;
    bool useMnemonic_ = true;
    QPointer<QShortcut> accessKey_;
};

// The access key of a caption ("&Konec" gives K), or a null character.
QChar accessKeyOf(const QString &caption);

class TextBox : public Control {
public:
    TextBox(Container &parent, const QString &name, int index = -1, bool multiLine = false);

    QString Text() const;
    // Change follows when the text differs.
    void setText(const QString &t);

    int SelStart() const;
    void setSelStart(int s);
    int SelLength() const;
    void setSelLength(int n);
    QString SelText() const;
    void setSelText(const QString &t);

    bool Locked() const { return locked_; }
    void setLocked(bool on);
    int MaxLength() const { return maxLength_; }
    void setMaxLength(int n);  // 0: no limit; a longer text is cut
    bool MultiLine() const { return multiLine_; }
    void setMultiLine(bool on);  // design property: rebuilds the widget
    int Alignment() const { return alignment_; }
    void setAlignment(int a);
    void setPasswordChar(const QString &c);
    void setBorderStyle(int s);  // 0 none, 1 fixed single
    // Multi-line only: 0 none (the default, lines wrap), 1 horizontal, 2 vertical, 3 both.
    void setScrollBars(int s);

    std::function<void()> Change;

    QWidget *focusWidget() const override;
    void copyPropertiesFrom(const Control &other) override;
    void rewriteTexts(const TextRewriter &fn) override;
    // The click that gives the focus keeps what GotFocus selected, as Tab does, also when
    // GotFocus asked a question first.
    bool handleEvent(QWidget *watched, QEvent *e) override;

protected:
    bool enterGoesToDefault() const override { return !multiLine_; }
    void applyColors() override;

private:
    void build();
    void userChanged();
    QLineEdit *line_ = nullptr;
    QPlainTextEdit *multi_ = nullptr;
    bool multiLine_;
    bool locked_ = false;
    int maxLength_ = 0;
    int alignment_ = vbLeftJustify;
    int border_ = 1;
    int scrollBars_ = 0;
    QString password_;
    int codeWrite_ = 0;
    QString lastText_;
    bool focusByMouse_ = false;
};

class CommandButton : public Control {
public:
    CommandButton(Container &parent, const QString &name, int index = -1);

    QString Caption() const { return caption_; }
    void setCaption(const QString &c);
    // Enter anywhere in the window presses the default button, Esc the cancel button.
    bool Default() const;
    void setDefault(bool on);
    bool Cancel() const;
    void setCancel(bool on);
    // Value = True presses the button from code: Click.
    void setValue(bool on);
    void setPicture(const QPixmap &p);

    void copyPropertiesFrom(const Control &other) override;
    void rewriteTexts(const TextRewriter &fn) override;
    bool handleEvent(QWidget *watched, QEvent *e) override;

    // Used by the window for Enter and Esc.
    bool canFocusOrClick() const;
    void keyboardClick();

protected:
    bool clickOnMouseUp() const override { return false; }
    bool enterGoesToDefault() const override { return false; }

private:
    QPushButton *button_;
    QString caption_;
    bool refused_ = false;  // the focus could not come (Validate cancelled): no Click
};

class CheckBox : public Control {
public:
    CheckBox(Container &parent, const QString &name, int index = -1);

    QString Caption() const { return caption_; }
    void setCaption(const QString &c);
    // vbUnchecked, vbChecked or vbGrayed; a change from code gives Click.
    int Value() const;
    void setValue(int v);
    void setAlignment(int a);

    void copyPropertiesFrom(const Control &other) override;
    void rewriteTexts(const TextRewriter &fn) override;

protected:
    bool clickOnMouseUp() const override { return false; }

private:
    QCheckBox *box_;
    QString caption_;
    int codeWrite_ = 0;
};

// Option buttons on one container exclude each other.
class OptionButton : public Control {
public:
    OptionButton(Container &parent, const QString &name, int index = -1);

    QString Caption() const { return caption_; }
    void setCaption(const QString &c);
    bool Value() const;
    // True from code chooses it and gives Click when it was not chosen; the others go off.
    void setValue(bool on);

    void copyPropertiesFrom(const Control &other) override;
    void rewriteTexts(const TextRewriter &fn) override;

protected:
    bool clickOnMouseUp() const override { return false; }

private:
    QRadioButton *radio_;
    QString caption_;
    int codeWrite_ = 0;
};

// The list part shared by combo and list box: items with their ItemData.
class ComboBox : public Control {
public:
    // vbComboDropdown (editable, the default) or vbComboDropdownList (list only).
    ComboBox(Container &parent, const QString &name, int index = -1, int style = vbComboDropdown);

    void setStyle(int s);

    void AddItem(const QString &item, int index = -1);
    void RemoveItem(int index);
    void Clear();
    int ListCount() const;
    QString List(int index) const;
    void setList(int index, const QString &text);
    int ListIndex() const;
    // Click follows when the index differs; -1 leaves no choice.
    void setListIndex(int i);
    int ItemData(int index) const;
    void setItemData(int index, int data);
    int NewIndex() const { return newIndex_; }
    bool Locked() const { return locked_; }
    void setLocked(bool on);

    // The shown text. Writing it: an editable combo takes the text (Change when it
    // differs); a list-only combo chooses the entry equal to it (ignoring case) or
    // none, without a message.
    QString Text() const;
    void setText(const QString &t);
    int SelStart() const;
    void setSelStart(int s);
    int SelLength() const;
    void setSelLength(int n);

    std::function<void()> Change;
    std::function<void()> DropDown;

    void copyPropertiesFrom(const Control &other) override;
    void rewriteTexts(const TextRewriter &fn) override;
    bool handleEvent(QWidget *watched, QEvent *e) override;

protected:
    bool clickOnMouseUp() const override { return false; }

private:
    QComboBox *combo_;
    int style_;
    int newIndex_ = -1;
    bool sorted_ = false;
    bool locked_ = false;
    int codeWrite_ = 0;
};

class ListBox : public Control {
public:
    ListBox(Container &parent, const QString &name, int index = -1);

    void AddItem(const QString &item, int index = -1);
    void RemoveItem(int index);
    void Clear();
    int ListCount() const;
    QString List(int index) const;
    void setList(int index, const QString &text);
    int ListIndex() const;
    void setListIndex(int i);  // Click when it differs
    int ItemData(int index) const;
    void setItemData(int index, int data);
    int NewIndex() const { return newIndex_; }
    bool Selected(int index) const;
    void setSelected(int index, bool on);
    int SelCount() const;
    QString Text() const;
    // vbListBoxCheckbox puts a check box before every entry: Selected, setSelected and
    // SelCount then mean the ticks, and the current entry is apart from them. Set it
    // in the design, before the entries.
    void setStyle(int s);

    void copyPropertiesFrom(const Control &other) override;
    void rewriteTexts(const TextRewriter &fn) override;

protected:
    bool clickOnMouseUp() const override { return false; }

private:
    QListWidget *list_;
    int newIndex_ = -1;
    bool sorted_ = false;
    int style_ = vbListBoxStandard;
    int codeWrite_ = 0;
};

// A frame holds controls; their positions are relative to its top-left corner.
class Frame : public Control, public Container {
public:
    Frame(Container &parent, const QString &name, int index = -1);

    QString Caption() const { return caption_; }
    void setCaption(const QString &c);
    void setBorderStyle(int s);  // 0 none, 1 the framed box

    QWidget *clientWidget() const override;
    Form *ownerForm() const override { return Control::form(); }

    void copyPropertiesFrom(const Control &other) override;
    void rewriteTexts(const TextRewriter &fn) override;

protected:
    // Its colour is its own background: the boxes in it keep the window background, as
    // every text box has its own colour.
    void applyColors() override;

private:
    QGroupBox *box_;
    QString caption_;
};

} // namespace platform::forms
