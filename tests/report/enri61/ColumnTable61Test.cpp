/*
 * Checks how the text of a record line turns into numbered columns, from the name tables up to
 * whole parsed lines. A line opens with a stamp cell and goes on with value cells; a form feed
 * closes a cell and tabs split it into parts. ParseRecordLine61 numbers the value cells by their
 * position, while ParseRecordLine61Plus takes each number from a header vector. The same numbers
 * index the name tables, so a name moved in a table changes the meaning of every cell behind it.
 */
#include "report/enri61/ColumnTable61.h"
#include "report/enri61/ColumnTable61Plus.h"

#include "ArchiveLines.h"
#include "platform/TextCodec.h"
#include "report/enri61/RecordLine61.h"

#include <gtest/gtest.h>

#include <set>

using archive::Cell;
using archive::Record;
using archive::Stamp;

namespace {

// Pairs a column number with the name expected there; the number is also the index into the table
// under test.
struct NamedId {
    int id;
    const char* name;
};

// Four general columns come first, then three blocks of 68, one per heat system: 4 + 3 * 68 = 208.
// The samples sit at the block edges, so Tнар1, Tнар2 and Tнар3 are 5, 73 and 141, and a name
// added to or lost from one block shifts the later ones.
TEST(ColumnTable61, HoldsTheBlocksOfEachHeatSystem) {
    ASSERT_EQ(ColumnTable61.size(), 208u);
    const NamedId cases[] = {
        {0, "Wсум"},     {3, "tнв"},          {4, "ДатаВремя1"}, {5, "Tнар1"},
        {10, "Tкнс1_0"}, {41, "Tкнс1_31"},    {42, "СП_Стат1"},  {44, "Wтс1"},
        {47, "W11"},     {63, "t11"},         {71, "tхв1"},      {72, "ДатаВремя2"},
        {73, "Tнар2"},   {140, "ДатаВремя3"}, {141, "Tнар3"},    {204, "P32"},
        {207, "tхв3"},
    };
    for (const NamedId& c : cases)
        EXPECT_EQ(ColumnTable61[static_cast<std::size_t>(c.id)], c.name) << c.id;
    EXPECT_EQ(TotalColumns61[0], "Wтс1итог");
    EXPECT_EQ(TotalColumns61[8], "Wгв3итог");
}

// Here the first block has no ДатаВремя1 and starts at Tнар1, so it holds 47 names and the other
// two hold 48: 47 + 48 + 48 = 143.
TEST(ColumnTable61Plus, HoldsTheBlocksOfEachHeatSystem) {
    ASSERT_EQ(ColumnTable61Plus.size(), 143u);
    const NamedId cases[] = {
        {0, "Tнар1"},       {5, "Tкнс1_4"}, {19, "Tкнс1_31"}, {20, "СП_Стат1"}, {22, "Wтс1"},
        {25, "M11"},        {29, "V11"},    {37, "t11"},      {45, "tхв1"},     {46, "tнв1"},
        {47, "ДатаВремя2"}, {48, "Tнар2"},  {93, "tхв2"},     {94, "tнв2"},     {95, "ДатаВремя3"},
        {96, "Tнар3"},      {142, "tнв3"},
    };
    for (const NamedId& c : cases)
        EXPECT_EQ(ColumnTable61Plus[static_cast<std::size_t>(c.id)], c.name) << c.id;
}

// Code page 1251 bytes: Latin letters below 0x80, Cyrillic from 0xC0 on.
TEST(ColumnTables, SpellInitialsInLatinAndTheRestInCyrillic) {
    EXPECT_EQ(platform::Cp1251FromUtf8("Tнар1"), "\x54\xED\xE0\xF0\x31");
    EXPECT_EQ(platform::Cp1251FromUtf8("Mтс1итог"), "\x4D\xF2\xF1\x31\xE8\xF2\xEE\xE3");
    EXPECT_EQ(platform::Cp1251FromUtf8("СП_Стат1"), "\xD1\xCF\x5F\xD1\xF2\xE0\xF2\x31");

    // All three tables go through one loop, so a look-alike letter from the wrong alphabet is
    // caught wherever it stands. Such a name would look right on screen and still fail a byte
    // comparison.
    std::vector<std::string_view> names(ColumnTable61.begin(), ColumnTable61.end());
    names.insert(names.end(), TotalColumns61.begin(), TotalColumns61.end());
    names.insert(names.end(), ColumnTable61Plus.begin(), ColumnTable61Plus.end());
    for (const std::string_view name : names) {
        const std::string bytes = platform::Cp1251FromUtf8(name);
        // Names with these initials are Cyrillic from the first letter on; in the others the first
        // letter must be Latin.
        const bool cyrillicWord =
            name.starts_with("Д") || name.starts_with("С") || name.starts_with("Н");
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            // Where char is signed, a Cyrillic byte is negative and would pass the test for being
            // below 0x80, hence the cast.
            const auto b = static_cast<unsigned char>(bytes[i]);
            // Digits and the underscore lie below 0x80 too and would count as Latin in the middle
            // of a name.
            if ((b >= '0' && b <= '9') || b == '_')
                continue;
            const bool latin = b < 0x80;
            EXPECT_EQ(latin, i == 0 && !cyrillicWord) << name << " at " << i;
        }
    }
}

