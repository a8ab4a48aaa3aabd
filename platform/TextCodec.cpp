/*
 * Converts text between UTF-8 and the single-byte code pages 1251 and 866, and counts, pads and
 * cuts UTF-8 by code points. The decoders map a byte to a code point and AppendUtf8 writes it out;
 * in the other direction NextCodePoint reads one and EncodeCp1251 finds its byte. Text in 866
 * reaches 1251 by way of UTF-8. Malformed input does not stop a conversion, it turns into U+FFFD
 * and then into '?' in 1251. The state kept between calls is two look-up tables, built on first
 * use and only read afterwards.
 */
#include "platform/TextCodec.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <unordered_map>

namespace platform {
namespace {

// 0x80..0xBF; 0xC0..0xFF are U+0410..U+044F. The unused 0x98 keeps U+0098.
constexpr std::array<char32_t, 64> kCp1251High = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409,
    0x2039, 0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0,
    0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB,
    0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6,
    0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};

// 0xB0..0xDF (box drawing) and 0xF0..0xFF of code page 866.
constexpr std::array<char32_t, 48> kCp866Box = {
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580};
constexpr std::array<char32_t, 16> kCp866Tail = {0x0401, 0x0451, 0x0404, 0x0454, 0x0407, 0x0457,
                                                 0x040E, 0x045E, 0x00B0, 0x2219, 0x00B7, 0x221A,
                                                 0x2116, 0x00A4, 0x25A0, 0x00A0};

char32_t DecodeCp1251(unsigned char c) {
    if (c < 0x80)
        return c;
    // The letters lie in one unbroken block in both sets, so an offset is enough: 0xE0 gives
    // 0x0410 + 0x20 = U+0430.
    if (c >= 0xC0)
        return 0x0410 + (c - 0xC0);
    return kCp1251High[c - 0x80];
}

// The box drawing splits the letters in 866: 0x80..0xAF give U+0410..U+043F, and 0xE0..0xEF go on
// from U+0440.
char32_t DecodeCp866(unsigned char c) {
    if (c < 0x80)
        return c;
    if (c < 0xB0)
        return 0x0410 + (c - 0x80);
    if (c < 0xE0)
        return kCp866Box[c - 0xB0];
    if (c < 0xF0)
        return 0x0440 + (c - 0xE0);
    return kCp866Tail[c - 0xF0];
}

// Returns 0..255, or -1 for a code point that 1251 lacks; the caller picks the replacement.
int EncodeCp1251(char32_t cp) {
    if (cp < 0x80)
        return static_cast<int>(cp);
    if (cp >= 0x0410 && cp <= 0x044F)
        return static_cast<int>(0xC0 + (cp - 0x0410));
    // Built from the decoding table itself, so the two directions cannot drift apart when an entry
    // changes.
    static const std::unordered_map<char32_t, int> reverse = [] {
        std::unordered_map<char32_t, int> map;
        for (int i = 0; i < 64; ++i)
            map.emplace(kCp1251High[i], 0x80 + i);
        return map;
    }();
    const auto it = reverse.find(cp);
    return it == reverse.end() ? -1 : it->second;
}

// Does not check `cp`: surrogates and values past U+10FFFF must be kept out by the caller. U+0410
// takes the two-byte branch and becomes 0xD0 0x90.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Reads one code point; a malformed sequence yields U+FFFD and skips one byte.
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    // Needs i < text.size(); the callers' loops test that before each call.
    const unsigned char lead = byte(i);
    int length = lead < 0x80         ? 1
                 : (lead >> 5) == 6  ? 2
                 : (lead >> 4) == 14 ? 3
                 : (lead >> 3) == 30 ? 4
                                     : 0;
    // A stray continuation byte has length 0, and a sequence cut off by the end of the text is
    // caught here, before its missing bytes are read.
    if (length == 0 || i + length > text.size()) {
        ++i;
        return 0xFFFD;
    }
    // The shift leaves just the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three,
    // 0x07 for four.
    char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        const unsigned char c = byte(i + k);
        if ((c & 0xC0) != 0x80) {
            // Skipping one byte lets the byte that broke the sequence be read again as a lead:
            // 0xD0 0x41 gives U+FFFD and then 'A'.
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF would smuggle a
    // line feed or a "/" past a check of the bytes.
    constexpr std::array<char32_t, 5> kShortestFrom = {0, 0, 0x80, 0x800, 0x10000};
    // Indexed by length: 0xC0 0xAF decodes to 0x2F, which is below 0x80 and so is refused as a
    // two-byte form.
    if (cp < kShortestFrom[length] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
        ++i;
        return 0xFFFD;
    }
    i += length;
    return cp;
}

template <typename Decode> std::string DecodeBytes(std::string_view bytes, Decode decode) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 2);
    for (const char c : bytes)
        AppendUtf8(out, decode(static_cast<unsigned char>(c)));
    return out;
}

