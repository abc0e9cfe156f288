#include "modMain.h"

#include "frmMess.h"
#include "platform/core/services.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/forms.h"

using namespace platform::forms;

namespace modMain {

namespace {

bool untranslated(const QString &tag) { return tag.contains(QLatin1Char('J')); }

// Which of a control's texts are the program's texts to translate, by its kind.
bool translatedRole(const Control *c, TextRole role)
{
    if (dynamic_cast<const Label *>(c) || dynamic_cast<const Frame *>(c))
        return role == TextRole::Caption;
    if (dynamic_cast<const CommandButton *>(c) || dynamic_cast<const CheckBox *>(c) ||
        dynamic_cast<const OptionButton *>(c))
        return role == TextRole::Caption || role == TextRole::ToolTip;
    if (dynamic_cast<const TextBox *>(c))
        return role == TextRole::ToolTip;
    if (dynamic_cast<const FlexGrid *>(c))
        return role == TextRole::Header;
    // A tab strip's captions; other kinds (lists, combos, status panels) keep theirs.
    return role == TextRole::TabCaption;
}

void translateControl(Control &c)
{
    c.rewriteTexts([&c](TextItem &t) {
        if (untranslated(t.tag) || !translatedRole(&c, t.role))
            return;
        t.text = TranslateText(t.text);
    });
}

class GridWidths : public ColumnWidths {
public:
    explicit GridWidths(const FlexGrid &g) : g_(const_cast<FlexGrid &>(g)) {}
    QString windowName() const override { return g_.form() ? g_.form()->Name() : QString(); }
    QString gridName() const override { return g_.Name(); }
    int columnCount() const override { return g_.Cols(); }
    int columnWidth(int col) const override { return g_.ColWidth(col); }
    void setColumnWidth(int col, int width) override { g_.setColWidth(col, width); }

private:
    FlexGrid &g_;
};

class MessageWindowService : public platform::MessageService {
public:
    std::unique_ptr<platform::MessageService> boxes;

    int msgBox(const QString &text, int style, const QString &title) override
    {
        return boxes->msgBox(text, style, title);
    }
    int customMessage(const platform::CustomMessage &msg) override
    {
        QPointer<frmMess> f = new frmMess;
        f->Run(msg.text, msg.buttons, msg.title, msg.icon, msg.applyToAllText, msg.timeoutSeconds > 0);
        int result = f ? f->SelButton : platform::kMessageTimedOut;
        if (f && !msg.applyToAllText.isEmpty() && f->chk.Value() == 1)
            result += platform::kApplyToAll;
        if (f && !f->Unload())
            f->deleteLater();
        return result;
    }
};

} // namespace

void TranslateForm(Form &form, int skipCaption)
{
    for (Control *c : std::vector<Control *>(form.controls()))
        if (!untranslated(c->Tag()))
            translateControl(*c);
    for (MenuItem *m : std::vector<MenuItem *>(form.menuItems()))
        m->rewriteTexts([](TextItem &t) {
            if (!untranslated(t.tag) && t.role == TextRole::Caption)
                t.text = TranslateText(t.text);
        });
    if (skipCaption != 1)
        form.setCaption(TranslateText(form.Caption()));
}

void TranslateForm(Control &control, int)
{
    if (auto *grid = dynamic_cast<FlexGrid *>(&control)) {
        grid->rewriteTexts([](TextItem &t) {
            if (t.role == TextRole::Header)
                t.text = TranslateText(t.text);
        });
        return;
    }
    platform::messages().msgBox(TranslateText(QStringLiteral("Typ objektu není definován")), platform::vbCritical,
                                TranslateText(QStringLiteral("Nastaveni jazykove verze programu")));
}

void RestoreGridColumnWidths(FlexGrid &grid, const QString &suffix)
{
    GridWidths w(grid);
    RestoreGridColumnWidths(static_cast<ColumnWidths &>(w), suffix);
}

void SaveGridColumnWidths(const FlexGrid &grid, const QString &suffix)
{
    const GridWidths w(grid);
    SaveGridColumnWidths(static_cast<const ColumnWidths &>(w), suffix);
}

void ReplaceControlsBackColor(Form &form, const QColor &oldColor, const QColor &newColor)
{
    for (Control *c : form.controls()) {
        if (dynamic_cast<FlexGrid *>(c))
            continue;
        if (c->BackColor() == oldColor)
            c->setBackColor(newColor);
    }
}

void ProposeText(TextBox &box, const QString &text)
{
    box.setText(text);
    box.setSelStart(0);
    box.setSelLength(int(box.Text().size()));
}

int ShowMessage(const QString &text, const QStringList &buttons, const QString &title, int icon,
                const QString &checkCaption, bool autoClose)
{
    Q_UNUSED(icon);
    if (buttons.size() > 5)
        throw platform::VbError(9, QStringLiteral("Index mimo rozsah"));
    int used = 0, only = -1;
    for (int i = 0; i < buttons.size(); ++i)
        if (!buttons[i].isEmpty()) {
            ++used;
            only = i;
        }
    if (used == 1)
        return only;
    platform::CustomMessage msg;
    msg.text = text;
    msg.title = title;
    msg.buttons = buttons;
    msg.defaultButton = -1;  // no button is the default
    msg.applyToAllText = checkCaption;
    msg.timeoutSeconds = autoClose ? 5 : 0;
    return platform::messages().customMessage(msg);
}

bool MayDropChanges(bool changed, const QString &title, int icon)
{
    return !changed ||
           platform::messages().msgBox(TranslateText(QStringLiteral("Provedené změny nebudou zapsány. Pokračovat?")),
                                       platform::vbYesNo | icon, title) == platform::vbYes;
}

void installMessageWindow()
{
    platform::messages();  // the default boxes exist before they are handed over
    auto service = std::make_unique<MessageWindowService>();
    MessageWindowService *raw = service.get();
    raw->boxes = platform::setService(std::move(service));
}

} // namespace modMain
