#include "platform/Environment.h"
#include "report/Dispatcher.h"
#include "state/ReportState.h"
#include "view/qt/ReportView.h"

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Renders the view of a fixture report and saves it as a PNG, in
// SVOD_SCREENSHOTS when that names a folder, else in a temporary one.
QImage RenderFixture(const char* fixture, const QString& pngName, const QString& folder) {
    const std::filesystem::path file = std::filesystem::path(SVOD_FIXTURES) / fixture;
    EXPECT_EQ(LoadReportFile(nullptr, &file), LOAD_BUILT) << fixture;
    CSvod_6XView view;
    view.DrawNow();
    view.widget()->resize(view.ContentSize());
    const QImage image = view.widget()->grab().toImage();
    EXPECT_TRUE(image.save(QDir(folder).filePath(pngName)));
    return image;
}

// Share of dark pixels in a band of the image (fractions of its height).
double Ink(const QImage& image, double from, double to) {
    long dark = 0, all = 0;
    for (int y = static_cast<int>(from * image.height()); y < static_cast<int>(to * image.height());
         ++y)
        for (int x = 0; x < image.width(); ++x, ++all)
            dark += qGray(image.pixel(x, y)) < 128;
    return all ? static_cast<double>(dark) / all : 0.0;
}

class Screenshot6263 : public ::testing::Test {
protected:
    void SetUp() override {
        ResetReportState();
        ASSERT_TRUE(dir_.isValid());
        g_Settings.RootDir = dir_.path().toStdString();
        const QByteArray keep = qgetenv("SVOD_SCREENSHOTS");
        folder_ = keep.isEmpty() ? dir_.path() : QString::fromLocal8Bit(keep);
    }
    void TearDown() override { ResetReportState(); }

    platform::TestEnvironment env_;
    QTemporaryDir dir_;
    QString folder_;
};

TEST_F(Screenshot6263, ReportsLookLikePaperReports) {
    struct Case {
        const char* fixture;
        const char* png;
        double heightByWidth; // of the scroll area: pages stacked
    } cases[] = {
        {"62/daily-gap-and-drift.rpt", "enri62.png", 420.0 / 297.0},
        {"63/enri63m-monthly-no-data.rpt", "enri63m.png", 630.0 / 297.0},
        {"63/enri63-daily-intervals.rpt", "enri63.png", 420.0 / 297.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        const QImage image = RenderFixture(c.fixture, c.png, folder_);
        ASSERT_FALSE(image.isNull());
        EXPECT_NEAR(static_cast<double>(image.height()) / image.width(), c.heightByWidth, 0.02);
        EXPECT_TRUE(g_Tables.Drawn);
        // The first page carries title, header, grid and rows in its upper
        // part, readings and signatures lower down; the title in its first
        // 8 mm is black like the rest.
        const double page = 210.0 / (c.heightByWidth * 297.0);
        EXPECT_GT(Ink(image, 0.0, page * 8.0 / 210.0), 0.01);
        EXPECT_GT(Ink(image, 0.0, page * 0.5), 0.01);
        EXPECT_GT(Ink(image, page * 0.5, page), 0.001);
    }
}

} // namespace
