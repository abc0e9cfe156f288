#include "menubar.h"

#include <QActionEvent>
#include <QMenu>
#include <QMetaObject>
#include <QResizeEvent>
#include <QStyle>

namespace platform::forms {

WrappingMenuBar::WrappingMenuBar(QWidget *parent) : QMenuBar(parent)
{
    setNativeMenuBar(false);
}

QMenuBar *WrappingMenuBar::barOf(QAction *a) const
{
    if (actions().contains(a))
        return const_cast<WrappingMenuBar *>(this);
    for (QMenuBar *r : rows_)
        if (r->actions().contains(a))
            return r;
    return nullptr;
}

// The width Qt's own bar gives the item, as it lays out the row that holds it: each
// title is measured once per layout of its row, by that row alone.
int WrappingMenuBar::itemWidth(QAction *a) const
{
    QMenuBar *bar = barOf(a);
    const int width = bar ? bar->actionGeometry(a).width() : 0;
    return width > 0 ? width + style()->pixelMetric(QStyle::PM_MenuBarItemSpacing, nullptr, this) : 0;
}

// The room for items in a row of the given width: the row's panel, margins and the
// spacing before its first item are off.
int WrappingMenuBar::rowRoom(int width) const
{
    QStyle *st = style();
    const int spacing = st->pixelMetric(QStyle::PM_MenuBarItemSpacing, nullptr, this);
    const int margin = st->pixelMetric(QStyle::PM_MenuBarHMargin, nullptr, this);
    const int panel = st->pixelMetric(QStyle::PM_MenuBarPanelWidth, nullptr, this);
    return width - 2 * panel - 2 * margin - spacing;
}

int WrappingMenuBar::singleRowWidth() const
{
    int width = -rowRoom(0);
    for (QAction *a : all_)
        width += itemWidth(a);
    return width;
}

int WrappingMenuBar::rowHeight() const
{
    return QMenuBar::sizeHint().height();
}

// Menus in order, a row filled as far as it goes; a row holds at least one visible
// menu, however narrow the bar.
std::vector<QList<QAction *>> WrappingMenuBar::split(int width) const
{
    std::vector<QList<QAction *>> rows(1);
    const int room = rowRoom(width);
    int used = 0;
    bool anyVisible = false;
    for (QAction *a : all_) {
        const int w = itemWidth(a);
        if (w > 0 && anyVisible && used + w > room) {
            rows.emplace_back();
            used = 0;
        }
        rows.back().append(a);
        used += w;
        anyVisible = anyVisible || w > 0;
    }
    return rows;
}

void WrappingMenuBar::relayout()
{
    queued_ = false;
    const int before = rowCount();
    std::vector<QList<QAction *>> rows = split(width());
    auto apply = [this, &rows] {
        moving_ = true;
        while (rows_.size() + 1 < rows.size()) {
            auto *r = new QMenuBar(this);
            r->setNativeMenuBar(false);
            rows_.push_back(r);
        }
        while (rows_.size() + 1 > rows.size()) {
            delete rows_.back();
            rows_.pop_back();
        }
        for (size_t i = 0; i < rows.size(); ++i) {
            QMenuBar *bar = i == 0 ? static_cast<QMenuBar *>(this) : rows_[i - 1];
            if (bar->actions() == rows[i])
                continue;
            for (QAction *a : bar->actions())
                bar->removeAction(a);
            bar->addActions(rows[i]);
        }
        moving_ = false;
        const int h = rowHeight();
        for (size_t i = 0; i < rows_.size(); ++i) {
            rows_[i]->setGeometry(0, int(i + 1) * h, width(), h);
            rows_[i]->show();
        }
    };
    apply();
    // Qt's bar decides what it shows: an item it would put behind its extension button
    // goes on in the next row.
    for (size_t i = 0; i < rows.size(); ++i) {
        QMenuBar *bar = i == 0 ? static_cast<QMenuBar *>(this) : rows_[i - 1];
        for (;;) {
            int visible = 0;
            QAction *last = nullptr;
            for (QAction *a : rows[i])
                if (a->isVisible()) {
                    ++visible;
                    last = a;
                }
            if (visible < 2)
                break;
            const int margin = style()->pixelMetric(QStyle::PM_MenuBarHMargin, nullptr, bar);
            if (bar->rect().adjusted(margin, 0, -margin, 0).contains(bar->actionGeometry(last)))
                break;
            if (i + 1 == rows.size())
                rows.emplace_back();
            // The item and the hidden ones after it move down.
            const qsizetype at = rows[i].indexOf(last);
            rows[i + 1] = rows[i].mid(at) + rows[i + 1];
            rows[i] = rows[i].mid(0, at);
            apply();
        }
    }
    if (rowCount() != before)
        updateGeometry();
}

QSize WrappingMenuBar::sizeHint() const
{
    QSize s = QMenuBar::sizeHint();
    s.setHeight(heightForWidth(width()));
    return s;
}

QSize WrappingMenuBar::minimumSizeHint() const
{
    QSize s = QMenuBar::minimumSizeHint();
    s.setHeight(heightForWidth(width()));
    return s;
}

int WrappingMenuBar::heightForWidth(int width) const
{
    const int rows = width == this->width() && !queued_ ? rowCount() : int(split(width).size());
    return rows * rowHeight();
}

void WrappingMenuBar::actionEvent(QActionEvent *e)
{
    QMenuBar::actionEvent(e);
    if (moving_)
        return;
    QAction *a = e->action();
    if (e->type() == QEvent::ActionAdded) {
        const qsizetype at = e->before() ? all_.indexOf(e->before()) : -1;
        if (at >= 0)
            all_.insert(at, a);
        else
            all_.append(a);
        connect(a, &QAction::changed, this, [this] {
            if (!queued_) {
                queued_ = true;
                QMetaObject::invokeMethod(this, [this] { relayout(); }, Qt::QueuedConnection);
            }
        });
    } else if (e->type() == QEvent::ActionRemoved) {
        all_.removeAll(a);
        disconnect(a, nullptr, this, nullptr);
    } else {
        return;
    }
    if (!queued_) {
        queued_ = true;
        QMetaObject::invokeMethod(this, [this] { relayout(); }, Qt::QueuedConnection);
    }
}

void WrappingMenuBar::resizeEvent(QResizeEvent *e)
{
    QMenuBar::resizeEvent(e);
    if (e->oldSize().width() != e->size().width())
        relayout();
}

} // namespace platform::forms
