#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace platform {

// A keyed collection whose keys compare without regard to letter case; adding a key
// that is already there fails and the first entry stays. Keys keep insertion order.
template <typename V>
class CiDictionary {
public:
    bool add(const QString &key, V value)
    {
        const QString k = fold(key);
        if (index_.contains(k))
            return false;
        index_.insert(k, items_.size());
        items_.push_back({key, std::move(value)});
        return true;
    }

    bool contains(const QString &key) const { return index_.contains(fold(key)); }

    const V *find(const QString &key) const
    {
        auto it = index_.constFind(fold(key));
        return it == index_.constEnd() ? nullptr : &items_[*it].second;
    }

    V value(const QString &key, const V &fallback = V()) const
    {
        const V *v = find(key);
        return v ? *v : fallback;
    }

    bool remove(const QString &key)
    {
        auto it = index_.find(fold(key));
        if (it == index_.end())
            return false;
        const qsizetype pos = *it;
        items_.erase(items_.begin() + pos);
        index_.erase(it);
        for (auto &p : index_)
            if (p > pos)
                --p;
        return true;
    }

    void clear() { items_.clear(); index_.clear(); }
    qsizetype count() const { return qsizetype(items_.size()); }
    bool isEmpty() const { return items_.empty(); }

    QStringList keys() const
    {
        QStringList out;
        for (const auto &p : items_)
            out << p.first;
        return out;
    }
    const std::vector<std::pair<QString, V>> &items() const { return items_; }

    static QString fold(const QString &key) { return key.toCaseFolded(); }

private:
    std::vector<std::pair<QString, V>> items_;
    QHash<QString, qsizetype> index_;
};

} // namespace platform
