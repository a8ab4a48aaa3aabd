/*
 * Checks how serial device names become COM numbers, which probed devices are listed, and that an
 * injected source replaces the port list.
 */
#include "platform/SerialPorts.h"

#include <gtest/gtest.h>

namespace {

using platform::PortProbe;

TEST(ComNumberOfDevice, MapsTheSerialDeviceFamilies) {
    // Each family has a block of 32 numbers: ttyS31 is 32, ttyUSB0 is 33 and ttyACM0 is 65. ttyS32
    // would run into the next block and gives 0, like an unknown name.
    const struct {
        const char* name;
        unsigned com;
    } cases[] = {
        {"ttyS0", 1},    {"ttyS1", 2},    {"ttyS31", 32},   {"ttyS32", 0}, {"ttyUSB0", 33},
        {"ttyUSB1", 34}, {"ttyACM0", 65}, {"ttyACM31", 96}, {"tty0", 0},   {"ttyS", 0},
        {"ttyS1a", 0},   {"ttySX", 0},    {"sda1", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::ComNumberOfDevice(c.name), c.com) << c.name;
}

TEST(ComPortsOf, ListsPortsThatOpenOrAreInUse) {
    const std::vector<platform::SerialDevice> devices{
        {.name = "ttyUSB0", .probe = PortProbe::Opened},
        {.name = "ttyS9", .probe = PortProbe::InUse}, // held by another program
        {.name = "ttyS1", .probe = PortProbe::Opened},
        {.name = "ttyS2", .probe = PortProbe::Absent}, // no hardware behind it
        {.name = "console", .probe = PortProbe::Opened},
    };
    // The result is sorted by number. The console opens but has no COM number, so it is dropped.
    EXPECT_EQ(platform::ComPortsOf(devices), (std::vector<unsigned>{2, 10, 33}));
}

TEST(EnumerateComPorts, TakesAnInjectedList) {
    platform::SetComPortSource([] { return std::vector<unsigned>{1, 2, 10}; });
    EXPECT_EQ(platform::EnumerateComPorts(), (std::vector<unsigned>{1, 2, 10}));
    platform::SetComPortSource({});
}

} // namespace
