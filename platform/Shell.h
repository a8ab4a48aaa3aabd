#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Documents, web addresses, special folders and the folder picker.
class Shell {
public:
    // Runs when nothing on the machine could open what was asked: before the
    // call returns, or later on the calling thread once the desktop's
    // launcher has given up.
    using OpenFailed = std::function<void()>;

    virtual ~Shell() = default;
    // With the program the desktop chooses for the file or the address.
    virtual void OpenDocument(const std::string& path, OpenFailed failed) = 0;
    virtual void OpenUrl(const std::string& url, OpenFailed failed) = 0;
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
    void OpenDocument(const std::string& path, OpenFailed failed) override { Open(path, failed); }
    void OpenUrl(const std::string& url, OpenFailed failed) override { Open(url, failed); }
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
    bool opens = true; // false: a machine where nothing opens documents

private:
    void Open(const std::string& what, const OpenFailed& failed) {
        opened.push_back(what);
        if (!opens && failed)
            failed();
    }
};

} // namespace platform
