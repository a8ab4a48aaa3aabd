#pragma once

#include "platform/Environment.h"

#include <memory>

class QTranslator;
class QWidget;

namespace platform {

// Qt's own Russian texts (buttons, print and file dialogs), loaded from the
// Qt installation into `translator` and installed for the application. False
// when Qt's translations are not installed: its dialogs then speak English.
bool InstallQtRussian(QTranslator& translator);

// The Qt implementations of the platform interfaces, installed into Env()
// for as long as this object lives.
class QtEnvironment {
public:
    QtEnvironment();
    ~QtEnvironment();
    QtEnvironment(const QtEnvironment&) = delete;
    QtEnvironment& operator=(const QtEnvironment&) = delete;

    // Message boxes and the folder picker are owned by this window.
    void SetOwnerWindow(QWidget* window);

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
    Environment saved_;
};

} // namespace platform
