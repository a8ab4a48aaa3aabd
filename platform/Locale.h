#pragma once

#include <string>

namespace platform {

// The user's number and date conventions.
class Locale {
public:
    virtual ~Locale() = default;
    // A number as the user's locale writes it ("2,5" in a Russian locale).
    virtual std::string FormatNumber(double value) const = 0;
    virtual std::string ShortDateFormat() const = 0;
};

class FixedLocale : public Locale {
public:
    explicit FixedLocale(char decimalSeparator = '.', std::string shortDate = "dd.MM.yyyy")
        : separator_(decimalSeparator), shortDate_(std::move(shortDate)) {}
    std::string FormatNumber(double value) const override;
    std::string ShortDateFormat() const override { return shortDate_; }
    void SetDecimalSeparator(char separator) { separator_ = separator; }

private:
    char separator_;
    std::string shortDate_;
};

} // namespace platform
