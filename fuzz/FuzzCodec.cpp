// The 1251 codec: every byte string survives 1251 -> UTF-8 -> 1251 exactly,
// and UTF-8 -> 1251 lets no ASCII character through that the text did not
// hold as that very byte (an overlong "/" or line feed stays out).
#include "fuzz/FuzzSupport.h"
#include "platform/TextCodec.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace {

std::array<std::size_t, 128> AsciiCounts(std::string_view text) {
    std::array<std::size_t, 128> counts{};
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x80)
            ++counts[static_cast<unsigned char>(c)];
    return counts;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::Text(data, size);
    const std::string utf8 = platform::Utf8FromCp1251(bytes);
    fuzz::Expect(platform::Cp1251FromUtf8(utf8) == bytes, "1251 round trip");
    fuzz::Expect(platform::Utf8Length(utf8) == size, "one character per 1251 byte");

    const std::string encoded = platform::Cp1251FromUtf8(bytes);
    fuzz::Expect(encoded.size() <= size, "1251 is never longer than its UTF-8");
    auto in = AsciiCounts(bytes);
    auto out = AsciiCounts(encoded);
    in['?'] = out['?'] = 0; // what cannot be encoded becomes '?'
    fuzz::Expect(in == out, "no ASCII character made up by the decoder");
    fuzz::Expect(platform::Cp1251FromUtf8(platform::Utf8FromCp1251(encoded)) == encoded,
                 "what was encoded round-trips");
    return 0;
}
