/*
 * Runs a session with the data collector through two libraries loaded at run time: one talks to
 * the device and decodes meter records, the other parses the memory image read from it. A read
 * goes from the entry count to the table of contents to the whole area, which is then checked,
 * converted into a file and listed as served meters. A report takes one of those meters from the
 * file and passes its archive to the report builder. The image, its size, its entry count and the
 * file describe one read and are dropped together. Writing a task is a separate path that uses
 * none of them.
 */
#include "link/CollectorLink.h"

#include "link/CollectorToc.h"
#include "link/LinkTexts.h"
#include "platform/Environment.h"
#include "report/Dispatcher.h"
#include "report/Models.h"
#include "state/ReportState.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <new>

namespace {

constexpr const char* kNoExchange =
    "Нет обмена с устройством.\nПроверьте подключение или режим устройства.";
constexpr const char* kNoMemory = "Не удалось получить память";
constexpr const char* kNakoLibraryMissing = "Ошибка при загрузке библиотеки NakoTrans.dll";
constexpr const char* kNakoEntryMissing = "Ошибка при загрузке функции из библиотеки NakoTrans.dll";
constexpr const char* kNakoRecordEntryMissing =
    "Ошибка при получении функции от библиотеки NakoTrans.dll";
constexpr const char* kUnitsEntryMissing = "Ошибка при получении функции от Priyom.dll";
constexpr const char* kFileError = "Ошибка при создании файла. Повторите считывание";
constexpr const char* kNoPeriodData = "За указанный период данные отсутствуют";

constexpr int kLibraryCancelled = 2;
constexpr std::size_t kSpareBytes = 10;
constexpr std::size_t kUnitWords = 10;

void Show(const std::string& text) {
    platform::ShowMessage(text, platform::Notifier::Icon::None);
}

// The failures of the memory read, in their order: what each one cleans up
// and says. A null message is the no-exchange one, silent after a cancel.
struct ReadFailureRow {
    // Set from row 6 on, where image_ may hold data. Row 5 can leave it out because a failed
    // Allocate has already emptied the block.
    bool freesImage;
    // Set for rows 3 to 9, the failures between the first call to the device and the regular
    // hang-up in ReadCollectorImage. Rows 10 to 12 come after it.
    bool hangsUp;
    bool clearsBusy;
    const char* message;
};

// The index is the code given to FailRead, so the order must match the numbers in the read steps.
// Row 0 is a filler, as 0 means success.
constexpr std::array<ReadFailureRow, 13> kReadFailures{{
    {},
    {false, false, true, kPriyomLibraryMissing},
    {false, false, true, kPriyomEntryMissing},
    {false, true, true, nullptr},
    {false, true, true, "В устройстве нет данных"},
    {false, true, true, kNoMemory},
    {true, true, true, nullptr},
    {true, true, true, "Нет корректных записей в оглавлении"},
    {true, true, true, kNoMemory},
    {true, true, true, nullptr},
    {true, false, false, kNakoLibraryMissing},
    {true, false, false, kNakoLibraryMissing},
    {true, false, false, "Данные получены с ошибками. Повторите считывание"},
}};

// A zero-filled block of `size` bytes and the spare bytes; false when the
// memory cannot be had.
bool Allocate(std::vector<std::uint8_t>& block, std::size_t size) {
    try {
        // assign replaces what an earlier read left, so the whole block is zero again. The spare
        // bytes lie behind the size that the library is told.
        block.assign(size + kSpareBytes, 0);
        return true;
    } catch (const std::bad_alloc&) {
        block.clear();
        return false;
    }
}

// The bytes the library says it read, never more than it was given.
std::size_t BytesRead(int written, std::size_t asked) {
    // The sign is tested before the cast, because a negative count would turn into a huge size.
    // With 400 bytes asked, -1 gives 0 and 500 gives 400.
    return written <= 0 ? 0 : std::min(static_cast<std::size_t>(written), asked);
}

PriyomDateTime ToPriyom(const platform::OleDate& date) {
    return {.year = date.GetYear(),
            .month = date.GetMonth(),
            .day = date.GetDay(),
            .hour = date.GetHour(),
            .minute = date.GetMinute(),
            .second = date.GetSecond()};
}

// The image file at its start for the collector library; false on a file error.
bool Rewind(NakoFile& file) {
    // The error state goes first: a seek on a stream in a failed state does not move it.
    file.clear();
    file.seekg(0);
    file.seekp(0);
    return !file.fail();
}

} // namespace