TEST(ColumnTables, NameEveryColumnOnce) {
    // A set drops repeats, so equal sizes prove that no name occurs twice within a table. The two
    // tables are checked apart because they do share names, such as Tнар1.
    const std::set<std::string_view> names61(ColumnTable61.begin(), ColumnTable61.end());
    EXPECT_EQ(names61.size(), ColumnTable61.size());
    const std::set<std::string_view> namesPlus(ColumnTable61Plus.begin(), ColumnTable61Plus.end());
    EXPECT_EQ(namesPlus.size(), ColumnTable61Plus.size());
}

struct StampCase {
    std::string cells;
    std::string text;
};

// Day, month, hour and minute are padded to two digits, and so is a year of 9, which gives "09".
// Seconds and a seventh part leave no trace in the text, and empty parts between tabs are not
// counted. In the case with X, the stamp text is complete after 09:05, then cell 1 adds its first
// part as a day: "0X" and a dot.
TEST(ReadStamp61, WritesDayMonthYearHourMinute) {
    const StampCase cases[] = {
        {Stamp(1, 2, 2010, 9, 5, 0) + Cell("X"), "01.02.2010 09:05"},
        {Stamp(31, 12, 2009, 23, 0, 0), "31.12.2009 23:00"},
        {Stamp(1, 2, 9, 9, 5, 0), "01.02.09 09:05"},
        {"\t1\t2\t2010\t9\t5\t0\t77\f", "01.02.2010 09:05"},
        // Five parts: cell 1 goes on with the stamp, counted from 1 again.
        {"\t1\t2\t2010\t9\t5\f\tX\f", "01.02.2010 09:050X."},
        {"\t1\t2\t2010\t9\t5\f\t0\t12\t7\t7\t7\t7\f", "01.02.2010 09:0500.12.07 07:07"},
        {"\t\t1\t\t2\t2010\t9\t5\t0\f", "01.02.2010 09:05"},
        {"\t1\t2\t2010\t9\t5\t0", ""}, // no form feed, no cell
    };
    for (const StampCase& c : cases)
        EXPECT_EQ(ReadStamp61(c.cells).text, c.text) << c.cells;
    // Besides the text, the stamp carries the clock as numbers, and there the seconds are kept.
    const report::TimeStamp clock = ReadStamp61(Stamp(5, 3, 2024, 7, 30, 15));
    EXPECT_EQ(clock.hour, 7);
    EXPECT_EQ(clock.minute, 30);
    EXPECT_EQ(clock.second, 15);
}

TEST(ParseRecordLine61, ReadsEachColumnKind) {
    // Wсум (number), Статус (integer), ДатаВремя2 (text), НС1 (integer).
    const std::string line = Record(Stamp(1, 2, 2010, 9, 5),
                                    {{0, "Нет"},
                                     {1, "1,5"},
                                     {2, "Нет"},
                                     {3, "1.5\t7"},
                                     {5, "\t"},
                                     {43, "5\t7"},
                                     {72, "Нет"},
                                     {140, "12:00"},
                                     {42, "-3"}},
                                    208);
    IntervalRecord61 record;
    ParseRecordLine61(line, record);
    // Column 5 is missing because its cell holds nothing but tabs, which counts as empty. "Нет"
    // does count as a value: it reads as 0 in a number or integer column and stays "Нет" in a text
    // column.
    EXPECT_EQ(record.Columns, (ColumnSet<kRecordColumns61>{0, 1, 2, 3, 42, 43, 72, 140}));
    EXPECT_EQ(record.Number(0), 0.0);
    EXPECT_EQ(record.Number(1), 1.5);
    EXPECT_EQ(record.Integer(2), 0);
    // The first part of a cell decides: "1.5\t7" gives 1.5, and the 7 is dropped.
    EXPECT_EQ(record.Number(3), 1.5);
    EXPECT_EQ(record.Integer(42), -3);
    EXPECT_EQ(record.Integer(43), 5);
    EXPECT_EQ(record.Text(72), "Нет");
    EXPECT_EQ(record.Text(140), "12:00");
    // A column that was not filled can still be asked for and gives an empty text.
    EXPECT_EQ(record.Text(4), "");
}

TEST(ParseRecordLine61, TakesEitherDecimalSeparatorWhateverTheLocale) {
    for (const char* text : {"1,5", "1.5"}) {
        IntervalRecord61 record;
        // The line stops after 50 cells, so a line shorter than the full 208 columns is read as
        // well.
        ParseRecordLine61(Record(Stamp(1, 2, 2010, 9, 5), {{44, text}}, 50), record);
        EXPECT_EQ(record.Number(44), 1.5) << text;
    }
}

