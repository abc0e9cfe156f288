#include "controls.h"

#include "form.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QFocusEvent>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTextBlock>
#include <QTextCursor>
#include <utility>

namespace platform::forms {

QString withoutMnemonic(const QString &caption)
{
    QString out;
    out.reserve(caption.size());
    for (int i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char('&')) {
            if (i + 1 < caption.size() && caption.at(i + 1) == QLatin1Char('&')) {
                out += QLatin1Char('&');
                ++i;
            }
            continue;
        }
        out += caption.at(i);
    }
    return out;
}

QChar accessKeyOf(const QString &caption)
{
    for (int i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) != QLatin1Char('&'))
            continue;
        if (caption.at(i + 1) == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return caption.at(i + 1);
    }
    return QChar();
}

namespace {
Qt::Alignment qtAlign(int a, bool vcenter)
{
    Qt::Alignment h = a == vbRightJustify ? Qt::AlignRight : a == vbCenter ? Qt::AlignHCenter : Qt::AlignLeft;
    return h | (vcenter ? Qt::AlignVCenter : Qt::AlignTop);
}

void rewriteOne(Control &c, TextRole role, int item, const QString &text, const std::function<void(const QString &)> &apply,
                const TextRewriter &fn)
{
    if (text.isEmpty())
        return;
    TextItem t{c.Name(), c.Index(), c.Tag(), role, item, text};
    fn(t);
    if (t.text != text)
        apply(t.text);
}
} // namespace

// ---- Label ---------------------------------------------------------------------------

Label::Label(Container &parent, const QString &name, int index) : Control(parent, name, index)
{
    label_ = new QLabel(parent.clientWidget());
    label_->setTextFormat(Qt::PlainText);
    label_->setFocusPolicy(Qt::NoFocus);
    label_->setAlignment(qtAlign(alignment_, false));
    attach(label_);
}

Label::~Label()
{
    delete accessKey_.data();
}

void Label::apply()
{
    label_->setText(useMnemonic_ ? withoutMnemonic(caption_) : caption_);
    // Alt and the access key move the focus to the control after the label.
    const QChar key = useMnemonic_ ? accessKeyOf(caption_) : QChar();
    delete accessKey_.data();
    if (!key.isNull() && form()) {
        accessKey_ = new QShortcut(QKeySequence(Qt::ALT | QKeySequence(QString(key.toUpper()))[0].key()),
                                   form()->clientWidget());
        accessKey_->setContext(Qt::WindowShortcut);
        QObject::connect(accessKey_, &QShortcut::activated, label_, [this] { accessKeyPressed(); });
    }
    if (autoSize_) {
        label_->adjustSize();
        const QSize s = label_->sizeHint();
        Move(Left(), Top(), pixelsToTwips(s.width()), pixelsToTwips(s.height()));
    }
}

void Label::setCaption(const QString &c)
{
    caption_ = c;
    apply();
}

void Label::accessKeyPressed()
{
    Form *f = form();
    if (!f)
        return;
    Control *next = nullptr;
    for (Control *c : f->controls())
        if (c->TabIndex() > TabIndex() && c->canFocus() && (!next || c->TabIndex() < next->TabIndex()))
            next = c;
    if (next)
        next->SetFocus();
}

void Label::setAlignment(int a)
{
    alignment_ = a;
    label_->setAlignment(qtAlign(a, false));
}

void Label::setWordWrap(bool on)
{
    label_->setWordWrap(on);
}

void Label::setAutoSize(bool on)
{
    autoSize_ = on;
    apply();
}

void Label::setBackStyle(int s)
{
    label_->setAutoFillBackground(s == 1);
}

void Label::setBorderStyle(int s)
{
    label_->setFrameStyle(s == 1 ? (QFrame::Panel | QFrame::Sunken) : QFrame::NoFrame);
}

// True (the default): a single "&" marks the access key, as in the captions the
// program writes. A label that shows data (names, addresses, the user's texts) is set
// False and shows every character as typed.
void Label::setUseMnemonic(bool on)
{
    useMnemonic_ = on;
    apply();
}

