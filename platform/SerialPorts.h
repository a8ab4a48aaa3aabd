#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

// Serial devices under their COM numbers: ttyS<n> is COM<n+1> (n < 32),
// ttyUSB<n> COM<33+n> and ttyACM<n> COM<65+n> (n < 32); on Windows COM<n>
// itself. 0 for a name that is no serial device.
unsigned ComNumberOfDevice(const std::string& deviceName);

// What opening a device for reading and writing, unshared, gave.
enum class PortProbe { Opened, InUse, Absent };

struct SerialDevice {
    std::string name; // "ttyS0"
    PortProbe probe = PortProbe::Absent;
};

// The COM numbers of the devices that opened or are held by someone else,
// in ascending order.
std::vector<unsigned> ComPortsOf(const std::vector<SerialDevice>& devices);

// The COM ports of this machine, busy ones too, in ascending order.
std::vector<unsigned> EnumerateComPorts();

// Tests put a fixed list in place of the machine's; an empty function brings
// the machine back.
void SetComPortSource(std::function<std::vector<unsigned>()> source);

} // namespace platform
