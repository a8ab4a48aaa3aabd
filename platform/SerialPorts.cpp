#include "platform/SerialPorts.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <string_view>

#if !defined(_WIN32)
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace platform {
namespace {

struct DeviceFamily {
    std::string_view prefix;
    unsigned firstCom;
};

constexpr DeviceFamily kFamilies[] = {
    {.prefix = "ttyS", .firstCom = 1},
    {.prefix = "ttyUSB", .firstCom = 33},
    {.prefix = "ttyACM", .firstCom = 65},
};
constexpr unsigned kPerFamily = 32;
constexpr unsigned kMaxCom = 255;

std::function<std::vector<unsigned>()>& Source() {
    static std::function<std::vector<unsigned>()> source;
    return source;
}

#if !defined(_WIN32)
// A port that another program holds (or that we may not open) exists all the
// same; a device file without hardware behind it does not.
PortProbe Probe(const std::filesystem::path& device) {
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
    for (const auto& entry : std::filesystem::directory_iterator("/dev", error)) {
        const std::string name = entry.path().filename().string();
        if (ComNumberOfDevice(name) != 0)
            devices.push_back({.name = name, .probe = Probe(entry.path())});
    }
    return devices;
}
#endif

} // namespace

unsigned ComNumberOfDevice(const std::string& deviceName) {
    const std::string_view name(deviceName);
#if defined(_WIN32)
    constexpr DeviceFamily windows{.prefix = "COM", .firstCom = 1};
    const DeviceFamily* families = &windows;
    const std::size_t count = 1;
#else
    const DeviceFamily* families = kFamilies;
    const std::size_t count = std::size(kFamilies);
#endif
    for (std::size_t f = 0; f < count; ++f) {
        const DeviceFamily& family = families[f];
        if (!name.starts_with(family.prefix) || name.size() == family.prefix.size())
            continue;
        const std::string_view digits = name.substr(family.prefix.size());
        unsigned n = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
        if (error != std::errc() || end != digits.data() + digits.size())
            return 0;
#if defined(_WIN32)
        return n >= 1 && n <= kMaxCom ? n : 0;
#else
        return n < kPerFamily ? family.firstCom + n : 0;
#endif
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
    ports.erase(std::unique(ports.begin(), ports.end()), ports.end());
    return ports;
}

std::vector<unsigned> EnumerateComPorts() {
    if (Source())
        return Source()();
#if defined(_WIN32)
    return {};
#else
    return ComPortsOf(MachineDevices());
#endif
}

void SetComPortSource(std::function<std::vector<unsigned>()> source) {
    Source() = std::move(source);
}

} // namespace platform
