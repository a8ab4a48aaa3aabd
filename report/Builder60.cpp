/*
 * Builds the report of a meter with three heat systems and seven channels: display rows, the
 * fuller AllLines rows, averages, totals and the Access tables. The base class keeps readings and
 * intervals and calls the overrides here: ParseInto fills a reading, EarlierReading and
 * MakeInterval pair readings into an interval, and MakeRow formats it and adds it to the sums.
 * AveragesRow and TotalsRow only read those sums, so ClearTotals must run before the rows and the
 * rows before them. A column id, the position in kColumns60, ties parsing, formatting and summing
 * together.
 */
#include "report/Builder60.h"

#include "platform/Format.h"
#include "report/BuilderFrame.h"
#include "report/NumberHelpers.h"
#include "report/Record60.h"
#include "state/ReportState.h"

#include <array>
#include <memory>
#include <string_view>

namespace {

// Decides for a column how its text is parsed, how its value is scaled and printed, and whether it
// is averaged or totalled.
enum class Kind60 {
    Energy,
    Operating,
    Failure,
    Abnormal,
    Mass,
    Temperature,
    Pressure,
    Status,
    SystemStatus
};

// The name is matched and printed as it stands, so it must be spelled as in the archive header.
struct Column60 {
    std::string_view name;
    Kind60 kind;
};

// The archive columns; a name's position is its column id.
constexpr Column60 kColumns60[] = {
    {.name = "W11", .kind = Kind60::Energy},
    {.name = "W21", .kind = Kind60::Energy},
    {.name = "W31", .kind = Kind60::Energy},
    {.name = "Tраб1", .kind = Kind60::Operating},
    {.name = "Tотк1", .kind = Kind60::Failure},
    {.name = "TНС11", .kind = Kind60::Abnormal},
    {.name = "TНС21", .kind = Kind60::Abnormal},
    {.name = "TНС31", .kind = Kind60::Abnormal},
    {.name = "W12", .kind = Kind60::Energy},
    {.name = "W22", .kind = Kind60::Energy},
    {.name = "W32", .kind = Kind60::Energy},
    {.name = "Tраб2", .kind = Kind60::Operating},
    {.name = "Tотк2", .kind = Kind60::Failure},
    {.name = "TНС12", .kind = Kind60::Abnormal},
    {.name = "TНС22", .kind = Kind60::Abnormal},
    {.name = "TНС32", .kind = Kind60::Abnormal},
    {.name = "W13", .kind = Kind60::Energy},
    {.name = "W23", .kind = Kind60::Energy},
    {.name = "W33", .kind = Kind60::Energy},
    {.name = "Tраб3", .kind = Kind60::Operating},
    {.name = "Tотк3", .kind = Kind60::Failure},
    {.name = "TНС13", .kind = Kind60::Abnormal},
    {.name = "TНС23", .kind = Kind60::Abnormal},
    {.name = "TНС33", .kind = Kind60::Abnormal},
    {.name = "m0", .kind = Kind60::Mass},
    {.name = "t0", .kind = Kind60::Temperature},
    {.name = "P0", .kind = Kind60::Pressure},
    {.name = "СС0", .kind = Kind60::Status},
    {.name = "m1", .kind = Kind60::Mass},
    {.name = "t1", .kind = Kind60::Temperature},
    {.name = "P1", .kind = Kind60::Pressure},
    {.name = "СС1", .kind = Kind60::Status},
    {.name = "m2", .kind = Kind60::Mass},
    {.name = "t2", .kind = Kind60::Temperature},
    {.name = "P2", .kind = Kind60::Pressure},
    {.name = "СС2", .kind = Kind60::Status},
    {.name = "m3", .kind = Kind60::Mass},
    {.name = "t3", .kind = Kind60::Temperature},
    {.name = "P3", .kind = Kind60::Pressure},
    {.name = "СС3", .kind = Kind60::Status},
    {.name = "m4", .kind = Kind60::Mass},
    {.name = "t4", .kind = Kind60::Temperature},
    {.name = "P4", .kind = Kind60::Pressure},
    {.name = "СС4", .kind = Kind60::Status},
    {.name = "m5", .kind = Kind60::Mass},
    {.name = "t5", .kind = Kind60::Temperature},
    {.name = "P5", .kind = Kind60::Pressure},
    {.name = "СС5", .kind = Kind60::Status},
    {.name = "m6", .kind = Kind60::Mass},
    {.name = "t6", .kind = Kind60::Temperature},
    {.name = "P6", .kind = Kind60::Pressure},
    {.name = "СС6", .kind = Kind60::Status},
    {.name = "СС_ТС1", .kind = Kind60::SystemStatus},
    {.name = "СС_ТС2", .kind = Kind60::SystemStatus},
    {.name = "СС_ТС3", .kind = Kind60::SystemStatus},
    {.name = "Wсум", .kind = Kind60::Energy},
};

constexpr std::size_t kColumnCount60 = std::size(kColumns60);
constexpr std::size_t kSystemBlock = kSystemFields; // ids per heat system
// Ids 0 to 23 are the three system blocks, 24 to 51 the seven channels, 52 to 54 the system
// statuses and 55 is "Wсум". Field, SetField and SystemOf compute with these borders.
constexpr std::size_t kFirstChannel = kSystems60 * kSystemBlock;
constexpr std::size_t kChannelBlock = 4; // m, t, P, СС
constexpr std::size_t kStatusField = 3;  // СС
constexpr std::size_t kFirstSystemStatus = kFirstChannel + kChannels60 * kChannelBlock;
constexpr std::size_t kWsum = kColumnCount60 - 1;
// Stops the build when a column is added or removed without the id arithmetic being adapted.
static_assert(kColumnCount60 == 56 && kFirstSystemStatus == 52);

// ChannelId(2, 1) is 24 + 2 * 4 + 1 = 33, the column "t2".
constexpr std::size_t ChannelId(std::size_t channel, std::size_t field) {
    return kFirstChannel + channel * kChannelBlock + field;
}
// The field numbers must follow the order of the columns within a system block: field 3 of system
// 1 is id 11, "Tраб2".
constexpr std::size_t SystemId(std::size_t system, std::size_t field) {
    return system * kSystemBlock + field;
}

// Heat system of each measuring channel, for the weighted averages.
constexpr std::size_t kChannelSystem[kChannels60] = {0, 0, 0, 1, 1, 2, 2};

// The readings of the Access export, in its order.
constexpr std::size_t kAccessReadingIds[] = {ChannelId(1, 0),
                                             ChannelId(2, 0),
                                             ChannelId(3, 0),
                                             ChannelId(4, 0),
                                             ChannelId(5, 0),
                                             ChannelId(6, 0),
                                             SystemId(0, kW1),
                                             SystemId(0, kW2),
                                             SystemId(0, kW3),
                                             SystemId(1, kW1),
                                             SystemId(1, kW2),
                                             SystemId(1, kW3),
                                             SystemId(2, kW1),
                                             SystemId(2, kW2),
                                             SystemId(2, kW3),
                                             SystemId(0, kFailure),
                                             SystemId(1, kFailure),
                                             SystemId(2, kFailure),
                                             SystemId(0, kOperating),
                                             SystemId(1, kOperating),
                                             SystemId(2, kOperating),
                                             SystemId(0, kAbnormal1),
                                             SystemId(0, kAbnormal2),
                                             SystemId(0, kAbnormal3),
                                             SystemId(1, kAbnormal1),
                                             SystemId(1, kAbnormal2),
                                             SystemId(1, kAbnormal3),
                                             SystemId(2, kAbnormal1),
                                             SystemId(2, kAbnormal2),
                                             SystemId(2, kAbnormal3),
                                             kWsum};

// Header cells that AllLines drops, in this order; the status cells and
// "Wсум" then go to its end.
constexpr std::string_view kAllHeaderDropped[] = {
    "\f\tСС0", "\f\tСС1",    "\f\tСС2",    "\f\tСС3",    "\f\tСС4",  "\f\tСС5",
    "\f\tСС6", "\f\tСС_ТС1", "\f\tСС_ТС2", "\f\tСС_ТС3", "\f\tWсум", "\f\tV1",
    "\f\tV2",  "\f\tV3",     "\f\tV4",     "\f\tV5",     "\f\tV6"};
// The same order in which MakeRow ends a full row. The three system statuses are dropped from the
// header and do not come back.
constexpr std::string_view kAllHeaderAppended =
    "\tСС0\f\tСС1\f\tСС2\f\tСС3\f\tСС4\f\tСС5\f\tСС6\f\tWсум\f";

// Range given to the roll-over of energies, masses and "Wсум".
constexpr double kCounterRange = 1000000.0;
// Only the space reserved at the start; a longer record still fits, as the string grows.
constexpr std::size_t kAccessRecordBytes = 512;
// Applied to energies when HeatUnit is 1: 10 becomes 2.388458.
constexpr double kGcalPerGJ = 0.2388458;

// Made once, on the first call, and kept for the life of the program, so the span that ColumnNames
// returns stays valid.
const std::array<std::string_view, kColumnCount60>& ColumnNames60() {
    static const auto names = [] {
        std::array<std::string_view, kColumnCount60> result;
        for (std::size_t id = 0; id < kColumnCount60; ++id)
            result[id] = kColumns60[id].name;
        return result;
    }();
    return names;
}

// The 45 data cells of a row: each system's block, then m, t, P per channel.
const std::vector<std::size_t>& DataCellIds() {
    // Data rows, averages and totals all walk this list, which keeps their cells under the same
    // headers. 24 system fields and 7 * 3 channel fields make the 45; status columns are left out.
    static const auto ids = [] {
        std::vector<std::size_t> result;
        for (std::size_t id = 0; id < kFirstChannel; ++id)
            result.push_back(id);
        for (std::size_t n = 0; n < kChannels60; ++n)
            for (std::size_t field = 0; field < 3; ++field)
                result.push_back(ChannelId(n, field));
        return result;
    }();
    return ids;
}

// The columns of a row of AllLines, in its order: the data cells, the
// status of each channel, then "Wсум".
const std::vector<std::string_view>& AllRowColumns() {
    // 45 data cells, 7 statuses and "Wсум" make 53 names. MakeRow has to write its full row in
    // this order.
    static const auto names = [] {
        std::vector<std::string_view> result;
        for (std::size_t id : DataCellIds())
            result.push_back(kColumns60[id].name);
        for (std::size_t n = 0; n < kChannels60; ++n)
            result.push_back(kColumns60[ChannelId(n, kStatusField)].name);
        result.push_back(kColumns60[kWsum].name);
        return result;
    }();
    return names;
}

// Gives any column as a double, including the fields kept as integers. The values are raw: scaling
// by 100, 60 or the heat factor is left to the callers.
double Field(const IntervalRecord60& r, std::size_t id) {
    if (id < kFirstChannel)
        return r.Systems[id / kSystemBlock][id % kSystemBlock];
    if (id < kFirstSystemStatus) {
        const std::size_t n = (id - kFirstChannel) / kChannelBlock;
        switch ((id - kFirstChannel) % kChannelBlock) {
        case 0:
            return r.m[n];
        case 1:
            return r.t[n];
        case 2:
            return r.P[n];
        default:
            return r.CC[n];
        }
    }
    if (id < kWsum)
        return r.CC_TC[id - kFirstSystemStatus];
    return r.Wsum;
}

// The counterpart of Field for parsing. Temperatures and statuses are integers in the record and
// the other columns doubles, so each group needs its own target and parser.
void SetField(IntervalRecord60& r, std::size_t id, std::string_view text) {
    const Kind60 kind = kColumns60[id].kind;
    if (kind == Kind60::Temperature || kind == Kind60::Status || kind == Kind60::SystemStatus) {
        // For a system status this comes out as 7 or more, past the last channel, but then only
        // the third branch below is evaluated and `n` is not used.
        const std::size_t n = (id - kFirstChannel) / kChannelBlock;
        int* target = kind == Kind60::Temperature ? &r.t[n]
                      : kind == Kind60::Status    ? &r.CC[n]
                                                  : &r.CC_TC[id - kFirstSystemStatus];
        report::ParseInt(text, *target);
        return;
    }
    double* target = nullptr;
    if (id < kFirstChannel)
        target = &r.Systems[id / kSystemBlock][id % kSystemBlock];
    else if (id == kWsum)
        target = &r.Wsum;
    else if (kind == Kind60::Mass)
        target = &r.m[(id - kFirstChannel) / kChannelBlock];
    else
        target = &r.P[(id - kFirstChannel) / kChannelBlock];
    ReadNumber(text, *target);
}

void AppendNameCell(std::string& line, std::string_view name) {
    line += '\t';
    line += name;
    line += '\f';
}

// An Access cell: the value, then "\f".
void AppendFixedCell(std::string& line, double value, int decimals) {
    platform::AppendFixed(line, value, decimals);
    line += '\f';
}

// Eight characters, one per status bit: its number when set, "-" when not.
std::string StatusBits(int status) {
    // Status 5 has bits 0 and 2 set and gives "0-2-----".
    std::string bits;
    for (int bit = 0; bit < 8; ++bit)
        bits += (status >> bit) & 1 ? static_cast<char>('0' + bit) : '-';
    return bits;
}

// In readings_, element i belongs to line i + 2 of AllLines. Interval r normally runs from reading
// r to reading r + 1.
class Builder60 final : public report::RecordBuilder<IntervalRecord60> {
protected:
    // The new builder starts with empty sums and factor 1; nothing is carried over from this one.
    std::unique_ptr<report::BuilderFrame> Fresh() const override {
        return std::make_unique<Builder60>();
    }
    std::span<const std::string_view> ColumnNames() const override { return ColumnNames60(); }

