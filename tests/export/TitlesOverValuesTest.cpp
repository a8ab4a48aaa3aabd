// The saved text table of report files of every model, their headers in every
// shape a file may hold: title k must name the column of value k in every row.

#include "ExportTestSupport.h"
#include "platform/Format.h"
#include "report/ReportFile.h"
#include "tests/support/TitleCheck.h"

using namespace exporttest;
using titlecheck::HeaderShape;

namespace {

// What is needed to imitate one model's archive: the titles of the leading stamp cells, which may
// be none, and the names of the value columns in file order.
struct Model {
    const char* name;
    const char* ident; // the version picks the builder
    std::vector<std::string> stampTitles;
    std::vector<std::string> names;
};

// Copies any list that offers begin and end into strings of its own, so the column lists need not
// share a type.
std::vector<std::string> Names(auto table) {
    return {table.begin(), table.end()};
}

std::vector<Model> Models() {
    const std::vector<std::string> dateAndExtra{"ДатаВремя", "DopUkazatel"};
    // This model has the columns of the 61 list, then one more date column, then the totals. The
    // order matters, because a name's position decides which value it stands over.
    std::vector<std::string> names61M = Names(ColumnTable61);
    names61M.push_back("ДатаВремя4");
    for (const std::string_view total : TotalColumns61)
        names61M.emplace_back(total);
    return {
        {.name = "ЭНРИ-60",
         .ident = "ЭНРИ-60 вер. 60.1.2.0",
         .stampTitles = {"Дата", "Время"},
         .names = testing_archive::Names60()},
        {.name = "ЭНРИ-62",
         .ident = "ЭНРИ-62 76.90.1.0",
         .stampTitles = {},
         .names = Names(ColumnNameList62())},
        {.name = "ЭНРИ-63",
         .ident = "ЭНРИ-63 65.0.0.0",
         .stampTitles = {},
         .names = Names(ColumnNameList63())},
        {.name = "ЭНРИ-63М",
         .ident = "ЭНРИ-63М 65.0.1.0",
         .stampTitles = {},
         .names = Names(ColumnNameList63())},
        {.name = "ЭНРИ-61",
         .ident = "ЭНРИ-61 76.30.1.0",
         .stampTitles = dateAndExtra,
         .names = Names(ColumnTable61)},
        {.name = "ЭНРИ-61М",
         .ident = "ЭНРИ-61М 76.30.3.0",
         .stampTitles = dateAndExtra,
         .names = names61M},
        {.name = "ЭНРИ-61М плюс",
         .ident = "ЭНРИ-61М плюс 76.30.4.0",
         .stampTitles = dateAndExtra,
         .names = Names(ColumnTable61Plus)},
    };
}

// Four hourly records of 5 March 2024, the latest first, every value 2000.
std::vector<std::string> Archive(const Model& model) {
    std::vector<std::string> lines{"first line", {}};
    for (const std::string& cell : titlecheck::Titled(model.stampTitles))
        lines[1] += cell + '\f';
    for (const std::string& cell : titlecheck::Titled(model.names))
        lines[1] += cell + '\f';
    // Each record opens with two cells, the stamp and a lone tab, before the values begin. Models
    // with an empty stampTitles give no name to either, so their titles and cells do not line up
    // by simple counting.
    for (int hour = 4; hour >= 1; --hour) {
        std::string line = platform::Format("\t5\t3\t2024\t%d\t0\t0\f\t\f", hour);
        for (std::size_t i = 0; i < model.names.size(); ++i)
            line += "\t2000\f";
        lines.push_back(std::move(line));
    }
    return lines;
}

// The lines of a daily report file of `model` over `archive`.
std::vector<std::string> ReportFile(const Model& model, const std::vector<std::string>& archive) {
    // ReportFileLines takes no arguments and sees the model only through these globals. All of
    // them are set anew on every call, so nothing of the previous model or header shape is left
    // when the lines are built.
    g_Meter.IdentText = model.ident;
    g_Meter.Number = "77";
    g_Report.Kind = REPORT_DAILY;
    ApplyFormRule();
    g_Tables.ArchiveLines = MakeTable(archive);
    return ReportFileLines();
}

} // namespace

class TitlesOverValues : public ExportTest {};

TEST_F(TitlesOverValues, EveryTitleNamesTheColumnOfItsValuesWhateverTheHeaderShape) {
    TempFolder folder;
    g_Settings.RootDir = folder.path().string();
    for (const Model& model : Models()) {
        std::size_t reports = 0;
        std::size_t off = 0;
        // The archive is built afresh for each shape and only then reshaped, so one shape never
        // builds on another.
        for (const HeaderShape& shape : titlecheck::HeaderShapes(model.stampTitles, model.names)) {
            SCOPED_TRACE(std::string(model.name) + ", " + shape.name);
            const std::vector<std::string> file =
                ReportFile(model, titlecheck::Reshaped(Archive(model), shape));
            const std::vector<std::string> faults = titlecheck::TitleFaults(file, folder.path());
            ++reports;
            // Counts a report once, however many faults it has. The checks in this loop do not
            // stop the test, so the tally covers all shapes of the model.
            off += faults.empty() ? 0 : 1;
            // The streamed text is evaluated only when the check fails, so faults[0] is never read
            // from an empty list.
            EXPECT_TRUE(faults.empty()) << faults.size() << " faults, the first: " << faults[0];
        }
        EXPECT_EQ(off, 0u) << model.name << ": " << off << " of " << reports
                           << " report files with a title off its value";
    }
}
