#pragma once

// Control arrays: controls of one name told apart by Index, that grow at run time.
//
//     ControlArray<CommandButton> cmd{*this, "cmd"};      // element 0, at design
//     cmd.on(&CommandButton::Click, [this](int Index) { cmd_Click(Index); });
//     // or: FORMS_ON_ARRAY(cmd, CommandButton, Click);
//     cmd.load(1);                                         // the old "Load cmd(1)"
//
// A loaded element takes the design properties of the lowest element (caption,
// position, size, font, colours, Tag, ...) but is hidden, as the old forms made
// it, and comes last in the tab order. Event bindings made with on() apply to
// every element, present and future, with the element's index first.

#include "control.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace platform::forms {

template <class T>
class ControlArray {
public:
    // With element 0 made at design.
    ControlArray(Container &parent, const QString &name) : parent_(&parent), name_(name) { create(0); }
    // With no element yet (the design elements come with create()).
    ControlArray(Container &parent, const QString &name, std::nullptr_t) : parent_(&parent), name_(name) {}

    // A design element: default properties, visible; in another container than the
    // array's (the pages of a window that share one array) when one is given.
    T &create(int index, Container *in = nullptr)
    {
        auto c = std::make_unique<T>(in ? *in : *parent_, name_, index);
        T &ref = *c;
        items_[index] = std::move(c);
        applyBindings(ref);
        return ref;
    }

    // The old "Load ctl(i)": a hidden copy of the lowest element. Loading an index
    // that exists returns that element.
    T &load(int index)
    {
        if (auto it = items_.find(index); it != items_.end())
            return *it->second;
        T *proto = items_.empty() ? nullptr : items_.begin()->second.get();
        auto c = std::make_unique<T>(proto ? proto->container() : *parent_, name_, index);
        if (proto)
            c->copyPropertiesFrom(*proto);
        c->setVisible(false);
        T &ref = *c;
        items_[index] = std::move(c);
        applyBindings(ref);
        return ref;
    }

    void unload(int index) { items_.erase(index); }

    T &operator()(int index) const { return *items_.at(index); }
    T &operator[](int index) const { return *items_.at(index); }
    bool exists(int index) const { return items_.count(index) != 0; }
    int count() const { return static_cast<int>(items_.size()); }
    int LBound() const { return items_.empty() ? 0 : items_.begin()->first; }
    int UBound() const { return items_.empty() ? -1 : items_.rbegin()->first; }
    std::vector<int> indexes() const
    {
        std::vector<int> out;
        for (const auto &p : items_)
            out.push_back(p.first);
        return out;
    }
    const QString &Name() const { return name_; }

    // Binds an event of every element to a handler that gets the element's index first.
    template <class C, class... Args, class H>
    void on(std::function<void(Args...)> C::*event, H handler)
    {
        auto bindOne = [event, handler](T &c) {
            const int index = c.Index();
            (c.*event) = [handler, index](Args... args) { handler(index, std::forward<Args>(args)...); };
        };
        bindings_.push_back(bindOne);
        for (auto &p : items_)
            bindOne(*p.second);
    }

private:
    void applyBindings(T &c)
    {
        for (auto &b : bindings_)
            b(c);
    }

    Container *parent_;
    QString name_;
    std::map<int, std::unique_ptr<T>> items_;
    std::vector<std::function<void(T &)>> bindings_;
};

// Binds an event of every element of a control array to the window's member
// function <array>_<event>(Index, ...): FORMS_ON_ARRAY(cmd, CommandButton, Click).
#define FORMS_ON_ARRAY(arr, Type, event)                                                     \
    (arr).on(&Type::event, [this](int Index, auto &&...args) {                                 \
        this->arr##_##event(Index, std::forward<decltype(args)>(args)...);                     \
    })

} // namespace platform::forms
