// Answer check and single values of the ENRI63M and ENRI63 plug-ins, which
// unpack them alike.
#include "tests/plugins/caller/PluginCaller.h"

namespace {

using caller::ByteVector;
using caller::FloatBytes;
using caller::Join;

// The request and the single row of the parameter list must carry the same code for the unit to be
// found; the test of a failed lookup asks for the next code, 8.
constexpr std::int32_t kParameter = 7;

// Unlike a fixture that opens its own library, this one borrows the plug-in from the shared store
// and owns only the parameter list.
class Enri63Values : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override { ASSERT_TRUE(plugin_.Loaded()) << plugin_.Path(); }
    // Loaded() keeps each library in a static map until the program ends, so the reference stays
    // valid and later tests do not load it again.
    const caller::Plugin& plugin_ = caller::Loaded(GetParam());
    // List points into the vectors of this same object. Pass it by reference: a copy's List would
    // still point into the original and dangle once that is gone.
    caller::Parameters parameters_{{{kParameter, "U"}}};
};

// The first six fields are also filled by position from the shared cases, so their order must
// match the list in the loop over kSharedValues.
struct ValueCase {
    const char* why;
    std::int32_t kind;
    ByteVector answer;
    std::int32_t format = 0;
    std::int32_t code = PLUGIN_OK;
    // Must be set whenever the expected code is PLUGIN_OK, because it is then appended to a
    // std::string, which must not be given a null pointer.
    const char* value = nullptr; // the value text of the cell
    bool isWrite = false;
    // An 0x10 echo carries an address and a register count but no value, so the plug-in takes the
    // value from this text: "2.500000" is shown as "2.5". Null puts "before" there instead.
    const char* written = nullptr; // OutputText a write left
    // The write echoes repeat it as 00 05; an echo with 00 06 is refused as naming another
    // register.
    std::int32_t address = 5;
};

// One check for reads and writes. The expected code alone decides what must have happened to
// OutputText, so a case need not spell out the message or the cell around its value.
void ExpectValue(const caller::Plugin& plugin, const caller::Parameters& parameters,
                 const ValueCase& c) {
    caller::Request request;
    request->RequestKind = c.kind;
    request->RegisterAddress = c.address;
    request->ParameterCode = kParameter;
    request->ValueFormat = c.format;
    // Set beforehand so that the check at the end can tell a flag the plug-in cleared from one it
    // never touched.
    request->MorePartsFlag = 1;
    request.SetOutput(c.written != nullptr ? c.written : "before");
    // Taken before the call, since the plug-in may replace the text; the error cases compare
    // against it.
    const std::string before = request.Output();
    EXPECT_EQ(caller::Unpack(plugin, request, c.answer, c.isWrite, nullptr, &parameters.List),
              c.code)
        << c.why;
    // Four outcomes: the two refusals by the device replace the text with a message, other errors
    // must leave it as it was, and success gives tab, value, tab, unit and form feed.
    if (c.code == PLUGIN_REJECTED)
        EXPECT_EQ(request.Output(), "\tДанные отвергнуты\f") << c.why;
    else if (c.code == PLUGIN_NOT_SUPPORTED)
        EXPECT_EQ(request.Output(), "\tФункция не поддерживается\f") << c.why;
    else if (c.code != PLUGIN_OK)
        EXPECT_EQ(request.Output(), before) << c.why;
    else
        EXPECT_EQ(request.Output(), std::string("\t") + c.value + "\tU\f") << c.why;
    // For the remaining error codes nothing is asserted about the flag, so whether it stays 1
    // there is left open.
    if (c.code == PLUGIN_OK || c.code >= PLUGIN_REJECTED) {
        EXPECT_EQ(request->MorePartsFlag, 0) << c.why;
    }
}