    // The heat unit is read here once, so g_Header must be filled before; a later change would not
    // reach the rows. g_TimeTotals is shared program state and would otherwise keep the hours of
    // an earlier build.
    void ClearTotals() override {
        g_TimeTotals = {};
        factor_ = g_Header.HeatUnit == 1 ? kGcalPerGJ : 1.0;
        totals_ = {};
        weighted_ = {};
    }

    std::span<const std::string_view> RowColumns() const override { return AllRowColumns(); }

    // Each piece erased is the "\f" of the cell before, the tab and the name. The dropped cell's
    // own "\f" then closes the cell before it: "\tP0\f\tСС0\f\tm1\f" becomes "\tP0\f\tm1\f". Cells
    // that the header lacks are passed over.
    std::string RewriteAllHeader(const std::string& titles) const override {
        std::string rewritten = titles;
        for (std::string_view cell : kAllHeaderDropped)
            if (const std::size_t at = rewritten.find(cell); at != std::string::npos)
                rewritten.erase(at, cell.size());
        rewritten += kAllHeaderAppended;
        return rewritten;
    }

    void ParseInto(IntervalRecord60& record, const report::RecordLine& line) override {
        record.Hour = line.stamp.hour;
        record.Minute = line.stamp.minute;
        record.Second = line.stamp.second;
        // Maps the position of a cell in the line to a column id, so the archive may hold its
        // columns in any order or only some of them.
        const auto& columns = *line.cellColumn;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const auto value = line.ValueCell(i);
            // A line that ends early leaves the remaining fields as they were in the record.
            if (!value)
                break;
            const auto id = static_cast<std::size_t>(columns[i]);
            // The first energy of the first system alone decides whether the whole reading counts
            // as valid.
            if (id == SystemId(0, kW1))
                record.Valid = report::HoldsNo(*value) ? 0 : 1;
            SetField(record, id, *value);
        }
    }

