#pragma once

// What a test sees of a widget as drawn: its picture and how many pixels have a colour.

#include "ProfileColours.h"

#include <QImage>
#include <QWidget>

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
