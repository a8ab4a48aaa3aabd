// The baseline of a timed start: a main window with a menu bar and a status
// text, whose central widget paints one line of text (the font set-up every
// window pays). With SVOD_QUIT_AFTER_REPORT_PAINT set it ends once the event
// loop is idle after its first paint, as the program does after its report.
#include "platform/qt/WhenIdle.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QStatusBar>
#include <QWidget>

namespace {

class Text : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.drawText(20, 40, QStringLiteral("Отчет ЭНРИ-6X"));
        if (!quitting_ && !qEnvironmentVariableIsEmpty("SVOD_QUIT_AFTER_REPORT_PAINT")) {
            quitting_ = true;
            platform::CallWhenIdle([] { QCoreApplication::exit(0); });
        }
    }

private:
    bool quitting_ = false;
};

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("Файл"))->addAction(QStringLiteral("Выход"));
    window.statusBar()->showMessage(QStringLiteral("Готово"));
    window.setCentralWidget(new Text);
    window.resize(1000, 700);
    window.show();
    return application.exec();
}
