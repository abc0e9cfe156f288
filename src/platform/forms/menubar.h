#pragma once

// The main window's menu bar, which wraps as the old frame's did: the top-level
// menus that do not fit the width go on in further rows below the first, so every
// one of them is a click away at any width (Qt's own bar hides them behind its
// extension button). The first row is this bar itself; each further row is a bar
// of its own inside it. Add menus with addAction() as to any menu bar; actions()
// answers the first row only, allMenus() every menu in its order.

#include <QList>
#include <QMenuBar>
#include <vector>

namespace platform::forms {

class WrappingMenuBar : public QMenuBar {
public:
    explicit WrappingMenuBar(QWidget *parent = nullptr);

    // Every top-level menu's action in the order added, visible or not.
    const QList<QAction *> &allMenus() const { return all_; }
    // The number of rows the bar uses at its present width.
    int rowCount() const { return int(rows_.size()) + 1; }
    // The bar that shows the action (this one or a further row), nullptr for none.
    QMenuBar *barOf(QAction *a) const;
    // The width of one row holding every visible menu.
    int singleRowWidth() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

protected:
    void actionEvent(QActionEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    int itemWidth(QAction *a) const;
    int rowHeight() const;
    int rowRoom(int width) const;
    std::vector<QList<QAction *>> split(int width) const;
    void relayout();

    QList<QAction *> all_;
    std::vector<QMenuBar *> rows_;
    bool moving_ = false;
    bool queued_ = false;
};

} // namespace platform::forms
