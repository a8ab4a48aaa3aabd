/*
 * Checks the text table both as lines in memory and as bytes on disk with a result code. The input
 * is a list of lines whose cells end in a form feed: a first line that is dropped, a title line,
 * then records. The output joins the cells with ";" and pads them to column widths. The result
 * also depends on global state, namely the meter's model code, which decides the columns, and the
 * locale, which gives the decimal separator and the date form, so tests set what matters to them
 * before formatting.
 */
#include "export/TextTable.h"

#include "ExportTestSupport.h"
#include "platform/TextFile.h"

using namespace exporttest;

namespace {

// The title line names two columns while the record has three cells: the first column's title,
// "ДатаВремя", is added by the formatter. So title k belongs to record cell k when the record's
// cells are counted from 0 and the titles from 1.
const std::vector<std::string> kExampleTable{
    "first line is not written",
    "\tW1\f\tt1\f",
    "25.03.2008 14:00\f12.5\f70.1\f",
};

std::vector<std::string> TableWithRecord(const std::string& record) {
    return {"", "\tW1\f", record};
}

bool FailEveryWrite(const std::filesystem::path&) {
    return true;
}

// Ties the hook to a scope, so writes after the closing brace succeed again, even if the scope is
// left early.
struct WriteFailure {
    WriteFailure() { platform::SetWriteFailureHook(FailEveryWrite); }
    ~WriteFailure() { platform::SetWriteFailureHook(nullptr); }
};

} // namespace

class TextTable : public ExportTest {};

// Both models must give the same file, since W1 and t1 are among the columns that MODEL_60 keeps.
// Only the decimal separator tells the two fixtures apart.
TEST_F(TextTable, ReproducesTheExampleByteForByte) {
    struct Case {
        char separator;
        const char* fixture;
    };
    for (const Case& c : {Case{.separator = ',', .fixture = "example_comma_locale.txt"},
                          Case{.separator = '.', .fixture = "example_point_locale.txt"}}) {
        for (const int model : {MODEL_60, MODEL_62}) {
            SCOPED_TRACE(std::string(c.fixture) + " model " + std::to_string(model));
            env.locale.SetDecimalSeparator(c.separator);
            g_Meter.ModelCode = model;
            TempFolder folder;
            ASSERT_EQ(WriteTextTable(folder / "Number.txt", kExampleTable), TEXT_TABLE_WRITTEN);
            EXPECT_EQ(ReadBytes(folder / "Number.txt"),
                      ReadBytes(std::filesystem::path(SVOD_FIXTURES) / "export" / c.fixture));
        }
    }
}

TEST_F(TextTable, RewritesRecordDatesInTheShortDateForm) {
    struct Case {
        const char* cell;
        const char* pattern;
        const char* written;
    };
    // Two-digit years split after 31: 31 becomes 2031 and 32 becomes 1932. The locale's pattern
    // shapes the date alone; the time is always hours, minutes and seconds, with ":00" added. A
    // cell is rewritten only if it holds a real date and a time, so 31 February, hour 25, a
    // three-digit day or a missing time leave it untouched.
    const Case cases[] = {
        {.cell = "25.03.2008 14:00", .pattern = "dd.MM.yyyy", .written = "25.03.2008 14:00:00"},
        {.cell = "25.03.08 14:00", .pattern = "dd.MM.yyyy", .written = "25.03.2008 14:00:00"},
        {.cell = "25.03.31 14:00", .pattern = "dd.MM.yyyy", .written = "25.03.2031 14:00:00"},
        {.cell = "25.03.95 14:00", .pattern = "dd.MM.yyyy", .written = "25.03.1995 14:00:00"},
        {.cell = "25.03.32 14:00", .pattern = "dd.MM.yyyy", .written = "25.03.1932 14:00:00"},
        {.cell = "  5.3.2008   7:5", .pattern = "dd.MM.yyyy", .written = "05.03.2008 07:05:00"},
        {.cell = "25.03.2008 14:00", .pattern = "M/d/yy", .written = "3/25/08 14:00:00"},
        {.cell = "05.03.2008 14:00", .pattern = "yyyy-MM-dd", .written = "2008-03-05 14:00:00"},
        // No date and time: written as it is, points and commas kept.
        {.cell = "за Март 2008 г.", .pattern = "dd.MM.yyyy", .written = "за Март 2008 г."},
        {.cell = "12,5", .pattern = "dd.MM.yyyy", .written = "12,5"},
        {.cell = "25.03.2008", .pattern = "dd.MM.yyyy", .written = "25.03.2008"},
        {.cell = "31.02.2008 10:00", .pattern = "dd.MM.yyyy", .written = "31.02.2008 10:00"},
        {.cell = "25.03.2008 25:00", .pattern = "dd.MM.yyyy", .written = "25.03.2008 25:00"},
        {.cell = "123.03.2008 10:00", .pattern = "dd.MM.yyyy", .written = "123.03.2008 10:00"},
        {.cell = "", .pattern = "dd.MM.yyyy", .written = ""},
    };
    env.locale.SetDecimalSeparator('.');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        env.locale = platform::FixedLocale('.', c.pattern);
        const auto lines = FormatTextTable(TableWithRecord(std::string(c.cell) + "\f1\f"));
        ASSERT_EQ(lines.size(), 2u);
        // Fields cuts the padding off, so column widths play no part in this comparison.
        EXPECT_EQ(Fields(lines[1]).at(0), c.written);
    }
}

