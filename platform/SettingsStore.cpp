/*
 * Serves settings from nested maps in memory: each opened key works directly on the store's own
 * map, so a write shows at once through other keys of the same name.
 */
#include "platform/SettingsStore.h"

namespace platform {
namespace {

class MemoryKey : public SettingsKey {
public:
    explicit MemoryKey(MemorySettingsStore::Values& values) : values_(values) {}

    std::optional<std::string> ReadText(const std::string& name) override {
        const auto it = values_.find(name);
        if (it == values_.end() || !std::holds_alternative<std::string>(it->second))
            return std::nullopt;
        return std::get<std::string>(it->second);
    }
    std::optional<std::int32_t> ReadNumber(const std::string& name) override {
        const auto it = values_.find(name);
        if (it == values_.end() || !std::holds_alternative<std::int32_t>(it->second))
            return std::nullopt;
        return std::get<std::int32_t>(it->second);
    }
    bool WriteText(const std::string& name, const std::string& value) override {
        // Replaces a number stored under this name too, after which ReadNumber finds nothing.
        values_[name] = value;
        return true;
    }
    bool WriteNumber(const std::string& name, std::int32_t value) override {
        values_[name] = value;
        return true;
    }

private:
    // Borrowed from the store, which must outlive the key; std::map keeps the reference good while
    // other keys are added.
    MemorySettingsStore::Values& values_;
};

} // namespace

std::unique_ptr<SettingsKey> MemorySettingsStore::OpenKey(const std::string& name) {
    if (failOpening_)
        return nullptr;
    // Indexing creates an empty key when the name is new.
    return std::make_unique<MemoryKey>(keys_[name]);
}

} // namespace platform
