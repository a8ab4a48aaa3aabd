#include "report/enri61/Builder61.h"
#include "report/enri61/Builder61Plus.h"

#include "ArchiveLines.h"
#include "report/enri61/ColumnTable61Plus.h"
#include "tests/report/ArchiveText.h"

#include <gtest/gtest.h>

namespace {

using Builder = int (*)(ReportWindow*, const std::vector<std::string>&, BuildScope);

class MalformedArchive61 : public testing_archive::ReportTest {};

// Record lines a damaged file or a bad link can bring: every builder of the
// family reads what it can and builds its tables all the same.
TEST_F(MalformedArchive61, BuildsWhateverTheRecordLinesHold) {
    std::string manyCells = archive::Stamp(1, 1, 2009, 1, 0);
    for (int c = 0; c < 5000; ++c)
        manyCells += archive::Cell(std::to_string(c));
    const std::vector<std::string> lines = {
        "",
        "no form feed at all",
        "\f\f\f\f",
        "\t\t\t\f\t\f\t\f",
        "\t1\f",
        "\t99\t99\t99999\t99\t99\f\t7\f\t1e999\f\t-\f\t99999999999999999999\f",
        std::string("\t1\t1\t2009\t1\t0\t0\f\t\f\t\xFF\xFE\f\t\xD0\f"),
        manyCells,
        archive::Stamp(1, 1, 2009, 2, 0) + archive::Cell("") + archive::Cell("Нет данных"),
    };
    const std::string header = archive::Header(ColumnTable61Plus, "\tДатаВремя\f");
    for (const Builder build : {BuildReport61, BuildReport61Plus}) {
        for (const int model : {MODEL_61, MODEL_61M, MODEL_61M_PLUS}) {
            g_Meter.ModelCode = model;
            std::vector<std::string> archiveLines{"first line", header};
            archiveLines.insert(archiveLines.end(), lines.begin(), lines.end());
            EXPECT_EQ(build(nullptr, archiveLines, BuildScope::AllTables), 0);
            EXPECT_TRUE(g_Tables.Ready);
            EXPECT_EQ(g_Tables.AllLines->size(), archiveLines.size() - 1);
            EXPECT_EQ(g_Tables.DisplayLines->size(), archiveLines.size() + 1);
            // Every row has one cell per column whatever its line held.
            const std::string& row = (*g_Tables.DisplayLines)[2];
            EXPECT_EQ(std::count(row.begin(), row.end(), '\f'), build == BuildReport61 ? 209 : 144);
        }
    }
}

} // namespace
