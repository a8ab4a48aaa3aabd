#include "export/AccessFiles.h"

#include "export/OutputFile.h"
#include "export/TextTable.h"
#include "platform/Format.h"
#include "report/Models.h"
#include "state/ReportState.h"

#include <array>
#include <vector>

namespace {

// Unit names by the meter's own selection (index 1 first); 0 and values
// past the end name nothing.
constexpr std::array<const char*, 3> kHeatUnits62{"Гкал", "ГДж", "МВт*ч"};
constexpr std::array<const char*, 2> kMassUnits62{"т", "кг"};
constexpr std::array<const char*, 4> kPressureUnits62{"МПа", "кгс/см2", "бар", "КПа"};
constexpr std::array<const char*, 2> kVolumeUnits62{"м3", "л"};

// Position in the row of UzelData counted from 0: the period title is cell 0, seven texts follow,
// then the cold-water cell. Adding or moving a cell before it means changing this number.
constexpr std::size_t kColdWaterCell = 8;

template <std::size_t N>
std::string UnitBySelection(const std::array<const char*, N>& names, int selection) {
    if (selection < 1 || static_cast<std::size_t>(selection) > N)
        return {};
    // The selection counts from 1, so 2 in kMassUnits62 reads names[1], which is "кг".
    return names[static_cast<std::size_t>(selection - 1)];
}

// Unlike UnitBySelection this never gives an empty text: 0, 1 and unknown values all fall back to
// "МПа".
std::string PressureUnit63(int selection) {
    if (selection == 2)
        return "кгс/см2";
    if (selection == 3)
        return "бар";
    return "МПа";
}

// Of Uzel.txt only the cold-water cell holds numbers; the consumer's name,
// address and other texts keep their points and commas.
bool IsUzelNumericCell(std::size_t cell) {
    return cell == kColdWaterCell;
}

std::filesystem::path ProgramFile(const char* name) {
    return FileInFolder(g_Settings.RootDir, name);
}

// The probe comes first so that a place that takes no new file gives notOpened, while a write that
// fails later gives notWritten. Without a numericCells test the decimal separator is set in every
// cell after the first.
int WriteExportFile(const char* name, const std::vector<std::string>& table, int notOpened,
                    int notWritten, NumericCellTest numericCells = nullptr) {
    const std::filesystem::path file = ProgramFile(name);
    if (!CanCreateFile(file))
        return notOpened;
    if (WriteTextTable(file, table, numericCells) != TEXT_TABLE_WRITTEN)
        return notWritten;
    return ACCESS_SHOWN;
}

const std::vector<std::string>& Lines(const Table& table) {
    static const std::vector<std::string> none;
    return table ? *table : none;
}

int WriteArhiv() {
    const std::vector<std::string>& all = Lines(g_Tables.AllLines);
    // FormatTextTable yields nothing for fewer than three lines; testing here reports that as
    // missing data and not as a failed write.
    if (all.size() < 3)
        return ACCESS_ARHIV_NO_DATA;
    return WriteExportFile("Arhiv.txt", all, ACCESS_ARHIV_NOT_OPENED, ACCESS_ARHIV_NOT_WRITTEN);
}

int WriteGlArh() {
    if (!g_Tables.AccessRecords)
        return ACCESS_RECORDS_NO_DATA;
    std::vector<std::string>& records = *g_Tables.AccessRecords;
    if (!g_Tables.AccessRecordsPrefixed) {
        records.insert(records.begin(), std::string());
        g_Tables.AccessRecordsPrefixed = true;
    }
    // Counted with the placeholder, so one title line and one data line are enough: 1 + 2 = 3.
    if (records.size() < 3)
        return ACCESS_RECORDS_NO_DATA;
    return WriteExportFile("GlArh.txt", records, ACCESS_GLARH_NOT_OPENED, ACCESS_GLARH_NOT_WRITTEN);
}

int WriteReadings() {
    const std::vector<std::string>& readings = Lines(g_Tables.AccessReadings);
    if (readings.size() < 3)
        return ACCESS_READINGS_NO_DATA;
    // Both files share the titles in readings[0]; Globs.txt takes the first data line and
    // Globe.txt the second.
    const int start = WriteExportFile("Globs.txt", {std::string(), readings[0], readings[1]},
                                      ACCESS_GLOBS_NOT_OPENED, ACCESS_GLOBS_NOT_WRITTEN);
    if (start != ACCESS_SHOWN)
        return start;
    return WriteExportFile("Globe.txt", {std::string(), readings[0], readings[2]},
                           ACCESS_GLOBE_NOT_OPENED, ACCESS_GLOBE_NOT_WRITTEN);
}

int WriteUzel() {
    return WriteExportFile("Uzel.txt", {std::string(), UzelHeader(), UzelData()},
                           ACCESS_UZEL_NOT_OPENED, ACCESS_UZEL_NOT_WRITTEN, IsUzelNumericCell);
}

} // namespace

std::string UzelHeader() {
    std::string line;
    // Names cells 1 to 7 of UzelData. Cell 0 has no title here because FormatTextTable supplies
    // its own for the first column.
    for (int i = 1; i <= 7; ++i)
        line += platform::Format("\tТекст%d\f", i);
    return line + "\ttхв\f\tЕдиницы_W\f\tЕдиницы_m\f\tЕдиницы_P\f\tЕдиницы_V\f";
}

std::string UzelData() {
    const UzelUnits unitRule = ModelOrEnri60(g_Meter.ModelCode).access.units;
    const auto& units = g_Meter.Units;
    // The order must match the titles of UzelHeader, since a cell finds its column by position
    // alone. For HeatAndMass63 the cell after the first addendum carries the pressure unit in
    // place of the second addendum.
    std::vector<std::string> cells{
        g_Report.PeriodTitle,
        g_Header.Consumer,
        g_Header.Address,
        g_Header.Contract,
        g_Header.DeviceType,
        g_Meter.Number,
        g_Header.Addendum1,
        unitRule == UzelUnits::HeatAndMass63 ? PressureUnit63(units[4]) : g_Header.Addendum2,
        g_Header.ColdWaterTemp + "$$$" + g_Header.ColdWaterPressure,
    };
    // The titles want heat, mass, pressure, volume, while the meter keeps volume at index 2 and
    // pressure at index 3, so the last two are read in swapped order.
    if (unitRule == UzelUnits::Meter62) {
        cells.push_back(UnitBySelection(kHeatUnits62, units[0]));
        cells.push_back(UnitBySelection(kMassUnits62, units[1]));
        cells.push_back(UnitBySelection(kPressureUnits62, units[3]));
        cells.push_back(UnitBySelection(kVolumeUnits62, units[2]));
    } else {
        cells.push_back(HeatUnitName());
        cells.push_back(MassUnitName());
        // Two empty cells stand for the pressure and volume units, so the row has 13 cells in
        // either branch.
        cells.emplace_back();
        cells.emplace_back();
    }
    std::string line;
    for (const std::string& cell : cells)
        line += cell + "\f";
    return line;
}

int WriteAccessFiles() {
    const AccessRule& access = ModelOrEnri60(g_Meter.ModelCode).access;
    if (const int rc = WriteArhiv(); rc != ACCESS_SHOWN)
        return rc;
    if (access.wholeArchive)
        if (const int rc = WriteGlArh(); rc != ACCESS_SHOWN)
            return rc;
    if (access.readings)
        if (const int rc = WriteReadings(); rc != ACCESS_SHOWN)
            return rc;
    return WriteUzel();
}