    void FillAccessTables(std::optional<std::size_t> firstLine,
                          std::optional<std::size_t> lastLine) override {
        auto& readings = *g_Tables.AccessReadings;
        std::string list;
        for (std::size_t id : kAccessReadingIds)
            AppendNameCell(list, kColumns60[id].name);
        readings.push_back(std::move(list));
        // A missing line still adds an empty string, so the first reading stays in second place
        // and the last in third.
        readings.push_back(firstLine ? AccessReading(*firstLine, true) : std::string{});
        readings.push_back(lastLine ? AccessReading(*lastLine, false) : std::string{});

        auto& records = *g_Tables.AccessRecords;
        std::string names;
        // Leaves out the same columns as AccessRecord, so that names and values pair up.
        for (std::size_t id = 0; id < kColumnCount60; ++id)
            if (kColumns60[id].kind != Kind60::SystemStatus)
                AppendNameCell(names, kColumns60[id].name);
        records.push_back(std::move(names));
        // Starts at 2 because the first two lines carry no reading.
        for (std::size_t j = 2; j < lineCount_; ++j)
            records.push_back(AccessRecord(j));
    }

    // A valid reading after a gap is differenced with the latest valid one before it.
    std::size_t EarlierReading(std::size_t r) const override {
        // Nothing to bridge unless reading r + 1 is valid and reading r is not. With readings 0
        // and 3 valid and 1 and 2 not, r = 2 gives 0, while r = 0 and r = 1 give themselves.
        if (r == 0 || !readings_[r + 1].Valid || readings_[r].Valid)
            return r;
        for (std::size_t g = r; g-- > 0;)
            if (readings_[g].Valid)
                return g;
        // No valid reading lies before the gap; returning r also keeps AfterInterval from filling
        // anything.
        return r;
    }

