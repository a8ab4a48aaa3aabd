/*
 * Checks the header dialog's rules without opening a window: which controls a model enables, when
 * OK is refused, what the unit and font lists hold, and how fields travel to and from the report
 * header. The model tests pass HeaderFields to OpenHeaderDialog, which may change the layout in
 * them as well as return the control states. The font list test replaces the installed fonts
 * through a TestEnvironment.
 */
#include "app/HeaderDialogLogic.h"
#include "platform/Environment.h"

#include <gtest/gtest.h>

// One row of the model table: the layout before and after opening the dialog, then the expected
// enabled state of four control groups.
struct MatrixCase {
    int model;
    int layoutIn;
    int layoutOut;
    bool systems, pressure, scaleAndUnit, layout;
};

class HeaderDialogMatrix : public ::testing::TestWithParam<MatrixCase> {};

// The first system is ticked in every case, which matters for ЭНРИ-62, whose boxes depend on it.
// The layout is compared after the call because the ЭНРИ-61 rows expect 0 to be turned into 1.
TEST_P(HeaderDialogMatrix, EnablesControlsByModel) {
    const MatrixCase& c = GetParam();
    HeaderFields fields;
    fields.Layout = c.layoutIn;
    fields.Systems = {true, false, false};
    const HeaderControlStates states = OpenHeaderDialog(c.model, fields);
    EXPECT_EQ(fields.Layout, c.layoutOut);
    EXPECT_EQ(states.systems, c.systems);
    EXPECT_EQ(states.coldWaterPressure, c.pressure);
    EXPECT_EQ(states.scaleAndUnit, c.scaleAndUnit);
    EXPECT_EQ(states.layout, c.layout);
}

INSTANTIATE_TEST_SUITE_P(Models, HeaderDialogMatrix,
                         ::testing::Values(
                             // ЭНРИ-60 family: everything enabled; the boxes follow the layout.
                             MatrixCase{9, 0, 0, false, true, true, true},
                             MatrixCase{9, 1, 1, true, true, true, true},
                             MatrixCase{23, 1, 1, true, true, true, true},
                             // ЭНРИ-61 family: always by systems, no pressure, form fixed.
                             MatrixCase{33, 0, 1, true, false, false, false},
                             MatrixCase{49, 0, 1, true, false, false, false},
                             MatrixCase{64, 1, 1, true, false, false, false},
                             // ЭНРИ-63 family: form fixed, the layout as the header has it.
                             MatrixCase{44, 0, 0, false, true, false, false},
                             MatrixCase{50, 1, 1, true, true, false, false},
                             // ЭНРИ-62: the boxes stay fixed while a system is ticked.
                             MatrixCase{63, 1, 1, false, true, false, false},
                             MatrixCase{63, 0, 0, false, true, false, false}));

// With no system ticked the boxes must be enabled, or the user could never meet the condition for
// OK. The third box is ticked here to show that any one of them may lift the refusal.
TEST(HeaderDialog, SixtyTwoBySystemsWithoutASystemCanStillBeConfirmed) {
    HeaderFields fields;
    fields.Layout = LAYOUT_BY_SYSTEMS;
    const HeaderControlStates states = OpenHeaderDialog(MODEL_62, fields);
    EXPECT_TRUE(states.systems);
    EXPECT_EQ(HeaderOkRefusal(fields), kNoSystemsMessage);
    fields.Systems[2] = true;
    EXPECT_EQ(HeaderOkRefusal(fields), "");
}

// The first check uses untouched fields: their default layout asks for no system, so OK passes
// with none ticked.
TEST(HeaderDialog, OkNeedsASystemOnlyByLayoutBySystems) {
    HeaderFields fields;
    EXPECT_EQ(HeaderOkRefusal(fields), "");
    fields.Layout = LAYOUT_BY_SYSTEMS;
    EXPECT_EQ(HeaderOkRefusal(fields), "Необходимо указать теплосистемы");
    fields.Systems[1] = true;
    EXPECT_EQ(HeaderOkRefusal(fields), "");
}

// The scale selects the pair and each list keeps the order heat unit 0, then 1. A scale outside 0
// and 1 gives an empty list.
TEST(HeaderDialog, HeatUnitListsByScale) {
    EXPECT_EQ(HeatUnitList(0), (std::vector<std::string>{"ГДж", "Гкал"}));
    EXPECT_EQ(HeatUnitList(1), (std::vector<std::string>{"ТДж", "Ткал"}));
    EXPECT_TRUE(HeatUnitList(2).empty());
    EXPECT_TRUE(HeatUnitList(-1).empty());
}

// An empty font name picks the first entry, a known one is found whatever its case, and "times" is
// enough for "Times New Roman". An unknown name or an empty list gives -1.
TEST(HeaderDialog, FontEntryChoice) {
    const std::vector<std::string> both{"Arial", "Times New Roman"};
    const std::vector<std::string> times{"Times New Roman"};
    struct Row {
        const std::vector<std::string>* names;
        std::string printFont;
        int expected;
    };
    const std::vector<std::string> none;
    const Row rows[] = {
        {&both, "", 0},      {&times, "", 0},
        {&both, "times", 1}, {&both, "Times New Roman", 1},
        {&both, "ARIAL", 0}, {&both, "Courier", -1},
        {&none, "", -1},
    };
    for (const Row& row : rows)
        EXPECT_EQ(ChooseFontEntry(*row.names, row.printFont), row.expected) << row.printFont;
}

TEST(HeaderDialog, FontNamesAreTheTwoPrintFontsSorted) {
    platform::TestEnvironment env;
    // "Arial" and "arial" must come out as one entry, and a font that is not one of the two print
    // fonts must be left out.
    env.fonts.Set({"Times New Roman", "DejaVu Sans", "Arial", "arial"});
    EXPECT_EQ(PrintFontNames(), (std::vector<std::string>{"Arial", "Times New Roman"}));
    env.fonts.Set({"DejaVu Sans"});
    EXPECT_TRUE(PrintFontNames().empty());
}

TEST(HeaderDialog, FieldsCopyTheHeaderBoxesAsOneOrZero) {
    ReportHeader header;
    header.Consumer = "ООО \"Тепло\"";
    // Only "1" counts as ticked. The "2" is therefore read as false and comes back as "0" when the
    // fields are stored.
    header.Systems = {"1", "0", "2"};
    header.HeatUnit = 1;
    HeaderFields fields = HeaderFieldsFrom(header);
    EXPECT_EQ(fields.Systems, (std::array<bool, 3>{true, false, false}));
    EXPECT_EQ(fields.DeviceType, "ЭНРИ-60");
    fields.Systems[1] = true;
    StoreHeaderFields(fields, header);
    EXPECT_EQ(header.Systems, (std::array<std::string, 3>{"1", "1", "0"}));
    EXPECT_EQ(header.Consumer, "ООО \"Тепло\"");
    EXPECT_EQ(header.HeatUnit, 1);
}

// With a count of 2 "Aardvark" stays last although it sorts first, since it lies beyond the sorted
// part.
TEST(HeaderDialog, SortFontNamesSortsOnlyTheFirstCount) {
    std::vector<std::string> names{"Times New Roman", "Arial", "Aardvark"};
    SortFontNames(names, 2);
    EXPECT_EQ(names, (std::vector<std::string>{"Arial", "Times New Roman", "Aardvark"}));
    SortFontNames(names, 10); // a count beyond the list is cut to it
    EXPECT_EQ(names, (std::vector<std::string>{"Aardvark", "Arial", "Times New Roman"}));
}
