#pragma once

// What an outside caller needs to drive a plug-in: the library loaded by
// path, the three entry points, and a descriptor that owns its texts and the
// answer copies handed to it.
#include "plugins/common/PluginAbi.h"

#include "platform/OleDate.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <bit>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace caller {

using ByteVector = std::vector<std::uint8_t>;

class Plugin {
public:
    explicit Plugin(const std::string& name) {
        path_ = std::string(SVOD_PLUGIN_DIR) + "/lib" + name + ".so";
        handle_ = dlopen(path_.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle_ == nullptr)
            return;
        read_ = reinterpret_cast<FillRequestReadFunction>(dlsym(handle_, "FillRequestRead"));
        write_ = reinterpret_cast<FillRequestWriteFunction>(dlsym(handle_, "FillRequestWrite"));
        unpack_ = reinterpret_cast<UnpackAnswerFunction>(dlsym(handle_, "UnpackAnswer"));
    }
    Plugin(const Plugin&) = delete;
    Plugin& operator=(const Plugin&) = delete;
    ~Plugin() {
        if (handle_ != nullptr)
            dlclose(handle_);
    }

    bool Loaded() const { return read_ != nullptr && write_ != nullptr && unpack_ != nullptr; }
    const std::string& Path() const { return path_; }
    FillRequestReadFunction Read() const { return read_; }
    FillRequestWriteFunction Write() const { return write_; }
    UnpackAnswerFunction Unpack() const { return unpack_; }

private:
    std::string path_;
    void* handle_ = nullptr;
    FillRequestReadFunction read_ = nullptr;
    FillRequestWriteFunction write_ = nullptr;
    UnpackAnswerFunction unpack_ = nullptr;
};

// Each library loaded once for the whole test program.
inline const Plugin& Loaded(const std::string& name) {
    static std::map<std::string, std::unique_ptr<Plugin>> plugins;
    std::unique_ptr<Plugin>& plugin = plugins[name];
    if (!plugin)
        plugin = std::make_unique<Plugin>(name);
    return *plugin;
}

// The three models of the ENRI61 family.
inline constexpr const char* kFamily61[] = {"ENRI61M", "ENRI61", "ENRI61M_plus"};
// The two models of the ENRI63 family.
inline constexpr const char* kFamily63[] = {"ENRI63M", "ENRI63"};

// A family as a bit, so that a shared case can name the families it holds for.
enum Family : unsigned { k61 = 1, k62 = 2, k63 = 4, kEvery = k61 | k62 | k63 };

struct Library {
    const char* name;
    Family family;
};

inline constexpr Library kLibraries[] = {{"ENRI61M", k61}, {"ENRI61", k61},  {"ENRI61M_plus", k61},
                                         {"ENRI62", k62},  {"ENRI63M", k63}, {"ENRI63", k63}};

// A case the common engine answers alike in the families it names.
template <class Case> struct SharedCase {
    unsigned families;
    Case c;
};

inline OleDateTime Date(int year, int month, int day, int hour = 0, int minute = 0,
                        int second = 0) {
    return {.Days = platform::OleDate(year, month, day, hour, minute, second).Days(),
            .Status = OLE_DATE_VALID};
}

// A descriptor with the caller's side of the bargain: it frees what the
// plug-in hands over.
class Request {
public:
    Request() { descriptor_.AnswerCopySlot = &copy_; }
    Request(const Request&) = delete;
    Request& operator=(const Request&) = delete;
    ~Request() {
        PluginFree(descriptor_.OutputText);
        PluginFree(descriptor_.IdentificationText);
        ReleaseCopies();
    }

    RequestDescriptor* operator->() { return &descriptor_; }
    RequestDescriptor& Get() { return descriptor_; }

    // OutputText in UTF-8.
    std::string Output() const {
        return descriptor_.OutputText == nullptr ? std::string()
                                                 : platform::Utf8FromCp1251(descriptor_.OutputText);
    }
    void SetOutput(const std::string& utf8) {
        PluginFree(descriptor_.OutputText);
        descriptor_.OutputText = PluginTextNew(platform::Cp1251FromUtf8(utf8).c_str());
    }

    // The block behind AnswerCopySlot; the caller takes over every new one.
    std::uint8_t* Copy() {
        Adopt();
        return copy_.Data;
    }
    std::size_t CopySize() const { return copy_.Size; }
    void ReleaseCopies() {
        Adopt();
        for (std::uint8_t* block : owned_)
            PluginFree(block);
        owned_.clear();
        copy_ = {};
    }

private:
    void Adopt() {
        if (copy_.Data != nullptr && (owned_.empty() || owned_.back() != copy_.Data))
            owned_.push_back(copy_.Data);
    }

    RequestDescriptor descriptor_{};
    PluginByteArray copy_{};
    std::vector<std::uint8_t*> owned_;
};

struct Result {
    std::int32_t Code = -1;
    ByteVector Frame;
};

