/*
 * Handles the texts, frames and dates that cross the plug-in interface. Blocks come from
 * PluginAlloc through NewBlock, which turns a null into std::bad_alloc, and go back through
 * PluginFree. A block is reused while PluginBlockSize shows room, and a replacement is filled
 * before the old one is freed, so a failed allocation leaves the field or frame as it was.
 */
#include "plugins/common/AbiAccess.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace plugin {

std::string_view TextOf(const char* text) {
    return text == nullptr ? std::string_view{} : text;
}

void SetText(char*& field, std::string_view value) {
    // Strictly greater, to leave room for the closing zero: five characters need a block of at
    // least six bytes.
    if (PluginBlockSize(field) > value.size()) {
        std::memcpy(field, value.data(), value.size());
        field[value.size()] = '\0';
        return;
    }
    char* block = reinterpret_cast<char*>(NewBlock(value.size() + 1));
    std::memcpy(block, value.data(), value.size());
    PluginFree(field);
    field = block;
}

std::int32_t PlaceFinalText(RequestDescriptor& request, std::string_view text) {
    SetText(request.OutputText, text);
    request.MorePartsFlag = 0;
    return PLUGIN_OK;
}

void AppendToFrame(PluginByteArray& frame, std::span<const std::uint8_t> bytes) {
    if (bytes.empty())
        return;
    // Without data the frame counts as empty, whatever its Size says.
    const std::size_t size = frame.Data == nullptr ? 0 : frame.Size;
    if (PluginBlockSize(frame.Data) < size + bytes.size()) {
        // Doubling makes repeated appends cheap: 60 bytes in a block of 64 plus 10 more move to a
        // block of 140.
        std::uint8_t* block = NewBlock(std::max<std::size_t>(64, 2 * (size + bytes.size())));
        if (size > 0)
            std::memcpy(block, frame.Data, size);
        PluginFree(frame.Data);
        frame.Data = block;
    }
    std::memcpy(frame.Data + size, bytes.data(), bytes.size());
    frame.Size = size + bytes.size();
}

Bytes AnswerOf(const PluginByteArray& answer) {
    if (answer.Data == nullptr)
        return {};
    return {answer.Data, answer.Size};
}

// Days counts only when the status is valid; with another status it is ignored.
platform::OleDate OleDateOf(const OleDateTime& date) {
    return date.Status == OLE_DATE_VALID ? platform::OleDate::FromDays(date.Days)
                                         : platform::OleDate::Invalid();
}

std::uint8_t* NewBlock(std::size_t size) {
    void* block = PluginAlloc(size);
    if (block == nullptr)
        throw std::bad_alloc();
    return static_cast<std::uint8_t*>(block);
}

} // namespace plugin