TEST(ParseRecordLine61, ReadsTheTotalsOfAnEnri61MLineOnly) {
    std::map<int, std::string> values;
    // Each cell holds its own number, so a value that lands one column off shows at once.
    for (int c = 0; c < 225; ++c)
        values[c] = std::to_string(c);
    IntervalRecord61 record61;
    ParseRecordLine61(Record(Stamp(1, 2, 2010, 9, 5), values, 208), record61);
    EXPECT_EQ(record61.Columns.size(), 208u);
    EXPECT_TRUE(record61.Has(207));
    EXPECT_EQ(record61.Number(209), 0.0);

    IntervalRecord61 record61M;
    ParseRecordLine61(Record(Stamp(1, 2, 2010, 9, 5), values, 225), record61M);
    // The longer line adds nine totals to the 208 columns: 208 + 9 = 217. Cell 208 is passed over,
    // the totals keep their cell numbers 209 to 217, and the cells from 218 on are ignored.
    EXPECT_EQ(record61M.Columns.size(), 217u);
    EXPECT_FALSE(record61M.Has(208));
    EXPECT_TRUE(record61M.Has(209));
    EXPECT_TRUE(record61M.Has(217));
    EXPECT_FALSE(record61M.Has(218));
    EXPECT_EQ(record61M.Number(217), 217.0);
}

// The stamp text takes the place of the stamp and of the cell X behind it, and the row goes on at
// the form feed that closes X. With no second form feed, all that follows the stamp is kept, as
// with "tail". A line without any form feed comes back unchanged.
TEST(RewriteRecordLine, KeepsTheValueCellsBehindTheStampText) {
    struct Case {
        std::string line;
        std::string stampText;
        std::string row;
    };
    const Case cases[] = {
        {Stamp(1, 2, 2010, 9, 5) + Cell("X") + Cell("12.5") + Cell(""), "01.02.2010 09:05",
         "01.02.2010 09:05\f\t12.5\f\t\f"},
        {"no form feed", "", "no form feed"},
        {Stamp(1, 2, 2010, 9, 5) + "tail", "01.02.2010 09:05", "01.02.2010 09:05tail"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RewriteRecordLine(c.line, c.stampText), c.row);
}

// A cell counts once a form feed closes it, so this text has neither a stamp nor values.
TEST(ParseRecordLine61, ALineWithoutFormFeedFillsNothing) {
    IntervalRecord61 record;
    ParseRecordLine61("\t1\t2\t2010\t9\t5\t0\t5", record);
    EXPECT_TRUE(record.Columns.empty());
}

TEST(ParseRecordLine61Plus, MapsCellsByTheHeader) {
    // The position in this vector is the cell and the entry is its column: cell 1 goes to column
    // 22 and cell 2 to column 20, so the columns need not be in ascending order.
    const std::vector<int> header{0, 22, 20, 47};
    IntervalRecord61Plus reading;
    const std::string line =
        Record(Stamp(5, 3, 2024, 7, 30, 15),
               {{0, "600"}, {1, "5\t7"}, {2, "3"}, {3, "11:00"}, {4, "9"}, {5, "8"}}, 6);
    ParseRecordLine61Plus(line, header, reading);
    EXPECT_TRUE(reading.Valid);
    EXPECT_EQ(reading.Number(0), 600.0);
    EXPECT_EQ(reading.Number(22), 5.0);
    EXPECT_EQ(reading.Integer(20), 3);
    // The cells beyond the header's names go to its last one, each over the one before.
    EXPECT_EQ(reading.Text(47), "8");
    EXPECT_EQ(reading.Columns, (ColumnSet<kColumnCount61Plus>{0, 20, 22, 47}));
}

// A reading is valid when column 0, Tнар1, has a value that does not begin with "Нет". In the
// fourth case the header puts column 0 on cell 1, which is empty, so the "1" in cell 0 does not
// help.
TEST(ParseRecordLine61Plus, TellsValidReadingsByTheirOperatingTime) {
    struct Case {
        std::vector<int> header;
        std::map<int, std::string> values;
        bool valid;
    };
    const Case cases[] = {
        {{0, 22}, {{0, "60"}, {1, "1"}}, true},
        {{0, 22}, {{0, "Нет"}, {1, "1"}}, false},
        {{0, 22}, {{0, "Нет данных"}}, false},
        {{22, 0}, {{0, "1"}}, false}, // no Tнар1 cell
        {{}, {{0, "60"}}, false},     // a header without known names
    };
    for (const Case& c : cases) {
        IntervalRecord61Plus reading;
        ParseRecordLine61Plus(Record(Stamp(5, 3, 2024, 7, 0), c.values, 2), c.header, reading);
        EXPECT_EQ(reading.Valid, c.valid);
        // With no known names there is no last column to collect the cells either, so nothing is
        // stored.
        if (c.header.empty()) {
            EXPECT_TRUE(reading.Columns.empty());
        }
    }
}

} // namespace
