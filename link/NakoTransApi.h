#pragma once

// The contract of the collector library (NakoTrans): the entry points the
// program looks up by name and the objects that cross. As with the
// communication library, standard C++ objects pass by pointer.

#include <cstdint>
#include <fstream>
#include <vector>

// One meter whose data the collector image holds. The library creates these;
// the program reads them and deletes each through the virtual destructor.
class ServedMeter {
public:
    ServedMeter(std::uint32_t number, std::int32_t typeCode) : Number(number), TypeCode(typeCode) {}
    virtual ~ServedMeter() = default;
    ServedMeter(const ServedMeter&) = delete;
    ServedMeter& operator=(const ServedMeter&) = delete;

    std::uint32_t Number;
    std::int32_t TypeCode;
};

using ServedMeterList = std::vector<ServedMeter*>;
using NakoRecord = std::vector<std::uint8_t>;
// The image file (Nk.dat), open for reading and writing.
using NakoFile = std::fstream;

// GetEquipRecord's selectors.
inline constexpr int kRecordIdentification = -1;
inline constexpr int kRecordHourly = 0;
inline constexpr int kRecordDaily = 1;

extern "C" {
// 0: the image is in the file.
using ConvByteArrayFn = int(const std::uint8_t* image, int count, NakoFile* file);
// 1 or 2: the image has errors; anything else: sound.
using CheckCSFn = int(const std::uint8_t* image, int count, int validEntries);
// 0: the list holds the served meters, in the image's order.
using GetListOfServedEquipmentFn = int(NakoFile* file, ServedMeterList* list);
// 0: the record with that index exists and is in `record`; otherwise
// `record` keeps what it held.
using GetEquipRecordFn = int(NakoFile* file, int index, int typeCode, std::uint32_t number,
                             int selector, NakoRecord* record);
}

inline constexpr const char* kConvByteArray = "ConvByteArray";
inline constexpr const char* kCheckCS = "CheckCS";
inline constexpr const char* kGetListOfServedEquipment = "GetListOfServedEquipment";
inline constexpr const char* kGetEquipRecord = "GetEquipRecord";

inline constexpr const char* kNakoTransLibrary = "NakoTrans";
