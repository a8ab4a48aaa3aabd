#pragma once

#include "link/CollectorReport.h"
#include "link/CollectorTask.h"
#include "link/MeterLink.h"
#include "link/NakoTransApi.h"
#include "link/ServedMeters.h"
#include "platform/DynamicLibrary.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The toolbar's meter list, as the collector road uses it.
class DeviceList {
public:
    virtual ~DeviceList() = default;
    virtual void ClearDevices() = 0;
    virtual void AddDevice(const DeviceItem& item) = 0;
    virtual void SelectFirstDevice() = 0;
    // The selected item's data; none when nothing is selected.
    virtual std::optional<int> SelectedDeviceType() const = 0;
    // The list's text: the selected meter number.
    virtual std::string DeviceText() const = 0;
    virtual void EnableDeviceCombo(bool enable) = 0;
    // The main window redrawn at once.
    virtual void RedrawNow() = 0;
};

// The НАКО-70 road: reading and checking the collector's memory, the meter
// list, the report of one meter out of the image and the reading task. The
// main frame owns one, beside the meter link whose communication library it
// shares, and keeps the collector library loaded until it closes.
class CollectorLink {
public:
    CollectorLink(LinkFrame& frame, DeviceList& devices, MeterLink& link);

    // On an established collector link.
    void RunCollectorSession();
    // 0 image read, checked and listed; 1..12 the read's failures; else
    // FillDeviceCombo's result.
    int ReadCollectorImage();
    // 0 listed; 1 no image; 2 no file; 3 entry point missing; 4 no list; 5 no
    // meter of a listed type.
    int FillDeviceCombo();
    void BuildCollectorReport();
    // 0 the library was called; 1 declined; 2 library or entry point missing.
    int WriteCollectorTask();

    bool HasImage() const { return !image_.empty(); }
    std::span<const std::uint8_t> Image() const { return {image_.data(), flashSize_}; }
    // The main window closes.
    void FreeImageAndLibrary();

    TaskSettings& Task() { return task_; }

    // Where the image file lies: the current folder, as the collector
    // library expects.
    static constexpr const char* kImageFileName = "Nk.dat";

private:
    // The communication library's entry points of the memory read.
    struct FlashCalls;
    // The meter picked in the meter list.
    struct ChosenMeter {
        int typeCode = 0;
        std::uint32_t number = 0;
    };

    // The steps of the memory read: 0 done, else the read's result.
    int FindFlashCalls(FlashCalls& calls);
    int ReadEntryCount(const FlashCalls& calls, long& entries);
    int ReadTableOfContents(const FlashCalls& calls, long entries, std::size_t& areaSize);
    int ReadWholeArea(const FlashCalls& calls, std::size_t areaSize);
    int CheckImage();
    // One pass into the image block: the library's result, the bytes read.
    int ReadFlash(const FlashCalls& calls, std::size_t size, std::size_t& read);
    int FailRead(int result, int libraryResult);

    // The image in the image file through the collector library; none, said, on a failure.
    std::unique_ptr<NakoFile> ConvertCollectorImage();
    // The image file of the image in memory, at its start: converted once per
    // read, on first use.
    NakoFile* ImageFile();

    // The steps of the report; each shows why it stops.
    std::optional<ChosenMeter> ChosenMeterOfList() const;
    GetEquipRecordFn* FindRecordCall();
    // The last record of the meter for the selector; false when it has none.
    bool FindLastRecord(GetEquipRecordFn* getRecord, NakoFile& file, const ChosenMeter& meter,
                        int selector, NakoRecord& record) const;
    std::optional<MeterIdentity> IdentifyMeter(const ChosenMeter& meter, const NakoRecord& record);
    std::optional<PriyomTexts> ReadArchive(GetEquipRecordFn* getRecord, NakoFile& file,
                                           const ChosenMeter& meter, const CollectorPeriod& period,
                                           NakoRecord& record);
    void ShowCollectorReport(MeterIdentity meter, const std::string& title,
                             std::vector<std::string> archive);

    bool BindCollectorLibrary();
    void FreeImage();

    LinkFrame& frame_;
    DeviceList& devices_;
    MeterLink& link_;
    platform::DynamicLibrary collectorLibrary_;
    std::unique_ptr<NakoFile> imageFile_; // of image_; none until first used
    std::vector<std::uint8_t> image_;     // the tested image and its spare bytes; empty when none
    std::size_t flashSize_ = 0;           // bytes of the image
    int validEntries_ = 0;                // of the image's table of contents
    TaskSettings task_;
};
