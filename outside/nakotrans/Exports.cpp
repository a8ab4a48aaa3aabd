// The entry points of the stand-in collector library: the memory image into
// the image file, its checksum test, the list of served meters and one
// stored record, all read back through the shared image reader.

#include "Image.h"

#include "link/NakoTransApi.h"
#include "outside/priyom/Scenario.h"
#include "outside/priyom/Text.h"

#include <iterator>
#include <optional>

namespace priyom {
namespace {

// An image file bigger than this is not the collector's.
constexpr std::streamoff kLargestImage = 256L << 20;

std::optional<nako::Image> ImageInFile(NakoFile* file, const Scenario& scenario) {
    if (!file)
        return std::nullopt;
    // An earlier read may have left the stream in a failed state, and then the seek and tellg
    // below would not work. A failed tellg gives -1, which the size test rejects together with an
    // empty file.
    file->clear();
    file->seekg(0, std::ios::end);
    const std::streamoff size = file->tellg();
    if (size <= 0 || size > kLargestImage)
        return std::nullopt;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    file->seekg(0);
    file->read(reinterpret_cast<char*>(bytes.data()), size);
    // Clearing the state and seeking home leave the stream usable for the next call even after a
    // short read. Neither changes gcount, so the test below still sees what the read delivered.
    file->clear();
    file->seekg(0);
    if (file->gcount() != size)
        return std::nullopt;
    std::string error;
    auto image = nako::ReadImage(bytes, error);
    if (!image)
        Log(scenario, "NakoTrans: " + error);
    return image;
}

} // namespace

int ConvByteArrayImpl(const std::uint8_t* image, int count, NakoFile* file) {
    const Scenario scenario = LoadScenario();
    Log(scenario, "ConvByteArray " + Integer(count));
    if (scenario.ConvResult != 0)
        return scenario.ConvResult;
    if (!image || count <= 0 || !file)
        return 1;
    file->clear();
    file->seekp(0);
    file->write(reinterpret_cast<const char*>(image), count);
    // The flush comes before good() so that a failure to write out buffered bytes shows in the
    // result.
    file->flush();
    return file->good() ? 0 : 1;
}

int CheckCSImpl(const std::uint8_t* image, int count, int validEntries) {
    const Scenario scenario = LoadScenario();
    Log(scenario, "CheckCS " + Integer(count) + " " + Integer(validEntries));
    // A scripted result replaces the real test, and just the first value of the list counts.
    if (!scenario.CheckCsResult.empty())
        return static_cast<int>(scenario.CheckCsResult.front());
    if (!image || count <= 0)
        return 1;
    const std::span bytes(image, static_cast<std::size_t>(count));
    const auto blocks = nako::ReadTable(bytes);
    // ReadTable stops at the first bad entry, so damage in the table shows as too few blocks. With
    // 7 entries expected and entry 3 damaged, 2 blocks are left and the result is 1.
    if (!blocks || validEntries < 0 || blocks->size() < static_cast<std::size_t>(validEntries))
        return 1;
    std::string error;
    // Result 2 means the table passed but ReadImage rejects what it points to.
    return nako::ReadImage(bytes, error) ? 0 : 2;
}

int GetListOfServedEquipmentImpl(NakoFile* file, ServedMeterList* list) {
    const Scenario scenario = LoadScenario();
    Log(scenario, "GetListOfServedEquipment");
    if (scenario.ListResult != 0)
        return scenario.ListResult;
    const auto image = ImageInFile(file, scenario);
    if (!image || !list)
        return 1;
    // Meters are appended in directory order, repeats included. They are made with new and nothing
    // here deletes them, so they belong to whoever holds the list.
    for (const nako::DirectoryEntry& entry : image->directory)
        list->push_back(new ServedMeter(entry.number, entry.typeCode));
    return 0;
}

int GetEquipRecordImpl(NakoFile* file, int index, int typeCode, std::uint32_t number, int selector,
                       NakoRecord* record) {
    const Scenario scenario = LoadScenario();
    Log(scenario, "GetEquipRecord " + Integer(index) + " " + Integer(typeCode) + " " +
                      Integer(number) + " " + Integer(selector));
    const auto image = ImageInFile(file, scenario);
    if (!image || !record || index < 0)
        return 1;
    int seen = 0;
    for (const nako::StoredRecord& stored : image->records) {
        if (stored.typeCode != typeCode || stored.number != number || stored.selector != selector)
            continue;
        // The index counts matching records, not all records. With index 1 the first match
        // compares 0 and is passed over, and the second compares 1 and is returned.
        if (seen++ == index) {
            *record = nako::RecordBytes(stored);
            return 0;
        }
    }
    return 1;
}

} // namespace priyom

STANDIN_ENTRY(ConvByteArray)
STANDIN_ENTRY(CheckCS)
STANDIN_ENTRY(GetListOfServedEquipment)
STANDIN_ENTRY(GetEquipRecord)