CollectorLink::CollectorLink(LinkFrame& frame, DeviceList& devices, MeterLink& link)
    : frame_(frame), devices_(devices), link_(link),
      task_(DefaultTaskSettings(platform::OleDate::Now())) {}

void CollectorLink::FreeImage() {
    // The file is made from the image, so it goes with it; otherwise ImageFile would hand out the
    // meters of the previous read.
    imageFile_.reset();
    image_.clear();
    // clear() keeps the capacity; this asks for the memory itself to be given back.
    image_.shrink_to_fit();
    flashSize_ = 0;
    validEntries_ = 0;
}

void CollectorLink::FreeImageAndLibrary() {
    FreeImage();
    collectorLibrary_.Free();
}

bool CollectorLink::BindCollectorLibrary() {
    // Once loaded, the library is kept for later calls until FreeImageAndLibrary, so callers may
    // bind before each use at no cost.
    if (collectorLibrary_.IsLoaded())
        return true;
    const std::filesystem::path folder(g_Settings.RootDir);
    return collectorLibrary_.Load(folder / platform::LibraryFileName(kNakoTransLibrary));
}

void CollectorLink::RunCollectorSession() {
    if (g_Link.PendingOperation == OP_WRITE_TASK) {
        WriteCollectorTask();
        return;
    }
    // OP_READ_COLLECTOR stops at the filled meter list. Other operations go on to a report for the
    // selected meter, which right after a read is the first in the list.
    if (ReadCollectorImage() == 0 && g_Link.PendingOperation != OP_READ_COLLECTOR)
        BuildCollectorReport();
}

// Hands `result` back so that a read step can fail in one return statement. `result` indexes the
// table directly and must be 1 to 12; `libraryResult` matters just for rows without a message.
int CollectorLink::FailRead(int result, int libraryResult) {
    const ReadFailureRow& row = kReadFailures[static_cast<std::size_t>(result)];
    if (row.freesImage)
        FreeImage();
    // The hang-up entry is looked up anew, since the caller's FlashCalls is not passed in. If the
    // library or the entry is missing, the step is skipped.
    if (row.hangsUp)
        if (platform::DynamicLibrary* library = link_.BindLibrary())
            if (auto* hangup = library->Find<HangupPhoneFn>(kHangupPhone))
                hangup();
    if (row.message)
        Show(row.message);
    else if (libraryResult != kLibraryCancelled)
        Show(kNoExchange);
    if (row.clearsBusy)
        g_Link.Busy = false;
    return result;
}

// The three entries one read needs. FindFlashCalls either finds all of them or fails, so the later
// steps call them without a null test.
struct CollectorLink::FlashCalls {
    GetNKAddInformationNewStyleFn* information = nullptr;
    HangupPhoneFn* hangup = nullptr;
    GetNKFlashAreaNewStyleFn* flash = nullptr;
};

int CollectorLink::ReadCollectorImage() {
    // The old image and meter list go before anything can fail, so a failed read does not leave
    // the previous collector's meters on offer.
    FreeImage();
    devices_.ClearDevices();
    FlashCalls calls;
    if (const int failed = FindFlashCalls(calls))
        return failed;
    long entries = 0;
    if (const int failed = ReadEntryCount(calls, entries))
        return failed;
    std::size_t areaSize = 0;
    if (const int failed = ReadTableOfContents(calls, entries, areaSize))
        return failed;
    if (const int failed = ReadWholeArea(calls, areaSize))
        return failed;
    // All device data is in memory now, so the line is released before the checks, which work on
    // image_ alone. The failures of CheckImage therefore neither hang up nor clear Busy.
    calls.hangup();
    g_Link.Busy = false;
    if (const int failed = CheckImage())
        return failed;
    return FillDeviceCombo();
}

