/*
 * Prints reports to real PDF files and judges the files themselves: pdfinfo gives the page count
 * and paper size, pdftoppm a picture whose dark pixels are counted. The main path builds a report
 * in the global state, draws it in a CSvod_6XView so that it is marked as drawn, prints it through
 * a back end that writes a PDF, and reads that file back. Tests of a print that fails or stops
 * early skip the view and set g_Tables.Drawn by hand. The fixture resets the global report state
 * before and after a test, since g_Header, g_Tables and g_Settings outlive it.
 */
#include "platform/Environment.h"
#include "platform/qt/QtEnvironment.h"
#include "report/Dispatcher.h"
#include "report/ReportWindow.h"
#include "state/ReportState.h"
#include "tests/view/Report60Fixture.h"
#include "view/ColumnLayout.h"
#include "view/qt/PrintJob.h"
#include "view/qt/ReportView.h"

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>

#include <gtest/gtest.h>

namespace {

// The zeros stay when pdfinfo cannot run or prints nothing usable, so a missing tool or file shows
// up as a failed page count, not as a crash.
struct PdfInfo {
    int pages = 0;
    double width = 0, height = 0; // points
};

// Runs pdfinfo synchronously and picks two lines out of its output by their prefixes; the other
// lines are ignored.
PdfInfo ReadPdfInfo(const QString& file) {
    QProcess process;
    process.start("pdfinfo", {file});
    process.waitForFinished();
    PdfInfo info;
    for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split('\n')) {
        if (line.startsWith("Pages:"))
            info.pages = line.mid(6).trimmed().toInt();
        if (line.startsWith("Page size:")) {
            // A line such as "Page size:  841.89 x 595.28 pts (A4)" is split into "841.89", "x",
            // "595.28" and so on, so the height is part 2 and not part 1.
            const QStringList parts = line.mid(10).simplified().split(' ');
            if (parts.size() >= 3) {
                info.width = parts[0].toDouble();
                info.height = parts[2].toDouble();
            }
        }
    }
    return info;
}

// Share of dark pixels in the upper and lower halves of the first page.
struct Ink {
    double top = 0, bottom = 0;
};

// Renders page 1 at 60 dpi and counts pixels darker than mid grey. With -singlefile the tool adds
// no page number, so the picture is exactly pngBase plus ".png". If no picture comes out, both
// shares stay 0 and the callers' lower bounds fail.
Ink InkOfFirstPage(const QString& pdf, const QString& pngBase) {
    QProcess::execute("pdftoppm",
                      {"-png", "-r", "60", "-f", "1", "-l", "1", "-singlefile", pdf, pngBase});
    const QImage image(pngBase + ".png");
    Ink ink;
    if (image.isNull())
        return ink;
    long dark[2] = {0, 0};
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ++dark[y < image.height() / 2 ? 0 : 1];
    // Half of the pixel count, taken as a real number. With an odd height the middle row is
    // counted in the lower half.
    const double half = image.width() * (image.height() / 2.0);
    ink.top = dark[0] / half;
    ink.bottom = dark[1] / half;
    return ink;
}

// A back end over the built print library whose printer writes `file` as a PDF.
QtPrintBackend PdfBackend(const QString& file) {
    // The callback stands in for the print dialog: it points the printer at the file and answers
    // true, as if the user had accepted. It holds its own copy of the name, because it runs after
    // this function has returned.
    return QtPrintBackend(
        nullptr,
        [file](QPrinter& printer, QWidget*) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(file);
            return true;
        },
        SVOD_PRINT_DIR);
}

class PrintPdfTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetReportState();
        FillColumnLayout();
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override { ResetReportState(); }

    // Uses EXPECT and not ASSERT, since a fatal assertion needs a function returning void. After a
    // failed print the path is still returned, and the caller's page checks then fail too.
    QString PrintToPdf(const QString& name) {
        const QString file = dir.filePath(name + ".pdf");
        QtPrintBackend backend = PdfBackend(file);
        EXPECT_EQ(view::PrintReport(backend), view::PrintResult::Printed);
        EXPECT_EQ(backend.printer().docName(), "Svod_6X printing...");
        return file;
    }

    platform::TestEnvironment env;
    QTemporaryDir dir;
};

