#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace plugin {

// Texts of the plug-ins are code page 1251 on the wire; the sources are UTF-8.
// Used to initialise constants, the conversion runs at compile time, and a
// letter that 1251 cannot hold does not compile.
template <std::size_t N> struct Cp1251Text {
    std::array<char, N> Bytes{};
    std::size_t Size = 0;
    constexpr std::string_view View() const { return {Bytes.data(), Size}; }
    constexpr operator std::string_view() const { return View(); }
};

namespace detail {

constexpr char Cp1251FromCodePoint(char32_t cp) {
    if (cp < 0x80)
        return static_cast<char>(cp);
    if (cp >= 0x0410 && cp <= 0x044F)
        return static_cast<char>(0xC0 + (cp - 0x0410));
    switch (cp) {
    case 0x0401:
        return static_cast<char>(0xA8); // Ё
    case 0x0451:
        return static_cast<char>(0xB8); // ё
    case 0x00B0:
        return static_cast<char>(0xB0); // °
    case 0x2116:
        return static_cast<char>(0xB9); // №
    }
    throw "letter outside code page 1251";
}

// The 1251 letter of the UTF-8 sequence at utf8[i]; moves i past it.
constexpr char NextCp1251(std::string_view utf8, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    char32_t cp = 0;
    std::size_t extra = 0;
    if (lead < 0x80) {
        cp = lead;
    } else if ((lead & 0xE0) == 0xC0) {
        cp = lead & 0x1F;
        extra = 1;
    } else if ((lead & 0xF0) == 0xE0) {
        cp = lead & 0x0F;
        extra = 2;
    } else {
        throw "unexpected UTF-8";
    }
    if (i + extra >= utf8.size())
        throw "unexpected UTF-8";
    for (std::size_t k = 1; k <= extra; ++k)
        cp = cp << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    i += 1 + extra;
    return Cp1251FromCodePoint(cp);
}

} // namespace detail

template <std::size_t N> constexpr Cp1251Text<N> Cp1251(const char (&utf8)[N]) {
    Cp1251Text<N> out;
    const std::string_view text(utf8, N - 1); // without the terminator
    for (std::size_t i = 0; i < text.size();)
        out.Bytes[out.Size++] = detail::NextCp1251(text, i);
    return out;
}

} // namespace plugin