// Runs before the device is called, which is why failures 1 and 2 have nothing to hang up.
int CollectorLink::FindFlashCalls(FlashCalls& calls) {
    platform::DynamicLibrary* library = link_.BindLibrary();
    if (!library)
        return FailRead(1, 0);
    calls = {
        .information = library->Find<GetNKAddInformationNewStyleFn>(kGetNKAddInformationNewStyle),
        .hangup = library->Find<HangupPhoneFn>(kHangupPhone),
        .flash = library->Find<GetNKFlashAreaNewStyleFn>(kGetNKFlashAreaNewStyle),
    };
    if (!calls.information || !calls.hangup || !calls.flash)
        return FailRead(2, 0);
    return 0;
}

int CollectorLink::ReadEntryCount(const FlashCalls& calls, long& entries) {
    const std::string animation = kCollectorAnimation;
    CollectorTask task;
    // This call takes the speed by address, unlike the flash call, so the constant needs a
    // variable of its own.
    int speed = kCollectorSpeed;
    const int informed = calls.information(kCollectorTarget, 0, kCollectorMode, &task,
                                           link_.Target(), &speed, PriyomRect{}, &animation);
    if (informed != 0)
        return FailRead(3, informed);
    // The entry count comes from the task record that the library fills. Zero or less ends the
    // read before a table size is worked out from it.
    entries = task.EntryCount;
    if (entries <= 0)
        return FailRead(4, 0);
    return 0;
}

// Reads `size` bytes into image_, which the caller must have allocated to at least that size.
// `size` must also fit an int, the type the library takes.
int CollectorLink::ReadFlash(const FlashCalls& calls, std::size_t size, std::size_t& read) {
    const std::string animation = kCollectorAnimation;
    // Goes in as the number of bytes wanted and comes back as the number read, which BytesRead
    // then limits to `size`.
    int count = static_cast<int>(size);
    const int result = calls.flash(kCollectorTarget, 0, kCollectorMode, 0, &count, image_.data(),
                                   link_.Target(), kCollectorSpeed, PriyomRect{}, &animation);
    read = BytesRead(count, size);
    return result;
}

int CollectorLink::ReadTableOfContents(const FlashCalls& calls, long entries,
                                       std::size_t& areaSize) {
    const std::optional<std::size_t> tableSize = TableOfContentsSize(entries);
    // An entry count that gives no table size is reported in the same way as missing memory.
    if (!tableSize || !Allocate(image_, *tableSize))
        return FailRead(5, 0);
    std::size_t read = 0;
    if (const int result = ReadFlash(calls, *tableSize, read); result != 0)
        return FailRead(6, result);
    // The walk is given the bytes that were read, not the whole block, so the zero filling behind
    // a short read is not taken for entries.
    const TocWalk walk = WalkTableOfContents(std::span(image_.data(), read));
    const std::optional<std::size_t> area = AreaSize(walk);
    if (!area)
        return FailRead(7, 0);
    areaSize = *area;
    // Kept after the read: CheckImage passes it to the library, and FindLastRecord uses it as the
    // limit of its search.
    validEntries_ = walk.validEntries;
    return 0;
}

int CollectorLink::ReadWholeArea(const FlashCalls& calls, std::size_t areaSize) {
    // The limit is tested first, so an oversized area is refused without trying to get the memory.
    // Allocate then wipes the table of contents, and the larger read fills the block anew.
    if (areaSize > kLargestArea || !Allocate(image_, areaSize))
        return FailRead(8, 0);
    std::size_t read = 0;
    if (const int result = ReadFlash(calls, areaSize, read); result != 0)
        return FailRead(9, result);
    // The count that was read, which may be below `areaSize`. It is set after a successful read,
    // so until then it keeps the 0 from FreeImage.
    flashSize_ = read;
    return 0;
}