// A year is judged by its value, not by its number of digits. Leading zeros are harmless in any
// quantity, but the value has to be bounded while it is read, or a long run of digits would
// overflow an int.
TEST_F(TextTable, ReadsAYearOfAnyLength) {
    g_Meter.ModelCode = MODEL_60;
    env.locale = platform::FixedLocale(',', "dd.MM.yyyy");
    EXPECT_EQ(FormatTextTable({"", "\tW1\f\tt1\f", "5.3.0000000002008 10:00\f12.5\f70.1\f"})[1],
              "05.03.2008 10:00:00;12,5;70,1 ");

    const std::string longRun(10000, '0');
    struct Case {
        std::string year, written;
    };
    // Ten thousand zeros are the year 0, which the two-digit rule turns into 2000. 2147483648 is
    // one more than a 32-bit signed int can hold, and 10000 is the first value of five digits. An
    // empty expectation means that the cell comes back unchanged.
    const Case cases[] = {
        {.year = longRun + "2008", .written = "05.03.2008 10:00:00"},
        {.year = longRun, .written = "05.03.2000 10:00:00"},
        // Past any year: no date, the cell stays as it is.
        {.year = std::string(10000, '9'), .written = ""},
        {.year = "1" + longRun, .written = ""},
        {.year = "2147483648", .written = ""},
        {.year = "10000", .written = ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year.substr(0, 12) + "... of " + std::to_string(c.year.size()));
        const std::string cell = "5.3." + c.year + " 10:00";
        const auto lines = FormatTextTable(TableWithRecord(cell + "\f1\f"));
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(Fields(lines[1]).at(0), c.written.empty() ? cell : c.written);
    }
}

TEST_F(TextTable, FormatsShortDatePatterns) {
    struct Case {
        const char* pattern;
        const char* written;
    };
    // Quoted text is copied without its quotes, and a doubled quote inside it gives a single one.
    // MMM yields the month as two digits, "03", not as a name.
    for (const Case& c : {
             Case{.pattern = "dd.MM.yyyy", .written = "05.03.2008"},
             Case{.pattern = "d.M.yy", .written = "5.3.08"},
             Case{.pattern = "dd/MM/yyyy 'г.'", .written = "05/03/2008 г."},
             Case{.pattern = "d 'o''clock' MMM", .written = "5 o'clock 03"},
         })
        EXPECT_EQ(FormatShortDate(2008, 3, 5, c.pattern), c.written) << c.pattern;
}

TEST_F(TextTable, Model60KeepsOnlyColumnsOfItsSevenTitleParts) {
    // "tхв" starts with a Latin t; "M1" has a Latin capital M, which is none of the parts.
    const std::vector<std::string> table{
        "",
        "\tV1\f\tW1\f\tЕдиницы_V\f\ttхв\f\tTраб1\f\tP1\f\tСС1\f\tТекст1\f\tm1\f\tM1\f",
        "25.03.2008 14:00\f1\f2\f3\f4\f5\f6\f7\f8\f9\f10\f",
    };
    struct Case {
        int model;
        std::vector<std::string> titles, values;
    };
    // V1, Единицы_V and M1 are dropped, and their cells 1, 3 and 10 must go with them, or the
    // values would slide under the wrong titles. Code 23 gets the same filter as MODEL_60.
    const Case cases[] = {
        {.model = MODEL_60,
         .titles = {"ДатаВремя", "W1", "tхв", "Tраб1", "P1", "СС1", "Текст1", "m1"},
         .values = {"25.03.2008 14:00:00", "2", "4", "5", "6", "7", "8", "9"}},
        {.model = 23,
         .titles = {"ДатаВремя", "W1", "tхв", "Tраб1", "P1", "СС1", "Текст1", "m1"},
         .values = {"25.03.2008 14:00:00", "2", "4", "5", "6", "7", "8", "9"}},
    };
    for (const Case& c : cases) {
        g_Meter.ModelCode = c.model;
        const auto lines = FormatTextTable(table);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(Fields(lines[0]), c.titles);
        EXPECT_EQ(Fields(lines[1]), c.values);
    }
    for (const int model : {MODEL_61, MODEL_61M, MODEL_61M_PLUS, MODEL_62, MODEL_63, MODEL_63M}) {
        g_Meter.ModelCode = model;
        // Nothing is filtered for these models: ten titles and the date column make 11.
        EXPECT_EQ(Fields(FormatTextTable(table)[0]).size(), 11u) << model;
    }
}

