#pragma once

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>
#include <QLabel>

#include <map>
#include <tuple>

// The size a label's caption should get, found here independently of the program: counting up
// from 5 points, the last size before the first at which the caption, as one line, is as wide
// as the label or as high; 5 when even 5 points is too large.
inline int LinearFittingSize(const QLabel* label) {
    QFont canvas = label->font();
    int fitting = 5;
    for (int size = 5; size < 100000; ++size) {
        canvas.setPointSize(size);
        const QFontMetrics metrics(canvas);
        if (metrics.horizontalAdvance(label->text()) >= label->width())
            return fitting;
        if (metrics.height() >= label->height())
            return fitting;
        fitting = size;
    }
    ADD_FAILURE() << "the caption fits at every size";
    return fitting;
}

// The same, remembered: the search is slow under the sanitizers, and the steps show the same
// captions again and again.
inline int ReferenceFittingSize(const QLabel* label) {
    using TKey = std::tuple<QString, QString, int, int>;
    static std::map<TKey, int> known;
    QFont face = label->font();
    face.setPointSize(5); // the size the label has now does not matter
    const TKey key{face.toString(), label->text(), label->width(), label->height()};
    const auto found = known.find(key);
    if (found != known.end())
        return found->second;
    return known[key] = LinearFittingSize(label);
}