int CollectorLink::CheckImage() {
    if (!BindCollectorLibrary())
        return FailRead(10, 0);
    auto* checkSums = collectorLibrary_.Find<CheckCSFn>(kCheckCS);
    if (!checkSums)
        return FailRead(11, 0);
    const int checked = checkSums(image_.data(), static_cast<int>(flashSize_), validEntries_);
    // The results 1 and 2 reject the image; other values let the read go on to the meter list.
    if (checked == 1 || checked == 2)
        return FailRead(12, 0);
    return 0;
}

std::unique_ptr<NakoFile> CollectorLink::ConvertCollectorImage() {
    // Opened for both directions because the library writes the converted data into this stream
    // and later calls read from the same one. trunc drops what an earlier image left in the file.
    auto file = std::make_unique<NakoFile>(kImageFileName, std::ios::in | std::ios::out |
                                                               std::ios::binary | std::ios::trunc);
    if (!file->is_open()) {
        // Silence here would leave an empty meter list without a reason.
        Show(kFileError);
        return nullptr;
    }
    auto* convert =
        BindCollectorLibrary() ? collectorLibrary_.Find<ConvByteArrayFn>(kConvByteArray) : nullptr;
    if (!convert) {
        Show(kNakoEntryMissing);
        return nullptr;
    }
    // The library writes through the plain pointer while `file` stays the owner, so each early
    // return closes the stream and leaves imageFile_ empty for a new try.
    if (convert(image_.data(), static_cast<int>(flashSize_), file.get()) != 0) {
        Show("Ошибка при разборе блока данных. Повторите считывание");
        return nullptr;
    }
    // The conversion has moved the position in the stream; the first reader must find it at the
    // start.
    if (!Rewind(*file)) {
        Show(kFileError);
        return nullptr;
    }
    return file;
}

// Converts the image on first use and afterwards just rewinds the same file, since the library
// calls move its position. The pointer stays owned by imageFile_ and is valid until FreeImage or a
// failed rewind.
NakoFile* CollectorLink::ImageFile() {
    if (!imageFile_)
        imageFile_ = ConvertCollectorImage();
    else if (!Rewind(*imageFile_)) {
        // With the broken stream dropped, the next call converts the image again.
        imageFile_.reset();
        Show(kFileError);
    }
    return imageFile_.get();
}

// Codes 1 to 5 here overlap those of FailRead, and ReadCollectorImage passes on both kinds. Its
// result tells success from failure, not which step failed.
int CollectorLink::FillDeviceCombo() {
    devices_.ClearDevices();
    if (!HasImage())
        return 1;
    NakoFile* file = ImageFile();
    if (!file)
        return 2;
    // No binding is needed here: an image file exists only after ConvertCollectorImage has loaded
    // the library, and FreeImageAndLibrary drops both.
    auto* listServed =
        collectorLibrary_.Find<GetListOfServedEquipmentFn>(kGetListOfServedEquipment);
    if (!listServed) {
        Show(kNakoEntryMissing);
        return 3;
    }
    ServedMeterList served;
    const int listed = listServed(file, &served);
    // Each served meter takes room in the image: a longer list is not its own.
    const bool plausible = served.size() <= flashSize_;
    // Runs before the result is judged, so the list of a failed call passes through it too. The
    // size is compared above, before the list is handed over, and no item reaches the combo until
    // both tests have passed.
    std::vector<DeviceItem> items = TakeDeviceItems(served);
    if (listed != 0 || !plausible) {
        Show("Не удалось получить список обслуженных приборов");
        return 4;
    }
    for (const DeviceItem& item : items)
        devices_.AddDevice(item);
    devices_.SelectFirstDevice();
    // The combo is enabled when there is at least one meter to choose; an empty list ends before
    // that.
    if (items.empty()) {
        Show("Данные от приборов нужного типа не обнаружены");
        return 5;
    }
    devices_.EnableDeviceCombo(true);
    return 0;
}

// The type code comes from the selected item, but the number is parsed from the text the combo
// shows, so a change to that text must stay readable for ParseMeterNumber.
std::optional<CollectorLink::ChosenMeter> CollectorLink::ChosenMeterOfList() const {
    if (!HasImage()) {
        Show("Не выполнено считывание данных");
        return std::nullopt;
    }
    const std::optional<int> typeCode = devices_.SelectedDeviceType();
    if (!typeCode) {
        Show("Не выбран прибор для формирования отчета");
        return std::nullopt;
    }
    return ChosenMeter{.typeCode = *typeCode, .number = ParseMeterNumber(devices_.DeviceText())};
}

