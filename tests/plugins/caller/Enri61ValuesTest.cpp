/*
 * Feeds hand-built device answers to each library of the family and checks the return code, the
 * output text and the flags left in the request. Single values run through one table plus the
 * cases shared with other families, and converted quantities through a second table that varies
 * the unit selection. The two-step tests keep one request across calls, because PartIndex and the
 * output text carry the first step's result into the second. Output is preset in most tests, so
 * text left alone can be told from text written.
 */
#include "tests/plugins/caller/PluginCaller.h"

namespace {

using caller::ByteVector;
using caller::Date;
using caller::FloatBytes;
using caller::Join;
using caller::kFamily61;

constexpr std::int32_t kParameter = 7;

// One answer and what must come of it. Fields left out of a case keep the defaults, so a plain
// successful read names only its kind, answer and output.
struct ValueCase {
    const char* why;
    std::int32_t kind;
    ByteVector answer;
    std::int32_t format = 0;
    bool isWrite = false;
    std::int32_t code = PLUGIN_OK;
    // A failure can still set this: refusals return an error code and replace the text as well.
    const char* output = nullptr; // OutputText afterwards; null: unchanged
};

// Runs one case on a fresh request, so no case depends on the one before it.
void ExpectValue(const caller::Plugin& plugin, const ValueCase& c, const char* model) {
    // Code 7 stands twice after an entry that does not match. A lookup that took the first entry,
    // or the last match, would print \"x\" or \"second\" instead of °C.
    const caller::Parameters parameters({{3, "x"}, {kParameter, "°C"}, {kParameter, "second"}});
    caller::Request request;
    request->RequestKind = c.kind;
    // The write cases must echo this address: bytes 0x00, 0x20 pass, while 0x00, 0x21 give
    // PLUGIN_ERR_ECHO_ADDRESS.
    request->RegisterAddress = 0x20;
    request->ValueFormat = c.format;
    request->ParameterCode = kParameter;
    request->SecondCounter = 1;
    // Shows only in the \"no data\" line of kind 16, which is built from the requested time
    // because the answer carries none.
    request->RecordTime = Date(2009, 3, 17, 14, 5, 30);
    // Set beforehand so that the check below proves the library cleared it.
    request->MorePartsFlag = 1;
    request.SetOutput("before");
    EXPECT_EQ(caller::Unpack(plugin, request, c.answer, c.isWrite, nullptr, &parameters.List),
              c.code)
        << model << ": " << c.why;
    EXPECT_EQ(request.Output(), c.output == nullptr ? "before" : c.output)
        << model << ": " << c.why;
    // The flag is checked just for the cases that write text; where the text stays as it was,
    // nothing is said about the flag.
    if (c.output != nullptr) {
        EXPECT_EQ(request->MorePartsFlag, 0) << model << ": " << c.why;
    }
}

// Every model unpacks single values alike; the answer text is a tab, the
// value, a tab, the unit of the first matching parameter and a form feed.
TEST(Enri61Values, SingleValuesAndTheirChecks) {
    // Registers arrive high byte first: 0x0096 is 150, shown as 1.50 in hundredths, and 0x00000E10
    // is 3600, which format 10 divides by 3600 to give 1.00. A counter is an integer followed by a
    // float fraction: 5 and 0x3E800000 (0.25) make 5.25. A refusal is the function code with its
    // top bit set, so 0x83 answers function 0x03 and 0x90 answers 0x10. In the identification case
    // the text ends at the zero byte, and the 0x41 after it does not show.
    const ValueCase cases[] = {
        {.why = "one register short",
         .kind = 5,
         .answer = {0x03, 0x02, 0x00},
         .code = PLUGIN_ERR_SHORT},
        {.why = "an unsigned register in hundredths",
         .kind = 10,
         .answer = {0x04, 0x02, 0x00, 0x96},
         .format = 2,
         .output = "\t1.50\t°C\f"},
        {.why = "32 bits",
         .kind = 1,
         .answer = {0x03, 0x04, 0x00, 0x00, 0x0E, 0x10},
         .output = "\t3600\t°C\f"},
        {.why = "seconds as hours",
         .kind = 1,
         .answer = {0x03, 0x04, 0x00, 0x00, 0x0E, 0x10},
         .format = 10,
         .output = "\t1.00\t°C\f"},
        {.why = "thousandths",
         .kind = 1,
         .answer = {0x03, 0x04, 0x00, 0x00, 0x0E, 0x10},
         .format = 9,
         .output = "\t3.600\t°C\f"},
        {.why = "32 bits short",
         .kind = 2,
         .answer = {0x04, 0x04, 0x00, 0x00, 0x0E},
         .code = PLUGIN_ERR_SHORT},
        {.why = "a float has no binary byte",
         .kind = 4,
         .answer = Join({0x04, 0x04}, FloatBytes(2)),
         .format = 1,
         .code = PLUGIN_ERR_VALUE_TYPE},
        {.why = "float",
         .kind = 4,
         .answer = Join({0x04, 0x04}, FloatBytes(2.5F)),
         .output = "\t2.5\t°C\f"},
        {.why = "counter",
         .kind = 17,
         .answer = {0x04, 0x08, 0x00, 0x00, 0x00, 0x05, 0x3E, 0x80, 0x00, 0x00},
         .output = "\t5.25\t°C\f"},
        {.why = "identification in the DOS code page",
         .kind = 13,
         .answer = {0x11, 0x05, 0x8D, 0x80, 0x00, 0x41},
         .output = "\tНА\t°C\f"},
        {.why = "a read refused",
         .kind = 1,
         .answer = {0x83, 0x02},
         .code = PLUGIN_NOT_SUPPORTED,
         .output = "\tФункция не поддерживается\f"},
        {.why = "exception code 3 is a refusal too",
         .kind = 1,
         .answer = {0x83, 0x03},
         .code = PLUGIN_NOT_SUPPORTED,
         .output = "\tФункция не поддерживается\f"},
        {.why = "a write refused",
         .kind = 1,
         .answer = {0x90, 0x02},
         .isWrite = true,
         .code = PLUGIN_REJECTED,
         .output = "\tДанные отвергнуты\f"},
        {.why = "a write refused, code 3",
         .kind = 1,
         .answer = {0x90, 0x03},
         .isWrite = true,
         .code = PLUGIN_REJECTED,
         .output = "\tДанные отвергнуты\f"},
        {.why = "wrong function",
         .kind = 1,
         .answer = {0x04, 0x04, 0, 0, 0, 1},
         .code = PLUGIN_ERR_FUNCTION},
        {.why = "empty", .kind = 1, .answer = {}, .code = PLUGIN_ERR_SHORT},
        {.why = "kind 16 is checked, then refused",
         .kind = 16,
         .answer = {0x41, 0x00},
         .code = PLUGIN_ERR_UNSUPPORTED},
        {.why = "kind 16 without the record: no data",
         .kind = 16,
         .answer = {0xC1, 0x02},
         .output = "\t17\t3\t2009\t14\t5\t30\f\tDopUkazatel\f\tНет данных\f"},
        {.why = "no kind 19",
         .kind = 19,
         .answer = {0x41, 0x02, 0, 1},
         .code = PLUGIN_ERR_UNSUPPORTED},
        {.why = "a 16-bit write echoes its value",
         .kind = 9,
         .answer = {0x06, 0x00, 0x20, 0x12, 0x34},
         .isWrite = true,
         .output = "\t4660\t°C\f"},
        {.why = "echo of another address",
         .kind = 9,
         .answer = {0x06, 0x00, 0x21, 0x12, 0x34},
         .isWrite = true,
         .code = PLUGIN_ERR_ECHO_ADDRESS},
        {.why = "a 32-bit write echoes another count",
         .kind = 1,
         .answer = {0x10, 0x00, 0x20, 0x00, 0x03},
         .isWrite = true,
         .code = PLUGIN_REJECTED,
         .output = "\tДанные отвергнуты\f"},
        {.why = "a write answer of a read kind is a read answer",
         .kind = 10,
         .answer = {0x04, 0x02, 0x00, 0x07},
         .isWrite = true,
         .output = "\t7\t°C\f"},
        {.why = "a hundredths write echoes its register",
         .kind = 9,
         .answer = {0x06, 0x00, 0x20, 0x00, 0x96},
         .format = 2,
         .isWrite = true,
         .output = "\t1.50\t°C\f"},
    };
    for (const char* model : kFamily61) {
        const caller::Plugin& plugin = caller::Loaded(model);
        // Stops the whole test at the first library that does not load, since the cases would
        // otherwise call into nothing.
        ASSERT_TRUE(plugin.Loaded()) << model;
        for (const ValueCase& c : cases)
            ExpectValue(plugin, c, model);
        for (const auto& [families, c] : caller::kSharedValues) {
            // The families value is a bit mask, so one shared case can serve several families;
            // those without this family's bit are passed over.
            if ((families & caller::k61) == 0)
                continue;
            // Shared cases hold the bare value, and the tabs, unit and form feed are added here.
            // The string has to be a named local because the case keeps just a pointer into it
            // until ExpectValue returns.
            const std::string output =
                std::string("\t") + (c.value != nullptr ? c.value : "") + "\t°C\f";
            ExpectValue(plugin,
                        {.why = c.why,
                         .kind = c.kind,
                         .answer = c.answer,
                         .format = c.format,
                         .code = c.code,
                         .output = c.value != nullptr ? output.c_str() : nullptr},
                        model);
        }
    }
}

// One quantity, the unit selection in force and the cell expected. The cell holds value and unit
// text, and a null cell means the output must stay unchanged.
struct QuantityCase {
    const char* why;
    std::int32_t quantity;
    std::int32_t kind; // 4 reads a float, 17 a counter
    // The payload alone; the test puts the function code and the byte count in front.
    ByteVector data;
    UnitSelection units;
    std::int32_t code = PLUGIN_OK;
    const char* cell = nullptr;
};

// Four plain integers in a row are easy to swap: the order is energy, pressure, volume flow,
// power. Fields not set here are zero.
UnitSelection Units(std::int32_t energy, std::int32_t pressure, std::int32_t flow,
                    std::int32_t power) {
    UnitSelection units{};
    units.EnergyUnit = energy;
    units.PressureUnit = pressure;
    units.VolumeFlowUnit = flow;
    units.PowerUnit = power;
    return units;
}

TEST(Enri61Values, ConvertedQuantities) {
    const ByteVector two = FloatBytes(2.0F);
    // A counter of 10 with a zero fraction.
    const ByteVector ten = {0, 0, 0, 10, 0, 0, 0, 0};
    // The factors can be read off the cells: 10 Gcal times 4.1868 is 41.868 GJ, times 1.163 is
    // 11.63 MWh; a pressure of 2 becomes 20 bar; a flow of 2 divided by 0.06 becomes 33.33334
    // l/min. The first two energy cases give the energy field one number and the other fields
    // another, so choosing by the wrong field would change the cell. The bytes 0x3DFCD6EA are
    // about 0.12345679 and show as 0.1234567, so the extra digits are dropped, not rounded.
    const QuantityCase cases[] = {
        {.why = "energy in GJ by the energy unit",
         .quantity = 1004,
         .kind = 17,
         .data = ten,
         .units = Units(2, 1, 1, 1),
         .cell = "\t41.868\tГДж\f"},
        {.why = "energy in Gcal",
         .quantity = 1004,
         .kind = 17,
         .data = ten,
         .units = Units(1, 2, 2, 2),
         .cell = "\t10\tГкал\f"},
        {.why = "any other choice: the third unit",
         .quantity = 1004,
         .kind = 17,
         .data = ten,
         .units = Units(7, 1, 1, 1),
         .cell = "\t11.63\tМВтч\f"},
        {.why = "many decimals cut to 7",
         .quantity = 1004,
         .kind = 17,
         .data = {0, 0, 0, 0, 0x3D, 0xFC, 0xD6, 0xEA},
         .units = Units(1, 1, 1, 1),
         .cell = "\t0.1234567\tГкал\f"},
        {.why = "the exponent stays",
         .quantity = 1004,
         .kind = 17,
         .data = Join({0, 0, 0, 0}, FloatBytes(1.5e20F)),
         .units = Units(1, 1, 1, 1),
         .cell = "\t1.5000000E+20\tГкал\f"},
        {.why = "power in MW by the power unit",
         .quantity = 1005,
         .kind = 4,
         .data = two,
         .units = Units(1, 1, 1, 3),
         .cell = "\t2.326\tМВт\f"},
        {.why = "pressure in bar",
         .quantity = 1001,
         .kind = 4,
         .data = two,
         .units = Units(1, 3, 1, 1),
         .cell = "\t20\tBar\f"},
        {.why = "pressure in kgf/cm2",
         .quantity = 1001,
         .kind = 4,
         .data = two,
         .units = Units(1, 2, 1, 1),
         .cell = "\t20.394\tкгс/см2\f"},
        {.why = "volume flow: no third unit, so the second",
         .quantity = 1002,
         .kind = 4,
         .data = two,
         .units = Units(1, 1, 3, 1),
         .cell = "\t33.33334\tл/мин\f"},
        {.why = "volume in litres",
         .quantity = 1003,
         .kind = 17,
         .data = ten,
         .units = Units(1, 1, 2, 1),
         .cell = "\t10000\tл\f"},
        {.why = "a float is no counter",
         .quantity = 1004,
         .kind = 4,
         .data = two,
         .units = Units(1, 1, 1, 1),
         .code = PLUGIN_ERR_VALUE_TYPE},
        {.why = "not a quantity",
         .quantity = 1006,
         .kind = 4,
         .data = two,
         .units = Units(1, 1, 1, 1),
         .code = PLUGIN_ERR_QUANTITY},
    };
    for (const char* model : kFamily61) {
        for (const QuantityCase& c : cases) {
            caller::Request request;
            request->RequestKind = c.kind;
            // This special parameter code makes DeviceCode select the quantity. No parameter list
            // is passed, so the unit text cannot come from one.
            request->ParameterCode = PARAM_UNIT_CONVERTED;
            request->DeviceCode = c.quantity;
            request.SetOutput("before");
            // The count byte follows the data: 4 for a float, 8 for a counter.
            const ByteVector answer =
                Join({0x04, static_cast<std::uint8_t>(c.data.size())}, c.data);
            EXPECT_EQ(caller::Unpack(caller::Loaded(model), request, answer, false, &c.units),
                      c.code)
                << model << ": " << c.why;
            EXPECT_EQ(request.Output(), c.cell != nullptr ? c.cell : "before")
                << model << ": " << c.why;
        }
    }
}

// DeviceCode 1016 to 1024: the first answer keeps its bare value and asks for
// the second, whose counter is added.
TEST(Enri61Values, TwoStepValues) {
    const caller::Parameters parameters({{kParameter, "м3"}});
    const ByteVector first = Join({0x04, 0x04}, FloatBytes(1.25F));
    // Integer part 2, then 0x3F000000, which is 0.5.
    const ByteVector counter = {0x04, 0x08, 0, 0, 0, 2, 0x3F, 0x00, 0x00, 0x00}; // 2.5
    for (const char* model : kFamily61) {
        const caller::Plugin& plugin = caller::Loaded(model);
        caller::Request request;
        request->RequestKind = 4;
        request->DeviceCode = 1020;
        request->ParameterCode = kParameter;
        // Neither 0 nor 1, so the checks below show that the library really set it.
        std::int32_t more = -1;
        ASSERT_EQ(caller::Unpack(plugin, request, first, false, nullptr, &parameters.List, &more),
                  PLUGIN_OK);
        // Without tabs, unit or form feed, since the second call has to read this text back as a
        // number.
        EXPECT_EQ(request.Output(), "1.25");
        EXPECT_EQ(more, 1);
        EXPECT_EQ(request->MorePartsFlag, 1);
        EXPECT_EQ(request->PartIndex, 1);

        // The same request goes on with PartIndex 1 and the text \"1.25\"; 1.25 + 2.5 gives the
        // 3.75 expected below. A fresh request here would start over at the first step.
        request->RequestKind = 17;
        more = -1;
        ASSERT_EQ(caller::Unpack(plugin, request, counter, false, nullptr, &parameters.List, &more),
                  PLUGIN_OK);
        EXPECT_EQ(request.Output(), "\t3.75\tм3\f") << model;
        EXPECT_EQ(more, 0);
        EXPECT_EQ(request->MorePartsFlag, 0);
        // The index stays at 1 after the last step, so the calls below are second steps again
        // without setting it. A caller that reuses the request for a new value has to reset it to
        // 0.
        EXPECT_EQ(request->PartIndex, 1);

        // A second part without a counter adds nothing.
        request.SetOutput("1.25");
        // Kind 4 reads a float, not a counter, so the 1.25 in the answer is left out; adding it
        // would give 2.5.
        request->RequestKind = 4;
        ASSERT_EQ(caller::Unpack(plugin, request, first, false, nullptr, &parameters.List),
                  PLUGIN_OK);
        EXPECT_EQ(request.Output(), "\t1.25\tм3\f");
        // The second step depends on the text the first one left. If it does not parse as a
        // number, the call fails and adds nothing.
        request.SetOutput("no number");
        EXPECT_EQ(caller::Unpack(plugin, request, first, false, nullptr, &parameters.List),
                  PLUGIN_ERR_ECHO_VALUE);
    }
}

// The first part's text is read back as a float: 4.294967E+09 becomes
// 4294967040, and with the counter 3600 the sum rounds to 4294970880.
// Read as a double it would round to 4294970368 ("4.29497E+09").
TEST(Enri61Values, TwoStepSumReadsTheFirstPartAsAFloat) {
    const caller::Parameters parameters({{9, "ед."}});
    for (const char* model : kFamily61) {
        caller::Request request;
        request->RequestKind = 17;
        request->DeviceCode = 1024;
        // Enters at the second step directly, with the preset text in place of a first answer.
        request->PartIndex = 1;
        request->ParameterCode = 9;
        request.SetOutput("4.294967E+09");
        EXPECT_EQ(caller::Unpack(caller::Loaded(model), request,
                                 {0x04, 0x08, 0x00, 0x00, 0x0E, 0x10, 0x00, 0x00, 0x00, 0x00},
                                 false, nullptr, &parameters.List),
                  PLUGIN_OK)
            << model;
        // The exact sum is 4294970640. Floats just above 2^32 lie 512 apart, so it moves to
        // 4294970880, which seven significant digits show as 4.294971E+09.
        EXPECT_EQ(request.Output(), "\t4.294971E+09\tед.\f") << model;
    }
}

// The two-step write: the zeroing answer echoes RegisterCount, where its
// frame went, and asks for the second step; that one echoes RegisterAddress.
TEST(Enri61Values, TwoStepWriteEchoesTheAddressItsFrameUsed) {
    const caller::Parameters parameters({{kParameter, "м3"}});
    for (const char* model : kFamily61) {
        const caller::Plugin& plugin = caller::Loaded(model);
        caller::Request request;
        request->RequestKind = 3;
        request->DeviceCode = 1020;
        // The two addresses must differ, or the test could not tell which of them an echo was
        // compared with.
        request->RegisterAddress = 0x0020;
        request->RegisterCount = 0x0040;
        request->ParameterCode = kParameter;
        std::string text = "2.5";
        ASSERT_EQ(caller::FillWrite(plugin, request, text).Code, PLUGIN_OK);
        // The first step wrote to 0x0040, so an echo of 0x0020 is refused even though it is the
        // request's RegisterAddress. The refusal leaves the request in its first step: the correct
        // echo that follows is still accepted as such.
        EXPECT_EQ(caller::Unpack(plugin, request, {0x10, 0x00, 0x20, 0x00, 0x02}, true, nullptr,
                                 &parameters.List),
                  PLUGIN_ERR_ECHO_ADDRESS);
        std::int32_t more = -1;
        ASSERT_EQ(caller::Unpack(plugin, request, {0x10, 0x00, 0x40, 0x00, 0x02}, true, nullptr,
                                 &parameters.List, &more),
                  PLUGIN_OK);
        EXPECT_EQ(more, 1);
        EXPECT_EQ(request->PartIndex, 1);
        // The bare text of the zero just written, kept without a unit like the first part of a
        // two-step read.
        EXPECT_EQ(request.Output(), "0.000000");

        // With PartIndex now 1 the same call builds the frame for the real value, and its answer
        // must echo 0x0020.
        ASSERT_EQ(caller::FillWrite(plugin, request, text).Code, PLUGIN_OK);
        ASSERT_EQ(caller::Unpack(plugin, request, {0x10, 0x00, 0x20, 0x00, 0x02}, true, nullptr,
                                 &parameters.List),
                  PLUGIN_OK);
        // The answer holds just an address and a count, so the 2.5 shown here cannot have come
        // from it.
        EXPECT_EQ(request.Output(), "\t2.5\tм3\f") << model;
    }
}

} // namespace
