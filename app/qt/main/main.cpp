/*
 * Creates QApplication before the program object, so Qt also outlives its windows.
 */
#include "app/qt/Svod6XApp.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    CSvod_6XApp program;
    if (!program.InitInstance())
        return 0;
    return program.ExitInstance(application.exec());
}
