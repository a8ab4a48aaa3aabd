#include "platform/Environment.h"

#include <cstdlib>
#include <filesystem>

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

// Copies the current pointers before replacing them with this object's members. The destructor
// body restores them before those members are destroyed, so Env does not keep pointers to them.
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
    // Asked at run time, so another user or a moved installation is judged
    // by where this program really is.
    std::error_code error;
    // The error_code overload reports a failed lookup without throwing, which leads on to the user
    // folders below.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error && program.has_parent_path())
        return program.parent_path().string();
    const char* data = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // Variables set to an empty string count as unset. With only HOME=/home/u the base is
    // /home/u/.local/share; with neither, the result is a relative path.
    const std::filesystem::path base = data && *data ? std::filesystem::path(data)
                                       : home && *home
                                           ? std::filesystem::path(home) / ".local" / "share"
                                           : std::filesystem::path();
    return (base / "Kverno" / "Svod_6X").string();
#endif
}

std::string CutTrailingSeparator(std::string folder) {
    // Removes a single separator: "a//" becomes "a/", and a lone "/" becomes empty.
    if (!folder.empty() && (folder.back() == '\\' || folder.back() == '/'))
        folder.pop_back();
    return folder;
}

} // namespace platform
