#pragma once

#include "plugins/common/ArchiveSlots.h"

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace enri63 {

// One column of an archive record: its name in the header line (code page
// 1251), where its field starts counted from the function code, and its
// encoding. A time counter shows only its second byte in the hourly archive.
struct RecordColumn {
    std::array<char, plugin::SLOT_NAME_SIZE> Name{};
    std::size_t Offset = 0;
    plugin::SlotType Type = plugin::SLOT_UINT16;
    bool TimeCounter = false;

    constexpr std::string_view NameText() const {
        return std::string_view(Name.data(), std::char_traits<char>::length(Name.data()));
    }
};

// What sets the two meters of the family apart.
struct Model {
    std::span<const RecordColumn> Columns;
    // A refused record request is stamped with the requested time as it
    // stands, not with the end of its period.
    bool RefusalStampsRequestedTime = false;
};

extern const Model kModel63M;
extern const Model kModel63;

// The model of the library being built (SVOD_ENRI63_MODEL: 0 ENRI63M, 1 ENRI63).
const Model& ThisModel();

} // namespace enri63
