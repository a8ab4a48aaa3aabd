#include "platform/qt/QtEnvironment.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    platform::QtEnvironment environment;
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Отчет ЭНРИ-6X"));
    environment.SetOwnerWindow(&window);
    window.show();
    return application.exec();
}
