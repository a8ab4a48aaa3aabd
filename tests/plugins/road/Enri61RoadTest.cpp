// The ENRI61-family plug-ins' archive text as the program reads it: their
// header names are the report columns, and the report builders turn their
// record lines into the report rows.
#include "report/enri61/Builder61.h"
#include "report/enri61/Builder61Plus.h"
#include "report/enri61/ColumnTable61.h"
#include "report/enri61/ColumnTable61Plus.h"
#include "tests/plugins/caller/PluginCaller.h"
#include "tests/report/ArchiveText.h"

#include <bit>

namespace {

using caller::ByteVector;
using caller::PutU32;
using caller::Seconds;

constexpr std::int32_t kHourly = 1500;

// The column header of kind 18, from the plug-in's answer to the identification.
std::string MultiPartHeader(const char* model) {
    caller::Request request;
    request->RequestKind = REQUEST_MULTI_PART;
    request->DeviceCode = kHourly;
    EXPECT_EQ(caller::Unpack(caller::Loaded(model), request, {0x11, 0x00}), PLUGIN_OK);
    return request.Output();
}

// One whole record read part by part; `fill` sets the fields of part p.
template <typename Fill>
std::string ReadRecord(const char* model, int hour, const std::vector<std::uint8_t>& lengths,
                       Fill fill) {
    const std::uint32_t time = Seconds(2009, 1, 1, hour, 0, 0);
    caller::Request request;
    request->RequestKind = REQUEST_MULTI_PART;
    request->DeviceCode = kHourly;
    request->SecondCounter = 1;
    request->RecordIndex = 1;
    request->RecordTime = caller::Date(2009, 1, 1, hour, 0, 0);
    for (std::size_t part = 0; part < lengths.size(); ++part) {
        ByteVector answer = caller::RecordAnswer61(lengths[part], time);
        fill(part, answer);
        EXPECT_EQ(caller::Unpack(caller::Loaded(model), request, answer), PLUGIN_OK);
    }
    EXPECT_EQ(request->MorePartsFlag, 0);
    return request.Output();
}

// Archive text as the communication library hands it over: the first line,
// the header after the names of the time-stamp cells, the latest record first.
std::vector<std::string> Archive(const std::string& header, std::vector<std::string> records) {
    std::vector<std::string> lines{"first line", "\tДата\f\tВремя\f" + header};
    lines.insert(lines.end(), records.rbegin(), records.rend());
    return lines;
}

TEST(Enri61Road, HeaderNamesAreTheReportColumns) {
    std::vector<std::string> names61(ColumnTable61.begin(), ColumnTable61.end());
    EXPECT_EQ(caller::Cells(MultiPartHeader("ENRI61")), names61);
    names61.push_back("ДатаВремя4");
    names61.insert(names61.end(), TotalColumns61.begin(), TotalColumns61.end());
    EXPECT_EQ(caller::Cells(MultiPartHeader("ENRI61M")), names61);
    EXPECT_EQ(caller::Cells(MultiPartHeader("ENRI61M_plus")),
              std::vector<std::string>(ColumnTable61Plus.begin(), ColumnTable61Plus.end()));
    // A Latin T, not the Cyrillic one.
    EXPECT_EQ(caller::Cells(MultiPartHeader("ENRI61M_plus"))[0].substr(0, 1), "T");
}

class Enri61RoadReport : public testing_archive::ReportTest {
protected:
    static std::string CellOf(const std::string& row, std::size_t id) {
        return testing_archive::Cells(row).at(id + 1);
    }
};

// ЭНРИ-61М: one value per interval, read as it stands.
TEST_F(Enri61RoadReport, Enri61MRecordsBecomeReportRows) {
    g_Meter.ModelCode = MODEL_61M;
    g_Meter.Number = "123";
    g_Report.Kind = REPORT_DAILY;
    ApplyFormRule();
    std::vector<std::string> records;
    const float energy[] = {1.0F, 2.0F, 4.0F};
    const std::uint16_t minutes[] = {60, 60, 30};
    for (int hour = 0; hour < 3; ++hour) {
        records.push_back(ReadRecord(
            "ENRI61M", hour, {172, 172, 172, 18, 78}, [&](std::size_t part, ByteVector& answer) {
                if (part != 0)
                    return;
                answer[2 + 4] = 0; // Tнар1
                answer[2 + 5] = static_cast<std::uint8_t>(minutes[hour]);
                PutU32(answer, 2 + 84, std::bit_cast<std::uint32_t>(energy[hour])); // Wтс1
            }));
    }
    const std::size_t tnar1 = 5, wts1 = 44;
    ASSERT_EQ(
        BuildReport61(nullptr, Archive(MultiPartHeader("ENRI61M"), records), BuildScope::AllTables),
        0);
    const std::vector<std::string>& display = *g_Tables.DisplayLines;
    ASSERT_EQ(display.size(), 6U);
    EXPECT_TRUE(display[2].starts_with("01.01.2009 01:00\f"));
    EXPECT_EQ(CellOf(display[2], wts1), "2.000");
    EXPECT_EQ(CellOf(display[3], wts1), "4.000");
    EXPECT_EQ(CellOf(display[3], tnar1), "0.50");
    EXPECT_EQ(CellOf(display[5], wts1), "6.000");
}

// ЭНРИ-61М плюс: readings, differenced by the builder.
TEST_F(Enri61RoadReport, Enri61MPlusReadingsBecomeIntervals) {
    g_Meter.ModelCode = MODEL_61M_PLUS;
    g_Meter.Number = "123";
    g_Report.Kind = REPORT_DAILY;
    ApplyFormRule();
    std::vector<std::string> records;
    const std::uint32_t minutes[] = {0, 61, 121};
    const std::uint32_t energy[] = {10, 12, 15};
    for (int hour = 0; hour < 3; ++hour) {
        records.push_back(ReadRecord("ENRI61M_plus", hour, {186, 186, 186},
                                     [&](std::size_t part, ByteVector& answer) {
                                         if (part != 0)
                                             return;
                                         PutU32(answer, 2 + 4, minutes[hour]); // Tнар1
                                         PutU32(answer, 2 + 60, energy[hour]); // Wтс1
                                         PutU32(answer, 2 + 64, std::bit_cast<std::uint32_t>(0.5F));
                                     }));
    }
    ASSERT_EQ(BuildReport61Plus(nullptr, Archive(MultiPartHeader("ENRI61M_plus"), records),
                                BuildScope::AllTables),
              0);
    const std::vector<std::string>& display = *g_Tables.DisplayLines;
    const std::size_t tnar1 = 0, wts1 = 22;
    ASSERT_GE(display.size(), 4U);
    EXPECT_TRUE(display[2].starts_with("01.01.2009 01:00\f"));
    EXPECT_EQ(CellOf(display[2], tnar1), "1.00");
    EXPECT_EQ(CellOf(display[2], wts1), "2.000");
    EXPECT_EQ(CellOf(display[3], wts1), "3.000");
}

} // namespace