GetEquipRecordFn* CollectorLink::FindRecordCall() {
    if (!BindCollectorLibrary()) {
        Show(kNakoLibraryMissing);
        return nullptr;
    }
    auto* getRecord = collectorLibrary_.Find<GetEquipRecordFn>(kGetEquipRecord);
    if (!getRecord)
        Show(kNakoRecordEntryMissing);
    return getRecord;
}

bool CollectorLink::FindLastRecord(GetEquipRecordFn* getRecord, NakoFile& file,
                                   const ChosenMeter& meter, int selector,
                                   NakoRecord& record) const {
    // This first call tells whether the meter has any record for the selector at all; the loop
    // could not, as it ends in the same way with none or many.
    if (getRecord(&file, 0, meter.typeCode, meter.number, selector, &record) != 0)
        return false;
    // Every record has its entry in the table of contents: a library that
    // never reports the end stops there.
    for (int index = 0; index <= validEntries_; ++index)
        if (getRecord(&file, index, meter.typeCode, meter.number, selector, &record) != 0)
            break;
    return true;
}

std::optional<MeterIdentity> CollectorLink::IdentifyMeter(const ChosenMeter& meter,
                                                          const NakoRecord& record) {
    // The library writes its lines into this table, so it must exist and be empty before the call.
    // The failure paths drop it again rather than keep lines of a meter that was not identified.
    RecreateTable(g_Link.UnitsLines);
    platform::DynamicLibrary* library = link_.BindLibrary();
    auto* getUnits =
        library ? library->Find<GetUnitsNotebookNewStyleFn>(kGetUnitsNotebookNewStyle) : nullptr;
    // Covers a missing library and a missing entry; `library` then tells which of the two messages
    // fits.
    if (!getUnits) {
        g_Link.UnitsLines.reset();
        Show(library ? kUnitsEntryMissing : kPriyomLibraryMissing);
        return std::nullopt;
    }
    // The library gets ten zeroed words to write into. Of all its outputs, these and `identWork`
    // are used further; the other texts and the number just fill the parameter list.
    PriyomWords units(kUnitWords, 0);
    std::string identWork, identText, scratch;
    std::uint32_t scratchNumber = 0;
    const int identified =
        getUnits(meter.typeCode, &record, &units, &identWork, &identText, &scratch, &scratchNumber,
                 link_.Target(), PriyomRect{}, g_Link.UnitsLines.get());
    if (identified != 0) {
        g_Link.UnitsLines.reset();
        Show(ReadingResultText(identified));
        return std::nullopt;
    }
    // The shown report's meter stays as it is until the new archive is at hand.
    return CollectorMeter(meter.number, units, identWork);
}

std::optional<PriyomTexts> CollectorLink::ReadArchive(GetEquipRecordFn* getRecord, NakoFile& file,
                                                      const ChosenMeter& meter,
                                                      const CollectorPeriod& period,
                                                      NakoRecord& record) {
    // Overwrites the identification record with the last one of the period's selector. That is
    // possible because IdentifyMeter has already taken what it needs from it.
    if (!FindLastRecord(getRecord, file, meter, period.selector, record)) {
        Show(kNoPeriodData);
        return std::nullopt;
    }
    platform::DynamicLibrary* library = link_.BindLibrary();
    auto* getArchive =
        library ? library->Find<GetFullArcNotebookNewStyleFn>(kGetFullArcNotebookNewStyle)
                : nullptr;
    if (!getArchive)
        return std::nullopt;
    const std::string animation = kCollectorAnimation;
    const PriyomDateTime from = ToPriyom(period.start);
    const PriyomDateTime to = ToPriyom(period.end);
    PriyomTexts lines;
    getArchive(meter.typeCode, period.selector, &record, &lines, link_.Target(), PriyomRect{},
               &from, &to, &animation);
    // Fewer than two lines count as an empty period. The shown report is still unchanged at this
    // point.
    if (lines.size() < 2) {
        Show(kNoPeriodData);
        return std::nullopt;
    }
    return lines;
}

