#include "platform/Environment.h"

namespace platform {
namespace {

struct Defaults {
    MemorySettingsStore settings;
    RecordingNotifier notifier;
    FixedLocale locale;
    FixedFonts fonts;
    FakeShell shell;
};

Environment MakeDefault() {
    static Defaults defaults;
    return {&defaults.settings, &defaults.notifier, &defaults.locale, &defaults.fonts,
            &defaults.shell};
}

} // namespace

Environment& Env() {
    static Environment environment = MakeDefault();
    return environment;
}

Notifier::Answer ShowMessage(const std::string& text, Notifier::Icon icon,
                             const std::string& caption, Notifier::Buttons buttons) {
    return Env().notifier->Show(text, caption, icon, buttons);
}

TestEnvironment::TestEnvironment() : saved_(Env()) {
    Env() = {&settings, &notifier, &locale, &fonts, &shell};
}

TestEnvironment::~TestEnvironment() {
    Env() = saved_;
}

std::string StandardProgramFolder() {
#if defined(_WIN32)
    return "C:\\Program Files\\Kverno\\Svod_6X";
#else
    return SVOD_PROGRAM_DIR;
#endif
}

std::string CutTrailingSeparator(std::string folder) {
    if (!folder.empty() && (folder.back() == '\\' || folder.back() == '/'))
        folder.pop_back();
    return folder;
}

} // namespace platform