void Label::copyPropertiesFrom(const Control &other)
{
    Control::copyPropertiesFrom(other);
    if (auto *o = dynamic_cast<const Label *>(&other)) {
        alignment_ = o->alignment_;
        label_->setAlignment(o->label_->alignment());
        label_->setWordWrap(o->label_->wordWrap());
        label_->setAutoFillBackground(o->label_->autoFillBackground());
        label_->setFrameStyle(o->label_->frameStyle());
        useMnemonic_ = o->useMnemonic_;
        autoSize_ = o->autoSize_;
        setCaption(o->caption_);
    }
}

void Label::rewriteTexts(const TextRewriter &fn)
{
    Control::rewriteTexts(fn);
    rewriteOne(*this, TextRole::Caption, -1, caption_, [this](const QString &t) { setCaption(t); }, fn);
}

// ---- TextBox -------------------------------------------------------------------------

TextBox::TextBox(Container &parent, const QString &name, int index, bool multiLine)
    : Control(parent, name, index), multiLine_(multiLine)
{
    build();
}

void TextBox::build()
{
    QString text = lastText_;
    QWidget *old = widget();
    if (multiLine_) {
        multi_ = new QPlainTextEdit(container().clientWidget());
        multi_->setTabChangesFocus(true);
        multi_->setReadOnly(locked_);
        multi_->setPlainText(text);
        multi_->setFrameStyle(border_ ? (QFrame::StyledPanel | QFrame::Sunken) : QFrame::NoFrame);
        setScrollBars(scrollBars_);
        QObject::connect(multi_, &QPlainTextEdit::textChanged, multi_, [this] { userChanged(); });
        line_ = nullptr;
        attach(multi_);
        bridge(multi_->viewport());
    } else {
        line_ = new QLineEdit(container().clientWidget());
        line_->setReadOnly(locked_);
        line_->setMaxLength(maxLength_ > 0 ? maxLength_ : 32767);
        line_->setText(text);
        line_->setFrame(border_ != 0);
        line_->setAlignment(qtAlign(alignment_, true));
        if (!password_.isEmpty())
            line_->setEchoMode(QLineEdit::Password);
        line_->setContextMenuPolicy(Qt::NoContextMenu);
        QObject::connect(line_, &QLineEdit::textChanged, line_, [this] { userChanged(); });
        multi_ = nullptr;
        attach(line_);
    }
    applyColors();
    delete old;
}

QWidget *TextBox::focusWidget() const
{
    return widget();
}

bool TextBox::handleEvent(QWidget *watched, QEvent *e)
{
    // A window standing between (GotFocus's question, a menu) takes the focus and gives it
    // back before the press that brought it arrives: the box kept the focus meanwhile.
    auto betweenWindows = [e] {
        const Qt::FocusReason r = static_cast<QFocusEvent *>(e)->reason();
        return r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason;
    };
    switch (e->type()) {
    case QEvent::FocusIn:
        if (!betweenWindows())
            focusByMouse_ = static_cast<QFocusEvent *>(e)->reason() == Qt::MouseFocusReason;
        break;
    case QEvent::FocusOut:
        if (!betweenWindows())
            focusByMouse_ = false;
        break;
    case QEvent::KeyPress:
        focusByMouse_ = false;
        break;
    case QEvent::MouseButtonPress:
        // The focus came with this press, GotFocus has run: the press still goes to the
        // window's events, but does not move the caret over the selection.
        if (std::exchange(focusByMouse_, false) && SelLength() > 0) {
            Control::handleEvent(watched, e);
            return true;
        }
        break;
    default:
        break;
    }
    return Control::handleEvent(watched, e);
}

QString TextBox::Text() const
{
    if (multi_) {
        QString t = multi_->toPlainText();
        t.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
        return t;
    }
    return line_ ? line_->text() : QString();
}

void TextBox::setText(const QString &t)
{
    QString v = t;
    if (maxLength_ > 0 && v.size() > maxLength_)
        v.truncate(maxLength_);
    if (v == Text())
        return;
    ++codeWrite_;
    if (multi_) {
        QString plain = v;
        plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        multi_->setPlainText(plain);
    } else {
        line_->setText(v);
        // A text set by the program shows from its start (Qt leaves the cursor at the end).
        line_->setCursorPosition(0);
    }
    --codeWrite_;
    lastText_ = Text();
    if (Change)
        Change();
}