// The standard form gives two landscape pages, heat and channels, whatever the system flags say.
// Form А-0 gives one portrait page for each system flagged "1": flags 1, 0, 1 make two pages,
// flags 0, 1, 0 make one.
TEST_F(PrintPdfTest, PrintsTheFormsPagesInTheirOrientation) {
    struct Case {
        const char* form;
        std::array<std::string, 3> systems;
        int pages;
        bool landscape;
    } cases[] = {
        {"Типовой", {"0", "0", "0"}, 2, true},
        {"А-0", {"1", "0", "1"}, 2, false},
        {"А-0", {"0", "1", "0"}, 1, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        fixture60::MakeMonthlyReport(31, c.form);
        g_Header.Systems = c.systems;
        CSvod_6XView view;
        view.DrawNow();
        ASSERT_TRUE(g_Tables.Drawn);
        const QString name = QString("report%1").arg(n++);
        const PdfInfo info = ReadPdfInfo(PrintToPdf(name));
        EXPECT_EQ(info.pages, c.pages) << c.form;
        EXPECT_EQ(info.width > info.height, c.landscape) << c.form;
        const Ink ink = InkOfFirstPage(dir.filePath(name + ".pdf"), dir.filePath(name));
        // Title, header block, grid and rows above; readings and signatures below.
        EXPECT_GT(ink.top, 0.01) << c.form;
        EXPECT_GT(ink.bottom, 0.002) << c.form;
        // Set this variable to a folder to look at the prints after the run, as the temporary
        // folder goes with the fixture. QFile::copy does not overwrite, so a file of the same name
        // already there stays as it was.
        if (const char* keep = std::getenv("SVOD_KEEP_PRINTS")) {
            QFile::copy(dir.filePath(name + ".pdf"), QString(keep) + "/" + name + ".pdf");
        }
    }
}

// The main frame as a builder sees it: drawing the active view at once.
class ViewWindow : public ReportWindow {
public:
    explicit ViewWindow(CSvod_6XView& view) : view_(view) {}
    void SetReportTitle(const std::string&) override {}
    void DrawActiveView() override { view_.DrawNow(); }

private:
    // Not owned: the view must outlive the window, so the test declares the view first.
    CSvod_6XView& view_;
};

TEST_F(PrintPdfTest, PrintsReportFilesOfBothForms) {
    struct Case {
        const char* file;
        int pages;
        bool landscape;
    } cases[] = {
        {"enri60_typical.rpt", 2, true},
        {"enri60_a0.rpt", 2, false},
    };
    g_Settings.RootDir = dir.path().toStdString();
    for (const Case& c : cases) {
        CSvod_6XView view;
        ViewWindow window(view);
        const std::filesystem::path file = std::filesystem::path(SVOD_FIXTURES) / "view" / c.file;
        ASSERT_EQ(LoadReportFile(&window, &file), LOAD_BUILT) << c.file;
        ASSERT_TRUE(g_Tables.Drawn) << c.file;
        EXPECT_EQ(g_Tables.DisplayLines->size(), 35u) << c.file; // 31 days, header, summaries
        const QString name = QString(c.file).section('.', 0, 0);
        const QString pdf = PrintToPdf(name);
        const PdfInfo info = ReadPdfInfo(pdf);
        EXPECT_EQ(info.pages, c.pages) << c.file;
        EXPECT_EQ(info.width > info.height, c.landscape) << c.file;
        const Ink ink = InkOfFirstPage(pdf, dir.filePath(name));
        EXPECT_GT(ink.top, 0.01) << c.file;
        EXPECT_GT(ink.bottom, 0.002) << c.file;
        if (const char* keep = std::getenv("SVOD_KEEP_PRINTS"))
            QFile::copy(pdf, QString(keep) + "/" + name + ".pdf");
    }
}

TEST_F(PrintPdfTest, AFileThatCannotBeWrittenIsAPrintFailure) {
    fixture60::MakeMonthlyReport(3, kFormStandard);
    g_Tables.Drawn = true;
    // The folder is never created, so the printer cannot open its output.
    QtPrintBackend backend = PdfBackend(dir.filePath("no such folder/report.pdf"));
    EXPECT_EQ(view::PrintReport(backend), view::PrintResult::Failed);
    EXPECT_EQ(env.notifier.Texts(), (std::vector<std::string>{"Общая ошибка печати документа"}));
}

// Without its print library the program has no printer: the job stops
// before any dialog, with the message of a missing printer.
TEST_F(PrintPdfTest, WithoutThePrintLibraryThereIsNoPrinter) {
    fixture60::MakeMonthlyReport(3, kFormStandard);
    g_Tables.Drawn = true;
    bool chosen = false;
    // The fixture's temporary folder holds no print library. The callback records that it was
    // called and would accept, so `chosen` staying false shows that the job stopped before
    // choosing a printer.
    QtPrintBackend backend(
        nullptr, [&](QPrinter&, QWidget*) { return chosen = true; }, dir.path().toStdString());
    EXPECT_EQ(view::PrintReport(backend), view::PrintResult::NoPrinter);
    EXPECT_FALSE(chosen);
    EXPECT_EQ(env.notifier.Texts(),
              (std::vector<std::string>{"Ошибка создания контекста принтера"}));
}

// The print command's own dialog comes from the loaded library, in Russian;
// cancelling it prints nothing and says nothing.
TEST_F(PrintPdfTest, ThePrintDialogIsQtsInRussianAndCancels) {
    fixture60::MakeMonthlyReport(3, kFormStandard);
    g_Tables.Drawn = true;
    QTranslator translator;
    ASSERT_TRUE(platform::InstallQtRussian(translator));
    std::string title;
    // Queued before the print starts, because the dialog blocks inside PrintReport; the timer
    // fires in the dialog's own event loop. Closing the dialog rejects it. If another widget or
    // none is modal, the title stays empty and the comparison below fails.
    QTimer::singleShot(0, [&] {
        QWidget* shown = QApplication::activeModalWidget();
        if (qobject_cast<QPrintDialog*>(shown))
            title = shown->windowTitle().toStdString();
        if (shown)
            shown->close();
    });
    QtPrintBackend backend(nullptr, {}, SVOD_PRINT_DIR);
    EXPECT_EQ(view::PrintReport(backend), view::PrintResult::Cancelled);
    QCoreApplication::removeTranslator(&translator);
    EXPECT_EQ(title, "Печать");
    EXPECT_TRUE(env.notifier.Texts().empty());
}

TEST_F(PrintPdfTest, PrinterPixelsPerMillimetreComeFromItsResolution) {
    QtPrintBackend backend = PdfBackend(dir.filePath("caps.pdf"));
    ASSERT_EQ(backend.ChoosePrinter(view::Orientation::Landscape),
              view::PrintBackend::Choice::Printer);
    const view::Scale scale = view::DeviceScale(backend.Printer());
    // 25.4 mm make an inch: at 1200 dpi this is 47.24 pixels per millimetre, and the 1% tolerance
    // is about 0.47.
    const double expected = backend.printer().resolution() / 25.4;
    EXPECT_NEAR(scale.x, expected, expected * 0.01);
    EXPECT_NEAR(scale.y, expected, expected * 0.01);
    // Landscape: the printable area is wider than high.
    EXPECT_GT(backend.Printer().GetDeviceCaps(platform::DeviceCap::HorzSize),
              backend.Printer().GetDeviceCaps(platform::DeviceCap::VertSize));
}

TEST_F(PrintPdfTest, ViewPaintsTheReportOnTheScreen) {
    fixture60::MakeMonthlyReport(31, kFormStandard);
    CSvod_6XView view;
    view.resize(900, 700);
    view.show();
    view.DrawNow();
    QCoreApplication::processEvents();
    const QImage shot = view.grab().toImage();
    if (const char* keep = std::getenv("SVOD_KEEP_PRINTS"))
        shot.save(QString(keep) + "/screen.png");
    long dark = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            dark += qGray(shot.pixel(x, y)) < 128;
    // For a 900 by 700 picture the bound is 6300 dark pixels.
    EXPECT_GT(dark, shot.width() * shot.height() / 100);
    // Two landscape pages are stacked on the screen, 297 mm wide and 420 mm high together.
    EXPECT_GT(view.ContentSize().height(), view.ContentSize().width());
}

// The first DrawNow finds no report ready after the reset, so the content size stays empty. With
// systems 1 and 2 flagged, the second stacks two portrait pages: 2 x 297 = 594 mm.
TEST_F(PrintPdfTest, ViewScrollsOverThePaperAfterTheFirstDraw) {
    CSvod_6XView view;
    EXPECT_EQ(view.ContentSize(), QSize(0, 0));
    view.DrawNow();
    EXPECT_EQ(view.ContentSize(), QSize(0, 0));
    fixture60::MakeMonthlyReport(3, kFormA0);
    g_Header.Systems = {"1", "1", "0"};
    view.DrawNow();
    EXPECT_TRUE(g_Tables.Drawn);
    const QSize size = view.ContentSize();
    ASSERT_GT(size.width(), 0);
    // 210 x 594 mm on the screen's scale.
    EXPECT_NEAR(static_cast<double>(size.height()) / size.width(), 594.0 / 210.0, 0.02);
}

} // namespace
