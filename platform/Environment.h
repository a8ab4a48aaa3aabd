#pragma once

#include "platform/Fonts.h"
#include "platform/Locale.h"
#include "platform/Notifier.h"
#include "platform/SettingsStore.h"
#include "platform/Shell.h"

#include <string>

namespace platform {

// What the program asks of the machine, in one place. The program installs
// the Qt implementations at start; until then (and in core tests) in-memory
// stand-ins answer.
struct Environment {
    SettingsStore* settings = nullptr;
    Notifier* notifier = nullptr;
    Locale* locale = nullptr;
    Fonts* fonts = nullptr;
    Shell* shell = nullptr;
};

Environment& Env();

// Shows a message box with the program's caption unless another is given.
Notifier::Answer ShowMessage(const std::string& text, Notifier::Icon icon = Notifier::Icon::Warning,
                             const std::string& caption = kAppCaption,
                             Notifier::Buttons buttons = Notifier::Buttons::Ok);

// Fresh in-memory stand-ins for one test; the previous environment returns
// when it goes out of scope.
class TestEnvironment {
public:
    TestEnvironment();
    ~TestEnvironment();
    TestEnvironment(const TestEnvironment&) = delete;
    TestEnvironment& operator=(const TestEnvironment&) = delete;

    MemorySettingsStore settings;
    RecordingNotifier notifier;
    FixedLocale locale;
    FixedFonts fonts;
    FakeShell shell;

private:
    Environment saved_;
};

// The program folder the Access rule compares with: on Windows the standard
// "C:\Program Files\Kverno\Svod_6X"; elsewhere the folder of the running
// program (else the user's standard program folder).
std::string StandardProgramFolder();

// Cuts one trailing folder separator ("\" or "/").
std::string CutTrailingSeparator(std::string folder);

} // namespace platform
