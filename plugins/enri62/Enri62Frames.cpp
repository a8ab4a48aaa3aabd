/*
 * Computes the address byte of a part from the request alone, and turns an hour-day-month text
 * into decimal seconds in place, leaving the text unchanged when it is refused.
 */
#include "plugins/enri62/Enri62Frames.h"

#include "plugins/common/MeterDates.h"
#include "plugins/common/NumberText.h"
#include "plugins/common/TextScan.h"
#include "plugins/common/WriteText.h"

#include <optional>
#include <string_view>

namespace enri62 {
namespace {

using plugin::TextScanner;

constexpr int kLastPart = 3;
constexpr std::uint8_t kLastPartAddress = 9;

// "%u.%u.%u" as hour, day and month of 1970.
std::optional<std::uint32_t> HourDayMonth(std::string_view text) {
    TextScanner scan(text);
    std::uint32_t hour = 0, day = 0, month = 0;
    if (!(scan.Unsigned(hour) && scan.Literal('.') && scan.Unsigned(day) && scan.Literal('.') &&
          scan.Unsigned(month)))
        return std::nullopt;
    // The month is tested first, so the day count is looked up only for months 1 to 12. 1970 is no
    // leap year, so "0.29.2" is refused.
    if (month < 1 || month > 12 || day < 1 ||
        day > static_cast<std::uint32_t>(plugin::MeterDaysInMonth(1970, static_cast<int>(month))) ||
        hour > 23)
        return std::nullopt;
    // "5.1.2" is 05:00 on 1 February: 31 days and 5 hours, or 2696400 seconds.
    return plugin::SecondsSince1970(platform::OleDate(
        1970, static_cast<int>(month), static_cast<int>(day), static_cast<int>(hour), 0, 0));
}

} // namespace

// With RegisterAddress 1, parts 0, 1 and 2 give 1, 4 and 7; part 3 gives 9 whatever the register,
// where the formula would give 10.
std::uint8_t PartAddress(const RequestDescriptor& request) {
    if (request.PartIndex == kLastPart)
        return kLastPartAddress;
    return static_cast<std::uint8_t>(static_cast<std::uint8_t>(request.PartIndex) * 3 +
                                     static_cast<std::uint8_t>(request.RegisterAddress));
}

std::int32_t ConvertWriteText(std::int32_t format, std::string& text) {
    if (format == FORMAT_DATE_TIME)
        return plugin::ConvertDateTimeText(text);
    if (format != ENRI62_FORMAT_HOUR_DAY_MONTH)
        return PLUGIN_OK;
    const std::optional<std::uint32_t> value = HourDayMonth(text);
    if (!value)
        return PLUGIN_ERR_VALUE_TEXT;
    text = plugin::UnsignedText(*value);
    return PLUGIN_OK;
}

} // namespace enri62
