#pragma once

// The texts of the numbers of one list fill: a list repeats its values and a number's
// format costs more than the rest of its cell, so each value is formatted once.

#include <QHash>
#include <QString>
#include <cstring>

class NumberTexts {
public:
    template <typename Format> QString get(double value, Format &&format)
    {
        quint64 key;
        std::memcpy(&key, &value, sizeof key);
        if (const auto it = texts_.constFind(key); it != texts_.constEnd())
            return *it;
        // A list of ever new values keeps the memory bounded.
        if (texts_.size() >= 1 << 15)
            texts_.clear();
        return *texts_.insert(key, format(value));
    }

private:
    QHash<quint64, QString> texts_;
};
