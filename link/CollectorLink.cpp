#include "link/CollectorLink.h"

#include "link/ArchiveRequest.h"
#include "link/CollectorToc.h"
#include "link/LinkTexts.h"
#include "link/MeterVersion.h"
#include "platform/Environment.h"
#include "platform/Format.h"
#include "platform/TextCodec.h"
#include "report/Dispatcher.h"
#include "report/Models.h"
#include "state/PeriodTitles.h"
#include "state/ReportState.h"

#include <algorithm>
#include <array>
#include <charconv>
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
constexpr std::size_t kMeterUnits = 8;
// More than any collector holds: a size beyond it is a damaged answer.
constexpr std::size_t kLargestArea = 64u << 20;

void Show(const std::string& text) {
    platform::ShowMessage(text, platform::Notifier::Icon::None);
}

// The failures of the memory read, in their order: what each one cleans up
// and says. A null message is the no-exchange one, silent after a cancel.
struct ReadFailureRow {
    bool freesImage;
    bool hangsUp;
    bool clearsBusy;
    const char* message;
};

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
        block.assign(size + kSpareBytes, 0);
        return true;
    } catch (const std::bad_alloc&) {
        block.clear();
        return false;
    }
}

// The bytes the library says it read, never more than it was given.
std::size_t BytesRead(int written, std::size_t asked) {
    return written <= 0 ? 0 : std::min(static_cast<std::size_t>(written), asked);
}

std::uint32_t ParseMeterNumber(const std::string& text) {
    std::uint32_t number = 0;
    const char* begin = text.data();
    while (begin < text.data() + text.size() && *begin == ' ')
        ++begin;
    std::from_chars(begin, text.data() + text.size(), number);
    return number;
}

PriyomDateTime ToPriyom(const platform::OleDate& date) {
    return {.year = date.GetYear(),
            .month = date.GetMonth(),
            .day = date.GetDay(),
            .hour = date.GetHour(),
            .minute = date.GetMinute(),
            .second = date.GetSecond()};
}

platform::OleDate AtHour(const platform::OleDate& date, int hour) {
    return platform::OleDate(date.GetYear(), date.GetMonth(), date.GetDay(), hour, 0, 0);
}

// Only the ЭНРИ-60 family's builder keeps the first record of a one-day period.
bool DropsFirstRecordOfSameDay(int modelCode) {
    static constexpr std::array kModels{MODEL_61,  MODEL_61M, MODEL_63,
                                        MODEL_63M, MODEL_62,  MODEL_61M_PLUS};
    return std::find(kModels.begin(), kModels.end(), modelCode) != kModels.end();
}

// Lines 0 and 1, then the records newest first, in the program's text.
std::vector<std::string> ReorderedArchive(const PriyomTexts& lines) {
    std::vector<std::string> archive;
    archive.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size() && i < 2; ++i)
        archive.push_back(platform::Utf8FromCp1251(lines[i]));
    for (std::size_t i = lines.size(); i > 2; --i)
        archive.push_back(platform::Utf8FromCp1251(lines[i - 1]));
    return archive;
}

} // namespace

CollectorLink::CollectorLink(LinkFrame& frame, DeviceList& devices, MeterLink& link)
    : frame_(frame), devices_(devices), link_(link),
      task_(DefaultTaskSettings(platform::OleDate::Now())) {}

void CollectorLink::FreeImage() {
    image_.clear();
    image_.shrink_to_fit();
    flashSize_ = 0;
    validEntries_ = 0;
}

void CollectorLink::FreeImageAndLibrary() {
    collectorLibrary_.Free();
    FreeImage();
}

bool CollectorLink::BindCollectorLibrary() {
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
    if (ReadCollectorImage() == 0 && g_Link.PendingOperation != OP_READ_COLLECTOR)
        BuildCollectorReport();
}