inline Result FillRead(const Plugin& plugin, Request& request, ByteVector prefix = {}) {
    PluginByteArray frame{};
    if (!prefix.empty()) {
        frame.Data = static_cast<std::uint8_t*>(PluginAlloc(prefix.size()));
        frame.Size = prefix.size();
        std::copy(prefix.begin(), prefix.end(), frame.Data);
    }
    Result result;
    result.Code = plugin.Read()(&request.Get(), nullptr, &frame, nullptr);
    result.Frame.assign(frame.Data, frame.Data + frame.Size);
    PluginFree(frame.Data);
    return result;
}

// The write frame; `text` receives the rewritten value text (UTF-8).
inline Result FillWrite(const Plugin& plugin, Request& request, std::string& text) {
    PluginByteArray frame{};
    char* value = PluginTextNew(platform::Cp1251FromUtf8(text).c_str());
    Result result;
    result.Code = plugin.Write()(&request.Get(), nullptr, &frame, nullptr, &value);
    result.Frame.assign(frame.Data, frame.Data + frame.Size);
    text = value == nullptr ? std::string() : platform::Utf8FromCp1251(value);
    PluginFree(value);
    PluginFree(frame.Data);
    return result;
}

// A read frame case: the descriptor fields it sets, the code and frame expected.
struct ReadCase {
    const char* why;
    std::int32_t kind;
    std::int32_t address = 0;
    std::int32_t count = 0;
    std::int32_t device = 0;
    std::int32_t index = 0;
    std::int32_t seconds = 0;
    std::int32_t part = 0;
    OleDateTime time{};
    std::int32_t code = PLUGIN_OK;
    ByteVector frame{};
};

inline Result FillRead(const Plugin& plugin, const ReadCase& c) {
    Request request;
    request->RequestKind = c.kind;
    request->RegisterAddress = c.address;
    request->RegisterCount = c.count;
    request->DeviceCode = c.device;
    request->RecordIndex = c.index;
    request->SecondCounter = c.seconds;
    request->PartIndex = c.part;
    request->RecordTime = c.time;
    return FillRead(plugin, request);
}

inline void ExpectReadFrame(const Plugin& plugin, const ReadCase& c, const std::string& where) {
    const Result result = FillRead(plugin, c);
    EXPECT_EQ(result.Code, c.code) << where << c.why;
    EXPECT_EQ(result.Frame, c.frame) << where << c.why;
}

// A write frame case, at RegisterAddress 0x0020 and RegisterCount 0x0040.
struct WriteCase {
    const char* why;
    std::int32_t kind;
    std::string text;
    std::int32_t format = 0;
    std::int32_t device = 0;
    std::int32_t part = 0;
    std::int32_t code = PLUGIN_OK;
    ByteVector frame{};
    std::string textAfter{};      // the caller's value text afterwards
    const char* output = nullptr; // OutputText afterwards, when the kind sets it
};

inline void ExpectWriteFrame(const Plugin& plugin, const WriteCase& c, const std::string& where) {
    Request request;
    request->RequestKind = c.kind;
    request->RegisterAddress = 0x0020;
    request->RegisterCount = 0x0040;
    request->ValueFormat = c.format;
    request->DeviceCode = c.device;
    request->PartIndex = c.part;
    request.SetOutput("untouched");
    std::string text = c.text;
    const Result result = FillWrite(plugin, request, text);
    EXPECT_EQ(result.Code, c.code) << where << c.why;
    EXPECT_EQ(result.Frame, c.frame) << where << c.why;
    EXPECT_EQ(text, c.textAfter) << where << c.why;
    EXPECT_EQ(request.Output(), c.output != nullptr ? c.output : "untouched") << where << c.why;
}

struct Parameters {
    std::vector<ParameterRecord> Records;
    std::vector<std::string> Units; // 1251
    std::vector<const ParameterRecord*> Pointers;
    ParameterList List{};

    explicit Parameters(std::vector<std::pair<std::int32_t, std::string>> rows = {}) {
        Records.reserve(rows.size());
        Units.reserve(rows.size());
        for (const auto& [code, unit] : rows) {
            Units.push_back(platform::Cp1251FromUtf8(unit));
            Records.push_back({.Reserved = 0, .Code = code, .UnitText = Units.back().c_str()});
        }
        for (const ParameterRecord& record : Records)
            Pointers.push_back(&record);
        List = {.Items = Pointers.data(), .Count = Pointers.size()};
    }
};

inline std::int32_t Unpack(const Plugin& plugin, Request& request, const ByteVector& answer,
                           bool isWrite = false, const UnitSelection* units = nullptr,
                           const ParameterList* parameters = nullptr,
                           std::int32_t* moreParts = nullptr) {
    // A fresh heap copy of exactly the answer, so the sanitizers see any overread.
    std::vector<std::uint8_t> bytes(answer);
    const PluginByteArray array{.Data = bytes.empty() ? nullptr : bytes.data(),
                                .Size = bytes.size()};
    return plugin.Unpack()(&request.Get(), units, &array, parameters, isWrite ? 1 : 0, moreParts);
}