TEST_P(Enri63Values, AnswersBecomeValueAndUnit) {
    // Two leading bytes and ten registers of two bytes make 22; the second byte announces the 20
    // that follow.
    ByteVector registers(22, 0);
    registers[0] = 0x03;
    registers[1] = 20;
    // Fills only the low bytes, at 3, 5 and so on up to 21, with 1 to 10. The high bytes stay 0,
    // so reading the wrong half of a register would show zeros.
    for (std::uint8_t k = 0; k < 10; ++k)
        registers[3 + 2 * k] = k + 1;
    // The values can be followed by hand: a byte kind takes the low half of 12 34, so 0x34 gives
    // 52; 0x1C20 is 7200 seconds, shown as 2.00 hours; a counter adds its integer and its float,
    // 10 + 0.5. In an exception the function has its high bit set: 0x83 answers 0x03 and 0x90
    // answers 0x10.
    const ValueCase cases[] = {
        {.why = "byte", .kind = 5, .answer = {0x03, 0x02, 0x12, 0x34}, .value = "52"},
        {.why = "byte as bits",
         .kind = 5,
         .answer = {0x03, 0x02, 0x12, 0x34},
         .format = 1,
         .value = "00110100"},
        {.why = "signed byte", .kind = 7, .answer = {0x03, 0x02, 0x00, 0xFF}, .value = "-1"},
        {.why = "signed byte in tenths",
         .kind = 7,
         .answer = {0x03, 0x02, 0x00, 0xFF},
         .format = 3,
         .value = "-0.1"},
        {.why = "16 bits as address",
         .kind = 9,
         .answer = {0x03, 0x02, 0x1A, 0x2B},
         .format = 12,
         .value = "00-00-1A-2B"},
        {.why = "a one-register answer announces 2 bytes",
         .kind = 12,
         .answer = {0x04, 0x04, 0x00, 0x01, 0x00, 0x02},
         .code = PLUGIN_ERR_BYTE_COUNT},
        {.why = "float", .kind = 3, .answer = {0x03, 0x04, 0x3F, 0xC0, 0x00, 0x00}, .value = "1.5"},
        {.why = "float, two decimals",
         .kind = 3,
         .answer = {0x03, 0x04, 0x3F, 0xC0, 0x00, 0x00},
         .format = 6,
         .value = "1.50"},
        {.why = "no negative zero",
         .kind = 4,
         .answer = Join(ByteVector{0x04, 0x04}, FloatBytes(-0.001F)),
         .format = 6,
         .value = "0.00"},
        {.why = "seconds as hours",
         .kind = 2,
         .answer = {0x04, 0x04, 0x00, 0x00, 0x1C, 0x20},
         .format = 11,
         .value = "2.00"},
        {.why = "seconds as a date",
         .kind = 1,
         .answer = {0x03, 0x04, 0x00, 0x00, 0x00, 0x00},
         .format = 5,
         .value = "01.01.1970 00:00:00"},
        {.why = "format 13 goes by the type",
         .kind = 1,
         .answer = {0x03, 0x04, 0x00, 0x00, 0x01, 0x00},
         .format = 13,
         .value = "256"},
        {.why = "32 bits of the input registers",
         .kind = 32,
         .answer = {0x04, 0x04, 0xFF, 0xFF, 0xFF, 0xFF},
         .value = "4294967295"},
        {.why = "32 bits need six bytes",
         .kind = 33,
         .answer = {0x03, 0x04, 0, 0, 1},
         .code = PLUGIN_ERR_SHORT},
        {.why = "counter: integer and fraction",
         .kind = 17,
         .answer = {0x03, 0x08, 0x00, 0x00, 0x00, 0x0A, 0x3F, 0x00, 0x00, 0x00},
         .value = "10.5"},
        {.why = "the counter's integer part is unsigned",
         .kind = 31,
         .answer = {0x04, 0x08, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00},
         .value = "4.294967E+09"},
        {.why = "counter needs ten bytes",
         .kind = 31,
         .answer = {0x04, 0x08, 0, 0, 0, 1, 0, 0, 0},
         .code = PLUGIN_ERR_SHORT},
        {.why = "ten register low bytes, each with its comma",
         .kind = 30,
         .answer = registers,
         .value = "1,2,3,4,5,6,7,8,9,10,"},
        {.why = "ten registers need 22 bytes",
         .kind = 30,
         .answer = ByteVector(registers.begin(), registers.end() - 1),
         .code = PLUGIN_ERR_SHORT},
        {.why = "identification text up to its zero byte",
         .kind = 13,
         .answer = {0x11, 0x03, 0x41, 0x42, 0x00, 0x43},
         .value = "AB"},
        {.why = "exception to a read",
         .kind = 1,
         .answer = {0x83, 0x02},
         .code = PLUGIN_NOT_SUPPORTED},
        {.why = "an exception code alone is short",
         .kind = 1,
         .answer = {0x83},
         .code = PLUGIN_ERR_SHORT},
        {.why = "another function", .kind = 1, .answer = {0x06, 0x00}, .code = PLUGIN_ERR_FUNCTION},
        {.why = "no kind 20",
         .kind = 20,
         .answer = {0x03, 0x02, 0x00, 0x01},
         .code = PLUGIN_ERR_UNSUPPORTED},
        // Writes: the echo is checked, the value is the one the write left.
        {.why = "32-bit write confirmed",
         .kind = 1,
         .answer = {0x10, 0x00, 0x05, 0x00, 0x02},
         .value = "7",
         .isWrite = true,
         .written = "7"},
        {.why = "the echo names another register",
         .kind = 1,
         .answer = {0x10, 0x00, 0x06, 0x00, 0x02},
         .code = PLUGIN_ERR_ECHO_ADDRESS,
         .isWrite = true,
         .written = "7"},
        {.why = "the echo counts other registers",
         .kind = 33,
         .answer = {0x10, 0x00, 0x05, 0x00, 0x03},
         .code = PLUGIN_REJECTED,
         .isWrite = true,
         .written = "7"},
        {.why = "the write left no number",
         .kind = 32,
         .answer = {0x10, 0x00, 0x05, 0x00, 0x02},
         .code = PLUGIN_ERR_ECHO_VALUE,
         .isWrite = true,
         .written = "x"},
        {.why = "16-bit echo",
         .kind = 9,
         .answer = {0x06, 0x00, 0x05, 0x12, 0x34},
         .value = "4660",
         .isWrite = true},
        {.why = "counter echo of four registers",
         .kind = 17,
         .answer = {0x10, 0x00, 0x05, 0x00, 0x04},
         .value = "2.5",
         .isWrite = true,
         .written = "2.500000"},
        {.why = "exception to a write",
         .kind = 1,
         .answer = {0x90, 0x04},
         .code = PLUGIN_REJECTED,
         .isWrite = true},
        {.why = "an input register's answer is read whatever the flag",
         .kind = 10,
         .answer = {0x04, 0x02, 0x12, 0x34},
         .value = "4660",
         .isWrite = true},
        {.why = "the ten registers answer 06 to a write",
         .kind = 30,
         .answer = {0x06, 0x02, 0x00, 0x01},
         .code = PLUGIN_ERR_SHORT,
         .isWrite = true},
    };
    for (const ValueCase& c : cases)
        ExpectValue(plugin_, parameters_, c);
    // The families are a bit mask: kEvery is 7 and contains k63, which is 4, while k61 | k62 is 3
    // and is skipped. Write fields are not passed on, so these cases run as reads with the default
    // address.
    for (const auto& [families, c] : caller::kSharedValues)
        if ((families & caller::k63) != 0)
            ExpectValue(plugin_, parameters_, {c.why, c.kind, c.answer, c.format, c.code, c.value});
}