void TextBox::userChanged()
{
    if (codeWrite_)
        return;
    if (multi_ && maxLength_ > 0 && multi_->toPlainText().size() > maxLength_) {
        ++codeWrite_;
        QTextCursor c = multi_->textCursor();
        const int pos = c.position();
        multi_->setPlainText(multi_->toPlainText().left(maxLength_));
        c = multi_->textCursor();
        c.setPosition(std::min(pos, maxLength_));
        multi_->setTextCursor(c);
        --codeWrite_;
    }
    const QString now = Text();
    if (now == lastText_)
        return;
    lastText_ = now;
    if (Change)
        Change();
}

int TextBox::SelStart() const
{
    if (multi_) {
        const QTextCursor c = multi_->textCursor();
        return c.selectionStart();
    }
    return line_->hasSelectedText() ? line_->selectionStart() : line_->cursorPosition();
}

void TextBox::setSelStart(int s)
{
    const int len = static_cast<int>(Text().size());
    s = std::clamp(s, 0, len);
    if (multi_) {
        QTextCursor c = multi_->textCursor();
        c.setPosition(std::min(s, static_cast<int>(multi_->toPlainText().size())));
        multi_->setTextCursor(c);
    } else {
        line_->deselect();
        line_->setCursorPosition(s);
    }
}

int TextBox::SelLength() const
{
    if (multi_) {
        const QTextCursor c = multi_->textCursor();
        return c.selectionEnd() - c.selectionStart();
    }
    return static_cast<int>(line_->selectedText().size());
}

void TextBox::setSelLength(int n)
{
    const int start = SelStart();
    if (multi_) {
        QTextCursor c = multi_->textCursor();
        c.setPosition(start);
        c.setPosition(std::min(start + std::max(n, 0), static_cast<int>(multi_->toPlainText().size())),
                      QTextCursor::KeepAnchor);
        multi_->setTextCursor(c);
    } else {
        line_->setSelection(start, std::max(n, 0));
    }
}

QString TextBox::SelText() const
{
    if (multi_)
        return multi_->textCursor().selectedText();
    return line_->selectedText();
}

void TextBox::setSelText(const QString &t)
{
    if (multi_)
        multi_->textCursor().insertText(t);
    else
        line_->insert(t);
}

void TextBox::setLocked(bool on)
{
    locked_ = on;
    if (line_)
        line_->setReadOnly(on);
    if (multi_)
        multi_->setReadOnly(on);
}

void TextBox::setMaxLength(int n)
{
    maxLength_ = std::max(n, 0);
    if (line_)
        line_->setMaxLength(maxLength_ > 0 ? maxLength_ : 32767);
    if (maxLength_ > 0 && Text().size() > maxLength_)
        setText(Text().left(maxLength_));
}

void TextBox::setMultiLine(bool on)
{
    if (on == multiLine_)
        return;
    lastText_ = Text();
    multiLine_ = on;
    build();
}

void TextBox::setAlignment(int a)
{
    alignment_ = a;
    if (line_)
        line_->setAlignment(qtAlign(a, true));
}

void TextBox::setPasswordChar(const QString &c)
{
    password_ = c;
    if (line_)
        line_->setEchoMode(c.isEmpty() ? QLineEdit::Normal : QLineEdit::Password);
}

void TextBox::setBorderStyle(int s)
{
    border_ = s;
    if (line_)
        line_->setFrame(s != 0);
    if (multi_)
        multi_->setFrameStyle(s ? (QFrame::StyledPanel | QFrame::Sunken) : QFrame::NoFrame);
}

