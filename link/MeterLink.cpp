/*
 * Runs a meter link through a communication library loaded at run time, from the start of the link
 * to the finished report. OpenLink only starts the port or the dialling and returns; the outcome
 * comes later as messages which the library posts to the frame and the frame hands to
 * HandleLinkMessage. A connection leads to identification, archive reading and report, or to the
 * collector session, and then to the hang-up; a failure leads straight to the hang-up. g_Link.Busy
 * spans this whole path and blocks a second start, and g_Meter carries the model from the
 * identification to the archive request.
 */
#include "link/MeterLink.h"

#include "link/ArchiveRequest.h"
#include "link/LinkTexts.h"
#include "link/MeterVersion.h"
#include "platform/DynamicLibrary.h"
#include "platform/Environment.h"
#include "platform/Format.h"
#include "platform/TextCodec.h"
#include "report/Dispatcher.h"
#include "report/ReportFile.h"
#include "state/PeriodTitles.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

namespace {

constexpr const char* kNoPortAccess = "Нет доступа к COM-порту";
constexpr const char* kNoConnection = "Не удалось выполнить соединение";
constexpr const char* kReadLibraryMissing = "Не загрузить DLL";
constexpr const char* kReadEntryMissing = "Не получить адрес функции";

// The library gets room for ten unit words, of which ReadDeviceUnits keeps the first eight.
constexpr std::size_t kUnitWords = 10;
constexpr std::size_t kMeterUnits = 8;

void Show(const std::string& text) {
    platform::ShowMessage(text, platform::Notifier::Icon::None);
}

// Runs on the library's thread, so it does nothing but post. The context must have been stored as
// a LinkFrame pointer, as Impl's constructor does, because a void pointer may only be cast back to
// the type it came from.
void PostToFrame(void* context, unsigned message, long wParam) {
    static_cast<LinkFrame*>(context)->PostFrameMessage(message, wParam);
}

PriyomRect ToPriyom(const Rect& r) {
    return {.left = r.left, .top = r.top, .right = r.right, .bottom = r.bottom};
}

// Phone and collector links both count as "other" here; only LINK_PORT gives kPriyomLinkPort.
int LinkKindArgument() {
    return LinkKind(g_Settings.Choice) == LINK_PORT ? kPriyomLinkPort : kPriyomLinkOther;
}

bool IsLinkMessage(unsigned message) {
    switch (message) {
    case WM_LINK_NOTICE1:
    case WM_LINK_NOTICE2:
    case WM_LINK_NOTICE3:
    case WM_LINK_NOTICE4:
    case WM_LINK_LOST:
    case WM_LINK_NOT_ESTABLISHED:
    case WM_LINK_ABORTED:
    case WM_LINK_CONNECTED:
        return true;
    default:
        return false;
    }
}

} // namespace

struct MeterLink::Impl {
    // The library receives the address of `target`, so it has to stay put while a link can post;
    // Impl lives on the heap and is not moved.
    explicit Impl(LinkFrame& f) : frame(f) { target = {.Post = &PostToFrame, .Context = &frame}; }

    LinkFrame& frame;
    platform::DynamicLibrary library;
    PriyomFrame target;
    std::string animation = kPriyomAnimation;
    bool handling = false;
    std::deque<std::pair<unsigned, long>> deferred;

    // Loads at first use. A failed load leaves nothing behind, so the next call tries again with
    // the RootDir then set.
    bool Bind() {
        if (library.IsLoaded())
            return true;
        const std::filesystem::path folder(g_Settings.RootDir);
        return library.Load(folder / platform::LibraryFileName(kPriyomLibrary));
    }

    template <typename Function> Function* Find(const char* name) const {
        return library.Find<Function>(name);
    }

