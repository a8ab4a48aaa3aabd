/* The whole binary interface between a protocol plug-in and its caller.
 *
 * Plain C, so that any caller can use it. Every plug-in is a shared library
 * that exports exactly FillRequestRead, FillRequestWrite and UnpackAnswer.
 * All text is code page 1251. Every block that crosses the boundary (texts,
 * the frame bytes, the answer copies) comes from the allocation pair at the
 * end of this header, which both sides compile from here, so either side may
 * free or replace what the other allocated.
 */
#ifndef PLUGINS_COMMON_PLUGIN_ABI_H
#define PLUGINS_COMMON_PLUGIN_ABI_H

#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#ifdef __cplusplus
extern "C" {
#define PLUGIN_STATIC_ASSERT(cond, text) static_assert(cond, text)
#else
#define PLUGIN_STATIC_ASSERT(cond, text) _Static_assert(cond, text)
#endif

#if defined(_WIN32)
#define PLUGIN_EXPORT __declspec(dllexport)
#else
#define PLUGIN_EXPORT __attribute__((visibility("default")))
#endif

/* Result codes. */
enum {
    PLUGIN_OK = 0,
    PLUGIN_ERR_UNSUPPORTED = 2,   /* no such request kind */
    PLUGIN_ERR_NO_PARAMETER = 6,  /* ParameterCode is not in the ParameterList */
    PLUGIN_ERR_VALUE_TYPE = 9,    /* the decoded value has no formatting rule */
    PLUGIN_ERR_QUANTITY = 11,     /* PARAM_UNIT_CONVERTED with a DeviceCode that is no quantity */
    PLUGIN_ERR_UNIT = 12,         /* unit selection outside the quantity's values */
    PLUGIN_ERR_VALUE_TEXT = 13,   /* the value text of a write cannot be read */
    PLUGIN_ERR_ARCHIVE = 14,      /* used by the ENRI63 family */
    PLUGIN_ERR_ECHO_COUNT = 22,   /* internal to the value decoder */
    PLUGIN_ERR_ECHO_VALUE = 23,   /* OutputText no longer reads as the written value */
    PLUGIN_ERR_WRITE_KIND = 38,   /* the kind cannot be written */
    PLUGIN_ERR_COUNTER = 39,      /* SecondCounter is -1; PartIndex outside the parts */
    PLUGIN_ERR_YEAR = 40,         /* RecordTime or a written date outside 1970..2038-01-19 */
    PLUGIN_ERR_EXCEPTION = 50,    /* internal to the answer check */
    PLUGIN_ERR_SHORT = 51,        /* the answer is too short for its kind */
    PLUGIN_ERR_FUNCTION = 52,     /* wrong function code */
    PLUGIN_ERR_ECHO_ADDRESS = 53, /* a write answer echoes another register address */
    PLUGIN_ERR_BYTE_COUNT = 54,   /* a one-register answer does not announce 2 bytes */
    PLUGIN_ERR_EXCEPTION_ADDRESS = 60, /* internal to the answer check */
    PLUGIN_ERR_ARGUMENT = 98,          /* a pointer the call needs is null */
    PLUGIN_ERR_MEMORY = 99,            /* an allocation failed */
    PLUGIN_REJECTED = 100,             /* the meter refused a write */
    PLUGIN_NOT_SUPPORTED = 101         /* the meter refused a read */
};

/* ParameterCode that asks for a value converted by quantity and UnitSelection. */
enum { PARAM_UNIT_CONVERTED = 36 };

/* Request kinds (RequestKind). 1 to 14, 17 and 18 mean the same in every
 * family; the archive and log kinds are each family's own. */
enum {
    REQUEST_UINT32_HOLDING = 1,      /* 32 bits, read 03 / written 10 */
    REQUEST_UINT32_INPUT = 2,        /* 32 bits, read 04 */
    REQUEST_FLOAT_HOLDING = 3,       /* single float, read 03 / written 10 */
    REQUEST_FLOAT_INPUT = 4,         /* single float, read 04 */
    REQUEST_BYTE_HOLDING = 5,        /* low byte of a register, read 03 / written 06 */
    REQUEST_BYTE_INPUT = 6,          /* low byte of a register, read 04 */
    REQUEST_SIGNED_BYTE_HOLDING = 7, /* the same, signed */
    REQUEST_SIGNED_BYTE_INPUT = 8,
    REQUEST_UINT16_HOLDING = 9, /* one register, read 03 / written 06 */
    REQUEST_UINT16_INPUT = 10,  /* one register, read 04 */
    REQUEST_INT16_HOLDING = 11, /* the same, signed */
    REQUEST_INT16_INPUT = 12,
    REQUEST_IDENTIFICATION = 13, /* the meter's identification text, 11 */
    REQUEST_DATE_TIME = 14,      /* seconds since 1970, read 03 / written 10 */
    REQUEST_COUNTER = 17,        /* 32-bit integer part and float fraction, read 04 / written 10 */
    REQUEST_MULTI_PART = 18,     /* a whole archive record read in parts */

    /* ENRI62 */
    ENRI62_REQUEST_BLOCK1 = 15,    /* archive block 1 by date */
    ENRI62_REQUEST_BY_INDEX = 16,  /* archive record by index */
    ENRI62_REQUEST_REGISTERS = 21, /* RegisterCount registers, shown as the low bytes of eight */
    ENRI62_REQUEST_BLOCK2 = 22,
    ENRI62_REQUEST_BLOCK3 = 23,
    ENRI62_REQUEST_LOG1 = 24, /* event logs by index */
    ENRI62_REQUEST_LOG2 = 25,
    ENRI62_REQUEST_LOG3 = 26,
    ENRI62_REQUEST_BLOCK4 = 27,
    ENRI62_REQUEST_INPUT_PAIR = 32, /* checked as 04 / 10 but not unpacked */

    /* ENRI61M, ENRI61, ENRI61M_plus */
    ENRI61_REQUEST_SYSTEM_RECORD = 15,  /* one heat system's record by date */
    ENRI61_REQUEST_BY_INDEX = 16,       /* refused, but its "no record" answer is a no-data line */
    ENRI61_REQUEST_GENERAL_RECORD = 20, /* the general record by date */
    ENRI61_REQUEST_LOG_ALARMS = 21,     /* event logs by index */
    ENRI61_REQUEST_LOG_EVENTS = 22,
    ENRI61_REQUEST_LOG_FAILURES = 23,
    ENRI61_REQUEST_LOG_MODES = 24,
    ENRI61_REQUEST_LOG_ACTIONS = 25,   /* with the event text */
    ENRI61_REQUEST_TOTALS_RECORD = 26, /* the totals record by date; not in ENRI61 */

    /* ENRI63M, ENRI63 */
    ENRI63_REQUEST_BY_DATE = 15,       /* record of the archive RegisterAddress by date */
    ENRI63_REQUEST_BY_INDEX = 16,      /* record or log entry by index */
    ENRI63_REQUEST_REGISTERS = 30,     /* low bytes of ten holding registers */
    ENRI63_REQUEST_COUNTER_INPUT = 31, /* a counter of the input registers */
    ENRI63_REQUEST_UINT32_INPUT = 32,  /* 32 bits, read 04 / written 10 */
    ENRI63_REQUEST_UINT32_HOLDING = 33 /* 32 bits, read 03 / written 10 */
};

/* ENRI63M, ENRI63: the archive of kinds 15 and 16, sent as RegisterAddress. */
enum {
    ENRI63_ARCHIVE_HOURLY = 0,
    ENRI63_ARCHIVE_DAILY = 1,
    ENRI63_ARCHIVE_MONTHLY = 2,
    ENRI63_ARCHIVE_ABNORMAL_LOG = 3,
    ENRI63_ARCHIVE_FAILURE_LOG = 4,
    ENRI63_ARCHIVE_MODE_LOG = 5,
    ENRI63_ARCHIVE_ACTION_LOG = 6
};

/* Value formats (ValueFormat): how a value is shown, and for 1 to 3 (and
 * the ENRI62 date forms) how a written value text is converted. 0 and every
 * other value show the value by its type. */
enum {
    FORMAT_BY_TYPE = 0,
    FORMAT_BINARY_BYTE = 1, /* 8 binary digits */
    FORMAT_HUNDREDTHS = 2,  /* signed 16 bits / 100, "%.2f" */
    FORMAT_TENTHS = 3,      /* signed byte / 10, "%.1f" */
    FORMAT_BINARY_WORD = 4, /* 16 binary digits */
    FORMAT_DATE_TIME = 5,   /* seconds since 1970 as dd.mm.yyyy HH:MM:SS */
    FORMAT_FIXED2 = 6,      /* float, "%.2f" */
    FORMAT_FIXED3 = 7,      /* float, "%.3f" */
    FORMAT_BINARY_LONG = 8, /* 32 binary digits */
    FORMAT_THOUSANDTHS = 9, /* 32 bits / 1000, "%.3f" */
    FORMAT_ADDRESS = 12,    /* 16 bits as 00-00-HH-LL */

    ENRI62_FORMAT_FLOAT_HUNDREDTHS = 10, /* float / 100, "%.2f" */
    ENRI62_FORMAT_HOURS = 11,            /* seconds as hours, "%.2f" */
    ENRI62_FORMAT_HOUR_DAY_MONTH = 13,   /* seconds as HH.dd.mm of 1970 */

    ENRI61_FORMAT_HOURS = 10, /* seconds as hours, "%.2f" */

    ENRI63_FORMAT_FLOAT_HUNDREDTHS = 10, /* float / 100, "%.2f" */
    ENRI63_FORMAT_HOURS = 11             /* seconds as hours, "%.2f" */
};

/* DeviceCode of the archive kinds: the period of the record. */
enum { PERIOD_HOURLY = 1500, PERIOD_DAILY = 1501, PERIOD_MONTHLY = 1502 };

/* DeviceCode range of the two-step values: kind 3 writes zero to the
 * registers at RegisterCount first (PartIndex 0), then the value. */
enum { TWO_STEP_FIRST = 1016, TWO_STEP_LAST = 1024 };

/* Status of an OleDateTime. */
enum { OLE_DATE_VALID = 0, OLE_DATE_INVALID = 1, OLE_DATE_NULL = 2 };

/* A date as days since 1899-12-30 (the fraction is the time of day) and its
 * status. Packed to 4 bytes so that it keeps its 12 bytes and its place in the
 * descriptor. */
#pragma pack(push, 4)
typedef struct OleDateTime {
    double Days;
    int32_t Status;
} OleDateTime;
#pragma pack(pop)

/* Bytes owned by the caller. Data is null or a block of the allocation pair;
 * a plug-in that appends to a frame may replace Data by a larger block. An
 * answer is only read, so its Data may point anywhere. */
typedef struct PluginByteArray {
    uint8_t* Data;
    size_t Size;
} PluginByteArray;

/* The caller-owned request record. Offsets are part of the interface; the
 * reserved bytes are the caller's and no plug-in touches them.
 *
 * Moved for 64-bit: the texts are pointers now (8 bytes instead of 4), so
 * IdentificationText sits at 0x88 instead of 0x84; the record is 0x98 long
 * instead of at least 0x94. Every other field keeps its offset.
 *
 * The texts are null or blocks of the allocation pair; a plug-in replaces
 * them and the caller frees the last ones. Every answer copy stored through
 * AnswerCopySlot (Data and its Size) is the caller's to free; a plug-in never
 * frees the block it replaces there. Kind 18 keeps its parts in one block
 * (512 bytes for ENRI62, 1024 for the ENRI61 family): a block already there
 * whose Size says it is large enough is used, whoever allocated it; anything
 * smaller is replaced, so the caller takes the block over after the record's
 * last part. The plug-in reads a block only within the Size given with it. */
typedef struct RequestDescriptor {
    uint8_t Reserved00[0x0C];
    int32_t RecordIndex;   /* 0x0C */
    int32_t SecondCounter; /* 0x10 */
    uint8_t Reserved14[0x04];
    int32_t DeviceCode;      /* 0x18 */
    int32_t ParameterCode;   /* 0x1C */
    int32_t RequestKind;     /* 0x20 */
    int32_t RegisterAddress; /* 0x24 */
    int32_t RegisterCount;   /* 0x28 */
    uint8_t Reserved2C[0x04];
    int32_t ValueFormat; /* 0x30 */
    uint8_t Reserved34[0x10];
    int32_t MorePartsFlag; /* 0x44 */
    uint8_t Reserved48[0x18];
    int32_t PartIndex;               /* 0x60 */
    OleDateTime RecordTime;          /* 0x64, status at 0x6C */
    int32_t FirmwareVersion[4];      /* 0x70 */
    char* OutputText;                /* 0x80, block of the allocation pair or null */
    char* IdentificationText;        /* 0x88, block of the allocation pair or null */
    PluginByteArray* AnswerCopySlot; /* 0x90, the caller's array that receives answer copies */
} RequestDescriptor;

PLUGIN_STATIC_ASSERT(offsetof(RequestDescriptor, RecordIndex) == 0x0C, "RecordIndex");
PLUGIN_STATIC_ASSERT(offsetof(RequestDescriptor, SecondCounter) == 0x10, "SecondCounter");
PLUGIN_STATIC_ASSERT(offsetof(RequestDescriptor, DeviceCode) == 0x18, "DeviceCode");
PLUGIN_STATIC_ASSERT(offsetof(RequestDescriptor, ParameterCode) == 0x1C, "ParameterCode");
PLUGIN_STATIC_ASSERT(offsetof(RequestDescriptor, RequestKind) == 0x20, "RequestKind");
PLUGIN_STATIC_ASSERT(offsetof(RequestDescriptor, RegisterAddress) == 0x24, "RegisterAddress");
PLUGIN_STATIC_ASSERT(offsetof(RequestDescriptor, RegisterCount) == 0x28, "RegisterCount");
PLUGIN_STATIC_ASSERT(offsetof(RequestDescriptor, ValueFormat) == 0x30, "ValueFormat");
PLUGIN_STATIC_ASSERT(offsetof(RequestDescriptor, MorePartsFlag) == 0x44, "MorePartsFlag");
PLUGIN_STATIC_ASSERT(offsetof(RequestDescriptor, PartIndex) == 0x60, "PartIndex");
PLUGIN_STATIC_ASSERT(offsetof(RequestDescriptor, RecordTime) == 0x64, "RecordTime");
PLUGIN_STATIC_ASSERT(offsetof(RequestDescriptor, RecordTime) + offsetof(OleDateTime, Status) ==
                         0x6C,
                     "RecordTime status");
PLUGIN_STATIC_ASSERT(offsetof(RequestDescriptor, FirmwareVersion) == 0x70, "FirmwareVersion");
PLUGIN_STATIC_ASSERT(offsetof(RequestDescriptor, OutputText) == 0x80, "OutputText");
PLUGIN_STATIC_ASSERT(offsetof(RequestDescriptor, IdentificationText) == 0x88, "IdentificationText");
PLUGIN_STATIC_ASSERT(offsetof(RequestDescriptor, AnswerCopySlot) == 0x90, "AnswerCopySlot");
PLUGIN_STATIC_ASSERT(sizeof(RequestDescriptor) >= 0x94, "RequestDescriptor size");

/* The caller's unit choices, read for PARAM_UNIT_CONVERTED. Bytes 0 to 7 are
 * not read. Values of the ENRI62 reading in the comments. */
typedef struct UnitSelection {
    int32_t Reserved[2];
    int32_t EnergyUnit;     /* 8: 1 Gcal, 2 GJ, 3 MWh */
    int32_t MassUnit;       /* 12: 1 t, 2 kg */
    int32_t VolumeUnit;     /* 16: 1 m3, 2 l */
    int32_t PressureUnit;   /* 20: 1 MPa, 2 kgf/cm2, 3 bar */
    int32_t VolumeFlowUnit; /* 24: 1 m3/h, 2 l/min */
    int32_t MassFlowUnit;   /* 28: 1 t/h, 2 kg/h */
    int32_t PowerUnit;      /* 32: 1 Gcal/h, 2 GJ/h, 3 MW */
} UnitSelection;

PLUGIN_STATIC_ASSERT(offsetof(UnitSelection, EnergyUnit) == 8, "EnergyUnit");
PLUGIN_STATIC_ASSERT(offsetof(UnitSelection, MassUnit) == 12, "MassUnit");
PLUGIN_STATIC_ASSERT(offsetof(UnitSelection, VolumeUnit) == 16, "VolumeUnit");
PLUGIN_STATIC_ASSERT(offsetof(UnitSelection, PressureUnit) == 20, "PressureUnit");
PLUGIN_STATIC_ASSERT(offsetof(UnitSelection, VolumeFlowUnit) == 24, "VolumeFlowUnit");
PLUGIN_STATIC_ASSERT(offsetof(UnitSelection, MassFlowUnit) == 28, "MassFlowUnit");
PLUGIN_STATIC_ASSERT(offsetof(UnitSelection, PowerUnit) == 32, "PowerUnit");

/* One parameter of the caller: its code and the unit text shown with it.
 * The first 4 bytes are the caller's. */
typedef struct ParameterRecord {
    int32_t Reserved;
    int32_t Code;         /* 4 */
    const char* UnitText; /* 8 */
} ParameterRecord;

PLUGIN_STATIC_ASSERT(offsetof(ParameterRecord, Code) == 4, "Code");
PLUGIN_STATIC_ASSERT(offsetof(ParameterRecord, UnitText) == 8, "UnitText");

/* The caller's parameters, searched from the first for the first Code equal
 * to ParameterCode; null items are passed over. */
typedef struct ParameterList {
    const ParameterRecord* const* Items;
    size_t Count;
} ParameterList;

/* The three exports. The unused arguments keep the call shape of the
 * original interface; plug-ins do not read them. */
typedef int32_t (*FillRequestReadFunction)(RequestDescriptor* request, void* unused1,
                                           PluginByteArray* frame, void* unused2);
typedef int32_t (*FillRequestWriteFunction)(RequestDescriptor* request, void* unused1,
                                            PluginByteArray* frame, void* unused2,
                                            char** valueText);
typedef int32_t (*UnpackAnswerFunction)(RequestDescriptor* request, const UnitSelection* units,
                                        const PluginByteArray* answer,
                                        const ParameterList* parameters, int32_t isWrite,
                                        int32_t* moreParts);

PLUGIN_EXPORT int32_t FillRequestRead(RequestDescriptor* request, void* unused1,
                                      PluginByteArray* frame, void* unused2);
PLUGIN_EXPORT int32_t FillRequestWrite(RequestDescriptor* request, void* unused1,
                                       PluginByteArray* frame, void* unused2, char** valueText);
PLUGIN_EXPORT int32_t UnpackAnswer(RequestDescriptor* request, const UnitSelection* units,
                                   const PluginByteArray* answer, const ParameterList* parameters,
                                   int32_t isWrite, int32_t* moreParts);

/* The allocation pair. PluginAlloc gives a zero-filled block that remembers
 * its size; PluginFree releases it (null is allowed). The caller frees every
 * answer copy, text and frame block with PluginFree. */
#define PLUGIN_BLOCK_MAGIC UINT64_C(0x4B4C424E49475550)

typedef struct PluginBlockHeader {
    uint64_t Magic;
    uint64_t Size;
} PluginBlockHeader;

static inline void* PluginAlloc(size_t size) {
    PluginBlockHeader* header;
    if (size > SIZE_MAX - sizeof(PluginBlockHeader))
        return NULL;
    header = (PluginBlockHeader*)calloc(1, sizeof(PluginBlockHeader) + size);
    if (header == NULL)
        return NULL;
    header->Magic = PLUGIN_BLOCK_MAGIC;
    header->Size = size;
    return header + 1;
}

/* Size of a block of the pair, 0 for null. Only for blocks of the pair: it
 * reads the bytes in front of the block. */
static inline size_t PluginBlockSize(const void* block) {
    const PluginBlockHeader* header;
    if (block == NULL)
        return 0;
    header = (const PluginBlockHeader*)block - 1;
    return header->Magic == PLUGIN_BLOCK_MAGIC ? (size_t)header->Size : 0;
}

static inline void PluginFree(void* block) {
    PluginBlockHeader* header;
    if (block == NULL)
        return;
    header = (PluginBlockHeader*)block - 1;
    if (header->Magic != PLUGIN_BLOCK_MAGIC)
        return; /* not ours: leaking beats freeing a foreign block */
    header->Magic = 0;
    free(header);
}

/* A text block of the pair holding a copy of text. */
static inline char* PluginTextNew(const char* text) {
    size_t length = text == NULL ? 0 : strlen(text);
    char* block = (char*)PluginAlloc(length + 1);
    if (block != NULL && length > 0)
        memcpy(block, text, length);
    return block;
}

#ifdef __cplusplus
}
#endif

#endif