    // A gap is filled back to the latest reading with data before it, and
    // the interval ending there: until a reading with data follows the
    // readings of the kept intervals, a later gap may still reach them.
    bool LaterRecordsReachBack(std::size_t record) const override {
        // With n kept intervals, readings 0 to n belong to them. Past these the answer stays true
        // while readings are invalid and turns false at the first valid one.
        return record <= intervals_.size() || !readings_[record].Valid;
    }

    // The two numbers differ only when EarlierReading went back over a gap.
    void AfterInterval(std::size_t r, std::size_t g) override {
        if (g != r)
            FillGapFailure(g, r);
    }

    IntervalRecord60 MakeInterval(const IntervalRecord60& later,
                                  const IntervalRecord60& earlier) const override {
        IntervalRecord60 out;
        return MakeInterval60(out, later, earlier);
    }

    // Only energies, masses and "Wсум" are treated as counters that wrap; times, temperatures,
    // pressures and statuses are left alone. The loop needs kW1 to kW3 to be consecutive.
    void RollOver(IntervalRecord60& r) const override {
        for (auto& system : r.Systems)
            for (std::size_t w = kW1; w <= kW3; ++w)
                system[w] = report::RollOverCounter(system[w], kCounterRange);
        r.Wsum = report::RollOverCounter(r.Wsum, kCounterRange);
        for (double& mass : r.m)
            mass = report::RollOverCounter(mass, kCounterRange);
    }