int CollectorLink::FailRead(int result, int libraryResult) {
    const ReadFailureRow& row = kReadFailures[static_cast<std::size_t>(result)];
    if (row.freesImage)
        FreeImage();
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

int CollectorLink::ReadCollectorImage() {
    FreeImage();
    devices_.ClearDevices();
    platform::DynamicLibrary* library = link_.BindLibrary();
    if (!library)
        return FailRead(1, 0);
    auto* information = library->Find<GetNKAddInformationNewStyleFn>(kGetNKAddInformationNewStyle);
    auto* hangup = library->Find<HangupPhoneFn>(kHangupPhone);
    auto* flash = library->Find<GetNKFlashAreaNewStyleFn>(kGetNKFlashAreaNewStyle);
    if (!information || !hangup || !flash)
        return FailRead(2, 0);

    const std::string animation = kCollectorAnimation;
    const PriyomRect unset{};
    CollectorTask task;
    int speed = kCollectorSpeed;
    const int informed = information(kCollectorTarget, 0, kCollectorMode, &task, link_.Target(),
                                     &speed, unset, &animation);
    if (informed != 0)
        return FailRead(3, informed);
    const long entries = task.EntryCount;
    if (entries <= 0)
        return FailRead(4, 0);
    if (static_cast<std::size_t>(entries) >= kLargestArea / kTocEntrySize)
        return FailRead(5, 0);

    const std::size_t tableSize = kTocEntrySize * static_cast<std::size_t>(entries + 1);
    if (!Allocate(image_, tableSize))
        return FailRead(5, 0);
    int count = static_cast<int>(tableSize);
    const int tableRead = flash(kCollectorTarget, 0, kCollectorMode, 0, &count, image_.data(),
                                link_.Target(), kCollectorSpeed, unset, &animation);
    if (tableRead != 0)
        return FailRead(6, tableRead);
    const TocWalk walk = WalkTableOfContents(std::span(image_.data(), BytesRead(count, tableSize)));
    const std::size_t areaSize = static_cast<std::size_t>(walk.lastOffset) + 1;
    // An area shorter than the entries it holds is no table either.
    if (!walk.entry0Valid ||
        areaSize < kTocEntrySize * static_cast<std::size_t>(walk.validEntries + 1))
        return FailRead(7, 0);

    if (areaSize > kLargestArea || !Allocate(image_, areaSize))
        return FailRead(8, 0);
    count = static_cast<int>(areaSize);
    const int areaRead = flash(kCollectorTarget, 0, kCollectorMode, 0, &count, image_.data(),
                               link_.Target(), kCollectorSpeed, unset, &animation);
    if (areaRead != 0)
        return FailRead(9, areaRead);
    flashSize_ = BytesRead(count, areaSize);
    validEntries_ = walk.validEntries;

    hangup();
    g_Link.Busy = false;

    if (!BindCollectorLibrary())
        return FailRead(10, 0);
    auto* checkSums = collectorLibrary_.Find<CheckCSFn>(kCheckCS);
    if (!checkSums)
        return FailRead(11, 0);
    const int checked = checkSums(image_.data(), static_cast<int>(flashSize_), validEntries_);
    if (checked == 1 || checked == 2)
        return FailRead(12, 0);
    return FillDeviceCombo();
}

std::unique_ptr<NakoFile> CollectorLink::ConvertCollectorImage() {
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
    if (convert(image_.data(), static_cast<int>(flashSize_), file.get()) != 0) {
        Show("Ошибка при разборе блока данных. Повторите считывание");
        return nullptr;
    }
    file->clear();
    file->seekg(0);
    file->seekp(0);
    if (file->fail()) {
        Show(kFileError);
        return nullptr;
    }
    return file;
}

int CollectorLink::FillDeviceCombo() {
    devices_.ClearDevices();
    if (!HasImage())
        return 1;
    const std::unique_ptr<NakoFile> file = ConvertCollectorImage();
    if (!file)
        return 2;
    auto* listServed =
        collectorLibrary_.Find<GetListOfServedEquipmentFn>(kGetListOfServedEquipment);
    if (!listServed) {
        Show(kNakoEntryMissing);
        return 3;
    }
    ServedMeterList served;
    const int listed = listServed(file.get(), &served);
    // Each served meter takes room in the image: a longer list is not its own.
    const bool plausible = served.size() <= flashSize_;
    std::vector<DeviceItem> items = TakeDeviceItems(served);
    if (listed != 0 || !plausible) {
        Show("Не удалось получить список обслуженных приборов");
        return 4;
    }
    for (const DeviceItem& item : items)
        devices_.AddDevice(item);
    devices_.SelectFirstDevice();
    if (items.empty()) {
        Show("Данные от приборов нужного типа не обнаружены");
        return 5;
    }
    devices_.EnableDeviceCombo(true);
    return 0;
}

bool CollectorLink::FindLastRecord(GetEquipRecordFn* getRecord, NakoFile& file, int typeCode,
                                   std::uint32_t number, int selector, NakoRecord& record) const {
    if (getRecord(&file, 0, typeCode, number, selector, &record) != 0)
        return false;
    // Every record has its entry in the table of contents: a library that
    // never reports the end stops there.
    for (int index = 0; index <= validEntries_; ++index)
        if (getRecord(&file, index, typeCode, number, selector, &record) != 0)
            break;
    return true;
}

void CollectorLink::BuildCollectorReport() {
    if (!HasImage()) {
        Show("Не выполнено считывание данных");
        return;
    }
    const std::optional<int> typeCode = devices_.SelectedDeviceType();
    if (!typeCode) {
        Show("Не выбран прибор для формирования отчета");
        return;
    }
    const std::uint32_t number = ParseMeterNumber(devices_.DeviceText());
    const std::unique_ptr<NakoFile> file = ConvertCollectorImage();
    if (!file)
        return;
    if (!BindCollectorLibrary()) {
        Show(kNakoLibraryMissing);
        return;
    }
    auto* getRecord = collectorLibrary_.Find<GetEquipRecordFn>(kGetEquipRecord);
    if (!getRecord) {
        Show(kNakoRecordEntryMissing);
        return;
    }
    NakoRecord record;
    if (!FindLastRecord(getRecord, *file, *typeCode, number, kRecordIdentification, record))
        return;

    RecreateTable(g_Link.UnitsLines);
    platform::DynamicLibrary* library = link_.BindLibrary();
    auto* getUnits =
        library ? library->Find<GetUnitsNotebookNewStyleFn>(kGetUnitsNotebookNewStyle) : nullptr;
    if (!getUnits) {
        g_Link.UnitsLines.reset();
        Show(library ? kUnitsEntryMissing : kPriyomLibraryMissing);
        return;
    }
    const PriyomRect unset{};
    PriyomWords units(kUnitWords, 0);
    std::string identWork, identText, scratch;
    std::uint32_t scratchNumber = 0;
    const int identified = getUnits(*typeCode, &record, &units, &identWork, &identText, &scratch,
                                    &scratchNumber, link_.Target(), unset, g_Link.UnitsLines.get());
    if (identified != 0) {
        g_Link.UnitsLines.reset();
        Show(ReadingResultText(identified));
        return;
    }

    // The shown report and its meter stay as they are until the new archive
    // is at hand.
    MeterIdentity meter = g_Meter;
    meter.Number = platform::Format("%u", static_cast<unsigned>(number));
    meter.Units.fill(0);
    for (std::size_t i = 0; i < kMeterUnits && i < units.size(); ++i)
        meter.Units[i] = units[i] + 1;
    MapCollectorVersion(identWork, meter.ModelCode, meter.ArchiveKind);
    meter.IdentText = platform::Utf8FromCp1251(identWork);
    meter.IdentWork = meter.IdentText;

    const platform::OleDate startPicker = frame_.StartPickerDate();
    const platform::OleDate endPicker = frame_.EndPickerDate();
    const CalendarDay startDay = DayOf(startPicker);
    const std::string title = g_Report.Kind == REPORT_MONTHLY
                                  ? MonthlyPeriodTitle(DayOf(endPicker), startDay.month)
                                  : FormatDayTitle(startDay.day, startDay.month, startDay.year);
    const bool daily = g_Report.Kind == REPORT_DAILY;
    const bool samePickers = startPicker == endPicker;
    const int selector = daily ? kRecordHourly : kRecordDaily;
    const int hour = daily ? 23 : 0;
    const platform::OleDate start = AtHour(startPicker, hour) - platform::OleDateSpan(1.0);
    platform::OleDate end = AtHour(endPicker, hour);
    if (daily && meter.ModelCode == MODEL_63M && (end - start).TotalDays() <= 1.0 + 1e-9)
        end += platform::OleDateSpan(1.0 / 24.0);

    if (!FindLastRecord(getRecord, *file, *typeCode, number, selector, record)) {
        Show(kNoPeriodData);
        return;
    }
    auto* getArchive = library->Find<GetFullArcNotebookNewStyleFn>(kGetFullArcNotebookNewStyle);
    if (!getArchive)
        return;
    const std::string animation = kCollectorAnimation;
    const PriyomDateTime from = ToPriyom(start);
    const PriyomDateTime to = ToPriyom(end);
    PriyomTexts lines;
    getArchive(*typeCode, selector, &record, &lines, link_.Target(), unset, &from, &to, &animation);
    if (lines.size() < 2) {
        Show(kNoPeriodData);
        return;
    }
    std::vector<std::string> archive = ReorderedArchive(lines);
    if (samePickers && DropsFirstRecordOfSameDay(meter.ModelCode) && archive.size() > 2)
        archive.erase(archive.begin() + 2);

    g_Meter = std::move(meter);
    g_Report.PeriodTitle = title;
    g_Report.FormName = g_Report.FormCode == FORM_A0 ? kFormA0 : kFormStandard;
    g_CollectorFormName = g_Report.FormName;
    RecreateTable(g_Tables.ArchiveLines) = std::move(archive);
    BuildReportForModel(frame_.Window(), *g_Tables.ArchiveLines, BuildScope::ShownFirst);
    frame_.MaximizeWindow();
    devices_.RedrawNow();
}

int CollectorLink::WriteCollectorTask() {
    if (platform::ShowMessage(kTaskQuestion, platform::Notifier::Icon::Question,
                              platform::kAppCaption, platform::Notifier::Buttons::YesNo) !=
        platform::Notifier::Answer::Yes) {
        g_Link.Busy = false;
        return 1;
    }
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
    return 0;
}
