#pragma once

#include <functional>
#include <string_view>

// The firmware version in a meter's identification text: up to four numbers
// separated by points, of which the first three decide the model.
struct FirmwareVersion {
    int count = 0; // numbers read
    int a = 0, b = 0, c = 0;
};

// The numbers around the text's first point. With `fallback`, a text that
// yields fewer than two numbers is tried again after its first point, so a
// word ending in a point before the version ("вер. 65.0.2.1") is skipped.
// The link and the report file reader both read the version through it.
// `eachAttempt`, when given, sees every attempt.
FirmwareVersion ExtractVersion(std::string_view text, bool fallback,
                               const std::function<void(const FirmwareVersion&)>& eachAttempt = {});