    // The library's window centred over the frame, and where it now sits
    // relative to the frame.
    void CentreLibraryWindow(PriyomProgressWindow* window) {
        // Without a window, LibraryWindowRect keeps its earlier value, which the reading calls
        // still pass on.
        if (!window)
            return;
        const Rect f = frame.FrameRect();
        const PriyomRect l = window->WindowRect();
        const int width = l.right - l.left;
        const int height = l.bottom - l.top;
        // A frame from (100, 50) to (1100, 850) and a window of 300 by 200 give x = 500 - 150 =
        // 350 and y = 400 - 100 = 300. That is kept relative to the frame, while Move gets the
        // screen position (450, 350).
        const int x = (f.right - f.left) / 2 - width / 2;
        const int y = (f.bottom - f.top) / 2 - height / 2;
        g_Link.LibraryWindowRect = {.left = x, .top = y, .right = x + width, .bottom = y + height};
        window->ShowNormal();
        window->Move(f.left + x, f.top + y, width, height, true);
    }

    // The library and one reading entry point, or null after the message.
    template <typename Function> Function* BindForReading(const char* name) {
        if (!Bind()) {
            Show(kReadLibraryMissing);
            return nullptr;
        }
        auto* function = Find<Function>(name);
        if (!function)
            Show(kReadEntryMissing);
        return function;
    }

    // A reading the library refused: view cleared, line hung up, then the message.
    LinkReadResult ReportReadingError(int result) {
        frame.ResetReportView();
        const std::string text = ReadingResultText(result);
        // Hanging up before the message keeps the line from staying open until the user closes the
        // box.
        Hangup();
        Show(text);
        return LINK_READ_FAILED;
    }

    // The link state is settled before the text is shown, so whatever runs while the box is open
    // already finds the link closed.
    void HandleFailedLink(unsigned message, long wParam) {
        if (g_Link.CollectorOpen)
            g_Link.CollectorOpen = false;
        Hangup();
        g_Link.Busy = false;
        frame.ResetReportView();
        if (const auto text = LinkFailureText(message, wParam, LinkKind(g_Settings.Choice)))
            Show(*text);
    }

    void HandleConnected(MeterLink& link) {
        if (LinkKind(g_Settings.Choice) == LINK_COLLECTOR) {
            g_Link.CollectorOpen = false;
            frame.RunCollectorSession();
        } else if (link.ReadDeviceUnits() == 0 && link.ReadFullArchive() == 0) {
            // Reached only when both reads returned 0. Their order is fixed: the archive request
            // uses the model code that the identification stored in g_Meter.
            BuildReportForModel(frame.Window(), *g_Tables.ArchiveLines, BuildScope::ShownFirst);
            frame.MaximizeWindow();
            if (!LastReportKept())
                Show(kLastReportNotKeptMessage);
        }
        // Common to every outcome above, failed reads included. Busy falls only now, so OpenLink
        // does nothing while the reads or the report are running.
        Hangup();
        g_Link.Busy = false;
    }

    void Handle(MeterLink& link, unsigned message, long wParam) {
        switch (message) {
        case WM_LINK_LOST:
        case WM_LINK_NOT_ESTABLISHED:
        case WM_LINK_ABORTED:
            HandleFailedLink(message, wParam);
            break;
        case WM_LINK_CONNECTED:
            HandleConnected(link);
            break;
        default: // the notices
            break;
        }
    }

    // Leaves Busy alone; the message handlers clear it after this returns, even when the library
    // could not be bound.
    void Hangup() {
        if (!Bind()) {
            Show(kPriyomLibraryMissing);
            return;
        }
        auto* hangup = Find<HangupPhoneFn>(kHangupPhone);
        if (!hangup) {
            Show(kPriyomEntryMissing);
            return;
        }
        hangup();
    }
};

MeterLink::MeterLink(LinkFrame& frame) : impl_(std::make_unique<Impl>(frame)) {}

MeterLink::~MeterLink() {
    FreeLibrary();
}

platform::DynamicLibrary* MeterLink::BindLibrary() {
    return impl_->Bind() ? &impl_->library : nullptr;
}

PriyomFrame* MeterLink::Target() {
    return &impl_->target;
}

bool MeterLink::IsLibraryLoaded() const {
    return impl_->library.IsLoaded();
}

