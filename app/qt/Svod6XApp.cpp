/*
 * Brings up the main window on an existing QApplication and takes it down again after the event
 * loop has returned.
 */
#include "app/qt/Svod6XApp.h"

#include "app/qt/MainFrame.h"
#include "export/ExportCommands.h"
#include "platform/qt/QtEnvironment.h"

#include <QApplication>

CSvod_6XApp::CSvod_6XApp() : environment_(std::make_unique<platform::QtEnvironment>()) {}

CSvod_6XApp::~CSvod_6XApp() = default;

bool CSvod_6XApp::InitInstance() {
    QApplication::setApplicationName(QStringLiteral("Svod_6X"));
    platform::InstallQtRussian(qtRussian_);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/svod.png")));
    frame_ = std::make_unique<CMainFrame>();
    environment_->SetOwnerWindow(frame_.get());
    frame_->show();
    return true;
}

int CSvod_6XApp::ExitInstance(int exitCode) {
    // The frame goes first, while the environment holding its pointer still exists.
    frame_.reset();
    AccessQuit();
    return exitCode;
}
