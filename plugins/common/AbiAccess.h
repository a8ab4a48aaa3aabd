#pragma once

#include "platform/OleDate.h"
#include "plugins/common/Bytes.h"
#include "plugins/common/PluginAbi.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace plugin {

// The C++ side of the boundary objects. Allocation failures throw
// std::bad_alloc, which the export wrapper turns into a result code.

// The text of a descriptor field; null reads as empty.
std::string_view TextOf(const char* text);
// Replaces a text field with a block of the allocation pair.
void SetText(char*& field, std::string_view value);
// The whole answer as OutputText: no part follows it.
std::int32_t PlaceFinalText(RequestDescriptor& request, std::string_view text);

// Appends bytes to the caller's frame, growing its block where needed.
void AppendToFrame(PluginByteArray& frame, std::span<const std::uint8_t> bytes);

// The bytes of an answer; an answer without data is empty.
Bytes AnswerOf(const PluginByteArray& answer);

// The descriptor's date; a null date counts as invalid.
platform::OleDate OleDateOf(const OleDateTime& date);

// A zero-filled block of the allocation pair.
std::uint8_t* NewBlock(std::size_t size);

// Turns every exception into a result code: nothing throws to the caller.
template <typename Call> std::int32_t Guarded(Call&& call) noexcept {
    try {
        return call();
    } catch (...) {
        return PLUGIN_ERR_MEMORY;
    }
}

} // namespace plugin
