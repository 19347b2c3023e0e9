#pragma once

// What a test sees of a widget as drawn: its picture, its pixels of a colour, and where its ink
// lies.

#include "ProfileColours.h"

#include <QImage>
#include <QWidget>

#include <algorithm>

inline QImage Picture(QWidget& widget) {
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

inline QImage Picture(QWidget* widget) {
    return Picture(*widget);
}

inline int Count(const QImage& image, TRgb colour) {
    const QRgb wanted = qRgb(colour.Red, colour.Green, colour.Blue);
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += (image.pixel(x, y) | 0xff000000) == wanted;
    return n;
}

// The pixels that are not the ground (the top left pixel's colour): whether there are any,
// whether one touches the picture's edge (the text cut off), and how far they reach across.
struct TInk {
    bool Inked = false;
    bool OnEdge = false;
    int Left = 0;
    int Right = -1;
};

inline TInk InkOf(const QImage& picture) {
    const QRgb ground = picture.pixel(0, 0);
    TInk ink;
    ink.Left = picture.width();
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixel(x, y) == ground)
                continue;
            ink.Inked = true;
            ink.Left = std::min(ink.Left, x);
            ink.Right = std::max(ink.Right, x);
            ink.OnEdge = ink.OnEdge || x == 0 || y == 0 || x == picture.width() - 1 ||
                         y == picture.height() - 1;
        }
    return ink;
}
