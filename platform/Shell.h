#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

// Documents, web addresses, special folders and the folder picker.
class Shell {
public:
    virtual ~Shell() = default;
    virtual bool OpenDocument(const std::string& path) = 0;
    virtual bool OpenUrl(const std::string& url) = 0;
    virtual std::optional<std::string> DocumentsFolder() = 0;
    virtual std::optional<std::string> HomeFolder() = 0;
    // Shows the folder picker; `folder` is the start folder and, on true, the choice.
    virtual bool PickFolder(const std::string& title, std::string& folder) = 0;
};

// Where the folder picker opens for a wanted start: that folder when it
// exists, else the Documents folder when it exists, else the home folder.
std::string PickerStartFolder(Shell& shell, const std::string& wanted);

// Remembers what it was asked and answers as told.
class FakeShell : public Shell {
public:
    bool OpenDocument(const std::string& path) override {
        opened.push_back(path);
        return true;
    }
    bool OpenUrl(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    std::optional<std::string> DocumentsFolder() override { return documents; }
    std::optional<std::string> HomeFolder() override { return home; }
    bool PickFolder(const std::string& title, std::string& folder) override {
        pickTitles.push_back(title);
        pickStarts.push_back(folder);
        if (!pickedFolder)
            return false;
        folder = *pickedFolder;
        return true;
    }

    std::optional<std::string> documents, home, pickedFolder;
    std::vector<std::string> opened, pickTitles, pickStarts;
};

} // namespace platform
