/*
 * Appends decoded values to a string as text. One function picks the field by Type; the hundredths
 * and hours forms read a fixed field whatever Type says.
 */
#include "plugins/common/DecodedValue.h"

#include "plugins/common/NumberText.h"
#include "plugins/common/PluginAbi.h"

namespace plugin {

std::int32_t AppendByValueType(std::string& text, const DecodedValue& value) {
    switch (value.Type) {
    case VALUE_UINT32:
        AppendUnsigned(text, value.Uint32);
        return PLUGIN_OK;
    case VALUE_FLOAT:
        AppendGeneral(text, value.Float, 7);
        return PLUGIN_OK;
    case VALUE_BYTE:
        AppendUnsigned(text, value.Byte);
        return PLUGIN_OK;
    case VALUE_SIGNED_BYTE:
        AppendSigned(text, value.SignedByte);
        return PLUGIN_OK;
    case VALUE_UINT16:
        AppendUnsigned(text, value.Uint16);
        return PLUGIN_OK;
    case VALUE_INT16:
        AppendSigned(text, value.Int16);
        return PLUGIN_OK;
    case VALUE_TEXT:
        text += value.Text;
        return PLUGIN_OK;
    case VALUE_COUNTER:
        AppendGeneral(text, ToSingle(value.Counter), 7);
        return PLUGIN_OK;
    // VALUE_NONE ends here too, with the text left unchanged.
    default:
        return PLUGIN_ERR_VALUE_TYPE;
    }
}

void AppendFloatHundredths(std::string& text, const DecodedValue& value) {
    AppendFixed(text, value.Float / 100.0F, 2);
}

void AppendSecondsAsHours(std::string& text, const DecodedValue& value) {
    // Dividing by a double keeps the fraction: 5400 seconds give 1.50.
    AppendFixed(text, value.Uint32 / 3600.0, 2);
}

void AppendFixedNoNegativeZero(std::string& text, double value, int decimals) {
    // The string may already hold other text, so only the part from here on is examined.
    const std::size_t start = text.size();
    AppendFixed(text, value, decimals);
    // With 2 decimals, -0.004 is written as -0.00 and loses its sign; -0.05 keeps it, because the
    // search finds the 5.
    if (text[start] == '-' && text.find_first_not_of("0.", start + 1) == std::string::npos)
        text.erase(start, 1);
}

} // namespace plugin
