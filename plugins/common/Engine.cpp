/*
 * Builds the request frames and takes apart the answers for meters read and written over
 * Modbus-style functions, driven by a Family record and its KindRow tables. Each exported body
 * checks its pointers, then runs the work inside Guarded: reads go to BuildReadFrame, writes to
 * BuildWriteFrame, answers to Unpack. Unpack checks the answer's function code, then hands it to
 * the family's archive hook or decodes, formats and places a single value. The request descriptor
 * is the only state shared between filling and unpacking. A multi-register write leaves its value
 * in OutputText, and its echo is decoded from there, so the descriptor must reach the unpacking
 * unchanged.
 */
#include "plugins/common/Engine.h"

#include "plugins/common/AbiAccess.h"
#include "plugins/common/AnswerCheck.h"
#include "plugins/common/FrameBuilder.h"
#include "plugins/common/MeterDates.h"
#include "plugins/common/Modbus.h"
#include "plugins/common/NumberText.h"
#include "plugins/common/TextScan.h"
#include "plugins/common/WriteText.h"

#include "platform/TextCodec.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

namespace plugin {
namespace {

// Building an archive frame and choosing the expected answer function both ask this, so the two
// agree as long as the counters do not change between request and answer. A negative counter
// counts as set.
bool HasCounters(const RequestDescriptor& request) {
    return request.SecondCounter != 0 || request.RecordIndex != 0;
}

// The family's ReadRegisters hook, when present, decides for each HOLDING and INPUT read, so it
// must also return the row's own count for kinds it does not want to change.
std::uint32_t RegistersOf(const Family& family, const RequestDescriptor& request,
                          const KindRow& row) {
    return family.ReadRegisters != nullptr ? family.ReadRegisters(request, row) : row.Registers;
}

// The archive frames: -1 in SecondCounter refuses, both counters 0 identify.
std::int32_t BuildArchiveFrame(const Family& family, const RequestDescriptor& request,
                               ReadFrame shape, std::vector<std::uint8_t>& frame) {
    // HasCounters would take -1 for a set counter and let a record read be built, so it needs a
    // test of its own.
    if (request.SecondCounter == -1)
        return PLUGIN_ERR_COUNTER;
    if (!HasCounters(request)) {
        frame.push_back(FUNC_IDENTIFY);
        return PLUGIN_OK;
    }
    frame.push_back(FUNC_ARCHIVE_READ);
    if (shape == ReadFrame::MULTI_PART) {
        // The address is still two bytes here: a zero high byte and the low byte from the family.
        // PartAddress is called without a null test, so a family with a MULTI_PART row must supply
        // it.
        frame.push_back(0);
        frame.push_back(family.PartAddress(request));
    } else {
        AppendU16be(frame, static_cast<std::uint32_t>(request.RegisterAddress));
    }
    AppendU16be(frame, 1);
    // The byte after the count says what selects the record: 0 is followed by a 16-bit index, 1 by
    // a date. RecordIndex 300 ends the frame with 00 01 00 01 2C.
    if (shape == ReadFrame::BY_INDEX) {
        frame.push_back(0);
        AppendU16be(frame, static_cast<std::uint32_t>(request.RecordIndex));
        return PLUGIN_OK;
    }
    frame.push_back(1);
    // The result of encoding the date becomes the result of the whole frame, so a failure there
    // reaches the caller.
    return AppendRecordDate(frame, request.RecordTime);
}

// Only the archive shapes can fail once a row is found; the register and identification frames
// take the descriptor's numbers as they are.
std::int32_t BuildReadFrame(const Family& family, const RequestDescriptor& request,
                            std::vector<std::uint8_t>& frame) {
    const KindRow* row = FindKind(family, request.RequestKind);
    if (row == nullptr)
        return PLUGIN_ERR_UNSUPPORTED;
    switch (row->Read) {
    case ReadFrame::HOLDING:
        AppendRegisterRead(frame, FUNC_READ_HOLDING, request.RegisterAddress,
                           RegistersOf(family, request, *row));
        return PLUGIN_OK;
    case ReadFrame::INPUT:
        AppendRegisterRead(frame, FUNC_READ_INPUT, request.RegisterAddress,
                           RegistersOf(family, request, *row));
        return PLUGIN_OK;
    case ReadFrame::HOLDING_COUNT:
        // The count comes from the request itself, so neither the row's Registers nor the
        // ReadRegisters hook has a say for this shape.
        AppendRegisterRead(frame, FUNC_READ_HOLDING, request.RegisterAddress,
                           static_cast<std::uint32_t>(request.RegisterCount));
        return PLUGIN_OK;
    case ReadFrame::IDENTIFY:
        frame.push_back(FUNC_IDENTIFY);
        return PLUGIN_OK;
    case ReadFrame::BY_DATE:
    case ReadFrame::BY_INDEX:
    case ReadFrame::MULTI_PART:
        return BuildArchiveFrame(family, request, row->Read, frame);
    case ReadFrame::NONE:
        break;
    }
    return PLUGIN_ERR_UNSUPPORTED;
}

// Turns text typed in a display format into the plain digits that the frame builders scan. The
// three formats handled here never reach the family's hook; every other format does, and without a
// hook the text passes through unchanged.
std::int32_t ConvertValueText(const Family& family, std::int32_t format, std::string& text) {
    std::optional<std::uint32_t> value;
    switch (format) {
    case FORMAT_BINARY_BYTE:
        value = BinaryByteValue(text);
        break;
    case FORMAT_HUNDREDTHS:
        value = ScaledValue(text, 2);
        break;
    case FORMAT_TENTHS:
        value = ScaledValue(text, 1);
        break;
    default:
        return family.ConvertWriteText != nullptr ? family.ConvertWriteText(format, text)
                                                  : PLUGIN_OK;
    }
    if (!value)
        return PLUGIN_ERR_VALUE_TEXT;
    // The caller's string is replaced, and ExportFillRequestWrite copies it back to the host's
    // buffer.
    text = UnsignedText(*value);
    return PLUGIN_OK;
}

// True for the first part of a float write to a two-step device, the part that sends zero to
// another register. BuildWriteFrame and WrittenAddress must both use this test, or the echo would
// be compared with the wrong address.
bool IsTwoStepZeroing(const RequestDescriptor& request) {
    return request.RequestKind == REQUEST_FLOAT_HOLDING && IsTwoStepDevice(request.DeviceCode) &&
           request.PartIndex == 0;
}

// Serves both float shapes: 2 registers hold the float alone, 4 registers hold the float and four
// zero bytes. The header goes in before the text is scanned, so a bad text leaves a partial frame
// behind the error code.
std::int32_t BuildFloatWrite(RequestDescriptor& request, std::string_view text,
                             std::vector<std::uint8_t>& frame, std::uint32_t registers) {
    AppendMultipleWriteHeader(frame, request.RegisterAddress, registers);
    double read = 0;
    if (!TextScanner(text).Float(read))
        return PLUGIN_ERR_VALUE_TEXT;
    // Narrowing comes first so that the frame and the stored text describe the same
    // single-precision number.
    const float value = ToSingle(read);
    AppendFloatBe(frame, value);
    if (registers == 4)
        AppendU32be(frame, 0);
    // The echo of a multi-register write carries only address and count, so DecodeWrite reads the
    // value back from this text. For 1.5 the frame gets 3F C0 00 00.
    SetText(request.OutputText, FixedText(value, 6));
    return PLUGIN_OK;
}

// 06 address, then the value's low byte (after a zero byte) or low 16 bits.
std::int32_t BuildSingleWrite(const RequestDescriptor& request, WriteFrame shape,
                              std::string_view text, std::vector<std::uint8_t>& frame) {
    AppendSingleWriteHeader(frame, request.RegisterAddress);
    const bool isByte = shape == WriteFrame::BYTE || shape == WriteFrame::SIGNED_BYTE;
    // A register is two bytes wide, so a byte value needs a zero high byte. "-2" goes out as 00 FE
    // for SIGNED_BYTE and as FF FE for INT16.
    if (isByte)
        frame.push_back(0);
    TextScanner scan(text);
    std::uint32_t value = 0;
    if (shape == WriteFrame::BYTE || shape == WriteFrame::UINT16) {
        if (!scan.Unsigned(value))
            return PLUGIN_ERR_VALUE_TEXT;
    } else {
        std::int32_t signedValue = 0;
        if (!scan.Signed(signedValue))
            return PLUGIN_ERR_VALUE_TEXT;
        // The cast keeps the two's complement bits, so the low 8 or 16 bits taken below are the
        // right encoding of a negative number.
        value = static_cast<std::uint32_t>(signedValue);
    }
    if (isByte)
        frame.push_back(static_cast<std::uint8_t>(value));
    else
        AppendU16be(frame, value);
    // OutputText is left alone, since the echo of a single write repeats the value itself.
    return PLUGIN_OK;
}

// Normalizes and converts the text, then builds the frame for the kind's write shape. The order
// matters: the builders only scan plain numbers or date text, so the format conversion has to be
// finished first. A text error is therefore reported before an unknown kind is.
std::int32_t BuildWriteFrame(const Family& family, RequestDescriptor& request,
                             std::string& valueText, std::vector<std::uint8_t>& frame) {
    // A decimal comma is accepted by turning it into a point before any number is scanned.
    std::replace(valueText.begin(), valueText.end(), ',', '.');
    if (const std::int32_t rc = ConvertValueText(family, request.ValueFormat, valueText);
        rc != PLUGIN_OK)
        return rc;
    const KindRow* row = FindKind(family, request.RequestKind);
    // An unknown kind and a kind with no write shape take the same way out, PLUGIN_ERR_WRITE_KIND.
    const WriteFrame shape = row == nullptr ? WriteFrame::NONE : row->Write;
    switch (shape) {
    case WriteFrame::UINT32: {
        AppendMultipleWriteHeader(frame, request.RegisterAddress, 2);
        std::uint32_t value = 0;
        if (!TextScanner(valueText).Unsigned(value))
            return PLUGIN_ERR_VALUE_TEXT;
        AppendU32be(frame, value);
        // Kept for DecodeWrite, as the echo confirms only the address and the number of registers.
        SetText(request.OutputText, UnsignedText(value));
        return PLUGIN_OK;
    }
    case WriteFrame::FLOAT:
        if (IsTwoStepZeroing(request)) {
            // In this step RegisterCount holds a register address, not a count, and the value text
            // is not sent. Parts with a nonzero PartIndex write the real value to RegisterAddress.
            AppendMultipleWriteHeader(frame, request.RegisterCount, 2);
            AppendU32be(frame, 0);
            // The echo of this step then decodes as 0, the value really sent.
            SetText(request.OutputText, FixedText(0.0, 6));
            return PLUGIN_OK;
        }
        return BuildFloatWrite(request, valueText, frame, 2);
    case WriteFrame::COUNTER:
        return BuildFloatWrite(request, valueText, frame, 4);
    case WriteFrame::BYTE:
    case WriteFrame::SIGNED_BYTE:
    case WriteFrame::UINT16:
    case WriteFrame::INT16:
        return BuildSingleWrite(request, shape, valueText, frame);
    case WriteFrame::DATE_TIME: {
        AppendMultipleWriteHeader(frame, request.RegisterAddress, 2);
        std::uint32_t seconds = 0;
        if (const std::int32_t rc = DateTimeSeconds(valueText, seconds); rc != PLUGIN_OK)
            return rc;
        AppendU32be(frame, seconds);
        // The seconds are stored, not the date text, because DecodeWrite scans an unsigned number
        // for this shape.
        SetText(request.OutputText, UnsignedText(seconds));
        return PLUGIN_OK;
    }
    case WriteFrame::NONE:
        break;
    }
    return PLUGIN_ERR_WRITE_KIND;
}

// Must list exactly the shapes whose frames BuildWriteFrame starts with AppendMultipleWriteHeader.
// A new shape left out here would have its echo checked against FUNC_WRITE_SINGLE.
bool IsMultipleWrite(WriteFrame shape) {
    return shape == WriteFrame::UINT32 || shape == WriteFrame::FLOAT ||
           shape == WriteFrame::DATE_TIME || shape == WriteFrame::COUNTER;
}

// Gives the function code the answer has to carry, or no value for an unknown or refused kind. The
// archive test comes before the write tests, so for those kinds only the counters decide, whatever
// isWrite says.
std::optional<std::uint8_t> ExpectedFunction(const KindRow* row, const RequestDescriptor& request,
                                             bool isWrite) {
    if (row == nullptr || row->Check == AnswerCheck::REFUSED)
        return std::nullopt;
    if (row->Check == AnswerCheck::ARCHIVE)
        return HasCounters(request) ? FUNC_ARCHIVE_READ : FUNC_IDENTIFY;
    if (isWrite && row->Write != WriteFrame::NONE)
        return IsMultipleWrite(row->Write) ? FUNC_WRITE_MULTIPLE : FUNC_WRITE_SINGLE;
    // Reached by kinds with no write shape; a WriteFunction of 0 means the answer is expected to
    // look like a read.
    if (isWrite && row->WriteFunction != 0)
        return row->WriteFunction;
    return row->ReadFunction;
}

// Decodes an answer laid out as function code, byte count, then data from index 2. Each numeric
// case checks the length before it touches the data.
std::int32_t DecodeRead(const KindRow& row, Bytes answer, DecodedValue& value) {
    // The family's decoder replaces everything below, including the setting of value.Type, so it
    // has to set the type itself.
    if (row.Decode != nullptr)
        return row.Decode(answer, value);
    // The narrow types share one rule: two data bytes present, and a byte count of exactly 2.
    const auto oneRegister = [&]() -> std::int32_t {
        if (answer.size() < 4)
            return PLUGIN_ERR_SHORT;
        return answer[1] == 2 ? PLUGIN_OK : PLUGIN_ERR_BYTE_COUNT;
    };
    value.Type = row.Type;
    switch (row.Type) {
    case VALUE_UINT32:
        if (answer.size() < 6)
            return PLUGIN_ERR_SHORT;
        value.Uint32 = ReadU32be(answer, 2);
        return PLUGIN_OK;
    case VALUE_FLOAT:
        if (answer.size() < 6)
            return PLUGIN_ERR_SHORT;
        value.Float = ReadFloatBe(answer, 2);
        return PLUGIN_OK;
    case VALUE_BYTE:
    case VALUE_SIGNED_BYTE:
    case VALUE_UINT16:
    case VALUE_INT16:
        if (const std::int32_t rc = oneRegister(); rc != PLUGIN_OK)
            return rc;
        // All the narrow slots are filled from the one register, and Type says which one counts.
        // Data 00 9C gives Byte 156, SignedByte -100, and 156 in both 16-bit slots.
        value.Byte = answer[3];
        value.SignedByte = static_cast<std::int8_t>(answer[3]);
        value.Uint16 = ReadU16be(answer, 2);
        value.Int16 = ReadI16be(answer, 2);
        return PLUGIN_OK;
    case VALUE_TEXT: {
        // The text runs to the first zero byte or to the end of the answer; the byte count is not
        // consulted.
        std::size_t end = 2;
        while (end < answer.size() && answer[end] != 0)
            ++end;
        // If nothing precedes the zero byte, the length is 0 and the text is empty. The device's
        // code page 866 characters become code page 1251.
        value.Text = platform::Cp1251FromCp866(std::string_view(
            reinterpret_cast<const char*>(answer.data()) + 2, end > 2 ? end - 2 : 0));
        return PLUGIN_OK;
    }
    case VALUE_COUNTER:
        if (answer.size() < 10)
            return PLUGIN_ERR_SHORT;
        // The whole part is in bytes 2 to 5 and the fraction in bytes 6 to 9. Adding in double
        // matters: a float has 24 significant bits and could not hold every 32-bit whole part.
        // 1000 and 0.25 give 1000.25.
        value.Counter = static_cast<double>(ReadU32be(answer, 2)) + ReadFloatBe(answer, 6);
        return PLUGIN_OK;
    default:
        // Undoes the assignment above so that a refused type does not look like a decoded value.
        value.Type = VALUE_NONE;
        return PLUGIN_ERR_UNSUPPORTED;
    }
}

// The echo of a write: the address its frame went to, then by the frame's
// shape the written count or the written value.
std::int32_t DecodeWrite(const KindRow& row, Bytes answer, const RequestDescriptor& request,
                         DecodedValue& value) {
    // Function code, two address bytes and two bytes of count or value.
    if (answer.size() < 5)
        return PLUGIN_ERR_SHORT;
    // The descriptor's address is a 32-bit signed number, so it is cut to the 16 bits that went
    // over the line before comparing.
    if (ReadU16be(answer, 1) != static_cast<std::uint16_t>(WrittenAddress(request)))
        return PLUGIN_ERR_ECHO_ADDRESS;
    const std::uint16_t echo = ReadU16be(answer, 3);
    // Only the multi-register shapes scan this text; it must still be what BuildWriteFrame stored.
    TextScanner written(TextOf(request.OutputText));
    switch (row.Write) {
    case WriteFrame::UINT32:
    case WriteFrame::DATE_TIME:
        // The count must equal the registers in the frame's header: 2 here and for FLOAT, 4 for
        // COUNTER. UnpackSingleValue turns a mismatch into a refusal text instead of passing the
        // code on.
        if (echo != 2)
            return PLUGIN_ERR_ECHO_COUNT;
        value.Type = VALUE_UINT32;
        return written.Unsigned(value.Uint32) ? PLUGIN_OK : PLUGIN_ERR_ECHO_VALUE;
    case WriteFrame::FLOAT: {
        if (echo != 2)
            return PLUGIN_ERR_ECHO_COUNT;
        double read = 0;
        if (!written.Float(read))
            return PLUGIN_ERR_ECHO_VALUE;
        value.Type = VALUE_FLOAT;
        value.Float = ToSingle(read);
        return PLUGIN_OK;
    }
    case WriteFrame::COUNTER:
        if (echo != 4)
            return PLUGIN_ERR_ECHO_COUNT;
        value.Type = VALUE_COUNTER;
        return written.Float(value.Counter) ? PLUGIN_OK : PLUGIN_ERR_ECHO_VALUE;
    case WriteFrame::BYTE:
        value.Type = VALUE_BYTE;
        // The echoed register holds the byte in its low half, after the zero that BuildSingleWrite
        // put in front.
        value.Byte = answer[4];
        return PLUGIN_OK;
    case WriteFrame::SIGNED_BYTE:
        value.Type = VALUE_SIGNED_BYTE;
        value.SignedByte = static_cast<std::int8_t>(answer[4]);
        return PLUGIN_OK;
    case WriteFrame::UINT16:
        value.Type = VALUE_UINT16;
        value.Uint16 = echo;
        return PLUGIN_OK;
    case WriteFrame::INT16:
        value.Type = VALUE_INT16;
        value.Int16 = static_cast<std::int16_t>(echo);
        return PLUGIN_OK;
    case WriteFrame::NONE:
        break;
    }
    return PLUGIN_ERR_UNSUPPORTED;
}

// Chooses between the read layout and the write echo. A write answer for a kind with no write
// shape is read as a read answer only if the family allows it.
std::int32_t DecodeValue(const Family& family, const KindRow& row, Bytes answer,
                         const RequestDescriptor& request, bool isWrite, DecodedValue& value) {
    // Clears what an earlier decode may have left, which decoders that append to Text depend on.
    value = {};
    if (!isWrite)
        return DecodeRead(row, answer, value);
    if (row.Write != WriteFrame::NONE)
        return DecodeWrite(row, answer, request, value);
    return family.ReadKindsDecodeOnWrite ? DecodeRead(row, answer, value) : PLUGIN_ERR_UNSUPPORTED;
}

// Null entries are skipped and the first record with the code wins. A null list gives the same
// result as a code that is not in it.
const ParameterRecord* FindParameter(const ParameterList* parameters, std::int32_t code) {
    if (parameters == nullptr || parameters->Items == nullptr)
        return nullptr;
    for (std::size_t i = 0; i < parameters->Count; ++i) {
        const ParameterRecord* record = parameters->Items[i];
        if (record != nullptr && record->Code == code)
            return record;
    }
    return nullptr;
}

// Takes a checked answer through decoding, text and unit, and placement. Any failure returns
// before the cell is placed.
std::int32_t UnpackSingleValue(const Family& family, const KindRow& row, RequestDescriptor& request,
                               const UnitSelection* units, Bytes answer,
                               const ParameterList* parameters, bool isWrite,
                               std::int32_t* moreParts) {
    ValueText cell;
    const std::int32_t decoded = DecodeValue(family, row, answer, request, isWrite, cell.Value);
    // DecodeWrite is the engine's source of this code, hence the fixed true for the write flag.
    if (decoded == PLUGIN_ERR_ECHO_COUNT)
        return ReportRefusal(request, true);
    if (decoded != PLUGIN_OK)
        return decoded;
    // Here the family's hook supplies value, text and unit together, and the parameter list is not
    // needed. The hook is called without a null test, so a family whose requests use this code
    // must set ConvertQuantity.
    if (request.ParameterCode == PARAM_UNIT_CONVERTED) {
        if (units == nullptr)
            return PLUGIN_ERR_ARGUMENT;
        if (const std::int32_t rc =
                family.ConvertQuantity(cell.Value, request, *units, cell.Text, cell.Unit);
            rc != PLUGIN_OK)
            return rc;
    } else {
        // The list is needed for the unit text, so a missing parameter is an error even when the
        // value was decoded.
        const ParameterRecord* parameter = FindParameter(parameters, request.ParameterCode);
        if (parameter == nullptr)
            return PLUGIN_ERR_NO_PARAMETER;
        cell.Unit = TextOf(parameter->UnitText);
        if (const std::int32_t rc = FormatValue(family, cell.Value, request, cell.Text);
            rc != PLUGIN_OK)
            return rc;
    }
    // The default placement is not given moreParts; a family that needs it has to supply
    // PlaceValue.
    return family.PlaceValue != nullptr ? family.PlaceValue(request, cell, isWrite, moreParts)
                                        : PlaceValueCell(request, cell);
}

// Runs the check, the refusals and the choice of path in that order, so that an exception answer
// is never decoded as data.
std::int32_t Unpack(const Family& family, RequestDescriptor& request, const UnitSelection* units,
                    Bytes answer, const ParameterList* parameters, bool isWrite,
                    std::int32_t* moreParts) {
    const KindRow* row = FindKind(family, request.RequestKind);
    // These kinds skip the function check altogether, so the family's archive code has to validate
    // the answer itself.
    if (row != nullptr && row->Check == AnswerCheck::NONE)
        return family.UnpackArchive(request, answer, isWrite, moreParts);
    const std::int32_t rc =
        CheckAnswer(answer, ExpectedFunction(row, request, isWrite), family.AddressExceptions);
    // The family may answer a missing register in its own way: a result of 0 or more is final, a
    // negative one falls through to the common refusal text.
    if (rc == PLUGIN_ERR_EXCEPTION_ADDRESS && family.AddressRefusal != nullptr) {
        if (const std::int32_t own = family.AddressRefusal(request); own >= 0)
            return own;
    }
    if (rc == PLUGIN_ERR_EXCEPTION || rc == PLUGIN_ERR_EXCEPTION_ADDRESS)
        return ReportRefusal(request, isWrite);
    if (rc != PLUGIN_OK)
        return rc;
    // The row is used without a null test here, which relies on CheckAnswer never returning
    // PLUGIN_OK when it was given no expected function.
    if (row->Path == AnswerPath::ARCHIVE)
        return family.UnpackArchive(request, answer, isWrite, moreParts);
    return UnpackSingleValue(family, *row, request, units, answer, parameters, isWrite, moreParts);
}

// The formats every family shares.
const std::array<FormatRow, 10> kCommonFormats{{
    {FORMAT_BINARY_BYTE, VALUE_BYTE,
     [](std::string& text, const DecodedValue& value) { AppendBinary(text, value.Byte, 8); }},
    {FORMAT_HUNDREDTHS, VALUE_INT16,
     [](std::string& text, const DecodedValue& value) {
         // An Int16 of -1250 is shown as -12.50.
         AppendFixed(text, static_cast<float>(value.Int16) / 100.0F, 2);
     }},
    {FORMAT_TENTHS, VALUE_SIGNED_BYTE,
     [](std::string& text, const DecodedValue& value) {
         // A SignedByte of -15 is shown as -1.5.
         AppendFixed(text, static_cast<float>(value.SignedByte) / 10.0F, 1);
     }},
    {FORMAT_BINARY_WORD, VALUE_UINT16,
     [](std::string& text, const DecodedValue& value) { AppendBinary(text, value.Uint16, 16); }},
    {FORMAT_DATE_TIME, VALUE_UINT32,
     [](std::string& text, const DecodedValue& value) {
         AppendDateTimeText(text, DateFromSeconds(value.Uint32));
     }},
    {FORMAT_FIXED2, VALUE_FLOAT,
     [](std::string& text, const DecodedValue& value) {
         AppendFixedNoNegativeZero(text, value.Float, 2);
     }},
    {FORMAT_FIXED3, VALUE_FLOAT,
     [](std::string& text, const DecodedValue& value) {
         AppendFixedNoNegativeZero(text, value.Float, 3);
     }},
    {FORMAT_BINARY_LONG, VALUE_UINT32,
     [](std::string& text, const DecodedValue& value) { AppendBinary(text, value.Uint32, 32); }},
    {FORMAT_THOUSANDTHS, VALUE_UINT32,
     [](std::string& text, const DecodedValue& value) {
         // The division is done in double, because a float would lose digits of a large 32-bit
         // count: 4294967295 has to come out as 4294967.295.
         AppendFixed(text, value.Uint32 / 1000.0, 3);
     }},
    {FORMAT_ADDRESS, VALUE_UINT16,
     [](std::string& text, const DecodedValue& value) {
         // The register gives the last two bytes, high byte first: 0x1234 becomes 00-00-12-34.
         text += "00-00-";
         AppendHexByte(text, value.Uint16 >> 8);
         text += '-';
         AppendHexByte(text, value.Uint16 & 0xFF);
     }},
}};

// A null result is no error here; it lets FormatValue go on from the family's rows to the common
// ones and then to the plain text by type.
const FormatRow* FindFormat(std::span<const FormatRow> rows, std::int32_t format) {
    for (const FormatRow& row : rows)
        if (row.Format == format)
            return &row;
    return nullptr;
}

// Float, counter and text values are left out, so ValueAs refuses to convert to or from them.
bool IsInteger(ValueType type) {
    return type == VALUE_UINT32 || type == VALUE_BYTE || type == VALUE_SIGNED_BYTE ||
           type == VALUE_UINT16 || type == VALUE_INT16;
}

// Widens the slot named by Type to 32 bits, extending the sign of the signed types, so that
// cutting it down again keeps the number: a SignedByte of -2 becomes FFFFFFFE and still reads -2
// as Int16. Callers must pass an integer value, since every other type falls to the Uint32 slot.
std::uint32_t IntegerBits(const DecodedValue& value) {
    switch (value.Type) {
    case VALUE_BYTE:
        return value.Byte;
    case VALUE_SIGNED_BYTE:
        return static_cast<std::uint32_t>(static_cast<std::int32_t>(value.SignedByte));
    case VALUE_UINT16:
        return value.Uint16;
    case VALUE_INT16:
        return static_cast<std::uint32_t>(static_cast<std::int32_t>(value.Int16));
    default:
        return value.Uint32;
    }
}

// The value with the slot of `type` filled: an integer answers every integer
// format (a 16-bit echo shown in hundredths); nothing else stands in.
std::optional<DecodedValue> ValueAs(const DecodedValue& value, ValueType type) {
    if (value.Type == type)
        return value;
    if (!IsInteger(value.Type) || !IsInteger(type))
        return std::nullopt;
    // Works on a copy, so the decoded value keeps its own type. A Uint16 of 65535 gets Int16 -1,
    // which the hundredths format shows as -0.01.
    DecodedValue as = value;
    const std::uint32_t bits = IntegerBits(value);
    as.Type = type;
    as.Uint32 = bits;
    as.Byte = static_cast<std::uint8_t>(bits);
    as.SignedByte = static_cast<std::int8_t>(bits);
    as.Uint16 = static_cast<std::uint16_t>(bits);
    as.Int16 = static_cast<std::int16_t>(bits);
    return as;
}

} // namespace

// Registers must match the width of the value type: 1 for the byte and 16-bit types, 2 for 32-bit
// ones, 4 for the counter. The function code must match the read shape, because ExpectedFunction
// compares the answer with it. The input kinds have no write shape except REQUEST_COUNTER, which
// is read as input registers and written with a multiple write.
const std::array<KindRow, 15> kValueKinds{{
    ValueKind(REQUEST_UINT32_HOLDING, ReadFrame::HOLDING, 2, WriteFrame::UINT32, VALUE_UINT32,
              FUNC_READ_HOLDING),
    ValueKind(REQUEST_UINT32_INPUT, ReadFrame::INPUT, 2, WriteFrame::NONE, VALUE_UINT32,
              FUNC_READ_INPUT),
    ValueKind(REQUEST_FLOAT_HOLDING, ReadFrame::HOLDING, 2, WriteFrame::FLOAT, VALUE_FLOAT,
              FUNC_READ_HOLDING),
    ValueKind(REQUEST_FLOAT_INPUT, ReadFrame::INPUT, 2, WriteFrame::NONE, VALUE_FLOAT,
              FUNC_READ_INPUT),
    ValueKind(REQUEST_BYTE_HOLDING, ReadFrame::HOLDING, 1, WriteFrame::BYTE, VALUE_BYTE,
              FUNC_READ_HOLDING),
    ValueKind(REQUEST_BYTE_INPUT, ReadFrame::INPUT, 1, WriteFrame::NONE, VALUE_BYTE,
              FUNC_READ_INPUT),
    ValueKind(REQUEST_SIGNED_BYTE_HOLDING, ReadFrame::HOLDING, 1, WriteFrame::SIGNED_BYTE,
              VALUE_SIGNED_BYTE, FUNC_READ_HOLDING),
    ValueKind(REQUEST_SIGNED_BYTE_INPUT, ReadFrame::INPUT, 1, WriteFrame::NONE, VALUE_SIGNED_BYTE,
              FUNC_READ_INPUT),
    ValueKind(REQUEST_UINT16_HOLDING, ReadFrame::HOLDING, 1, WriteFrame::UINT16, VALUE_UINT16,
              FUNC_READ_HOLDING),
    ValueKind(REQUEST_UINT16_INPUT, ReadFrame::INPUT, 1, WriteFrame::NONE, VALUE_UINT16,
              FUNC_READ_INPUT),
    ValueKind(REQUEST_INT16_HOLDING, ReadFrame::HOLDING, 1, WriteFrame::INT16, VALUE_INT16,
              FUNC_READ_HOLDING),
    ValueKind(REQUEST_INT16_INPUT, ReadFrame::INPUT, 1, WriteFrame::NONE, VALUE_INT16,
              FUNC_READ_INPUT),
    ValueKind(REQUEST_IDENTIFICATION, ReadFrame::IDENTIFY, 0, WriteFrame::NONE, VALUE_TEXT,
              FUNC_IDENTIFY),
    ValueKind(REQUEST_DATE_TIME, ReadFrame::HOLDING, 2, WriteFrame::DATE_TIME, VALUE_UINT32,
              FUNC_READ_HOLDING),
    ValueKind(REQUEST_COUNTER, ReadFrame::INPUT, 4, WriteFrame::COUNTER, VALUE_COUNTER,
              FUNC_READ_INPUT),
}};

// The order of the two spans is what gives the family's row priority, and within a table the first
// match wins. The pointer refers into the table itself, so the family's table has to outlive its
// use.
const KindRow* FindKind(const Family& family, std::int32_t kind) {
    for (std::span<const KindRow> rows : {family.Kinds, std::span<const KindRow>(kValueKinds)})
        for (const KindRow& row : rows)
            if (row.Kind == kind)
                return &row;
    return nullptr;
}

// Both ends of the range belong to it.
bool IsTwoStepDevice(std::int32_t deviceCode) {
    return deviceCode >= TWO_STEP_FIRST && deviceCode <= TWO_STEP_LAST;
}

std::int32_t WrittenAddress(const RequestDescriptor& request) {
    return IsTwoStepZeroing(request) ? request.RegisterCount : request.RegisterAddress;
}

// Registers are two bytes, high byte first, from index 2, so the low byte of register k is at 3 +
// 2k. With 2 registers the answer needs 6 bytes, and low bytes 7 and 12 give "7,12,", trailing
// comma included. The text is appended to, so it has to start empty.
std::int32_t DecodeLowBytes(Bytes answer, std::size_t registers, DecodedValue& value) {
    if (answer.size() < 2 + 2 * registers)
        return PLUGIN_ERR_SHORT;
    value.Type = VALUE_TEXT;
    for (std::size_t k = 0; k < registers; ++k) {
        AppendUnsigned(value.Text, answer[3 + 2 * k]);
        value.Text += ',';
    }
    return PLUGIN_OK;
}

std::int32_t PlaceValueCell(RequestDescriptor& request, const ValueText& value) {
    std::string cell;
    // The 3 covers the two tabs and the form feed.
    cell.reserve(value.Text.size() + value.Unit.size() + 3);
    cell += '\t';
    cell += value.Text;
    cell += '\t';
    cell += value.Unit;
    cell += '\f';
    return PlaceFinalText(request, cell);
}

std::int32_t FormatValue(const Family& family, const DecodedValue& value,
                         const RequestDescriptor& request, std::string& text) {
    text.clear();
    // Looking here first lets a family redefine a common format by using the same number.
    const FormatRow* row = FindFormat(family.OwnFormats, request.ValueFormat);
    if (row == nullptr)
        row = FindFormat(kCommonFormats, request.ValueFormat);
    if (row == nullptr)
        return AppendByValueType(text, value);
    // A row reads only its own slot, so the value must be brought to that type before Append runs.
    const std::optional<DecodedValue> as = ValueAs(value, row->Slot);
    if (!as)
        return PLUGIN_ERR_VALUE_TYPE;
    row->Append(text, *as);
    return PLUGIN_OK;
}

std::int32_t ExportFillRequestRead(const Family& family, RequestDescriptor* request,
                                   PluginByteArray* frame) noexcept {
    // Pointers are checked before Guarded, whose body dereferences them.
    if (request == nullptr || frame == nullptr)
        return PLUGIN_ERR_ARGUMENT;
    // The function is noexcept, so an exception leaving it would end the process; the work that
    // allocates is therefore kept inside Guarded.
    return Guarded([&] {
        std::vector<std::uint8_t> bytes;
        const std::int32_t rc = BuildReadFrame(family, *request, bytes);
        // Whatever was built is appended even when the build failed, so the caller has to go by
        // the return code, not by the frame having bytes.
        AppendToFrame(*frame, bytes);
        return rc;
    });
}

std::int32_t ExportFillRequestWrite(const Family& family, RequestDescriptor* request,
                                    PluginByteArray* frame, char** valueText) noexcept {
    if (request == nullptr || frame == nullptr || valueText == nullptr)
        return PLUGIN_ERR_ARGUMENT;
    return Guarded([&] {
        // Works on a copy, because the conversion may change the length of the text.
        std::string text(TextOf(*valueText));
        std::vector<std::uint8_t> bytes;
        const std::int32_t rc = BuildWriteFrame(family, *request, text, bytes);
        // The host gets the rewritten text back even after an error: commas are points by then,
        // and a converted format has become plain digits.
        SetText(*valueText, text);
        AppendToFrame(*frame, bytes);
        return rc;
    });
}

std::int32_t ExportUnpackAnswer(const Family& family, RequestDescriptor* request,
                                const UnitSelection* units, const PluginByteArray* answer,
                                const ParameterList* parameters, bool isWrite,
                                std::int32_t* moreParts) noexcept {
    // Units and parameters may be null at this point; UnpackSingleValue tests each one only on the
    // branch that needs it.
    if (request == nullptr || answer == nullptr)
        return PLUGIN_ERR_ARGUMENT;
    return Guarded([&] {
        return Unpack(family, *request, units, AnswerOf(*answer), parameters, isWrite, moreParts);
    });
}

} // namespace plugin
