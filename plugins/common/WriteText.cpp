/*
 * Turns value texts into the unsigned numbers a write needs: bits, scaled decimals and seconds
 * since 1970. The first two report a refusal as an empty optional, the date functions as an error
 * code. ConvertDateTimeText builds on DateTimeSeconds and puts the count back into the text.
 */
#include "plugins/common/WriteText.h"

#include "plugins/common/MeterDates.h"
#include "plugins/common/NumberText.h"
#include "plugins/common/PluginAbi.h"
#include "plugins/common/TextScan.h"

namespace plugin {

std::optional<std::uint32_t> BinaryByteValue(std::string_view text) {
    if (text.size() != 8)
        return std::nullopt;
    std::size_t i = 0;
    while (i < text.size() && IsSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    // Blanks or a sign with no digit after them are not a number.
    if (i == text.size())
        return std::nullopt;
    std::uint32_t value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] != '0' && text[i] != '1')
            return std::nullopt;
        value = value * 2 + static_cast<std::uint32_t>(text[i] - '0');
    }
    // Six blanks and "-1" wrap to 4294967295, of which the mask leaves 255.
    return (negative ? 0 - value : value) & 0xFF;
}

std::optional<std::uint32_t> ScaledValue(std::string_view text, int shift) {
    DecimalText number;
    std::uint32_t value = 0;
    // "-0" passes, while "-0.4" is refused although it would truncate to zero. Text after the
    // number is ignored.
    if (!ScanDecimal(text, number) || (number.Negative && !number.IsZero()) ||
        !ScaledMagnitude(number, shift, value))
        return std::nullopt;
    return value;
}

std::int32_t DateTimeSeconds(std::string& text, std::uint32_t& seconds) {
    platform::OleDate date;
    if (!ParseDateTimeText(text, date))
        return PLUGIN_ERR_VALUE_TEXT;
    const auto counted = CheckedSecondsSince1970(date);
    if (!counted)
        return PLUGIN_ERR_YEAR;
    // Written on success only; an error leaves the caller's value alone.
    seconds = *counted;
    return PLUGIN_OK;
}

std::int32_t ConvertDateTimeText(std::string& text) {
    std::uint32_t seconds = 0;
    if (const std::int32_t rc = DateTimeSeconds(text, seconds); rc != PLUGIN_OK)
        return rc;
    text = UnsignedText(seconds);
    return PLUGIN_OK;
}

} // namespace plugin