    // Writes the 45 data cells once, then splits: the full row gets the channel statuses before
    // "Wсум", the display row gets "Wсум" at once. An invalid interval shows "-" in its data cells
    // and never enters the sums.
    Row MakeRow(std::size_t k, const std::string& stamp, bool summed) override {
        const IntervalRecord60& v = intervals_[k];
        report::RowText row(stamp);
        std::array<double, kSystems60> hours{};
        for (std::size_t s = 0; s < kSystems60; ++s)
            hours[s] = OperatingHours(v.Systems[s][kOperating] / 60);
        for (std::size_t id : DataCellIds()) {
            if (v.Valid)
                ValidCell(row, v, id, hours);
            else
                row.Cell("-");
        }
        if (v.Valid && summed)
            AddToSums(v, hours);
        // Must be copied after the data cells and before the statuses, which the display row does
        // not show.
        report::RowText all = row;
        for (std::size_t n = 0; n < kChannels60; ++n) {
            const std::string bits = StatusBits(v.CC[n]);
            // An invalid interval still shows its status when a bit is set; only an all-clear
            // status is reduced to "-".
            all.Cell(!v.Valid && bits == "--------" ? "-" : bits);
        }
        for (report::RowText* target : {&all, &row}) {
            if (!v.Valid)
                target->Cell("-");
            else if (HasColumn(static_cast<int>(kWsum)))
                target->Fixed(v.Wsum * factor_, 3);
            else
                target->Empty();
        }
        return {.all = std::move(all).Close(), .display = std::move(row).Close()};
    }