void TextBox::setScrollBars(int s)
{
    scrollBars_ = s;
    if (!multi_)
        return;
    multi_->setHorizontalScrollBarPolicy(s & 1 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    multi_->setVerticalScrollBarPolicy(s & 2 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    multi_->setLineWrapMode(s & 1 ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
}

void TextBox::applyColors()
{
    Control::applyColors();
}

void TextBox::copyPropertiesFrom(const Control &other)
{
    if (auto *o = dynamic_cast<const TextBox *>(&other)) {
        scrollBars_ = o->scrollBars_;
        setMultiLine(o->multiLine_);
        setScrollBars(o->scrollBars_);
        setLocked(o->locked_);
        setMaxLength(o->maxLength_);
        setAlignment(o->alignment_);
        setPasswordChar(o->password_);
        setBorderStyle(o->border_);
        Control::copyPropertiesFrom(other);
        ++codeWrite_;
        setText(o->Text());
        --codeWrite_;
    } else {
        Control::copyPropertiesFrom(other);
    }
}

void TextBox::rewriteTexts(const TextRewriter &fn)
{
    Control::rewriteTexts(fn);
}

// ---- CommandButton ------------------------------------------------------------------------

CommandButton::CommandButton(Container &parent, const QString &name, int index) : Control(parent, name, index)
{
    button_ = new QPushButton(parent.clientWidget());
    button_->setAutoDefault(false);
    QObject::connect(button_, &QPushButton::clicked, button_, [this] {
        if (refused_) {
            refused_ = false;
            return;
        }
        raise(Click);
    });
    attach(button_);
}

void CommandButton::setCaption(const QString &c)
{
    caption_ = c;
    button_->setText(c);
}

bool CommandButton::Default() const
{
    Form *f = form();
    return f && f->defaultButton_ == this;
}

void CommandButton::setDefault(bool on)
{
    Form *f = form();
    if (!f)
        return;
    if (on) {
        if (f->defaultButton_ && f->defaultButton_ != this)
            f->defaultButton_->button_->setDefault(false);
        f->defaultButton_ = this;
    } else if (f->defaultButton_ == this) {
        f->defaultButton_ = nullptr;
    }
    button_->setDefault(on);
}

bool CommandButton::Cancel() const
{
    Form *f = form();
    return f && f->cancelButton_ == this;
}

void CommandButton::setCancel(bool on)
{
    Form *f = form();
    if (!f)
        return;
    if (on)
        f->cancelButton_ = this;
    else if (f->cancelButton_ == this)
        f->cancelButton_ = nullptr;
}

void CommandButton::setValue(bool on)
{
    if (on)
        raise(Click);
}

void CommandButton::setPicture(const QPixmap &p)
{
    button_->setIcon(QIcon(p));
    button_->setIconSize(p.size());
}

bool CommandButton::canFocusOrClick() const
{
    return Enabled() && Visible() && button_->isEnabled() && (button_->isVisible() || !button_->window()->isVisible());
}

void CommandButton::keyboardClick()
{
    raise(Click);
}

bool CommandButton::handleEvent(QWidget *watched, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            raise(Click);
            return true;
        }
    }
    if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton) {
        // When Validate kept the focus on another control, the press brings no Click.
        refused_ = button_->focusPolicy() != Qt::NoFocus && button_->isEnabled() && !button_->hasFocus()
                   && QApplication::focusWidget() != nullptr;
    }
    return Control::handleEvent(watched, e);
}

void CommandButton::copyPropertiesFrom(const Control &other)
{
    Control::copyPropertiesFrom(other);
    if (auto *o = dynamic_cast<const CommandButton *>(&other)) {
        setCaption(o->caption_);
        button_->setIcon(o->button_->icon());
        button_->setIconSize(o->button_->iconSize());
    }
}

void CommandButton::rewriteTexts(const TextRewriter &fn)
{
    Control::rewriteTexts(fn);
    rewriteOne(*this, TextRole::Caption, -1, caption_, [this](const QString &t) { setCaption(t); }, fn);
}

namespace {
// The old check boxes and option buttons react to a click anywhere on them.
class FormsCheckBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;
protected:
    bool hitButton(const QPoint &p) const override { return rect().contains(p); }
};
class FormsRadioButton : public QRadioButton {
public:
    using QRadioButton::QRadioButton;
protected:
    bool hitButton(const QPoint &p) const override { return rect().contains(p); }
};
} // namespace

// ---- CheckBox ---------------------------------------------------------------------------------

CheckBox::CheckBox(Container &parent, const QString &name, int index) : Control(parent, name, index)
{
    box_ = new FormsCheckBox(parent.clientWidget());
    QObject::connect(box_, &QCheckBox::stateChanged, box_, [this] {
        if (!codeWrite_)
            raise(Click);
    });
    attach(box_);
}

void CheckBox::setCaption(const QString &c)
{
    caption_ = c;
    box_->setText(c);
}

