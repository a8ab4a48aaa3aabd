#include "tests/plugins/caller/PluginCaller.h"

#include <bit>
#include <cstring>

namespace {

using caller::ByteVector;
using caller::FloatBytes;
using caller::Join;

// The function-local static loads the plugin on the first call and keeps it for the rest of the
// run. A failed load therefore shows up in a test's Loaded() assertion and not during static
// initialisation.
const caller::Plugin& Enri62() {
    static const caller::Plugin plugin("ENRI62");
    return plugin;
}

// The request and the parameter lists must agree on this number; the list entry that carries it
// supplies the unit text of the expected cell.
constexpr std::int32_t kParameter = 7;

using ValueCase = caller::ValueRead;

// Runs one read case. Success must give value and unit and clear the flag for further parts;
// failure must leave the earlier output alone.
void ExpectValue(const ValueCase& c) {
    // The wanted code stands second and third, behind another code. Taking the list's first entry
    // would give "x", and taking the last match would give "second"; the first match gives "°C".
    const caller::Parameters parameters({{3, "x"}, {kParameter, "°C"}, {kParameter, "second"}});
    caller::Request request;
    request->RequestKind = c.kind;
    request->ValueFormat = c.format;
    request->ParameterCode = kParameter;
    // Starts at 1 so that the plugin's clearing of it can be seen below.
    request->MorePartsFlag = 1;
    // A marker text: if it is still there after an error, the plugin wrote nothing.
    request.SetOutput("before");
    // The false says that this is the answer to a read; the write tests pass true in this place.
    // No unit selection is needed, hence the null pointer.
    EXPECT_EQ(caller::Unpack(Enri62(), request, c.answer, false, nullptr, &parameters.List), c.code)
        << c.why;
    // An error case has no value to compare, so it ends once the marker text is confirmed.
    if (c.code != PLUGIN_OK) {
        EXPECT_EQ(request.Output(), "before") << c.why;
        return;
    }
    // A cell opens with a tab and the line of cells closes with a form feed: 255 with this list
    // becomes tab, 255, tab, °C, form feed.
    EXPECT_EQ(request.Output(), std::string("\t") + c.value + "\t°C\f") << c.why;
    EXPECT_EQ(request->MorePartsFlag, 0) << c.why;
}

// RequestKind decides how the data bytes are read and ValueFormat how the number is printed. The
// same byte 0xFF is 255 for kind 6 and -1 for kind 8.
TEST(Enri62Values, ReadAnswersBecomeValueAndUnit) {
    ASSERT_TRUE(Enri62().Loaded());
    // Some rows worked through: 0xF1 is -15 as a signed byte, in tenths -1.5. 0x0E10 is 3600
    // seconds, so 1.00 hour. 0x005C8F50 is 6066000 seconds, 70 days and 5 hours after 1 January
    // 1970, hence hour 05, day 12, month 03. The counter adds the integer 5 and the float 0.25. Of
    // eight registers the low bytes count, so 9, 5 gives 5. The identification text stops at its
    // zero byte and drops the 0x41 behind it. -0.0004 to three decimals must lose its minus sign.
    const ValueCase cases[] = {
        {.why = "input byte", .kind = 6, .answer = {0x04, 0x02, 0x00, 0xFF}, .value = "255"},
        {.why = "signed byte", .kind = 8, .answer = {0x04, 0x02, 0x00, 0xFF}, .value = "-1"},
        {.why = "signed byte in tenths",
         .kind = 7,
         .answer = {0x03, 0x02, 0x00, 0xF1},
         .format = 3,
         .value = "-1.5"},
        {.why = "16 bits", .kind = 10, .answer = {0x04, 0x02, 0x12, 0x34}, .value = "4660"},
        {.why = "16 bits as bits",
         .kind = 9,
         .answer = {0x03, 0x02, 0x12, 0x34},
         .format = 4,
         .value = "0001001000110100"},
        {.why = "16 bits as address",
         .kind = 9,
         .answer = {0x03, 0x02, 0x12, 0xAB},
         .format = 12,
         .value = "00-00-12-AB"},
        {.why = "float",
         .kind = 4,
         .answer = Join(ByteVector{0x04, 0x04}, FloatBytes(-2.0F)),
         .value = "-2"},
        {.why = "float in %G",
         .kind = 3,
         .answer = Join(ByteVector{0x03, 0x04}, FloatBytes(1e-5F)),
         .value = "1E-05"},
        {.why = "float, three decimals",
         .kind = 4,
         .answer = Join(ByteVector{0x04, 0x04}, FloatBytes(-2.0F)),
         .format = 7,
         .value = "-2.000"},
        {.why = "no negative zero",
         .kind = 4,
         .answer = Join(ByteVector{0x04, 0x04}, FloatBytes(-0.0004F)),
         .format = 7,
         .value = "0.000"},
        {.why = "no negative zero, two decimals",
         .kind = 4,
         .answer = Join(ByteVector{0x04, 0x04}, FloatBytes(-0.004F)),
         .format = 6,
         .value = "0.00"},
        {.why = "seconds as hours",
         .kind = 1,
         .answer = {0x03, 0x04, 0x00, 0x00, 0x0E, 0x10},
         .format = 11,
         .value = "1.00"},
        {.why = "thousandths",
         .kind = 2,
         .answer = {0x04, 0x04, 0x00, 0x00, 0x30, 0x39},
         .format = 9,
         .value = "12.345"},
        {.why = "32 bits",
         .kind = 2,
         .answer = {0x04, 0x04, 0xFF, 0xFF, 0xFF, 0xFF},
         .value = "4294967295"},
        {.why = "32 bits as bits",
         .kind = 1,
         .answer = {0x03, 0x04, 0x80, 0x00, 0x00, 0x01},
         .format = 8,
         .value = "10000000000000000000000000000001"},
        {.why = "seconds as date",
         .kind = 14,
         .answer = {0x03, 0x04, 0x50, 0x98, 0xD9, 0x7C},
         .format = 5,
         .value = "06.11.2012 09:33:48"},
        {.why = "seconds as hour, day, month",
         .kind = 1,
         .answer = {0x03, 0x04, 0x00, 0x5C, 0x8F, 0x50},
         .format = 13,
         .value = "05.12.03"},
        {.why = "counter",
         .kind = 17,
         .answer = Join(ByteVector{0x04, 0x08, 0, 0, 0, 5}, FloatBytes(0.25F)),
         .value = "5.25"},
        {.why = "low bytes of eight registers",
         .kind = 21,
         .answer = {0x03, 0x10, 0, 1, 0, 2, 0, 3, 0, 4, 9, 5, 0, 6, 0, 7, 1, 8},
         .value = "1,2,3,4,5,6,7,8,"},
        {.why = "identification text from code page 866",
         .kind = 13,
         .answer = {0x11, 0x06, 0x9D, 0x8D, 0x90, 0x88, 0x00, 0x41},
         .value = "ЭНРИ"},
        {.why = "two registers short",
         .kind = 1,
         .answer = {0x03, 0x04, 0, 0, 0},
         .code = PLUGIN_ERR_SHORT},
        {.why = "one register short",
         .kind = 9,
         .answer = {0x03, 0x02, 0},
         .code = PLUGIN_ERR_SHORT},
        {.why = "counter short",
         .kind = 17,
         .answer = {0x04, 0x08, 0, 0, 0, 5, 0, 0, 0},
         .code = PLUGIN_ERR_SHORT},
        {.why = "eight registers short",
         .kind = 21,
         .answer = {0x03, 0x10, 0, 1},
         .code = PLUGIN_ERR_SHORT},
        {.why = "kind 32 passes the check but has no value",
         .kind = 32,
         .answer = {0x04, 0x02, 0, 1},
         .code = PLUGIN_ERR_UNSUPPORTED},
        {.why = "kind 16 cannot be unpacked",
         .kind = 16,
         .answer = {0x41, 0x02, 0, 1},
         .code = PLUGIN_ERR_UNSUPPORTED},
    };
    // The reason text of a row is printed on failure, which is what identifies the row, since the
    // whole table runs inside one test.
    for (const ValueCase& c : cases)
        ExpectValue(c);
    // The shared table pairs a bit mask of plugin families with a case; rows without the k62 bit
    // are left to other families.
    for (const auto& [families, c] : caller::kSharedValues)
        if ((families & caller::k62) != 0)
            ExpectValue(c);
}

// The answer bytes are well formed for kind 5, so the error can come from the parameter lookup
// alone. The list knows code 1 while the request asks for 2.
TEST(Enri62Values, MissingParameterLeavesTheText) {
    ASSERT_TRUE(Enri62().Loaded());
    const caller::Parameters parameters({{1, "a"}});
    caller::Request request;
    request->RequestKind = 5;
    request->ParameterCode = 2;
    request.SetOutput("before");
    EXPECT_EQ(
        caller::Unpack(Enri62(), request, {0x03, 0x02, 0, 1}, false, nullptr, &parameters.List),
        PLUGIN_ERR_NO_PARAMETER);
    // Passing no list at all must end in the same error as a list without the code. The marker is
    // compared after both calls, so neither may have touched it.
    EXPECT_EQ(caller::Unpack(Enri62(), request, {0x03, 0x02, 0, 1}), PLUGIN_ERR_NO_PARAMETER);
    EXPECT_EQ(request.Output(), "before");
}

// One answer to a write. The echo of a multi-register write (0x10) repeats the address and the
// register count but not the value, so such rows also need the text that the write left behind.
struct WriteAnswerCase {
    const char* why;
    std::int32_t kind;
    std::string written{}; // OutputText left by the write frame
    ByteVector answer;
    std::int32_t code = PLUGIN_OK;
    // Null means that the output must still equal the written text, which is what the error rows
    // other than refusals expect.
    const char* output = nullptr;
};

TEST(Enri62Values, WriteAnswersCheckTheEcho) {
    ASSERT_TRUE(Enri62().Loaded());
    const WriteAnswerCase cases[] = {
        {.why = "16-bit echo",
         .kind = 9,
         .answer = {0x06, 0x00, 0x20, 0x12, 0x34},
         .output = "\t4660\tu\f"},
        {.why = "another address",
         .kind = 9,
         .answer = {0x06, 0x00, 0x21, 0x12, 0x34},
         .code = PLUGIN_ERR_ECHO_ADDRESS},
        {.why = "signed echo",
         .kind = 11,
         .answer = {0x06, 0x00, 0x20, 0xFF, 0xFE},
         .output = "\t-2\tu\f"},
        {.why = "byte echo",
         .kind = 5,
         .answer = {0x06, 0x00, 0x20, 0x00, 0x2A},
         .output = "\t42\tu\f"},
        {.why = "signed byte echo",
         .kind = 7,
         .answer = {0x06, 0x00, 0x20, 0x00, 0xFF},
         .output = "\t-1\tu\f"},
        {.why = "32 bits written",
         .kind = 1,
         .written = "70000",
         .answer = {0x10, 0x00, 0x20, 0x00, 0x02},
         .output = "\t70000\tu\f"},
        {.why = "register count 3 is a refusal",
         .kind = 1,
         .written = "1",
         .answer = {0x10, 0x00, 0x20, 0x00, 0x03},
         .code = PLUGIN_REJECTED,
         .output = "\tДанные отвергнуты\f"},
        {.why = "written text lost",
         .kind = 1,
         .written = "",
         .answer = {0x10, 0x00, 0x20, 0x00, 0x02},
         .code = PLUGIN_ERR_ECHO_VALUE},
        {.why = "float written",
         .kind = 3,
         .written = "12.500000",
         .answer = {0x10, 0x00, 0x20, 0x00, 0x02},
         .output = "\t12.5\tu\f"},
        {.why = "counter written",
         .kind = 17,
         .written = "2.500000",
         .answer = {0x10, 0x00, 0x20, 0x00, 0x04},
         .output = "\t2.5\tu\f"},
        {.why = "counter echo of 2 registers",
         .kind = 17,
         .written = "2.5",
         .answer = {0x10, 0x00, 0x20, 0x00, 0x02},
         .code = PLUGIN_REJECTED,
         .output = "\tДанные отвергнуты\f"},
        {.why = "date written",
         .kind = 14,
         .written = "1237298700",
         .answer = {0x10, 0x00, 0x20, 0x00, 0x02},
         .output = "\t1237298700\tu\f"},
        {.why = "short echo",
         .kind = 9,
         .answer = {0x06, 0x00, 0x20, 0x12},
         .code = PLUGIN_ERR_SHORT},
        {.why = "input registers are not written",
         .kind = 2,
         .answer = {0x04, 0x00, 0x20, 0x00, 0x02},
         .code = PLUGIN_ERR_UNSUPPORTED},
        {.why = "exception to a write",
         .kind = 9,
         .answer = {0x86, 0x02},
         .code = PLUGIN_REJECTED,
         .output = "\tДанные отвергнуты\f"},
        // Kind 21 is never written, yet its write answer is checked for 0x10.
        {.why = "kind 21: a multiple write's echo passes the check, then has no value",
         .kind = 21,
         .written = "old",
         .answer = {0x10, 0x00, 0x10, 0x00, 0x08},
         .code = PLUGIN_ERR_UNSUPPORTED},
        {.why = "kind 21: the multiple write's exception is a rejection",
         .kind = 21,
         .written = "old",
         .answer = {0x90, 0x02},
         .code = PLUGIN_REJECTED,
         .output = "\tДанные отвергнуты\f"},
        {.why = "kind 21: the read's exception answers another function",
         .kind = 21,
         .written = "old",
         .answer = {0x83, 0x02},
         .code = PLUGIN_ERR_FUNCTION},
    };
    const caller::Parameters parameters({{kParameter, "u"}});
    for (const WriteAnswerCase& c : cases) {
        caller::Request request;
        request->RequestKind = c.kind;
        request->RegisterAddress = 0x0020;
        request->ParameterCode = kParameter;
        request.SetOutput(c.written);
        EXPECT_EQ(caller::Unpack(Enri62(), request, c.answer, true, nullptr, &parameters.List),
                  c.code)
            << c.why;
        EXPECT_EQ(request.Output(), c.output != nullptr ? c.output : c.written) << c.why;
    }
}

// Step 0 of the two-step write goes to RegisterCount, so its echo is checked there.
TEST(Enri62Values, TwoStepWriteEchoComparesTheAddressItsFrameUsed) {
    ASSERT_TRUE(Enri62().Loaded());
    const caller::Parameters parameters({{kParameter, "u"}});
    caller::Request request;
    request->RequestKind = 3;
    // The two addresses differ on purpose: an echo can then match one of them but not both, which
    // shows which one was compared.
    request->RegisterAddress = 0x0010;
    request->RegisterCount = 0x0050;
    request->DeviceCode = 1020;
    request->ParameterCode = kParameter;
    request.SetOutput("0.000000");
    // With PartIndex not yet set, the echo of 0x0050 from RegisterCount is the right one.
    EXPECT_EQ(caller::Unpack(Enri62(), request, {0x10, 0x00, 0x50, 0x00, 0x02}, true, nullptr,
                             &parameters.List),
              PLUGIN_OK);
    // RegisterAddress itself, 0x0010, must be refused during this step.
    EXPECT_EQ(caller::Unpack(Enri62(), request, {0x10, 0x00, 0x10, 0x00, 0x02}, true, nullptr,
                             &parameters.List),
              PLUGIN_ERR_ECHO_ADDRESS);
    // Moving to step 1 swaps the roles: the echo of 0x0010 that was just refused is now accepted.
    // The text is set again because a successful call replaces it with a finished cell.
    request->PartIndex = 1;
    request.SetOutput("2.500000");
    EXPECT_EQ(caller::Unpack(Enri62(), request, {0x10, 0x00, 0x10, 0x00, 0x02}, true, nullptr,
                             &parameters.List),
              PLUGIN_OK);
    EXPECT_EQ(request.Output(), "\t2.5\tu\f");
}

// One conversion: a raw value, the quantity it stands for and the number of the unit wanted.
struct QuantityCase {
    const char* why;
    std::int32_t quantity;
    std::int32_t kind; // 4 reads a float, 17 a counter, 2 an unsigned value
    ByteVector data;
    // Counts from 1. Unit 0 and a number past the quantity's last unit give PLUGIN_ERR_UNIT, for
    // example 4 for pressure or 3 for volume flow.
    std::int32_t unit;
    std::int32_t code = PLUGIN_OK;
    // Null means that the marker text must survive, as in the error rows.
    const char* cell = nullptr;
};

// Energy, volume, mass and pressure cells have three decimals, while power and the two flows have
// four. The unit text belongs to the conversion, so no parameter list is passed.
TEST(Enri62Values, ConvertedQuantitiesInTheChosenUnit) {
    ASSERT_TRUE(Enri62().Loaded());
    const ByteVector two = FloatBytes(2.0F);
    const ByteVector half = FloatBytes(0.5F);
    const ByteVector counter = {0, 0, 0, 10, 0x3F, 0x00, 0x00, 0x00}; // 10.5
    // 2.0 in the second pressure unit is 20.394, a factor of 10.197. Half of that factor is
    // 5.0985, whose nearest float lies slightly below, so 5.098 is printed and not 5.099. The
    // counter 10.5 times 4.1868 is 43.961. The largest-float row guards the upper edge: the
    // product must round to the largest finite float and not turn into infinity. Counters are
    // accepted for energy and volume but refused for power.
    const QuantityCase cases[] = {
        {.why = "pressure in kgf/cm2",
         .quantity = 1007,
         .kind = 4,
         .data = two,
         .unit = 2,
         .cell = "\t20.394\tкгс/см2\f"},
        {.why = "rounded to single precision first",
         .quantity = 1007,
         .kind = 4,
         .data = half,
         .unit = 2,
         .cell = "\t5.098\tкгс/см2\f"},
        {.why = "a product just above the largest float rounds down to it",
         .quantity = 1002,
         .kind = 4,
         .data = {0x7E, 0x74, 0x94, 0x04},
         .unit = 2,
         .cell = "\t340282346638528859811704183484516925440.000\tГДж\f"},
        {.why = "pressure in bar",
         .quantity = 1007,
         .kind = 4,
         .data = two,
         .unit = 3,
         .cell = "\t20.000\tбар\f"},
        {.why = "no fourth pressure unit",
         .quantity = 1007,
         .kind = 4,
         .data = two,
         .unit = 4,
         .code = PLUGIN_ERR_UNIT},
        {.why = "no unit 0",
         .quantity = 1007,
         .kind = 4,
         .data = two,
         .unit = 0,
         .code = PLUGIN_ERR_UNIT},
        {.why = "GJ in Gcal",
         .quantity = 1001,
         .kind = 4,
         .data = FloatBytes(4.1868F),
         .unit = 1,
         .cell = "\t1.000\tГкал\f"},
        {.why = "GJ in MWh",
         .quantity = 1001,
         .kind = 4,
         .data = two,
         .unit = 3,
         .cell = "\t0.556\tМВт*ч\f"},
        {.why = "Gcal in GJ from a counter",
         .quantity = 1002,
         .kind = 17,
         .data = counter,
         .unit = 2,
         .cell = "\t43.961\tГДж\f"},
        {.why = "power in MW",
         .quantity = 1003,
         .kind = 4,
         .data = two,
         .unit = 3,
         .cell = "\t2.3260\tМВт\f"},
        {.why = "volume flow in l/min",
         .quantity = 1004,
         .kind = 4,
         .data = two,
         .unit = 2,
         .cell = "\t33.3333\tл/мин\f"},
        {.why = "no third volume flow unit",
         .quantity = 1004,
         .kind = 4,
         .data = two,
         .unit = 3,
         .code = PLUGIN_ERR_UNIT},
        {.why = "mass flow in kg/h",
         .quantity = 1005,
         .kind = 4,
         .data = half,
         .unit = 2,
         .cell = "\t500.0000\tкг/ч\f"},
        {.why = "volume in litres from a counter",
         .quantity = 1006,
         .kind = 17,
         .data = counter,
         .unit = 2,
         .cell = "\t10500.000\tл\f"},
        {.why = "mass in tonnes",
         .quantity = 1008,
         .kind = 4,
         .data = two,
         .unit = 1,
         .cell = "\t2.000\tт\f"},
        {.why = "an unsigned value has nothing to convert",
         .quantity = 1001,
         .kind = 2,
         .data = {0, 0, 0, 5},
         .unit = 2,
         .code = PLUGIN_ERR_VALUE_TYPE},
        {.why = "a counter is no power",
         .quantity = 1003,
         .kind = 17,
         .data = counter,
         .unit = 1,
         .code = PLUGIN_ERR_VALUE_TYPE},
        {.why = "not a quantity",
         .quantity = 1009,
         .kind = 4,
         .data = two,
         .unit = 1,
         .code = PLUGIN_ERR_QUANTITY},
    };
    UnitSelection units{};
    for (const QuantityCase& c : cases) {
        // Setting the same number in all the fields lets a row name one unit, whichever field its
        // quantity looks at.
        units.EnergyUnit = units.MassUnit = units.VolumeUnit = units.PressureUnit =
            units.VolumeFlowUnit = units.MassFlowUnit = units.PowerUnit = c.unit;
        caller::Request request;
        request->RequestKind = c.kind;
        // With this parameter code DeviceCode carries the quantity, 1001 to 1008 in the accepted
        // rows; 1009 is refused.
        request->ParameterCode = PARAM_UNIT_CONVERTED;
        request->DeviceCode = c.quantity;
        request.SetOutput("before");
        // Puts function code and byte count before the data: 4 for a float, 8 for a counter. The
        // cast is needed because braces do not allow narrowing from size_t.
        const ByteVector answer =
            caller::Join({0x04, static_cast<std::uint8_t>(c.data.size())}, c.data);
        EXPECT_EQ(caller::Unpack(Enri62(), request, answer, false, &units), c.code) << c.why;
        EXPECT_EQ(request.Output(), c.cell != nullptr ? c.cell : "before") << c.why;
    }
}

} // namespace