    // Divides each weighted sum by the operating hours of the column's system. One hour at 70
    // degrees and half an hour at 40 give (70 + 20) / 1.5 = 60.
    std::string AveragesRow() override {
        report::RowText row("Среднее:");
        for (std::size_t id : DataCellIds()) {
            const Kind60 kind = kColumns60[id].kind;
            const bool averaged =
                kind == Kind60::Energy || kind == Kind60::Mass || kind == Kind60::Temperature;
            const double operating = g_TimeTotals.Systems[SystemOf(id)].Operating;
            // Without operating hours there is nothing to divide by, so the cell stays empty. This
            // also holds for a whole system whose operating time column is missing, as its hours
            // then remain 0.
            if (!averaged || !HasColumn(static_cast<int>(id)) || operating <= 0) {
                row.Empty();
                continue;
            }
            row.Fixed(weighted_[id] / operating, kind == Kind60::Temperature ? 2 : 3);
        }
        return row.Text();
    }

    // Energies and masses come from totals_, the times from g_TimeTotals. Temperatures and
    // pressures have no meaningful sum and leave an empty cell to keep the columns in line.
    std::string TotalsRow() override {
        report::RowText row("Итого:");
        for (std::size_t id : DataCellIds()) {
            const SystemTimes& times = g_TimeTotals.Systems[SystemOf(id)];
            if (!HasColumn(static_cast<int>(id))) {
                row.Empty();
                continue;
            }
            switch (kColumns60[id].kind) {
            case Kind60::Energy:
            case Kind60::Mass:
                // Energies were already converted when they were added, so the factor must not be
                // applied again.
                row.Fixed(totals_[id], 3);
                break;
            case Kind60::Operating:
                row.Fixed(times.Operating, 2);
                break;
            case Kind60::Failure:
                row.Fixed(times.Failure, 2);
                break;
            case Kind60::Abnormal:
                row.Fixed(AbnormalTotal(times, id), 2);
                break;
            default:
                row.Empty();
            }
        }
        return row.Text();
    }

private:
    // Holds for system and channel columns only; a system status or "Wсум" would index past the
    // channel table. Id 40, "m4", is channel (40 - 24) / 4 = 4 and so belongs to system 1.
    static std::size_t SystemOf(std::size_t id) {
        return id < kFirstChannel ? id / kSystemBlock
                                  : kChannelSystem[(id - kFirstChannel) / kChannelBlock];
    }

    // Call it for abnormal time columns only: any other field ends in the third value.
    static double AbnormalTotal(const SystemTimes& times, std::size_t id) {
        switch (id % kSystemBlock) {
        case kAbnormal1:
            return times.Abnormal1;
        case kAbnormal2:
            return times.Abnormal2;
        default:
            return times.Abnormal3;
        }
    }

    // Operating hours near a whole period count as the period.
    static double OperatingHours(double hours) {
        // A row of the monthly report covers a day, any other an hour. An hourly row with 59
        // minutes gives 0.983 and is taken as 1; a daily one with 23.5 hours lies outside the
        // limits and stays 23.5.
        const bool monthly = g_Report.Kind == REPORT_MONTHLY;
        const double low = monthly ? 23.97 : 0.97;
        const double high = monthly ? 24.03 : 1.03;
        return hours >= low && hours <= high ? (monthly ? 24.0 : 1.0) : hours;
    }