int CheckBox::Value() const
{
    switch (box_->checkState()) {
    case Qt::Checked: return vbChecked;
    case Qt::PartiallyChecked: return vbGrayed;
    default: return vbUnchecked;
    }
}

void CheckBox::setValue(int v)
{
    if (v == Value())
        return;
    ++codeWrite_;
    if (v == vbGrayed)
        box_->setTristate(true);
    box_->setCheckState(v == vbChecked ? Qt::Checked : v == vbGrayed ? Qt::PartiallyChecked : Qt::Unchecked);
    if (v != vbGrayed)
        box_->setTristate(false);
    --codeWrite_;
    raise(Click);
}

void CheckBox::setAlignment(int a)
{
    box_->setLayoutDirection(a == vbRightJustify ? Qt::RightToLeft : Qt::LeftToRight);
}

void CheckBox::copyPropertiesFrom(const Control &other)
{
    Control::copyPropertiesFrom(other);
    if (auto *o = dynamic_cast<const CheckBox *>(&other)) {
        setCaption(o->caption_);
        box_->setLayoutDirection(o->box_->layoutDirection());
        ++codeWrite_;
        box_->setCheckState(o->box_->checkState());
        --codeWrite_;
    }
}

void CheckBox::rewriteTexts(const TextRewriter &fn)
{
    Control::rewriteTexts(fn);
    rewriteOne(*this, TextRole::Caption, -1, caption_, [this](const QString &t) { setCaption(t); }, fn);
}

// ---- OptionButton ---------------------------------------------------------------------------------

OptionButton::OptionButton(Container &parent, const QString &name, int index) : Control(parent, name, index)
{
    radio_ = new FormsRadioButton(parent.clientWidget());
    QObject::connect(radio_, &QRadioButton::toggled, radio_, [this](bool on) {
        if (on && !codeWrite_)
            raise(Click);
    });
    attach(radio_);
}

void OptionButton::setCaption(const QString &c)
{
    caption_ = c;
    radio_->setText(c);
}

bool OptionButton::Value() const
{
    return radio_->isChecked();
}

void OptionButton::setValue(bool on)
{
    if (on == Value())
        return;
    ++codeWrite_;
    if (on) {
        radio_->setChecked(true);
    } else {
        radio_->setAutoExclusive(false);
        radio_->setChecked(false);
        radio_->setAutoExclusive(true);
    }
    --codeWrite_;
    if (on)
        raise(Click);
}

void OptionButton::copyPropertiesFrom(const Control &other)
{
    Control::copyPropertiesFrom(other);
    if (auto *o = dynamic_cast<const OptionButton *>(&other))
        setCaption(o->caption_);
}

void OptionButton::rewriteTexts(const TextRewriter &fn)
{
    Control::rewriteTexts(fn);
    rewriteOne(*this, TextRole::Caption, -1, caption_, [this](const QString &t) { setCaption(t); }, fn);
}

// ---- ComboBox ----------------------------------------------------------------------------------------

namespace {
// A combo that tells when its list opens.
class FormsComboBox : public QComboBox {
public:
    using QComboBox::QComboBox;
    std::function<void()> onPopup;
    bool locked = false;
    void showPopup() override
    {
        if (locked)
            return;
        if (onPopup)
            onPopup();
        QComboBox::showPopup();
    }
};
} // namespace

ComboBox::ComboBox(Container &parent, const QString &name, int index, int style)
    : Control(parent, name, index), style_(style)
{
    auto *c = new FormsComboBox(parent.clientWidget());
    combo_ = c;
    combo_->setInsertPolicy(QComboBox::NoInsert);
    combo_->setMaxVisibleItems(8);
    c->onPopup = [this] { raise(DropDown); };
    QObject::connect(combo_, &QComboBox::activated, combo_, [this](int) {
        if (!codeWrite_)
            raise(Click);
    });
    attach(combo_);
    setStyle(style);
}

