#include "platform/Shell.h"

#include <filesystem>

namespace platform {

namespace {

bool IsFolder(const std::optional<std::string>& folder) {
    std::error_code error;
    return folder && !folder->empty() && std::filesystem::is_directory(*folder, error);
}

} // namespace

std::string PickerStartFolder(Shell& shell, const std::string& wanted) {
    // A start that does not exist would leave its last name typed in the
    // picker, and choosing would give a folder that is not there.
    if (IsFolder(wanted))
        return wanted;
    if (auto documents = shell.DocumentsFolder(); IsFolder(documents))
        return *documents;
    return shell.HomeFolder().value_or(std::string());
}

} // namespace platform