void MeterLink::OpenLink() {
    if (g_Link.Busy)
        return;
    impl_->frame.ScrollViewToOrigin();
    if (!impl_->Bind()) {
        Show(kPriyomLibraryMissing);
        return;
    }
    auto* startPort = impl_->Find<StartPortNewStyleFn>(kStartPortNewStyle);
    auto* dialPhone = impl_->Find<DialPhoneNewStyleFn>(kDialPhoneNewStyle);
    // A link that cannot be hung up would hold the port until the program ends.
    auto* hangup = impl_->Find<HangupPhoneFn>(kHangupPhone);
    // All three entry points are required before anything starts, whichever link kind is chosen.
    if (!startPort || !dialPhone || !hangup) {
        Show(kPriyomEntryMissing);
        return;
    }
    // The library gets a defined rectangle; where its window goes is decided
    // here, after the start.
    const PriyomRect rect{};
    PriyomProgressWindow* window = nullptr;
    if (LinkKind(g_Settings.Choice) == LINK_PHONE) {
        const std::string phone = platform::Cp1251FromUtf8(g_Settings.Tel);
        if (dialPhone(&phone, kPriyomStartMode, &impl_->target, rect, 0, 0, g_Settings.Speed,
                      &window) != 0) {
            Show(kNoConnection);
            return;
        }
    } else {
        const bool collector = LinkKind(g_Settings.Choice) == LINK_COLLECTOR;
        // Written to the settings rather than to a local, so it stays in force after this call.
        if (collector)
            g_Settings.Speed = kCollectorSpeed;
        if (startPort(g_Settings.ComPort, g_Settings.Speed, kPriyomStartMode, &impl_->target, rect,
                      &window) != 0) {
            Show(kNoPortAccess);
            return;
        }
        if (collector)
            g_Link.CollectorOpen = true;
    }
    // Set only after a successful start; a refused one returns above and can be tried again at
    // once.
    g_Link.Busy = true;
    impl_->CentreLibraryWindow(window);
}

void MeterLink::HangupLink() {
    impl_->Hangup();
}

void MeterLink::FreeLibrary() {
    // Tests IsLoaded instead of calling Bind, so closing never loads the library just to hang up.
    // It also makes a second call, such as the destructor's, harmless.
    if (!impl_->library.IsLoaded())
        return;
    auto* hangup = impl_->Find<HangupPhoneFn>(kHangupPhone);
    if (hangup)
        hangup();
    else if (g_Link.Busy)
        return; // its link thread may still post: keep its code in memory
    impl_->library.Free();
}

LinkReadResult MeterLink::ReadDeviceUnits() {
    // Everything lands in g_Meter only when the identification succeeds.
    MeterIdentity meter = g_Meter;
    meter.ModelCode = MODEL_60;
    auto* getUnits = impl_->BindForReading<GetPhoneUnitsNewStyleFn>(kGetPhoneUnitsNewStyle);
    if (!getUnits)
        return LINK_READ_NO_LIBRARY;
    std::vector<FirmwareLine> asked;
    PriyomWords units;
    std::string identWork, identText, scratch;
    std::uint32_t number = 0;
    int result = 0;
    // The first request names MODEL_60. If the answer's line a.b calls for another request,
    // ProbeModel puts the new model code in `meter` and the loop asks again; the same line
    // answered twice ends it. The loop is finite because ProbeModel names only lines found in the
    // model table. `result` is overwritten by each pass, so the last request decides.
    while (true) {
        identText.clear();
        identWork.clear();
        scratch.clear();
        // The table is replaced on every pass, so its pointer must be fetched anew for the call
        // below.
        RecreateTable(g_Link.UnitsLines);
        units.assign(kUnitWords, 0);
        result = getUnits(meter.ModelCode, kPriyomReadMode, &units, nullptr, &identWork, &identText,
                          &scratch, &number, &impl_->target, LinkKindArgument(), g_Settings.Speed,
                          ToPriyom(g_Link.LibraryWindowRect), 1, 1, g_Link.UnitsLines.get(),
                          &impl_->animation);
        identText = identWork;
        const std::optional<FirmwareLine> line =
            ProbeModel(ExtractVersion(identWork, false), meter.ModelCode);
        if (!line || std::ranges::find(asked, *line) != asked.end())
            break;
        asked.push_back(*line);
    }
    if (result != LINK_RC_OK)
        return impl_->ReportReadingError(result);
    meter.Units.fill(0);
    // Words are stored plus one: 0 becomes 1 and 3 becomes 4. A 0 left in Units therefore marks a
    // place for which no word came.
    for (std::size_t i = 0; i < kMeterUnits && i < units.size(); ++i)
        meter.Units[i] = units[i] + 1;
    MapVersion(ExtractVersion(identWork, true), meter.ModelCode, meter.ArchiveKind);
    meter.IdentText = platform::Utf8FromCp1251(identWork);
    meter.IdentWork = meter.IdentText;
    meter.Number = platform::Format("%u", static_cast<unsigned>(number));
    g_Meter = std::move(meter);
    return LINK_READ_DONE;
}