void ComboBox::setStyle(int s)
{
    style_ = s;
    const bool editable = s != vbComboDropdownList;
    if (editable == combo_->isEditable())
        return;
    combo_->setEditable(editable);
    if (editable) {
        QLineEdit *le = combo_->lineEdit();
        le->setContextMenuPolicy(Qt::NoContextMenu);
        QObject::connect(le, &QLineEdit::textEdited, le, [this] {
            if (!codeWrite_)
                raise(Change);
        });
        bridge(le);
        combo_->setCurrentIndex(-1);
        combo_->setEditText(QString());
    }
}

void ComboBox::AddItem(const QString &item, int index)
{
    ++codeWrite_;
    const QString cur = combo_->isEditable() ? combo_->currentText() : QString();
    const int curIndex = combo_->currentIndex();
    int at = index < 0 || index > combo_->count() ? combo_->count() : index;
    if (sorted_ && index < 0) {
        at = 0;
        while (at < combo_->count() && QString::localeAwareCompare(combo_->itemText(at), item) <= 0)
            ++at;
    }
    combo_->insertItem(at, item, 0);
    // Inserting never changes the choice.
    if (curIndex < 0) {
        combo_->setCurrentIndex(-1);
        if (combo_->isEditable())
            combo_->setEditText(cur);
    }
    newIndex_ = at;
    --codeWrite_;
}

void ComboBox::RemoveItem(int index)
{
    if (index < 0 || index >= combo_->count())
        return;
    ++codeWrite_;
    combo_->removeItem(index);
    --codeWrite_;
}

void ComboBox::Clear()
{
    ++codeWrite_;
    combo_->clear();
    if (combo_->isEditable())
        combo_->setEditText(QString());
    --codeWrite_;
}

int ComboBox::ListCount() const
{
    return combo_->count();
}

QString ComboBox::List(int index) const
{
    return index >= 0 && index < combo_->count() ? combo_->itemText(index) : QString();
}

void ComboBox::setList(int index, const QString &text)
{
    if (index >= 0 && index < combo_->count())
        combo_->setItemText(index, text);
}

int ComboBox::ListIndex() const
{
    if (combo_->isEditable() && combo_->currentIndex() >= 0
        && combo_->currentText() != combo_->itemText(combo_->currentIndex()))
        return -1;
    return combo_->currentIndex();
}

void ComboBox::setListIndex(int i)
{
    if (i < -1 || i >= combo_->count())
        i = -1;
    if (i == ListIndex())
        return;
    ++codeWrite_;
    combo_->setCurrentIndex(i);
    if (i < 0 && combo_->isEditable())
        combo_->setEditText(QString());
    --codeWrite_;
    raise(Click);
}

int ComboBox::ItemData(int index) const
{
    return index >= 0 && index < combo_->count() ? combo_->itemData(index).toInt() : 0;
}

void ComboBox::setItemData(int index, int data)
{
    if (index >= 0 && index < combo_->count())
        combo_->setItemData(index, data);
}

void ComboBox::setLocked(bool on)
{
    locked_ = on;
    static_cast<FormsComboBox *>(combo_)->locked = on;
    if (QLineEdit *le = combo_->lineEdit())
        le->setReadOnly(on);
}

QString ComboBox::Text() const
{
    return combo_->currentText();
}

void ComboBox::setText(const QString &t)
{
    if (combo_->isEditable()) {
        if (t == combo_->currentText())
            return;
        ++codeWrite_;
        const int match = combo_->findText(t, Qt::MatchExactly);
        if (match >= 0)
            combo_->setCurrentIndex(match);
        combo_->setEditText(t);
        --codeWrite_;
        raise(Change);
        return;
    }
    int match = -1;
    for (int i = 0; i < combo_->count(); ++i) {
        if (combo_->itemText(i).compare(t, Qt::CaseInsensitive) == 0) {
            match = i;
            break;
        }
    }
    setListIndex(match);
}

int ComboBox::SelStart() const
{
    QLineEdit *le = combo_->lineEdit();
    return le ? (le->hasSelectedText() ? le->selectionStart() : le->cursorPosition()) : 0;
}

void ComboBox::setSelStart(int s)
{
    if (QLineEdit *le = combo_->lineEdit())
        le->setCursorPosition(s);
}

int ComboBox::SelLength() const
{
    QLineEdit *le = combo_->lineEdit();
    return le ? static_cast<int>(le->selectedText().size()) : 0;
}

