/*
 * Sorts request kinds into event logs and block records by plain comparison, so a kind outside
 * both lists gets false from both tests.
 */
#pragma once

#include "plugins/common/PluginAbi.h"

#include <cstdint>

namespace enri62 {

inline bool IsEventLog(std::int32_t kind) {
    return kind == ENRI62_REQUEST_LOG1 || kind == ENRI62_REQUEST_LOG2 ||
           kind == ENRI62_REQUEST_LOG3;
}

inline bool IsBlockRecord(std::int32_t kind) {
    return kind == ENRI62_REQUEST_BLOCK1 || kind == ENRI62_REQUEST_BLOCK2 ||
           kind == ENRI62_REQUEST_BLOCK3 || kind == ENRI62_REQUEST_BLOCK4;
}

} // namespace enri62
