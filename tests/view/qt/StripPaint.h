#pragma once

// A paint of an exposed strip leaves out texts, lines and rows that cannot
// reach it: inside the strip it must give the pixels a whole paint gives.

#include "view/qt/ReportView.h"

#include <QImage>
#include <QRegion>

#include <gtest/gtest.h>

namespace strippaint {

inline QImage Paint(QWidget& canvas, const QRect& area) {
    QImage image(canvas.size(), QImage::Format_RGB32);
    image.fill(Qt::red);
    canvas.render(&image, area.topLeft(), QRegion(area));
    return image;
}

// The canvas of a view over the report in the state, painted whole and in
// strips: a scroll step down and one to the right, at the top, inside and at
// the end.
inline void ExpectStripsAsTheWholePaint() {
    CSvod_6XView view;
    view.DrawNow();
    QWidget& canvas = *view.widget();
    canvas.resize(view.ContentSize());
    const QImage whole = Paint(canvas, canvas.rect());
    const int w = canvas.width(), h = canvas.height();
    const QRect strips[] = {{0, 0, w, 20},         {0, h / 7, w, 20}, {0, h / 3 + 5, w, 20},
                            {0, h - 20, w, 20},    {w / 2, 0, 20, h}, {w - 20, 0, 20, h},
                            {w / 5, h / 9, 37, 23}};
    for (const QRect& strip : strips) {
        const QImage part = Paint(canvas, strip);
        int differing = 0;
        for (int y = strip.top(); y <= strip.bottom(); ++y)
            for (int x = strip.left(); x <= strip.right(); ++x)
                differing += part.pixel(x, y) != whole.pixel(x, y);
        EXPECT_EQ(differing, 0) << strip.x() << "," << strip.y() << " " << strip.width() << "x"
                                << strip.height();
    }
}

} // namespace strippaint