void ComboBox::setSelLength(int n)
{
    if (QLineEdit *le = combo_->lineEdit())
        le->setSelection(SelStart(), n);
}

bool ComboBox::handleEvent(QWidget *watched, QEvent *e)
{
    if (locked_ && e->type() == QEvent::KeyPress) {
        // A locked combo keeps its choice: the key events come, the change does not. Tab,
        // Enter and Escape still move the focus or press their buttons.
        auto *k = static_cast<QKeyEvent *>(e);
        const int key = k->key();
        const bool typed = !k->text().isEmpty() && k->text().at(0) >= QLatin1Char(' ');
        if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown
            || key == Qt::Key_Home || key == Qt::Key_End || typed) {
            int code = vbKeyCode(*k);
            raiseKeyDown(code, vbShift(k->modifiers()));
            return true;
        }
    }
    // The wheel leaves a combo alone unless it has the focus, as the old lists did;
    // a locked one keeps its choice in any case.
    if (e->type() == QEvent::Wheel && (locked_ || !combo_->hasFocus()))
        return true;
    return Control::handleEvent(watched, e);
}

void ComboBox::copyPropertiesFrom(const Control &other)
{
    Control::copyPropertiesFrom(other);
    if (auto *o = dynamic_cast<const ComboBox *>(&other)) {
        setStyle(o->style_);
        sorted_ = o->sorted_;
        setLocked(o->locked_);
        ++codeWrite_;
        for (int i = 0; i < o->combo_->count(); ++i)
            combo_->addItem(o->combo_->itemText(i), o->combo_->itemData(i));
        combo_->setCurrentIndex(-1);
        --codeWrite_;
    }
}

void ComboBox::rewriteTexts(const TextRewriter &fn)
{
    Control::rewriteTexts(fn);
    for (int i = 0; i < combo_->count(); ++i)
        rewriteOne(*this, TextRole::ListItem, i, combo_->itemText(i), [this, i](const QString &t) { setList(i, t); }, fn);
}

// ---- ListBox -------------------------------------------------------------------------------------

ListBox::ListBox(Container &parent, const QString &name, int index) : Control(parent, name, index)
{
    list_ = new QListWidget(parent.clientWidget());
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    QObject::connect(list_, &QListWidget::currentRowChanged, list_, [this](int) {
        if (!codeWrite_)
            raise(Click);
    });
    attach(list_);
    bridge(list_->viewport());
}

void ListBox::AddItem(const QString &item, int index)
{
    ++codeWrite_;
    int at = index < 0 || index > list_->count() ? list_->count() : index;
    if (sorted_ && index < 0) {
        at = 0;
        while (at < list_->count() && QString::localeAwareCompare(list_->item(at)->text(), item) <= 0)
            ++at;
    }
    auto *it = new QListWidgetItem(item);
    it->setData(Qt::UserRole, 0);
    if (style_ == vbListBoxCheckbox) {
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(Qt::Unchecked);
    }
    list_->insertItem(at, it);
    newIndex_ = at;
    --codeWrite_;
}

void ListBox::RemoveItem(int index)
{
    if (index < 0 || index >= list_->count())
        return;
    ++codeWrite_;
    delete list_->takeItem(index);
    --codeWrite_;
}

void ListBox::Clear()
{
    ++codeWrite_;
    list_->clear();
    --codeWrite_;
}

int ListBox::ListCount() const
{
    return list_->count();
}

QString ListBox::List(int index) const
{
    QListWidgetItem *it = list_->item(index);
    return it ? it->text() : QString();
}

void ListBox::setList(int index, const QString &text)
{
    if (QListWidgetItem *it = list_->item(index))
        it->setText(text);
}

int ListBox::ListIndex() const
{
    return list_->currentRow();
}

void ListBox::setListIndex(int i)
{
    if (i < -1 || i >= list_->count())
        i = -1;
    if (i == list_->currentRow())
        return;
    ++codeWrite_;
    list_->setCurrentRow(i);
    if (i < 0)
        list_->clearSelection();
    --codeWrite_;
    raise(Click);
}

int ListBox::ItemData(int index) const
{
    QListWidgetItem *it = list_->item(index);
    return it ? it->data(Qt::UserRole).toInt() : 0;
}