TEST_F(TextTable, WidthsFollowTheLongestTextOfEachColumn) {
    g_Meter.ModelCode = MODEL_62;
    env.locale.SetDecimalSeparator('.');
    const std::vector<std::string> table{
        "",
        "\tТепло\f\tt\f\tP\f ignored after the last form feed",
        "не дата, но длинная\f1\f22\f333\f",
        // Fewer cells than titles: the line stops, without blanks for the rest.
        "25.03.2008 14:00\f4444444\f",
        "",
    };
    // A width is the longest text in characters, not bytes, plus one for the ";". The first column
    // is 19 + 1 = 20, measured on the rewritten date and not on the 16 characters of the cell.
    // "4444444" makes the second 8 wide, so "Тепло;" gets two blanks. The last column ends in a
    // blank instead of the ";".
    const std::vector<std::string> expected{
        "ДатаВремя;          Тепло;  t; P   ",
        "не дата, но длинная;1;      22;333 ",
        "25.03.2008 14:00:00;4444444;",
        "",
    };
    EXPECT_EQ(FormatTextTable(table), expected);
    // The first column keeps at least the width of its title and the ";".
    EXPECT_EQ(FormatTextTable({"", "\tW\f", "x\f1\f"}),
              (std::vector<std::string>{"ДатаВремя;W ", "x;        1 "}));
}

TEST_F(TextTable, LocaleSeparatorInEveryFieldButTheFirst) {
    g_Meter.ModelCode = MODEL_62;
    const std::vector<std::string> table{"", "\tP1,2\f\tИмя\f", "1,5\f0.25\fул. Мира, 5\f"};
    env.locale.SetDecimalSeparator(',');
    // Points and commas alike turn into the locale's separator, in titles and in plain text too:
    // "ул. Мира, 5" becomes "ул, Мира, 5". The first field keeps its "1,5" under either locale.
    EXPECT_EQ(FormatTextTable(table), (std::vector<std::string>{"ДатаВремя;P1,2;Имя         ",
                                                                "1,5;      0,25;ул, Мира, 5 "}));
    env.locale.SetDecimalSeparator('.');
    EXPECT_EQ(FormatTextTable(table), (std::vector<std::string>{"ДатаВремя;P1.2;Имя         ",
                                                                "1,5;      0.25;ул. Мира. 5 "}));
    // Only the columns the caller names as numeric take the separator.
    const auto onlyFirstValue = [](std::size_t cell) { return cell == 1; };
    // Cells are counted from 0 with the date cell as 0, so 1 selects the 0.25 and the address
    // keeps its comma.
    EXPECT_EQ(FormatTextTable(table, onlyFirstValue)[1], "1,5;      0.25;ул. Мира, 5 ");
}

// Neither a table that is too short nor a failed write may harm the file already there, hence the
// check for "old" after both. A missing folder is reported with the same code as a failed write.
TEST_F(TextTable, ResultCodes) {
    TempFolder folder;
    const auto file = folder / "n.txt";
    WriteBytes(file, "old");
    EXPECT_EQ(WriteTextTable(file, {"", "\tW1\f"}), TEXT_TABLE_TOO_SHORT);
    EXPECT_EQ(ReadBytes(file), "old");
    {
        WriteFailure failure;
        EXPECT_EQ(WriteTextTable(file, kExampleTable), TEXT_TABLE_WRITE_FAILED);
    }
    EXPECT_EQ(ReadBytes(file), "old");
    EXPECT_EQ(WriteTextTable(folder / "missing" / "n.txt", kExampleTable), TEXT_TABLE_WRITE_FAILED);
    EXPECT_EQ(WriteTextTable(file, kExampleTable), TEXT_TABLE_WRITTEN);
    EXPECT_EQ(ReadLines(file).size(), 2u);
}

TEST_F(TextTable, MalformedLinesGiveShortLinesNotGarbage) {
    g_Meter.ModelCode = MODEL_62;
    struct Case {
        const char* name;
        std::vector<std::string> table, lines;
    };
    // A cell counts only once its form feed is found, so "W1" without one is no title, and a
    // record without any gives an empty line. Two empty titles still make two columns: b and c are
    // kept, while d and e have no title and are dropped.
    const Case cases[] = {
        {.name = "no form feed anywhere",
         .table = {"", "W1", "25.03.2008 14:00"},
         .lines = {"ДатаВремя ", ""}},
        {.name = "empty titles and more record cells than titles",
         .table = {"", "\f\f", "a\fb\fc\fd\fe\f"},
         .lines = {"ДатаВремя;;   ", "a;        b;c "}},
        {.name = "a tab in a record cell stays in its field",
         .table = {"", "\tW1\f", "x\ty\f1\t2\f"},
         .lines = {"ДатаВремя;W1  ", "x\ty;      1\t2 "}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatTextTable(c.table), c.lines) << c.name;
}
