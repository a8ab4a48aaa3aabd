#pragma once

#include <string>
#include <vector>

namespace platform {

// The installed font families, as the font search of the header sees them.
class Fonts {
public:
    virtual ~Fonts() = default;
    virtual std::vector<std::string> Families() const = 0;
};

class FixedFonts : public Fonts {
public:
    explicit FixedFonts(std::vector<std::string> families = {"Arial", "Times New Roman"})
        : families_(std::move(families)) {}
    std::vector<std::string> Families() const override { return families_; }
    void Set(std::vector<std::string> families) { families_ = std::move(families); }

private:
    std::vector<std::string> families_;
};

} // namespace platform