// The answers of a multi-part record, one call each from PartIndex 0 until
// the plug-in asks for no more: their codes, the more-parts outputs, the line.
struct MultiPartRun {
    std::vector<std::int32_t> codes;
    std::vector<std::int32_t> moreParts;
    std::string line;
};

inline MultiPartRun ReadWholeRecord(const Plugin& plugin, Request& request,
                                    const std::vector<ByteVector>& parts) {
    MultiPartRun run;
    request->PartIndex = 0;
    for (const ByteVector& part : parts) {
        std::int32_t more = -1;
        run.codes.push_back(Unpack(plugin, request, part, false, nullptr, nullptr, &more));
        run.moreParts.push_back(more);
        EXPECT_EQ(more, request->MorePartsFlag);
        if (more != 1)
            break;
    }
    run.line = request.Output();
    return run;
}

// Cells of an answer text: the parts between the form feeds, each without its first tab.
inline std::vector<std::string> Cells(const std::string& text) {
    std::vector<std::string> cells;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\f', start)) != std::string::npos; start = end + 1) {
        std::string cell = text.substr(start, end - start);
        if (!cell.empty() && cell[0] == '\t')
            cell.erase(0, 1);
        cells.push_back(cell);
    }
    return cells;
}

// A float as the meter sends it, high byte first.
inline ByteVector FloatBytes(float value) {
    const auto bits = std::bit_cast<std::uint32_t>(value);
    return {static_cast<std::uint8_t>(bits >> 24), static_cast<std::uint8_t>(bits >> 16),
            static_cast<std::uint8_t>(bits >> 8), static_cast<std::uint8_t>(bits)};
}

// The meter's count of seconds for a date.
inline std::uint32_t Seconds(int year, int month, int day, int hour, int minute, int second) {
    const double days = platform::OleDate(year, month, day, hour, minute, second).Days() -
                        platform::OleDate(1970, 1, 1, 0, 0, 0).Days();
    return static_cast<std::uint32_t>(days * 86400 + 0.5);
}

inline void PutU32(ByteVector& answer, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        answer[at + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

// A record request of the ENRI61 and ENRI62 families: DeviceCode names the period.
inline void AskRecord(Request& request, std::int32_t kind, std::int32_t period, OleDateTime time) {
    request->RequestKind = kind;
    request->DeviceCode = period;
    request->SecondCounter = 1;
    request->RecordIndex = 1;
    request->RecordTime = time;
}

// A record answer: function code, one byte, the record data with its time first.
inline ByteVector RecordAnswer(std::size_t size, std::uint32_t time) {
    ByteVector answer(size, 0);
    answer[0] = 0x41;
    answer[1] = 0x01;
    PutU32(answer, 2, time);
    return answer;
}

// A record answer of the ENRI61 family: 41, the data length, the record's
// time, the fields (zero).
inline ByteVector RecordAnswer61(std::uint8_t length, std::uint32_t time) {
    ByteVector answer(2 + static_cast<std::size_t>(length), 0);
    answer[0] = 0x41;
    answer[1] = length;
    PutU32(answer, 2, time);
    return answer;
}

inline ByteVector Join(ByteVector a, const ByteVector& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A single value read: the answer, and the code and value text it unpacks to.
struct ValueRead {
    const char* why;
    std::int32_t kind;
    ByteVector answer;
    std::int32_t format = 0;
    std::int32_t code = PLUGIN_OK;
    const char* value = nullptr; // the value text of the cell
};

// Value reads the common engine unpacks alike; each family's own harness runs
// the ones that hold for it.
inline const SharedCase<ValueRead> kSharedValues[] = {
    {kEvery, {"signed 16 bits", 11, {0x03, 0x02, 0xFF, 0x38}, 0, PLUGIN_OK, "-200"}},
    {kEvery, {"signed 16 bits in hundredths", 11, {0x03, 0x02, 0xFF, 0x38}, 2, PLUGIN_OK, "-2.00"}},
    {k61 | k62, {"byte", 5, {0x03, 0x02, 0x00, 0x2A}, 0, PLUGIN_OK, "42"}},
    {k61 | k62, {"byte as binary", 5, {0x03, 0x02, 0x00, 0x2A}, 1, PLUGIN_OK, "00101010"}},
    {k61 | k62,
     {"one register announces 2 bytes", 5, {0x03, 0x01, 0x00, 0x2A}, 0, PLUGIN_ERR_BYTE_COUNT}},
    {k62 | k63,
     {"float in hundredths", 4, Join({0x04, 0x04}, FloatBytes(1234.0F)), 10, PLUGIN_OK, "12.34"}},
};

} // namespace caller