    void ValidCell(report::RowText& row, const IntervalRecord60& v, std::size_t id,
                   const std::array<double, kSystems60>& hours) const {
        // A column the archive lacks gives an empty cell, which sets it apart from the "-" of an
        // invalid interval.
        if (!HasColumn(static_cast<int>(id))) {
            row.Empty();
            return;
        }
        const double value = Field(v, id);
        switch (kColumns60[id].kind) {
        case Kind60::Energy:
            row.Fixed(value * factor_, 3);
            break;
        case Kind60::Operating:
            // Takes the rounded hours from MakeRow rather than the raw field, so that the cell
            // agrees with the sums.
            row.Fixed(hours[SystemOf(id)], 2);
            break;
        case Kind60::Failure:
            row.Fixed(value, 2);
            break;
        case Kind60::Temperature:
        case Kind60::Pressure:
            // Both are kept in hundredths: 7250 prints as 72.50.
            row.Fixed(value / 100, 2);
            break;
        default: // abnormal times and masses
            row.Fixed(value, 3);
        }
    }

    // Adds one interval to the totals and weighted sums, with the scaling that ValidCell uses, so
    // that the closing rows fit the cells above them. Columns the archive lacks add nothing.
    void AddToSums(const IntervalRecord60& v, const std::array<double, kSystems60>& hours) {
        for (std::size_t id : DataCellIds()) {
            if (!HasColumn(static_cast<int>(id)))
                continue;
            const std::size_t s = SystemOf(id);
            SystemTimes& times = g_TimeTotals.Systems[s];
            const double value = Field(v, id);
            switch (kColumns60[id].kind) {
            case Kind60::Energy:
                totals_[id] += value * factor_;
                break;
            case Kind60::Operating:
                times.Operating += hours[s];
                // The energies are weighted here and not in their own case, so an archive without
                // the operating time column collects no weights for them. Each system has one such
                // column, so each energy is weighted once per interval.
                for (std::size_t w = kW1; w <= kW3; ++w)
                    if (HasColumn(static_cast<int>(SystemId(s, w))))
                        weighted_[SystemId(s, w)] += Field(v, SystemId(s, w)) * factor_ * hours[s];
                break;
            case Kind60::Failure:
                times.Failure += value;
                break;
            // The nested choice selects one of the three totals itself, and the value is added to
            // that.
            case Kind60::Abnormal:
                (id % kSystemBlock == kAbnormal1   ? times.Abnormal1
                 : id % kSystemBlock == kAbnormal2 ? times.Abnormal2
                                                   : times.Abnormal3) += value;
                break;
            case Kind60::Mass:
                totals_[id] += value;
                // Masses are both totalled and averaged, hence the two sums.
                weighted_[id] += value * hours[s];
                break;
            case Kind60::Temperature:
                // Scaled before weighting, so AveragesRow can print the quotient as it is.
                weighted_[id] += value / 100 * hours[s];
                break;
            // Pressures end here: they are shown per row but neither averaged nor totalled.
            default:
                break;
            }
        }
    }

    // A gap concerns the whole meter, so all three systems get the same failure time, in hours.
    void SetFailure(IntervalRecord60& interval, double hours) const {
        for (auto& system : interval.Systems)
            system[kFailure] = hours;
    }

    // The failure time of a gap from reading g to reading r + 1: the rest of
    // the period in which reading g was taken, then one period per interval.
    // Intervals a shown build does not keep are passed over.
    void FillGapFailure(std::size_t g, std::size_t r) {
        // An interval that bridged an earlier gap keeps its own failure time.
        if (g >= 1 && g - 1 < intervals_.size() && !intervals_[g - 1].GapFilled) {
            // Interval g - 1 ends with reading g, the last one before the gap, so the rest of that
            // period is charged to it. Reading 0 has no interval before it.
            const IntervalRecord60& start = readings_[g];
            // In an hourly archive a reading at minute 15 leaves (60 - 15) / 60 = 0.75 hours;
            // otherwise a reading at hour 6 leaves 18.
            SetFailure(intervals_[g - 1], hourly_ ? (60.0 - start.Minute) / 60 : 24.0 - start.Hour);
        }
        // Includes interval r, which bridges the gap, so it must already be in intervals_ to get
        // its time. With g = 0 and r = 2 the intervals 0, 1 and 2 each get one period.
        for (std::size_t i = g; i <= r && i < intervals_.size(); ++i) {
            SetFailure(intervals_[i], hourly_ ? 1.0 : 24.0);
            // Lets a later gap that starts right after this interval see that its failure time is
            // already set.
            intervals_[i].GapFilled = 1;
        }
    }

