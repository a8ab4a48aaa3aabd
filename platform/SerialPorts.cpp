/*
 * Finds the serial ports of the machine and reports them as COM numbers. Unless a replacement
 * source is set, MachineDevices gathers names and probes them, and ComPortsOf turns the result
 * into a sorted list of numbers. On Windows a fixed range of COM names is tried one by one;
 * elsewhere the entries of /dev are filtered by name. Probing opens each candidate device for a
 * moment and closes it again.
 */
#include "platform/SerialPorts.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <string_view>

#if defined(_WIN32)
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace platform {
namespace {

struct DeviceFamily {
    std::string_view prefix;
    // The COM number of index 0; the index is added to it, so ttyUSB2 is 33 + 2 = 35.
    unsigned firstCom;
};

#if defined(_WIN32)
// COM0 comes out as 0 and so counts as no serial device.
constexpr DeviceFamily kFamilies[] = {{.prefix = "COM", .firstCom = 0}};
constexpr unsigned kPerFamily = 256;
#else
constexpr DeviceFamily kFamilies[] = {
    {.prefix = "ttyS", .firstCom = 1},
    {.prefix = "ttyUSB", .firstCom = 33},
    {.prefix = "ttyACM", .firstCom = 65},
};
// Must not exceed the distance between the firstCom values above, or two families would share COM
// numbers.
constexpr unsigned kPerFamily = 32;
#endif

// A static inside the function is built on first use, so a source can be set even during static
// initialization.
std::function<std::vector<unsigned>()>& Source() {
    static std::function<std::vector<unsigned>()> source;
    return source;
}

// A port that another program holds (or that we may not open) exists all the
// same; a device without hardware behind it does not.
#if defined(_WIN32)
PortProbe Probe(const std::string& name) {
    // Windows needs the device prefix to open COM10 and above.
    const std::string device = "\\\\.\\" + name;
    // Share mode 0 asks for the port alone; one already open elsewhere fails with
    // ERROR_ACCESS_DENIED.
    const HANDLE handle = CreateFileA(device.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                      OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_ACCESS_DENIED ? PortProbe::InUse : PortProbe::Absent;
    CloseHandle(handle);
    return PortProbe::Opened;
}

std::vector<SerialDevice> MachineDevices() {
    std::vector<SerialDevice> devices;
    for (unsigned n = 1; n < kPerFamily; ++n) {
        const std::string name = "COM" + std::to_string(n);
        devices.push_back({.name = name, .probe = Probe(name)});
    }
    return devices;
}
#else
PortProbe Probe(const std::filesystem::path& device) {
    // O_NOCTTY keeps the port from becoming the controlling terminal, and O_NONBLOCK keeps open
    // from waiting for a carrier signal.
    const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == EACCES || errno == EBUSY || errno == EPERM ? PortProbe::InUse
                                                                   : PortProbe::Absent;
    ::close(fd);
    return PortProbe::Opened;
}

std::vector<SerialDevice> MachineDevices() {
    std::vector<SerialDevice> devices;
    std::error_code error;
    // With the error code, a /dev that cannot be opened gives an empty list instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator("/dev", error)) {
        const std::string name = entry.path().filename().string();
        // The name is checked before probing, so devices of other kinds are not opened.
        if (ComNumberOfDevice(name) != 0)
            devices.push_back({.name = name, .probe = Probe(entry.path())});
    }
    return devices;
}
#endif

} // namespace

unsigned ComNumberOfDevice(const std::string& deviceName) {
    const std::string_view name(deviceName);
    for (const DeviceFamily& family : kFamilies) {
        if (!name.starts_with(family.prefix) || name.size() == family.prefix.size())
            continue;
        const std::string_view digits = name.substr(family.prefix.size());
        unsigned n = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
        // The whole rest must be a number: "ttyS1a" is refused, and so is "ttyS32", as indexes end
        // at 31 there.
        if (error != std::errc() || end != digits.data() + digits.size() || n >= kPerFamily)
            return 0;
        return family.firstCom + n;
    }
    return 0;
}

std::vector<unsigned> ComPortsOf(const std::vector<SerialDevice>& devices) {
    std::vector<unsigned> ports;
    for (const SerialDevice& device : devices) {
        const unsigned number = ComNumberOfDevice(device.name);
        if (number != 0 && device.probe != PortProbe::Absent)
            ports.push_back(number);
    }
    std::sort(ports.begin(), ports.end());
    // Different names can give one number, as ttyS0 and ttyS00 do; unique needs the sorted order
    // to find them.
    ports.erase(std::unique(ports.begin(), ports.end()), ports.end());
    return ports;
}

std::vector<unsigned> EnumerateComPorts() {
    // The list of a replacement source is returned as it is, neither sorted nor stripped of
    // duplicates.
    if (Source())
        return Source()();
    return ComPortsOf(MachineDevices());
}

void SetComPortSource(std::function<std::vector<unsigned>()> source) {
    Source() = std::move(source);
}

} // namespace platform
