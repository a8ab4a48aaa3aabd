#pragma once

#include <QTranslator>

#include <memory>

class CMainFrame;
class QApplication;

namespace platform {
class QtEnvironment;
}

// The application object: creates and shows the main frame at start and
// quits the Access instance an export left running at the end.
class CSvod_6XApp {
public:
    CSvod_6XApp();
    ~CSvod_6XApp();
    CSvod_6XApp(const CSvod_6XApp&) = delete;
    CSvod_6XApp& operator=(const CSvod_6XApp&) = delete;

    // False ends the program at once.
    bool InitInstance();
    int ExitInstance(int exitCode);

private:
    QTranslator qtRussian_;
    std::unique_ptr<platform::QtEnvironment> environment_;
    std::unique_ptr<CMainFrame> frame_;
};