    // The first cell of AllLines line `line` without its tabs, then "\f".
    void AppendLinePrefix(std::string& text, std::size_t line) const {
        // Reads the finished AllLines table, so the line must be there before any Access text is
        // made. Without a "\f" the whole line is taken.
        const std::string& source = (*g_Tables.AllLines)[line];
        for (const char c : std::string_view(source).substr(0, source.find('\f')))
            if (c != '\t')
                text += c;
        text += '\f';
    }

    // Energies get the heat factor and times are divided by 3600, so 7200 becomes 2. Other columns
    // come back raw; AccessRecord scales temperatures and pressures itself.
    double AccessValue(const IntervalRecord60& r, std::size_t id) const {
        switch (kColumns60[id].kind) {
        case Kind60::Energy:
            return Field(r, id) * factor_;
        case Kind60::Operating:
        case Kind60::Failure:
        case Kind60::Abnormal:
            return Field(r, id) / 3600;
        default:
            return Field(r, id);
        }
    }

    // `line` counts lines of AllLines and must be at least 2. The cells follow kAccessReadingIds,
    // the list from which FillAccessTables writes the names.
    std::string AccessReading(std::size_t line, bool first) const {
        const IntervalRecord60& r = readings_[line - 2];
        std::string text;
        AppendLinePrefix(text, line);
        // Unless the archive is cumulative, the opening reading shows 0 for operating and failure
        // times. Abnormal times, energies and masses keep their values.
        const bool zeroTimes = first && g_Meter.ArchiveKind != ARCHIVE_CUMULATIVE;
        for (std::size_t id : kAccessReadingIds) {
            const Kind60 kind = kColumns60[id].kind;
            const bool time = kind == Kind60::Operating || kind == Kind60::Failure;
            AppendFixedCell(text, zeroTimes && time ? 0.0 : AccessValue(r, id), 3);
        }
        return text;
    }

    std::string AccessRecord(std::size_t line) const {
        std::string text;
        text.reserve(kAccessRecordBytes);
        AppendLinePrefix(text, line);
        if (report::HoldsNoData((*g_Tables.AllLines)[line])) {
            // 56 columns less the 3 system statuses make 53 empty cells, as many as a line with
            // data gets.
            text.append(kColumnCount60 - kSystems60, '\f');
            return text;
        }
        const IntervalRecord60& r = readings_[line - 2];
        for (std::size_t id = 0; id < kColumnCount60; ++id) {
            switch (kColumns60[id].kind) {
            case Kind60::SystemStatus:
                // Goes on with the next column of the loop, so that no cell at all is written for
                // this one.
                continue;
            case Kind60::Status:
                // Field returns every column as a double, while the bit test needs the integer
                // back.
                text += StatusBits(static_cast<int>(Field(r, id)));
                text += '\f';
                break;
            case Kind60::Temperature:
            case Kind60::Pressure:
                AppendFixedCell(text, Field(r, id) / 100, 2);
                break;
            default:
                AppendFixedCell(text, AccessValue(r, id), 3);
            }
        }
        return text;
    }

    // Set by ClearTotals and used wherever an energy is printed or summed; readings and intervals
    // themselves stay in the archive's unit.
    double factor_ = 1.0;
    // Sums by column id, filled for energies, after conversion, and for masses.
    std::array<double, kColumnCount60> totals_{};
    // Sums of value times operating hours by column id, for energies, masses and temperatures; the
    // divisor is the operating total in g_TimeTotals.
    std::array<double, kColumnCount60> weighted_{};
};

} // namespace

// Each call works with a builder of its own, so members do not carry over between builds. The
// shared state does: g_TimeTotals and the tables in g_Tables are what the build leaves behind.
int BuildReport60(ReportWindow* window, const std::vector<std::string>& archiveLines,
                  BuildScope scope) {
    Builder60 builder;
    return builder.Build(window, archiveLines, scope);
}
