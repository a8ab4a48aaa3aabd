#pragma once

#include "platform/Automation.h"
#include "platform/OleDate.h"
#include "state/ModelCodes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The process-wide report state: one instance of each, with its start values.
// Every part of the program reads and writes these directly, on the window
// thread only.

// A table that can be "not created": null and empty differ. A table can
// also be pending: its lines are made on its first access by a completion
// that it shares with the other tables the same work fills.
class Table {
public:
    using Lines = std::vector<std::string>;
    // Run once, by the first access to any table that holds it.
    struct Completion {
        std::function<void()> run;
    };

    Table() = default;
    Table(std::nullptr_t) {}
    Table(std::unique_ptr<Lines> lines) : lines_(std::move(lines)) {}
    Table(Table&&) noexcept = default;
    Table& operator=(Table&&) noexcept = default;

    Lines* get() const {
        Complete();
        return lines_.get();
    }
    Lines& operator*() const { return *get(); }
    Lines* operator->() const { return get(); }
    // A pending table counts as created, without being made.
    explicit operator bool() const { return pending_ || lines_; }
    friend bool operator==(const Table& table, std::nullptr_t) { return !table; }
    void reset() { *this = Table(); }

    // The lines, kept alive for a reader that outlives this table's contents.
    std::shared_ptr<const Lines> Share() const {
        Complete();
        return lines_;
    }
    void SetPending(std::shared_ptr<Completion> completion) {
        lines_.reset();
        pending_ = std::move(completion);
    }

private:
    void Complete() const {
        if (!pending_)
            return;
        const std::shared_ptr<Completion> completion = std::exchange(pending_, nullptr);
        if (completion->run)
            std::exchange(completion->run, nullptr)();
    }

    mutable std::shared_ptr<Lines> lines_;
    mutable std::shared_ptr<Completion> pending_;
};
using WordList = std::vector<std::uint16_t>;

constexpr int LINK_PORT = 0;
constexpr int LINK_PHONE = 1;
constexpr int LINK_COLLECTOR = 2;
// The link kind a Choice stands for: one outside the three kinds is the port.
constexpr int LinkKind(int choice) {
    return choice == LINK_PHONE || choice == LINK_COLLECTOR ? choice : LINK_PORT;
}

constexpr int OP_NONE = 0;
constexpr int OP_BUILD_REPORT = 1;
constexpr int OP_READ_COLLECTOR = 3;
constexpr int OP_WRITE_TASK = 4;

constexpr int ARCHIVE_CUMULATIVE = 0;
constexpr int ARCHIVE_INTERVAL = 1;
constexpr int ARCHIVE_INTERVAL_ALT = 2;
constexpr int ARCHIVE_UNRECOGNISED = -1;

constexpr int REPORT_DAILY = 0;
constexpr int REPORT_MONTHLY = 1;

constexpr int FORM_A0 = 1;
constexpr int FORM_STANDARD = 10;

constexpr int LAYOUT_SUMMARY = 0;
constexpr int LAYOUT_BY_SYSTEMS = 1;

inline constexpr const char* kFormStandard = "Типовой";
inline constexpr const char* kFormA0 = "А-0";

struct AppSettings {
    int SaveText = 0;
    int SaveHeader = 0;
    int SaveReport = 0;
    int GlobPannel = 0;
    int Choice = 0;
    int ComPort = 0;
    int Speed = 0;
    std::string Tel;
    std::string RootDir;
    std::string InitDir;
};

struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const Rect&) const = default;
};

struct LinkState {
    int PendingOperation = OP_NONE;
    bool Busy = false;
    bool CollectorOpen = false;
    Rect LibraryWindowRect;
    Table UnitsLines;
};

struct MeterIdentity {
    int ModelCode = MODEL_60;
    int ArchiveKind = ARCHIVE_CUMULATIVE;
    std::array<int, 8> Units{};
    std::string IdentText;
    std::string IdentWork;
    std::string Number;
};

struct ReportChoice {
    int Kind = REPORT_DAILY;
    std::string FormName = kFormA0;
    int FormCode = 0;
    int HourlyRows = 0;
    std::string PeriodTitle;
    bool EndFromPicker = true;
    platform::OleDate ClippedEnd;
};