// The answer is a valid one for kind 5, so the error can only come from looking up the parameter,
// and a value already at hand must not reach the text.
TEST_P(Enri63Values, MissingParameterLeavesTheText) {
    caller::Request request;
    request->RequestKind = 5;
    request->ParameterCode = kParameter + 1;
    request.SetOutput("before");
    EXPECT_EQ(
        caller::Unpack(plugin_, request, {0x03, 0x02, 0, 1}, false, nullptr, &parameters_.List),
        PLUGIN_ERR_NO_PARAMETER);
    EXPECT_EQ(request.Output(), "before");
}

// The table fills this by position, so a new field belongs at the end or every row changes
// meaning.
struct QuantityCase {
    const char* why;
    std::int32_t quantity;
    // Counted in bytes and always a multiple of 4; the loop divides it by 4 to index the structure
    // as 32-bit integers.
    std::size_t offset; // of the unit choice in UnitSelection
    std::int32_t choice;
    std::int32_t kind;
    ByteVector answer;
    std::int32_t code = PLUGIN_OK;
    // Null means the quantity is refused and the text must still read "before".
    const char* cell = nullptr;
};

TEST_P(Enri63Values, QuantitiesTakeTheirUnitFromShiftedOffsets) {
    // Integer part 0x64, which is 100, followed by a float fraction of zero; the next one holds
    // 0x24, which is 36.
    const ByteVector counter100{0x03, 0x08, 0x00, 0x00, 0x00, 0x64, 0x00, 0x00, 0x00, 0x00};
    const ByteVector counter36{0x03, 0x08, 0x00, 0x00, 0x00, 0x24, 0x00, 0x00, 0x00, 0x00};
    const ByteVector float2 = Join({0x03, 0x04}, FloatBytes(2.0F));
    const QuantityCase cases[] = {
        {"energy in Gcal shown in MWh", 1002, 8, 3, 17, counter100, PLUGIN_OK,
         "\t116.300\tМВт*ч\f"},
        {"energy in GJ shown in MWh", 1001, 8, 3, 17, counter36, PLUGIN_OK, "\t10.008\tМВт*ч\f"},
        {"energy in GJ shown in Gcal", 1001, 8, 1, 3, float2, PLUGIN_OK, "\t0.478\tГкал\f"},
        {"power at offset 12", 1003, 12, 3, 3, float2, PLUGIN_OK, "\t2.3260\tМВт\f"},
        {"volume flow at offset 16", 1004, 16, 2, 3, float2, PLUGIN_OK, "\t33.3333\tл/мин\f"},
        {"volume at offset 20", 1006, 20, 2, 17, counter36, PLUGIN_OK, "\t36000.000\tл\f"},
        {"pressure at offset 24", 1007, 24, 3, 3, float2, PLUGIN_OK, "\t20.000\tбар\f"},
        {"mass at offset 28", 1008, 28, 2, 3, float2, PLUGIN_OK, "\t2000.000\tкг\f"},
        {"mass flow at offset 32", 1005, 32, 2, 3, float2, PLUGIN_OK, "\t2000.0000\tкг/ч\f"},
        {"no third unit of volume flow", 1004, 16, 3, 3, float2, PLUGIN_ERR_UNIT},
        {"no such quantity", 1009, 8, 1, 3, float2, PLUGIN_ERR_QUANTITY},
        {"power is no counter", 1003, 12, 1, 17, counter100, PLUGIN_ERR_VALUE_TYPE},
        {"an integer is no quantity's value",
         1002,
         8,
         1,
         1,
         {0x03, 0x04, 0, 0, 0, 100},
         PLUGIN_ERR_VALUE_TYPE},
    };
    for (const QuantityCase& c : cases) {
        UnitSelection units{};
        // Every other field holds a choice that would give another unit or an error.
        std::int32_t* fields = reinterpret_cast<std::int32_t*>(&units);
        // Covers the seven offsets from 8 to 32, elements 2 to 8, with the choice 9.
        for (std::size_t at = 8; at <= 32; at += 4)
            fields[at / 4] = 9;
        // Has to follow the fill, which would overwrite it. A plug-in that looked at a
        // neighbouring offset would find 9 and not the expected unit.
        fields[c.offset / 4] = c.choice;
        caller::Request request;
        request->RequestKind = c.kind;
        // With this code the unit comes from the selection and not from a parameter list, so none
        // is passed to Unpack; DeviceCode then names the quantity.
        request->ParameterCode = PARAM_UNIT_CONVERTED;
        request->DeviceCode = c.quantity;
        request.SetOutput("before");
        EXPECT_EQ(caller::Unpack(plugin_, request, c.answer, false, &units), c.code) << c.why;
        EXPECT_EQ(request.Output(), c.cell != nullptr ? c.cell : "before") << c.why;
    }
}

// Takes the models from the shared array, so one added there runs through these tables without a
// change here.
INSTANTIATE_TEST_SUITE_P(Models, Enri63Values, ::testing::ValuesIn(caller::kFamily63));

} // namespace
