// Request frames the common engine builds alike, run against each library of
// the families a case names; each family's own frames stay in its own file.
#include "tests/plugins/caller/PluginCaller.h"

namespace {

using caller::k61;
using caller::k62;
using caller::k63;
using caller::kEvery;
using caller::Library;
using caller::ReadCase;
using caller::SharedCase;
using caller::WriteCase;

// Each row pairs a mask of families with one case. Expected frames start at the Modbus function
// code, so two holding registers at 0x0102 are asked for as 03, address 01 02, count 00 02. Rows
// that expect PLUGIN_ERR_UNSUPPORTED name no frame.
const SharedCase<ReadCase> kReads[] = {
    {kEvery, {.why = "identification", .kind = 13, .frame = {0x11}}},
    {kEvery, {.why = "no kind 0", .kind = 0, .code = PLUGIN_ERR_UNSUPPORTED}},
    {k61 | k62, {.why = "no kind 19", .kind = 19, .code = PLUGIN_ERR_UNSUPPORTED}},
    {k61 | k63,
     {.why = "two holding registers",
      .kind = 1,
      .address = 0x0102,
      .frame = {0x03, 0x01, 0x02, 0x00, 0x02}}},
    {k62 | k63, {.why = "archive counters 0: identification first", .kind = 15, .frame = {0x11}}},
};

// Values go out high byte first: -2 as FF FE, 70000 as 00 01 11 70, and 17.03.2009 14:05:00 as 49
// BF AE 0C, which is 1237298700. A value that fails to convert leaves the bytes before it in the
// expected frame, while a kind refused for writing names none. A date text is cut as soon as it
// parses, even if the count then overflows: 19.01.2038 03:14:08 is 2^31 seconds, one too many, yet
// just its time is left.
const SharedCase<WriteCase> kWrites[] = {
    {kEvery,
     {.why = "signed 16 bits",
      .kind = 11,
      .text = "-2",
      .frame = {0x06, 0x00, 0x20, 0xFF, 0xFE},
      .textAfter = "-2"}},
    {kEvery,
     {.why = "date and time",
      .kind = 14,
      .text = "17.03.2009 14:05:00",
      .frame = {0x10, 0x00, 0x20, 0x00, 0x02, 0x04, 0x49, 0xBF, 0xAE, 0x0C},
      .textAfter = " 14:05:00",
      .output = "1237298700"}},
    {kEvery,
     {.why = "a date the count cannot hold is refused, not sent as 1970",
      .kind = 14,
      .text = "19.01.2038 03:14:08",
      .code = PLUGIN_ERR_YEAR,
      .frame = {0x10, 0x00, 0x20, 0x00, 0x02, 0x04},
      .textAfter = " 03:14:08"}},
    {kEvery,
     {.why = "input registers are not written",
      .kind = 2,
      .text = "1",
      .code = PLUGIN_ERR_WRITE_KIND,
      .textAfter = "1"}},
    {k61 | k62,
     {.why = "unsigned 32 bits",
      .kind = 1,
      .text = "70000",
      .frame = {0x10, 0x00, 0x20, 0x00, 0x02, 0x04, 0x00, 0x01, 0x11, 0x70},
      .textAfter = "70000",
      .output = "70000"}},
    {k61 | k62,
     {.why = "a bad date keeps the fixed bytes",
      .kind = 14,
      .text = "32.01.2009",
      .code = PLUGIN_ERR_VALUE_TEXT,
      .frame = {0x10, 0x00, 0x20, 0x00, 0x02, 0x04},
      .textAfter = "32.01.2009"}},
    {k61 | k62,
     {.why = "a text that fails its format before the kind is looked at",
      .kind = 2,
      .text = "x",
      .format = 2,
      .code = PLUGIN_ERR_VALUE_TEXT,
      .textAfter = "x"}},
    {k61 | k62,
     {.why = "unsigned byte cut to 8 bits",
      .kind = 5,
      .text = "300",
      .frame = {0x06, 0x00, 0x20, 0x00, 0x2C},
      .textAfter = "300"}},
    {k61 | k62,
     {.why = "no number keeps the fixed bytes",
      .kind = 5,
      .text = "abc",
      .code = PLUGIN_ERR_VALUE_TEXT,
      .frame = {0x06, 0x00, 0x20, 0x00},
      .textAfter = "abc"}},
    {k61 | k62,
     {.why = "tenths",
      .kind = 9,
      .text = "0.57",
      .format = 3,
      .frame = {0x06, 0x00, 0x20, 0x00, 5},
      .textAfter = "5"}},
    {k62 | k63,
     {.why = "no write of identification",
      .kind = 13,
      .text = "1",
      .code = PLUGIN_ERR_WRITE_KIND,
      .textAfter = "1"}},
    {k62 | k63,
     {.why = "counter: float and four zero bytes",
      .kind = 17,
      .text = "2.5",
      .frame = {0x10, 0x00, 0x20, 0x00, 0x04, 0x08, 0x40, 0x20, 0, 0, 0, 0, 0, 0},
      .textAfter = "2.5",
      .output = "2.500000"}},
    {k62 | k63,
     {.why = "signed byte",
      .kind = 7,
      .text = "-1",
      .frame = {0x06, 0x00, 0x20, 0x00, 0xFF},
      .textAfter = "-1"}},
    {k62 | k63,
     {.why = "unsigned 16 bits",
      .kind = 9,
      .text = "4660",
      .frame = {0x06, 0x00, 0x20, 0x12, 0x34},
      .textAfter = "4660"}},
};

class SharedFrames : public ::testing::TestWithParam<Library> {
protected:
    // A fatal failure here keeps the test body from running, so no case calls into a library that
    // did not load.
    void SetUp() override { ASSERT_TRUE(plugin_.Loaded()) << plugin_.Path(); }
    // One shared bit is enough: a row marked k61 | k62 runs for a library of either family.
    bool Holds(unsigned families) const { return (families & GetParam().family) != 0; }
    // Bound while the fixture is constructed, before SetUp; googletest has set the parameter by
    // then.
    const caller::Plugin& plugin_ = caller::Loaded(GetParam().name);
};

TEST_P(SharedFrames, ReadFramesByteForByte) {
    for (const auto& [families, c] : kReads)
        if (Holds(families))
            caller::ExpectReadFrame(plugin_, c, "");
}

// Checks the converted text along with the frame, since a write also changes the text it was
// given: "0.57" in tenths sends 5 and leaves "5".
TEST_P(SharedFrames, WriteFramesAndConvertedTexts) {
    for (const auto& [families, c] : kWrites)
        if (Holds(families))
            caller::ExpectWriteFrame(plugin_, c, "");
}

// The library name becomes the last part of the test name, so names must be unique and hold just
// letters, digits and underscores, or googletest rejects them.
INSTANTIATE_TEST_SUITE_P(Libraries, SharedFrames, ::testing::ValuesIn(caller::kLibraries),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
