/*
 * Checks QtDeviceContext by the pixels it leaves on a QImage. Some tests look only at the bounds
 * of the dark pixels; others draw the same thing with a plain QPainter and require the two images
 * to be equal. The widget supplies the screen's resolution, while the painter decides where the
 * drawing goes. Painters are ended before their images are examined, so that the drawing is
 * complete. The last tests cover a context without a painter and the millimetre sizes derived from
 * the resolution.
 */
#include "platform/qt/QtDeviceContext.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// The rows and columns of an image that hold any dark pixel.
struct InkBox {
    // Inclusive pixel positions; -1 in all four means that no dark pixel was found.
    int left = -1, top = -1, right = -1, bottom = -1;
};

InkBox InkOf(const QImage& image) {
    InkBox box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                // Rows are scanned downwards, so the first dark row fixes the top, and the bottom
                // simply takes the latest one.
                if (box.top < 0)
                    box.top = y;
                box.bottom = y;
                // The left edge needs its own test for "unset", since a minimum with -1 would stay
                // -1. For the right edge the maximum with -1 already gives x.
                box.left = box.left < 0 ? x : std::min(box.left, x);
                box.right = std::max(box.right, x);
            }
    return box;
}

TEST(QtDeviceContext, PlacesTextByItsTopLeftCorner) {
    QWidget widget;
    QImage image(400, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    platform::QtDeviceContext dc(&widget, &painter);
    // Sizes are in tenths of a point: 140 is 14 pt.
    const platform::FontHandle font = dc.CreatePointFont(140, "Times New Roman");
    // The earlier font is kept so that it can be selected again before the new one is deleted; a
    // font still selected must not be deleted.
    const platform::FontHandle previous = dc.SelectFont(font);
    // Must be measured while the font is selected, as the extent bounds the ink checked below.
    const platform::Size extent = dc.GetTextExtent("ЭНРИ");
    dc.TextOut(50, 40, "ЭНРИ");
    dc.SelectFont(previous);
    dc.DeleteFont(font);
    painter.end();
    const InkBox box = InkOf(image);
    EXPECT_GE(box.top, 40);
    EXPECT_LE(box.bottom, 40 + extent.cy);
    EXPECT_GE(box.left, 50);
    EXPECT_LE(box.right, 50 + extent.cx);
    // Guards the upper bounds against an empty extent. A picture without ink already fails the
    // lower bounds, because its box holds -1.
    EXPECT_GT(extent.cx, 0);
}

// Faces are named as the report file names them; whether the system has the
// font or draws it in a stand-in, the text must look as Qt draws that face.
TEST(QtDeviceContext, DrawsAFaceAsQtDrawsIt) {
    const QString text = QStringLiteral("Итого: 1234,56 Гкал");
    for (const char* face :
         {"Arial", "Times New Roman", "Liberation Sans", "Courier New", "No Such Face 42"}) {
        SCOPED_TRACE(face);
        QWidget widget;
        QImage expected(400, 60, QImage::Format_RGB32);
        expected.fill(Qt::white);
        QPainter qt(&expected);
        QFont font{QString::fromUtf8(face)};
        font.setPointSizeF(12);
        qt.setFont(font);
        qt.setPen(Qt::black);
        // drawText takes the baseline, TextOut the top of the text. Adding the ascent, measured
        // for the same widget, makes both start at y = 10.
        qt.drawText(QPoint(10, 10 + QFontMetrics(font, &widget).ascent()), text);
        qt.end();

        QImage image(400, 60, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        platform::QtDeviceContext dc(&widget, &painter);
        // 120 tenths of a point match the 12 pt set on the expected side.
        dc.SelectFont(dc.CreatePointFont(120, face));
        dc.TextOut(10, 10, text.toStdString());
        painter.end();
        EXPECT_EQ(image, expected);
    }
}

// A view keeps the glyphs it shaped for a text: drawn again from them, and
// the first time too, the text has the pixels drawText gives it.
TEST(QtDeviceContext, KeptGlyphsDrawAsDrawTextDraws) {
    const char* texts[] = {"Отчет о потреблении тепловой энергии и теплоносителя",
                           "1234,56",
                           "-0.250",
                           "Tнар1 Tпр11",
                           "Температура холодной воды, °C:",
                           "\"КВЕРН\" /___/",
                           "ЭНРИ-6X",
                           "a\tb"};
    QWidget widget;
    // One cache serves both faces and both passes, so an entry must be told apart by its font as
    // well as its text; otherwise Arial would be drawn with the glyphs kept for Times New Roman.
    platform::TextCache cache;
    for (const char* face : {"Times New Roman", "Arial"}) {
        SCOPED_TRACE(face);
        QFont font{QString::fromUtf8(face)};
        font.setPointSizeF(8);
        QImage expected(700, 160, QImage::Format_RGB32);
        expected.fill(Qt::white);
        QPainter qt(&expected);
        qt.setPen(Qt::black);
        const QFontMetrics metrics(font, &widget);
        QImage image(expected.size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        for (int pass = 0; pass < 2; ++pass) { // shaped, then kept
            // A new context for each pass leaves the cache as the only thing carried over to the
            // second one.
            platform::QtDeviceContext dc(&widget, &painter, &cache);
            dc.SelectFont(dc.CreatePointFont(80, face));
            // Eight texts 9 pixels apart start at y = 2 to 65 in the first pass and at 82 to 145
            // in the second, so the passes do not overlap.
            int y = 2 + pass * 80;
            for (const char* text : texts) {
                const int x = 5 + pass * 3; // another place for the kept glyphs
                dc.TextOut(x, y, text);
                // Resolves the font for the widget's resolution, so that the expected text is not
                // sized by the image's own.
                qt.setFont(QFont(font, &widget));
                qt.drawText(QPoint(x, y + metrics.ascent()), QString::fromUtf8(text));
                y += 9;
            }
        }
        qt.end();
        painter.end();
        EXPECT_EQ(image, expected);
    }
}

// Checks the row and the starting column only; the far end is covered by the comparison with the
// pen below.
TEST(QtDeviceContext, DrawsOnePixelLines) {
    QWidget widget;
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    platform::QtDeviceContext dc(&widget, &painter);
    dc.Line(10, 20, 80, 20);
    painter.end();
    const InkBox box = InkOf(image);
    EXPECT_EQ(box.top, 20);
    EXPECT_EQ(box.bottom, 20);
    EXPECT_EQ(box.left, 10);
}

// Screen lines are filled strips: they must set exactly the pixels of the
// one-pixel black pen, in either direction, at the edges and beyond them.
TEST(QtDeviceContext, ScreenLinesSetThePixelsOfThePen) {
    struct Span {
        int x1, y1, x2, y2;
    };
    // Besides both directions, the list holds a single point, a two-pixel line, lines that start
    // and end outside the image, and one diagonal, which no single filled strip can draw.
    for (const Span& line : {Span{10, 20, 80, 20}, Span{80, 20, 10, 20}, Span{30, 5, 30, 95},
                             Span{30, 95, 30, 5}, Span{40, 40, 40, 40}, Span{40, 40, 41, 40},
                             Span{-20, 0, 150, 0}, Span{99, -10, 99, 300}, Span{5, 10, 60, 70}}) {
        QImage expected(100, 100, QImage::Format_RGB32);
        expected.fill(Qt::white);
        QPainter pen(&expected);
        // Width 0 is Qt's cosmetic pen, one pixel wide under any transform.
        pen.setPen(QPen(Qt::black, 0));
        pen.drawLine(line.x1, line.y1, line.x2, line.y2);
        pen.end();
        QWidget widget;
        QImage drawn(100, 100, QImage::Format_RGB32);
        drawn.fill(Qt::white);
        QPainter painter(&drawn);
        platform::QtDeviceContext dc(&widget, &painter);
        dc.Line(line.x1, line.y1, line.x2, line.y2);
        painter.end();
        EXPECT_EQ(drawn, expected) << line.x1 << ',' << line.y1 << ' ' << line.x2 << ',' << line.y2;
    }
}

// Without a painter the drawing calls do nothing, but measuring, page calls and device
// capabilities still answer.
TEST(QtDeviceContext, MeasuresWithoutAPainter) {
    QWidget widget;
    platform::QtDeviceContext dc(&widget, nullptr);
    dc.TextOut(0, 0, "nothing drawn, nothing broken");
    dc.Line(0, 0, 10, 0);
    EXPECT_GT(dc.GetTextExtent("abc").cx, 0);
    EXPECT_GT(dc.GetAverageCharWidth(), 0);
    EXPECT_TRUE(dc.StartDoc("screen"));
    EXPECT_TRUE(dc.StartPage());
    EXPECT_GT(dc.GetDeviceCaps(platform::DeviceCap::LogPixelsY), 0);
}

} // namespace

namespace {

// Millimetres and points from one resolution: an 8-pt line fits its 4-mm row
// whatever the monitor, and the view's device says so.
TEST(QtDeviceContext, ScreenMillimetresFollowTheLogicalResolution) {
    for (const int dpi : {72, 96, 120, 144, 192}) {
        const platform::DeviceCaps caps = platform::LogicalScreenCaps(1920, 1080, dpi, dpi);
        const double pixelsPerMm = static_cast<double>(caps.horzRes) / caps.horzSize;
        // At 96 dpi an 8-pt line is 10.67 pixels high, and 4 mm are about 15.1 pixels.
        const double eightPoints = 8.0 * dpi / 72.0;
        // The tolerance absorbs the rounding of the size to whole millimetres: at 120 dpi 1920
        // pixels are 406.4 mm, so the ratio is slightly off.
        EXPECT_NEAR(pixelsPerMm, dpi / 25.4, 0.02) << dpi;
        EXPECT_LT(eightPoints, 4 * pixelsPerMm) << dpi;
    }
    EXPECT_EQ(platform::LogicalScreenCaps(1920, 1080, 96, 96).horzSize, 508);
    // 1080 / 96 x 25.4 = 285.75, so the size is rounded to the nearest millimetre and not cut.
    EXPECT_EQ(platform::LogicalScreenCaps(1920, 1080, 96, 96).vertSize, 286);

    QWidget widget;
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter painter(&image);
    const platform::QtDeviceContext dc(&widget, &painter);
    const platform::DeviceCaps expected = platform::LogicalScreenCaps(
        dc.GetDeviceCaps(platform::DeviceCap::HorzRes),
        dc.GetDeviceCaps(platform::DeviceCap::VertRes), widget.logicalDpiX(), widget.logicalDpiY());
    EXPECT_EQ(dc.GetDeviceCaps(platform::DeviceCap::HorzSize), expected.horzSize);
    EXPECT_EQ(dc.GetDeviceCaps(platform::DeviceCap::VertSize), expected.vertSize);
    EXPECT_EQ(dc.GetDeviceCaps(platform::DeviceCap::LogPixelsY), widget.logicalDpiY());
}

} // namespace
