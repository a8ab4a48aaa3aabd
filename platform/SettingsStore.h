#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace platform {

// One opened key of the user's settings (HKCU\SOFTWARE\Kverno\<name> on
// Windows). A value of the other type reads as absent.
class SettingsKey {
public:
    virtual ~SettingsKey() = default;
    virtual std::optional<std::string> ReadText(const std::string& name) = 0;
    virtual std::optional<std::int32_t> ReadNumber(const std::string& name) = 0;
    virtual bool WriteText(const std::string& name, const std::string& value) = 0;
    virtual bool WriteNumber(const std::string& name, std::int32_t value) = 0;
};

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // Creates the key below "Kverno" when missing; null when that fails.
    virtual std::unique_ptr<SettingsKey> OpenKey(const std::string& name) = 0;
};

// Settings kept in memory, for tests and for a run without a settings back end.
class MemorySettingsStore : public SettingsStore {
public:
    using Value = std::variant<std::string, std::int32_t>;
    using Values = std::map<std::string, Value>;

    std::unique_ptr<SettingsKey> OpenKey(const std::string& name) override;

    Values& Key(const std::string& name) { return keys_[name]; }
    void FailOpening(bool fail) { failOpening_ = fail; }

private:
    std::map<std::string, Values> keys_;
    bool failOpening_ = false;
};

} // namespace platform