void ListBox::setItemData(int index, int data)
{
    if (QListWidgetItem *it = list_->item(index))
        it->setData(Qt::UserRole, data);
}

bool ListBox::Selected(int index) const
{
    QListWidgetItem *it = list_->item(index);
    if (style_ == vbListBoxCheckbox)
        return it && it->checkState() == Qt::Checked;
    return it && it->isSelected();
}

void ListBox::setSelected(int index, bool on)
{
    if (QListWidgetItem *it = list_->item(index)) {
        ++codeWrite_;
        if (style_ == vbListBoxCheckbox)
            it->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        else
            it->setSelected(on);
        --codeWrite_;
    }
}

int ListBox::SelCount() const
{
    if (style_ != vbListBoxCheckbox)
        return static_cast<int>(list_->selectedItems().size());
    int n = 0;
    for (int i = 0; i < list_->count(); ++i)
        n += list_->item(i)->checkState() == Qt::Checked;
    return n;
}

void ListBox::setStyle(int s)
{
    style_ = s == vbListBoxCheckbox ? vbListBoxCheckbox : vbListBoxStandard;
}

QString ListBox::Text() const
{
    return List(list_->currentRow());
}

void ListBox::copyPropertiesFrom(const Control &other)
{
    Control::copyPropertiesFrom(other);
    if (auto *o = dynamic_cast<const ListBox *>(&other)) {
        sorted_ = o->sorted_;
        style_ = o->style_;
        list_->setSelectionMode(o->list_->selectionMode());
        ++codeWrite_;
        for (int i = 0; i < o->list_->count(); ++i)
            list_->addItem(o->list_->item(i)->clone());
        --codeWrite_;
    }
}

void ListBox::rewriteTexts(const TextRewriter &fn)
{
    Control::rewriteTexts(fn);
    for (int i = 0; i < list_->count(); ++i)
        rewriteOne(*this, TextRole::ListItem, i, list_->item(i)->text(), [this, i](const QString &t) { setList(i, t); }, fn);
}

namespace {
// The old frame: an etched box with the caption set into its top line.
class FormsGroupBox : public QGroupBox {
public:
    using QGroupBox::QGroupBox;
    bool border = true;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const QFontMetrics fm(font());
        const QString t = withoutMnemonic(title());
        if (border) {
            const QRect r = rect().adjusted(0, fm.height() / 2, -1, -1);
            p.setPen(palette().color(QPalette::Dark));
            p.drawRect(r.adjusted(0, 0, -1, -1));
            p.setPen(palette().color(QPalette::Light));
            p.drawRect(r.adjusted(1, 1, 0, 0));
        }
        // As the old frame: without its border it shows no caption either.
        if (!t.isEmpty() && border) {
            const QRect tr(6, 0, fm.horizontalAdvance(t) + 4, fm.height());
            p.fillRect(tr, palette().color(QPalette::Window));
            p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
            p.drawText(tr, Qt::AlignCenter, t);
        }
    }
};
} // namespace

// ---- Frame ----------------------------------------------------------------------------------------

Frame::Frame(Container &parent, const QString &name, int index) : Control(parent, name, index)
{
    box_ = new FormsGroupBox(parent.clientWidget());
    box_->setFocusPolicy(Qt::NoFocus);
    attach(box_);
}

QWidget *Frame::clientWidget() const
{
    return box_;
}

void Frame::applyColors()
{
    Control::applyColors();
    QPalette p = box_->palette();
    p.setColor(QPalette::Base, QApplication::palette().color(QPalette::Base));
    box_->setPalette(p);
}

void Frame::setCaption(const QString &c)
{
    caption_ = c;
    box_->setTitle(c);
}

void Frame::setBorderStyle(int s)
{
    static_cast<FormsGroupBox *>(box_)->border = s != 0;
    box_->update();
}

void Frame::copyPropertiesFrom(const Control &other)
{
    Control::copyPropertiesFrom(other);
    if (auto *o = dynamic_cast<const Frame *>(&other))
        setCaption(o->caption_);
}

void Frame::rewriteTexts(const TextRewriter &fn)
{
    Control::rewriteTexts(fn);
    rewriteOne(*this, TextRole::Caption, -1, caption_, [this](const QString &t) { setCaption(t); }, fn);
}

} // namespace platform::forms