void CollectorLink::ShowCollectorReport(MeterIdentity meter, const std::string& title,
                                        std::vector<std::string> archive) {
    // The first change to the shown report's globals. The steps that can fail lie behind, so a
    // failed attempt leaves the previous report's meter and archive in place.
    g_Meter = std::move(meter);
    g_Report.PeriodTitle = title;
    // The name is set from the form code before the build, so that the two agree when the builder
    // runs.
    g_Report.FormName = g_Report.FormCode == FORM_A0 ? kFormA0 : kFormStandard;
    g_CollectorFormName = g_Report.FormName;
    RecreateTable(g_Tables.ArchiveLines) = std::move(archive);
    BuildReportForModel(frame_.Window(), *g_Tables.ArchiveLines, BuildScope::ShownFirst);
    frame_.MaximizeWindow();
    devices_.RedrawNow();
}

// Each step ends the work if it yields nothing, and needs the ones before it: the meter gives the
// identification record, that gives the model, and the model's rule gives the period to read.
void CollectorLink::BuildCollectorReport() {
    const std::optional<ChosenMeter> chosen = ChosenMeterOfList();
    if (!chosen)
        return;
    NakoFile* file = ImageFile();
    if (!file)
        return;
    GetEquipRecordFn* getRecord = FindRecordCall();
    if (!getRecord)
        return;
    NakoRecord record;
    if (!FindLastRecord(getRecord, *file, *chosen, kRecordIdentification, record))
        return;
    std::optional<MeterIdentity> meter = IdentifyMeter(*chosen, record);
    if (!meter)
        return;

    // The pickers are read once, so that the period and the title are made from the same dates.
    const platform::OleDate startPicker = frame_.StartPickerDate();
    const platform::OleDate endPicker = frame_.EndPickerDate();
    // The rule depends on the model code, which is why the meter is identified before the period
    // is set.
    const CollectorRule& rule = ModelOrEnri60(meter->ModelCode).collector;
    const CollectorPeriod period = CollectorReadPeriod(g_Report.Kind, startPicker, endPicker, rule);
    const std::optional<PriyomTexts> lines = ReadArchive(getRecord, *file, *chosen, period, record);
    if (!lines)
        return;
    // The title uses the dates as they were picked, while the archive is read and prepared by
    // `period`, which is worked out with the model's rule.
    ShowCollectorReport(std::move(*meter),
                        CollectorPeriodTitle(g_Report.Kind, startPicker, endPicker),
                        CollectorArchive(*lines, period, rule));
}

int CollectorLink::WriteCollectorTask() {
    // Asked before a library is bound or the device is called, so a refusal has nothing to undo
    // but Busy.
    if (platform::ShowMessage(kTaskQuestion, platform::Notifier::Icon::Question,
                              platform::kAppCaption, platform::Notifier::Buttons::YesNo) !=
        platform::Notifier::Answer::Yes) {
        g_Link.Busy = false;
        return 1;
    }
    // The library is given the address of this local record, which is filled from task_ for each
    // write.
    CollectorTask record = FillCollectorTask(task_);
    platform::DynamicLibrary* library = link_.BindLibrary();
    if (!library) {
        g_Link.Busy = false;
        Show(kPriyomLibraryMissing);
        return 2;
    }
    auto* setTask = library->Find<SetNAKOTaskNewStyleGlubFn>(kSetNAKOTaskNewStyleGlub);
    if (!setTask) {
        Show(kPriyomEntryMissing);
        g_Link.Busy = false;
        return 2;
    }
    const std::string animation = kCollectorAnimation;
    const int written = setTask(kCollectorTarget, 0, kCollectorMode, &record, link_.Target(),
                                kCollectorSpeed, PriyomRect{}, &animation);
    Show(TaskWriteResultText(written));
    // 0 means that the call was made; how it went is told by the message alone.
    return 0;
}
