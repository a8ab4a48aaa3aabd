// What the ENRI63 family plug-ins produce is what the program's ЭНРИ-63
// report builder reads: the header names are its vocabulary, and records
// unpacked from meter answers become the expected report rows.
#include "report/Builder63.h"
#include "tests/plugins/caller/PluginCaller.h"
#include "tests/report/Archive6263.h"

#include <algorithm>
#include <bit>

namespace {

using caller::ByteVector;
using caller::Date;
using caller::PutU32;
using caller::RecordAnswer;
using caller::Seconds;

constexpr std::int32_t kHourly = 0;

// The header line of the hourly archive, as the identification exchange gives it.
std::string HeaderLine(const caller::Plugin& plugin) {
    caller::Request request;
    request->RequestKind = 15;
    request->RegisterAddress = kHourly;
    EXPECT_EQ(caller::Unpack(plugin, request, {0x11, 0x00}), PLUGIN_OK);
    return request.Output();
}

// The names the builder knows, less those the model does not record.
std::vector<std::string> Vocabulary(std::initializer_list<std::string_view> absent) {
    std::vector<std::string> names;
    for (const Column63& column : ColumnNames63)
        if (std::find(absent.begin(), absent.end(), column.Name) == absent.end())
            names.push_back(column.Name);
    return names;
}

TEST(Enri63Vocabulary, HeaderNamesAreTheBuildersColumnNames) {
    const caller::Plugin enri63m("ENRI63M");
    const caller::Plugin enri63("ENRI63");
    ASSERT_TRUE(enri63m.Loaded() && enri63.Loaded());
    // Code point for code point: Latin and Cyrillic look-alikes differ.
    EXPECT_EQ(caller::Cells(HeaderLine(enri63)), Vocabulary({}));
    EXPECT_EQ(caller::Cells(HeaderLine(enri63m)), Vocabulary({"Mхв", "t1_t2", "t3_t4"}));
}

// One hourly record of the ЭНРИ-63М: an hour of operation, the heat total as
// integer part and fraction, and t1 in hundredths of a degree.
ByteVector HourlyRecord63M(int hour, std::int32_t heatWhole, float heatFraction) {
    ByteVector answer = RecordAnswer(158, Seconds(2026, 1, 1, hour, 0, 0));
    answer[7] = 60; // Tнар: the second byte in the hourly archive
    PutU32(answer, 42, static_cast<std::uint32_t>(heatWhole));
    PutU32(answer, 46, std::bit_cast<std::uint32_t>(heatFraction));
    answer[130] = 0x17; // t1 6000
    answer[131] = 0x70;
    return answer;
}

class Enri63Road : public testing_archive::ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        ASSERT_TRUE(plugin_.Loaded()) << plugin_.Path();
        g_Meter.ModelCode = MODEL_63M;
        g_Report.Kind = REPORT_DAILY;
        ApplyFormRule();
    }

    // The record line the plug-in unpacks from an answer to a request for `hour`.
    std::string RecordLine(int hour, const ByteVector& answer) {
        caller::Request request;
        request->RequestKind = 15;
        request->RegisterAddress = kHourly;
        request->SecondCounter = 1;
        request->RecordIndex = 1;
        request->RecordTime = Date(2026, 1, 1, hour);
        EXPECT_EQ(caller::Unpack(plugin_, request, answer), PLUGIN_OK);
        return request.Output();
    }

    caller::Plugin plugin_{"ENRI63M"};
};

TEST_F(Enri63Road, UnpackedHourlyRecordsBuildTheDailyReport) {
    // The archive holds the latest record first; hour 2 has no record.
    const std::vector<std::string> archive{
        "first line",
        HeaderLine(plugin_),
        RecordLine(3, HourlyRecord63M(3, 107, 0.5F)),
        RecordLine(2, RecordAnswer(158, Seconds(2026, 1, 1, 5, 0, 0))),
        RecordLine(1, HourlyRecord63M(1, 102, 0.75F)),
        RecordLine(0, HourlyRecord63M(0, 100, 0.25F)),
    };
    ASSERT_EQ(BuildReport63(nullptr, archive, BuildScope::AllTables), 0);
    const auto cell = [](const std::string& name) {
        return archive6263::CellOf(ColumnNames63, name);
    };
    const auto first = archive6263::DisplayCells(2);
    EXPECT_EQ(first[0], "01.01.2026 01:00");
    EXPECT_EQ(first[cell("Tнар")], "1.00");
    EXPECT_EQ(first[cell("Wтс")], "2.500");
    EXPECT_EQ(first[cell("t1")], "60.00");
    EXPECT_EQ(first[cell("Mхв")], "-"); // the ЭНРИ-63М has no such column
    // The hour without a record is no reading; the next interval bridges it.
    const auto gap = archive6263::DisplayCells(3);
    EXPECT_EQ(std::count(gap.begin(), gap.end(), "-"), 53);
    EXPECT_EQ(archive6263::DisplayCells(4)[cell("Wтс")], "4.750");
}

} // namespace
