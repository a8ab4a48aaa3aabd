#pragma once

#include "link/NakoTransApi.h"

#include <string>
#include <vector>

// One item of the toolbar's meter list: the meter number as text, the type
// code as item data.
struct DeviceItem {
    std::string text;
    int typeCode = 0;
    bool operator==(const DeviceItem&) const = default;
};

// The type codes the meter list shows.
bool IsListedType(int typeCode);

// The served meters as the meter list shows them: later copies of a meter
// (same number and type) left out, unlisted types left out, the order kept.
// Every object of the list is deleted and the list left empty.
std::vector<DeviceItem> TakeDeviceItems(ServedMeterList& list);