LinkReadResult MeterLink::ReadFullArchive() {
    const platform::OleDate endDate = impl_->frame.EndPickerDate();
    const platform::OleDate startDate = impl_->frame.StartPickerDate();
    const CalendarDay end = endDate.IsValid() ? DayOf(endDate) : CalendarDay{};
    const CalendarDay start = DayOf(startDate);
    // The day before the start, across month ends: 1 March 2024 gives 29 February 2024. An invalid
    // date is not calculated with.
    const CalendarDay previous =
        startDate.IsValid() ? DayOf(startDate - platform::OleDateSpan(1.0)) : DayOf(startDate);

    // This choice must come before the request is built, since the daily branch also sets the Kind
    // that the request is made from.
    if (g_Report.FormCode == FORM_STANDARD && g_Report.HourlyRows == 1) {
        g_Report.PeriodTitle = FormatDayTitle(start.day, start.month, start.year);
        g_Report.Kind = REPORT_DAILY;
    } else {
        const CalendarDay title = g_Report.EndFromPicker ? end : DayOf(g_Report.ClippedEnd);
        g_Report.PeriodTitle = MonthlyPeriodTitle(title, start.month);
    }
    const std::string request =
        ArchiveRequestText(g_Report.Kind, g_Meter.ModelCode, start, previous, end);
    // Emptied before the library is bound, so no lines of an earlier meter remain when the reading
    // cannot even begin.
    std::vector<std::string>& archive = RecreateTable(g_Tables.ArchiveLines);

    auto* getArchive = impl_->BindForReading<GetPhoneFullArcNewStyleFn>(kGetPhoneFullArcNewStyle);
    if (!getArchive)
        return LINK_READ_NO_LIBRARY;
    PriyomTexts lines;
    const int result =
        getArchive(&request, kPriyomReadMode, &lines, 0, &impl_->target, LinkKindArgument(),
                   g_Settings.Speed, 1, ToPriyom(g_Link.LibraryWindowRect), 0, &impl_->animation);
    // Lines are converted and stored before the result is checked, so what arrived ahead of an
    // error is in the table too.
    archive.reserve(lines.size());
    for (const std::string& line : lines)
        archive.push_back(platform::Utf8FromCp1251(line));
    if (result != LINK_RC_OK)
        return impl_->ReportReadingError(result);
    return LINK_READ_DONE;
}

bool MeterLink::HandleLinkMessage(unsigned message, long wParam) {
    if (!IsLinkMessage(message))
        return false;
    // Showing a message box lets further messages in during handling. Queuing them keeps one
    // handler from running inside another.
    if (impl_->handling) {
        impl_->deferred.emplace_back(message, wParam);
        return true;
    }
    impl_->handling = true;
    impl_->Handle(*this, message, wParam);
    // `handling` is still true here, so messages arriving during this loop join the queue and are
    // handled in order of arrival.
    while (!impl_->deferred.empty()) {
        // The pair is copied, because pop_front destroys the element before Handle uses its
        // values.
        const auto [next, param] = impl_->deferred.front();
        impl_->deferred.pop_front();
        impl_->Handle(*this, next, param);
    }
    impl_->handling = false;
    return true;
}