struct ReportHeader {
    std::string Consumer;
    std::string Address;
    std::string Contract;
    std::string DeviceType = "ЭНРИ-60";
    std::string PrintFont = "Times New Roman";
    std::string Addendum1;
    std::string Addendum2;
    std::string ColdWaterTemp;
    std::string ColdWaterPressure;
    std::array<std::string, 3> Systems{"0", "0", "0"};
    int HeatUnit = 0;
    int HeatScale = 0;
    int Layout = LAYOUT_SUMMARY;
};

// A meter reading as the paints draw it: its date and time (piece 0 of its
// ReadingLines line) and, for each column name asked for, the value parsed;
// none where the header lacks the name or the line the piece.
struct ReadingRow {
    std::string time;
    std::vector<std::optional<double>> values;
};

// ReadingLines 0 and 1 as the first paint of a build reads them through the
// column header line: a line of very many cells is cut once per build, not
// on every paint, and only the pieces drawn are kept. None for a line
// without a piece.
struct ReadingsMemo {
    std::uint64_t build = 0;
    int routine = -1; // the drawing kind whose way of finding the columns filled it
    char separator = 0;
    std::vector<std::string> names;
    std::array<std::optional<ReadingRow>, 2> rows;
};

struct ReportTables {
    Table ArchiveLines;
    Table DisplayLines;
    Table AllLines;
    Table ReadingLines;
    Table AccessReadings;
    Table AccessRecords;
    bool Ready = false;
    bool Drawn = false;
    bool AccessRecordsPrefixed = false;
    // Which build made the tables (0: none, made by hand).
    std::uint64_t Build = 0;
    ReadingsMemo Readings;
    // LastRep.rpt holds what it would be written with: the next save of it
    // is skipped.
    bool LastReportCurrent = false;
};

struct SystemTimes {
    double Operating = 0.0;
    double Failure = 0.0;
    double Abnormal1 = 0.0;
    double Abnormal2 = 0.0;
    double Abnormal3 = 0.0;
};

struct TimeTotals {
    std::array<SystemTimes, 3> Systems{};
};

struct EmergencyTotals63 {
    double PowerOff = 0.0;
    double Failure = 0.0;
    double Abnormal = 0.0;
    double Mode = 0.0;
    double Operating = 0.0;
};

constexpr int kColumnLayoutLists = 31;

struct ColumnLayoutTables {
    std::array<WordList, kColumnLayoutLists> Lists{};
};

struct FontCandidates {
    std::unique_ptr<std::vector<std::string>> Names;
    unsigned Expected = 0;
    int Found = 0;
};

extern AppSettings g_Settings;
extern LinkState g_Link;
extern MeterIdentity g_Meter;
extern ReportChoice g_Report;
extern ReportHeader g_Header;
extern ReportTables g_Tables;
extern TimeTotals g_TimeTotals;
extern EmergencyTotals63 g_Totals63;
extern std::array<double, 10> g_Totals62;
extern ColumnLayoutTables g_ColumnLayout;
extern const std::array<std::string, 4> g_HeatUnitNames;
extern const std::array<std::string, 2> g_MassUnitNames;
extern FontCandidates g_FontCandidates;
extern std::string g_CollectorFormName;
extern std::string g_CollectorScheme;
extern std::array<int, 18> g_TabStops;
extern std::array<int, 18> g_AlarmTabStops;
// The MS Access instance the last export started and its command object;
// null until an export and after the release.
extern std::unique_ptr<platform::AutomationObject> g_AccessApplication;
extern std::unique_ptr<platform::AutomationObject> g_AccessDoCmd;

// Every instance back to its start value (tests, and nothing else).
void ResetReportState();

// The settings' defaults, as the main frame's constructor and the settings
// loader put them before anything is read.
void SetDefaultSettings();

// What the main frame's constructor resets.
void ApplyMainFrameResets();

// The one rule that derives FormName, FormCode and HourlyRows from Kind and
// the header's Layout.
void ApplyFormRule();

// True when a build treats the report as daily with hourly rows.
bool IsHourlyLayout();

// A fresh, empty table in place of the old one.
std::vector<std::string>& RecreateTable(Table& table);

// Heat unit name for HeatUnit and HeatScale; mass unit name for HeatScale.
const std::string& HeatUnitName();
const std::string& MassUnitName();
