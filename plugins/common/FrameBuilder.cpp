/*
 * Builds the opening bytes of request frames by appending to a vector the caller owns; nothing is
 * cleared, so the order of calls is the order of bytes in the frame.
 */
#include "plugins/common/FrameBuilder.h"

#include "plugins/common/AbiAccess.h"
#include "plugins/common/Bytes.h"
#include "plugins/common/Modbus.h"

namespace plugin {

void AppendRegisterRead(std::vector<std::uint8_t>& frame, std::uint8_t function,
                        std::int32_t address, std::uint32_t count) {
    frame.push_back(function);
    AppendU16be(frame, static_cast<std::uint32_t>(address));
    AppendU16be(frame, count);
}

void AppendMultipleWriteHeader(std::vector<std::uint8_t>& frame, std::int32_t address,
                               std::uint32_t registers) {
    frame.push_back(FUNC_WRITE_MULTIPLE);
    AppendU16be(frame, static_cast<std::uint32_t>(address));
    AppendU16be(frame, registers);
    // One byte holds this count, so `registers` must not exceed 127; 2 registers give 4.
    frame.push_back(static_cast<std::uint8_t>(2 * registers));
}

void AppendSingleWriteHeader(std::vector<std::uint8_t>& frame, std::int32_t address) {
    frame.push_back(FUNC_WRITE_SINGLE);
    AppendU16be(frame, static_cast<std::uint32_t>(address));
}

std::int32_t AppendRecordDate(std::vector<std::uint8_t>& frame, const OleDateTime& time) {
    const platform::OleDate date = OleDateOf(time);
    for (const int part :
         {date.GetSecond(), date.GetMinute(), date.GetHour(), date.GetDay(), date.GetMonth()})
        frame.push_back(static_cast<std::uint8_t>(part));
    const int year = date.GetYear();
    // By now five bytes are already appended, so on an error the caller is left with a partial
    // date in the frame.
    if (!date.IsValid() || year < 1970)
        return PLUGIN_ERR_YEAR;
    // 1999 gives 99, 2024 gives 24.
    frame.push_back(static_cast<std::uint8_t>(year < 2000 ? year - 1900 : year - 2000));
    return PLUGIN_OK;
}

} // namespace plugin
