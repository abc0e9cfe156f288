#include "placement.h"

#include "controls.h"

#include <QtGlobal>

namespace platform::forms {

namespace {

template <class C> bool setCaptionOf(Control &control, const QString &caption)
{
    auto *c = dynamic_cast<C *>(&control);
    if (c)
        c->setCaption(caption);
    return c != nullptr;
}

void setCaption(Control &control, const char *utf8)
{
    const QString caption = QString::fromUtf8(utf8);
    if (!(setCaptionOf<Label>(control, caption) || setCaptionOf<CommandButton>(control, caption) ||
          setCaptionOf<CheckBox>(control, caption) || setCaptionOf<OptionButton>(control, caption) ||
          setCaptionOf<Frame>(control, caption)))
        qWarning("%s shows no caption", qPrintable(control.Name()));
}

} // namespace

void Place(std::initializer_list<Placement> table)
{
    for (const Placement &p : table) {
        if (p.caption)
            setCaption(p.control, p.caption);
        p.control.Move(p.left, p.top, p.width, p.height);
    }
}

} // namespace platform::forms
