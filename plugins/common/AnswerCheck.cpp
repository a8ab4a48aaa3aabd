/*
 * Sorts a meter answer into a result code by its first two bytes, and separately fills a request
 * with the refusal text. No state is shared between the two: the first only reads the answer, the
 * second only writes the request.
 */
#include "plugins/common/AnswerCheck.h"

#include "plugins/common/AbiAccess.h"
#include "plugins/common/AnswerTexts.h"
#include "plugins/common/Modbus.h"

#include <algorithm>

namespace plugin {

std::int32_t CheckAnswer(Bytes answer, std::optional<std::uint8_t> expected,
                         std::span<const std::uint8_t> addressCodes) {
    if (answer.size() < 2)
        return PLUGIN_ERR_SHORT;
    if (!expected)
        return PLUGIN_ERR_UNSUPPORTED;
    if (answer[0] == *expected)
        return PLUGIN_OK;
    // Byte 1 is the exception code only in this form; the length test at the top guarantees that
    // it exists.
    if (answer[0] == (*expected | FUNC_EXCEPTION_BIT)) {
        const bool address =
            std::find(addressCodes.begin(), addressCodes.end(), answer[1]) != addressCodes.end();
        return address ? PLUGIN_ERR_EXCEPTION_ADDRESS : PLUGIN_ERR_EXCEPTION;
    }
    return PLUGIN_ERR_FUNCTION;
}

std::int32_t ReportRefusal(RequestDescriptor& request, bool isWrite) {
    SetText(request.OutputText, isWrite ? TEXT_REJECTED.View() : TEXT_NOT_SUPPORTED.View());
    request.MorePartsFlag = 0;
    return isWrite ? PLUGIN_REJECTED : PLUGIN_NOT_SUPPORTED;
}

} // namespace plugin
