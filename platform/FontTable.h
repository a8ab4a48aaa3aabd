#pragma once

#include "platform/DeviceContext.h"

#include <map>
#include <utility>

namespace platform {

// The fonts a device made, by handle, and the one selected; handle 0 is the
// device's own start font.
template <class Font> class FontTable {
public:
    FontHandle Add(Font font) {
        const FontHandle handle = next_++;
        fonts_.emplace(handle, std::move(font));
        return handle;
    }

    // Selects a font of the table or the start font (a handle it does not
    // know leaves the selection as it is); returns the one selected before.
    FontHandle Select(FontHandle font) {
        const FontHandle previous = selected_;
        if (font == 0 || fonts_.count(font) != 0)
            selected_ = font;
        return previous;
    }

    void Erase(FontHandle font) { fonts_.erase(font); }

    // The selected font; nullptr for the start font or one erased meanwhile.
    const Font* Selected() const {
        const auto found = fonts_.find(selected_);
        return found == fonts_.end() ? nullptr : &found->second;
    }

    FontHandle SelectedHandle() const { return selected_; }
    int Count() const { return static_cast<int>(fonts_.size()); }

private:
    std::map<FontHandle, Font> fonts_;
    FontHandle selected_ = 0;
    FontHandle next_ = 1;
};

} // namespace platform