// The length of the run of ASCII bytes from `at` on.
std::size_t AsciiRun(std::string_view text, std::size_t at) {
    constexpr std::uint64_t kHighBits = 0x8080808080808080u;
    std::size_t end = at;
    // 32 bytes at a time: words without a high bit hold only ASCII.
    for (std::uint64_t words[4]; end + sizeof words <= text.size(); end += sizeof words) {
        // Copied rather than read through a cast pointer, because the text may start at any
        // alignment.
        std::memcpy(words, text.data() + end, sizeof words);
        if ((words[0] | words[1] | words[2] | words[3]) & kHighBits)
            break;
    }
    // Finds the exact end inside the block that stopped the loop above, and covers a tail shorter
    // than 32 bytes.
    while (end < text.size() && static_cast<unsigned char>(text[end]) < 0x80)
        ++end;
    return end - at;
}

// The size is stored because a zero cannot mark the end: byte 0 has a sequence of one zero byte.
struct Utf8Sequence {
    std::array<char, 4> bytes{};
    std::size_t size = 0;
};

// The UTF-8 form of every 1251 byte, so that decoding one is a look-up.
const std::array<Utf8Sequence, 256>& Cp1251Sequences() {
    static const auto table = [] {
        std::array<Utf8Sequence, 256> result;
        for (std::size_t c = 0; c < result.size(); ++c) {
            std::string text;
            AppendUtf8(text, DecodeCp1251(static_cast<unsigned char>(c)));
            result[c].size = text.copy(result[c].bytes.data(), result[c].bytes.size());
        }
        return result;
    }();
    return table;
}

} // namespace

std::string Utf8FromCp1251(std::string_view bytes) {
    // Most archive lines are ASCII only: one scan, one copy.
    const std::size_t ascii = AsciiRun(bytes, 0);
    if (ascii == bytes.size())
        return std::string(bytes);
    const auto& sequences = Cp1251Sequences();
    // Sized exactly: an archive's lines stay in memory as long as its report.
    std::size_t size = ascii;
    // This pass must walk the bytes just as the filling pass below does, or the reserved size
    // would be wrong. For 'A' followed by 0xC0 it counts 1 + 2 = 3 bytes.
    for (std::size_t i = ascii; i < bytes.size();) {
        const std::size_t run = AsciiRun(bytes, i);
        size += run;
        i += run;
        if (i < bytes.size())
            size += sequences[static_cast<unsigned char>(bytes[i++])].size;
    }
    std::string out;
    out.reserve(size);
    out.append(bytes.substr(0, ascii));
    for (std::size_t i = ascii; i < bytes.size();) {
        const std::size_t run = AsciiRun(bytes, i);
        out.append(bytes.substr(i, run));
        i += run;
        if (i < bytes.size()) {
            const Utf8Sequence& sequence = sequences[static_cast<unsigned char>(bytes[i++])];
            out.append(sequence.bytes.data(), sequence.size);
        }
    }
    return out;
}

std::string Cp1251FromUtf8(std::string_view text) {
    std::string out;
    // Enough for any input, since a code point takes at least one byte and yields exactly one.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t run = AsciiRun(text, i);
        out.append(text.substr(i, run));
        i += run;
        if (i < text.size()) {
            const int c = EncodeCp1251(NextCodePoint(text, i));
            out += c < 0 ? '?' : static_cast<char>(c);
        }
    }
    return out;
}

// Gives one byte for each byte taken, so columns keep their width: 0x80 becomes U+0410 and then
// 0xC0, while box drawing becomes '?'.
std::string Cp1251FromCp866(std::string_view bytes) {
    return Cp1251FromUtf8(DecodeBytes(bytes, DecodeCp866));
}

// Each byte skipped as malformed counts as one character, and a combining mark counts apart from
// its letter.
std::size_t Utf8Length(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size();) {
        NextCodePoint(text, i);
        ++count;
    }
    return count;
}

// Text already at or over the width is returned uncut. Two Cyrillic letters are four bytes but
// length 2, so width 5 adds three fills.
std::string PadRight(std::string_view text, std::size_t width, char fill) {
    std::string out(text);
    const std::size_t length = Utf8Length(text);
    if (length < width)
        out.append(width - length, fill);
    return out;
}

std::string PadLeft(std::string_view text, std::size_t width, char fill) {
    const std::size_t length = Utf8Length(text);
    std::string out;
    if (length < width)
        out.assign(width - length, fill);
    out += text;
    return out;
}

// The cut falls where NextCodePoint stopped, never inside a valid sequence; a count past the end
// returns the whole text.
std::string Utf8Left(std::string_view text, std::size_t count) {
    std::size_t i = 0;
    for (std::size_t n = 0; n < count && i < text.size(); ++n)
        NextCodePoint(text, i);
    return std::string(text.substr(0, i));
}

} // namespace platform
