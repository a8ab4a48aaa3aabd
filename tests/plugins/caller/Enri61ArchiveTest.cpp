/*
 * Feeds hand-built archive answers to the three plugins of the family through caller::Unpack and
 * compares the output line, the flags and the copy kept for the caller. Header tests send an
 * identification answer; record tests send function 0x41, a length byte and a record that begins
 * with its time. RecordAnswer61 makes such an answer, and PutU16 and PutU32 then place single
 * values at 2 plus their offset in the record. The multi-part tests pass several answers through
 * ReadWholeRecord with one request, because PartIndex, the copy block and the output carry over
 * from part to part.
 */
#include "tests/plugins/caller/PluginCaller.h"

namespace {

using caller::ByteVector;
using caller::Cells;
using caller::Date;
using caller::FloatBytes;
using caller::kFamily61;
using caller::PutU32;
using caller::RecordAnswer61;
using caller::Seconds;

// The period travels in DeviceCode. It decides both the window a record's time must fall into and
// the time shown when the record is absent.
constexpr std::int32_t kHourly = 1500;
constexpr std::int32_t kDaily = 1501;
constexpr std::int32_t kMonthly = 1502;

// A plugin that did not load is reported by name but still returned: ASSERT_TRUE cannot be used in
// a function that returns a value, so the test runs on after the failure.
const caller::Plugin& Model(const char* name) {
    const caller::Plugin& plugin = caller::Loaded(name);
    EXPECT_TRUE(plugin.Loaded()) << name;
    return plugin;
}

// Compares the characters; == on the two pointers would compare addresses.
bool Is(const char* model, const char* name) {
    return std::string(model) == name;
}

// Writes the high byte first, so 0x1234 becomes 0x12, 0x34. The position counts from the start of
// the answer, function and length bytes included, and at + 1 must lie inside it.
void PutU16(ByteVector& answer, std::size_t at, std::uint16_t value) {
    answer[at] = static_cast<std::uint8_t>(value >> 8);
    answer[at + 1] = static_cast<std::uint8_t>(value);
}

// The header line of a kind: its answer to the identification.
std::vector<std::string> HeaderNames(const char* model, std::int32_t kind) {
    caller::Request request;
    request->RequestKind = kind;
    request->DeviceCode = kDaily;
    // An identification with length 0 and no text is enough to get the header. The kind is printed
    // on failure because several kinds go through this one line.
    EXPECT_EQ(caller::Unpack(Model(model), request, {0x11, 0x00}), PLUGIN_OK) << kind;
    return Cells(request.Output());
}

TEST(Enri61Archive, SlotTablesHaveTheirColumnCounts) {
    struct Counts {
        const char* model;
        std::size_t multiPart, system, general, totals;
        // Zero-based columns of the date cells that open a part inside the multi-part header.
        std::vector<std::size_t> partStarts;
    };
    // The counts hang together. ENRI61 has 4 general columns and three systems of one date plus 67
    // values: 4 + 3 * 68 = 208, with dates at 4, 72 and 140. ENRI61M adds a date and 9 totals: 208
    // + 1 + 9 = 218. In ENRI61M_plus the first system has no date column of its own: 47 + 48 + 48
    // = 143, with dates at 47 and 95. A column added to one table therefore changes several
    // numbers here.
    for (const Counts& c : {Counts{"ENRI61M", 218, 67, 4, 9, {4, 72, 140, 208}},
                            Counts{"ENRI61", 208, 67, 4, 0, {4, 72, 140}},
                            Counts{"ENRI61M_plus", 143, 47, 0, 0, {47, 95}}}) {
        const auto names = HeaderNames(c.model, 18);
        ASSERT_EQ(names.size(), c.multiPart) << c.model;
        EXPECT_EQ(HeaderNames(c.model, 15).size(), c.system) << c.model;
        EXPECT_EQ(HeaderNames(c.model, 20).size(), c.general) << c.model;
        std::vector<std::size_t> dateColumns;
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i].starts_with("ДатаВремя"))
                dateColumns.push_back(i);
        EXPECT_EQ(dateColumns, c.partStarts) << c.model;
        // ENRI61 has no totals record, so the 0 in its row is a filler that is not compared.
        if (!Is(c.model, "ENRI61")) {
            EXPECT_EQ(HeaderNames(c.model, 26).size(), c.totals) << c.model;
        }
    }
    EXPECT_EQ(HeaderNames("ENRI61M", 15)[36], "Tкнс31");
    EXPECT_EQ(HeaderNames("ENRI61M_plus", 15)[5], "Tкнс4");
    EXPECT_EQ(HeaderNames("ENRI61M", 26).back(), "Wгв3итог");
    EXPECT_EQ(HeaderNames("ENRI61M", 21), (std::vector<std::string>{"ДатаВремяНС", "ОписаниеНС"}));
    EXPECT_EQ(HeaderNames("ENRI61", 25), (std::vector<std::string>{"Действие"}));
}

TEST(Enri61Archive, IdentificationSetsTheVersionAndTheHeader) {
    for (const char* model : kFamily61) {
        caller::Request request;
        request->RequestKind = 20;
        // Set beforehand so that the check below can see the identification clear it.
        request->MorePartsFlag = 1;
        // The length 0x0C is 12: the ten characters of the version and the two bytes appended
        // after them. Those two must not disturb the last number, which is still expected to be
        // 12.
        ByteVector answer{0x11, 0x0C};
        for (const char c : std::string("76.30.3.12"))
            answer.push_back(static_cast<std::uint8_t>(c));
        answer.insert(answer.end(), {0xAB, 0xCD});
        ASSERT_EQ(caller::Unpack(Model(model), request, answer), PLUGIN_OK) << model;
        EXPECT_EQ(request->FirmwareVersion[0], 76);
        EXPECT_EQ(request->FirmwareVersion[1], 30);
        EXPECT_EQ(request->FirmwareVersion[2], 3);
        EXPECT_EQ(request->FirmwareVersion[3], 12);
        EXPECT_EQ(request->MorePartsFlag, 0);
        // Each column name stands between a tab and a form feed. ENRI61M_plus has no general
        // columns, so its header is empty, yet the call succeeds and replaces the output.
        EXPECT_EQ(request.Output(),
                  Is(model, "ENRI61M_plus") ? "" : "\tWсум\f\tMсум\f\tСтатус\f\ttнв\f");

        // Nothing to identify by: an error, and the previous header stays.
        request.SetOutput("before");
        EXPECT_EQ(caller::Unpack(Model(model), request, {}), PLUGIN_ERR_SHORT);
        EXPECT_EQ(request.Output(), "before");
        // 0x91 is function 0x11 with the top bit set, the Modbus form of a refusal. Unlike the
        // empty answer it does replace the output, with a message.
        EXPECT_EQ(caller::Unpack(Model(model), request, {0x91, 0x01}), PLUGIN_NOT_SUPPORTED);
        EXPECT_EQ(request.Output(), "\tФункция не поддерживается\f");
    }
}

TEST(Enri61Archive, GeneralRecordByDate) {
    const std::uint32_t time = Seconds(2009, 3, 17, 14, 0, 0);
    // The record is 18 bytes long, so the whole answer has 20. Values that are not set below stay
    // zero, which is why Mсум is expected as 0.
    ByteVector answer = RecordAnswer61(18, time);
    PutU32(answer, 2 + 4, std::bit_cast<std::uint32_t>(1.5F)); // Wсум
    PutU16(answer, 2 + 12, 0x1234);                            // Статус
    // The same two bytes mean different things by column: tнв is signed, so 0xFFFE shows as -2,
    // while an event code of 0xFFFE in EventLogs shows as 65534.
    PutU16(answer, 2 + 14, 0xFFFE);                            // tнв
    for (const char* model : kFamily61) {
        caller::Request request;
        caller::AskRecord(request, 20, kMonthly, Date(2009, 3, 17, 14, 0, 0));
        // An odd value that must survive: a single record by date leaves the flag alone, whereas
        // the identification clears it.
        request->MorePartsFlag = 7;
        ASSERT_EQ(caller::Unpack(Model(model), request, answer), PLUGIN_OK);
        const std::string stamp = "\t17\t3\t2009\t14\t0\t0\f\tDopUkazatel\f";
        EXPECT_EQ(request.Output(),
                  Is(model, "ENRI61M_plus") ? stamp : stamp + "\t1.5\f\t0\f\t4660\f\t-2\f");
        EXPECT_EQ(request->MorePartsFlag, 7);
        ASSERT_NE(request.Copy(), nullptr);
        // The copy is 10 bytes longer than the answer, here 30 for 20. Its first byte is 1 and the
        // answer itself starts at index 1, hence 0x41 there.
        EXPECT_EQ(request.CopySize(), answer.size() + 10);
        EXPECT_EQ(request.Copy()[0], 1);
        EXPECT_EQ(request.Copy()[1], 0x41);

        // Another length byte: the record is absent, the time is the request's.
        ByteVector wrong = answer;
        // 0x11 is 17 where the record has 18. The answer holds more bytes than that, so it is not
        // too short; it is only not taken as this record, and the call returns PLUGIN_OK with
        // empty cells.
        wrong[1] = 0x11;
        ASSERT_EQ(caller::Unpack(Model(model), request, wrong), PLUGIN_OK);
        EXPECT_EQ(request.Output(), Is(model, "ENRI61M_plus") ? stamp : stamp + "\t\f\t\f\t\f\t\f");

        // Shorter than its length byte says, or no slot for the copy: refused,
        // nothing changed.
        request.SetOutput("before");
        // 19 bytes under a length byte of 18, which needs 20.
        const ByteVector cut(answer.begin(), answer.end() - 1);
        EXPECT_EQ(caller::Unpack(Model(model), request, cut), PLUGIN_ERR_SHORT);
        EXPECT_EQ(caller::Unpack(Model(model), request, {0x41}), PLUGIN_ERR_SHORT);
        request->AnswerCopySlot = nullptr;
        EXPECT_EQ(caller::Unpack(Model(model), request, answer), PLUGIN_ERR_ARGUMENT);
        EXPECT_EQ(request.Output(), "before");
    }
}

// One record time held against one requested period. When accepted is false, shown is the time
// derived from the request instead of the record's own.
struct WindowCase {
    std::int32_t period;
    OleDateTime requested;
    std::uint32_t recordTime;
    bool accepted;
    const char* shown; // the time-stamp cell of the line
};

TEST(Enri61Archive, RecordsAreAcceptedWithinThreeMinutesOfThePeriod) {
    const OleDateTime two = Date(2009, 3, 17, 14, 0, 0);
    // The window runs from 180 seconds before the period's start to 180 seconds after its last
    // second, both included. The hour from 14:00:00 to 14:59:59 thus takes 13:57:00 to 15:02:59
    // and refuses 13:56:59 and 15:03:00. A refused hourly or daily record shows the last second of
    // its period, a monthly one the requested time unchanged. February is tried with 29 and with
    // 28 days. Period 0 has no tolerance: one second off is refused.
    const WindowCase cases[] = {
        {kHourly, two, Seconds(2009, 3, 17, 14, 59, 59), true, "17\t3\t2009\t14\t59\t59"},
        {kHourly, two, Seconds(2009, 3, 17, 15, 2, 59), true, "17\t3\t2009\t15\t2\t59"},
        {kHourly, two, Seconds(2009, 3, 17, 15, 3, 0), false, "17\t3\t2009\t14\t59\t59"},
        {kHourly, two, Seconds(2009, 3, 17, 13, 57, 0), true, "17\t3\t2009\t13\t57\t0"},
        {kHourly, two, Seconds(2009, 3, 17, 13, 56, 59), false, "17\t3\t2009\t14\t59\t59"},
        {kDaily, two, Seconds(2009, 3, 18, 0, 2, 0), true, "18\t3\t2009\t0\t2\t0"},
        {kDaily, two, Seconds(2009, 3, 18, 0, 3, 0), false, "17\t3\t2009\t23\t59\t59"},
        {kMonthly, Date(2008, 2, 1), Seconds(2008, 2, 29, 23, 59, 59), true,
         "29\t2\t2008\t23\t59\t59"},
        {kMonthly, Date(2009, 2, 1), Seconds(2009, 3, 1, 0, 2, 59), true, "1\t3\t2009\t0\t2\t59"},
        {kMonthly, Date(2009, 2, 1), Seconds(2009, 3, 1, 0, 3, 0), false, "1\t2\t2009\t0\t0\t0"},
        {0, two, Seconds(2009, 3, 17, 14, 0, 0), true, "17\t3\t2009\t14\t0\t0"},
        {0, two, Seconds(2009, 3, 17, 14, 0, 1), false, "17\t3\t2009\t14\t0\t0"},
    };
    // ENRI61M_plus is left out because its general record has no value columns, so there would be
    // no cell to tell acceptance by.
    for (const char* model : {"ENRI61M", "ENRI61"}) {
        for (const WindowCase& c : cases) {
            caller::Request request;
            caller::AskRecord(request, 20, c.period, c.requested);
            ByteVector answer = RecordAnswer61(18, c.recordTime);
            // A known nonzero Статус: an accepted record shows 9, a refused one an empty cell.
            PutU16(answer, 2 + 12, 9);
            ASSERT_EQ(caller::Unpack(Model(model), request, answer), PLUGIN_OK);
            const auto cells = Cells(request.Output());
            // The time stamp is one cell in spite of its inner tabs, then come DopUkazatel and the
            // four general values, which puts Статус at index 4.
            ASSERT_EQ(cells.size(), 6U);
            EXPECT_EQ(cells[0], c.shown) << c.recordTime;
            EXPECT_EQ(cells[4], c.accepted ? "9" : "") << c.recordTime;
        }
    }
}

TEST(Enri61Archive, EventLogs) {
    // Ten days before the requested date, and still shown below: an event picked by index is not
    // held against the period.
    const std::uint32_t time = Seconds(2009, 3, 7, 4, 5, 6);
    ByteVector answer = RecordAnswer61(6, time);
    PutU16(answer, 2 + 4, 0xFFFE);
    for (const char* model : kFamily61) {
        caller::Request request;
        caller::AskRecord(request, 22, kDaily, Date(2009, 3, 17));
        request->RecordIndex = 7;
        ASSERT_EQ(caller::Unpack(Model(model), request, answer), PLUGIN_OK);
        // The line opens with the index instead of a date. The event's own time has no leading
        // zero in the day or the hour.
        EXPECT_EQ(request.Output(), "\t7\f\tDopUkazatel\f\t7.03.2009 4:05:06\f\t65534\f");

        ByteVector wrong = answer;
        // With a length other than 6 the event counts as absent: its code cell is empty and its
        // time becomes the end of the requested day.
        wrong[1] = 5;
        ASSERT_EQ(caller::Unpack(Model(model), request, wrong), PLUGIN_OK);
        EXPECT_EQ(request.Output(), "\t7\f\tDopUkazatel\f\t17.03.2009 23:59:59\f\t\f");

        // The event text, whatever the length byte.
        caller::Request text;
        caller::AskRecord(text, 25, kDaily, Date(2009, 3, 17));
        text->RecordIndex = 3;
        // The length byte says 9 though only 6 bytes follow, and the text is still taken. The
        // letters are in the Windows Cyrillic code page, and the zero ends the text, so the final
        // 0x41 must not appear.
        const ByteVector action{0x41, 0x09, 0xCF, 0xF3, 0xF1, 0xEA, 0x00, 0x41};
        ASSERT_EQ(caller::Unpack(Model(model), text, action), PLUGIN_OK);
        EXPECT_EQ(text.Output(), "\t3\f\tDopUkazatel\f\tПуск\f");
        EXPECT_EQ(caller::Unpack(Model(model), text, {0x41}), PLUGIN_ERR_SHORT);
    }
}

// The parts of an ЭНРИ-61М or ЭНРИ-61 record, by PartIndex: the three heat
// systems (Tнар 11, 22, 33), the general record (Wсум 1.5) and the totals
// (Wтс1итог 5.25).
std::vector<ByteVector> Parts61(std::uint32_t time, bool withTotals) {
    std::vector<ByteVector> parts;
    for (std::uint16_t system = 1; system <= 3; ++system) {
        parts.push_back(RecordAnswer61(172, time));
        // Gives 11, 22 and 33, so a system that lands in the wrong columns is noticed.
        PutU16(parts.back(), 2 + 4, static_cast<std::uint16_t>(11 * system));
    }
    parts.push_back(RecordAnswer61(18, time));
    PutU32(parts.back(), 2 + 4, std::bit_cast<std::uint32_t>(1.5F));
    if (withTotals) {
        parts.push_back(RecordAnswer61(78, time));
        // A counter is a 32-bit whole part followed by a float fraction: 5 and 0.25 give 5.25.
        PutU32(parts.back(), 2 + 4, 5);
        PutU32(parts.back(), 2 + 8, std::bit_cast<std::uint32_t>(0.25F));
    }
    return parts;
}

TEST(Enri61Archive, MultiPartRecordOf61MAnd61) {
    const std::uint32_t time = Seconds(2009, 3, 17, 0, 0, 0);
    for (const char* model : {"ENRI61M", "ENRI61"}) {
        const bool totals = Is(model, "ENRI61M");
        caller::Request request;
        caller::AskRecord(request, 18, kDaily, Date(2009, 3, 17));
        const caller::MultiPartRun run =
            caller::ReadWholeRecord(Model(model), request, Parts61(time, totals));
        // The flag asks for another part after each one but the last. ENRI61 has no totals part
        // and so stops after four.
        const std::vector<std::int32_t> more = totals ? std::vector<std::int32_t>{1, 1, 1, 1, 0}
                                                      : std::vector<std::int32_t>{1, 1, 1, 0};
        EXPECT_EQ(run.codes, std::vector<std::int32_t>(more.size(), PLUGIN_OK)) << model;
        EXPECT_EQ(run.moreParts, more) << model;
        EXPECT_EQ(request->PartIndex, totals ? 4 : 3);

        // PartIndex 3 opens the line, the heat systems follow, the totals close it.
        const auto cells = Cells(run.line);
        ASSERT_EQ(cells.size(), 2U + (totals ? 218U : 208U)) << model;
        EXPECT_EQ(cells[0], "17\t3\t2009\t0\t0\t0");
        EXPECT_EQ(cells[1], "DopUkazatel");
        EXPECT_EQ(cells[2], "1.5");
        for (std::size_t system = 0; system < 3; ++system) {
            // Skips the stamp and DopUkazatel (2), the general values (4) and 68 columns per
            // earlier system. The second system's date is at 2 + 4 + 68 = 74 and its Tнар at 75.
            EXPECT_EQ(cells[2 + 4 + 68 * system], "17.03.2009 0:00:00");
            EXPECT_EQ(cells[2 + 5 + 68 * system], std::to_string(11 * (system + 1)));
        }
        if (totals) {
            EXPECT_EQ(cells[2 + 208], "17.03.2009 0:00:00");
            EXPECT_EQ(cells[2 + 209], "5.2500000");
        }
        EXPECT_EQ(run.line.find("Нет данных"), std::string::npos);

        // Each part in its own slot of the 1024-byte block.
        const std::uint8_t* block = request.Copy();
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(request.CopySize(), 1024U);
        // A slot is 5 bytes longer than its record: 172 + 5 = 177 for a system and 18 + 5 = 23 for
        // the general record, so the totals begin at 3 * 177 + 23 = 554. Within a slot come the
        // mark 1, the function byte and the length byte.
        const std::vector<std::size_t> slots = totals
                                                   ? std::vector<std::size_t>{0, 177, 354, 531, 554}
                                                   : std::vector<std::size_t>{0, 177, 354, 531};
        for (std::size_t p = 0; p < slots.size(); ++p) {
            EXPECT_EQ(block[slots[p]], 1) << p;
            EXPECT_EQ(block[slots[p] + 1], 0x41) << p;
        }
        EXPECT_EQ(block[531 + 2], 18);
        if (totals) {
            EXPECT_EQ(block[554 + 2], 78);
        }

        // Beyond the last part only the flags are cleared.
        request->PartIndex = totals ? 5 : 4;
        request->MorePartsFlag = 1;
        request.SetOutput("line");
        std::int32_t flag = -1;
        // The bytes are those of a valid system record, so it is PartIndex alone that keeps them
        // out of the line.
        EXPECT_EQ(caller::Unpack(Model(model), request, Parts61(time, false)[0], false, nullptr,
                                 nullptr, &flag),
                  PLUGIN_OK);
        EXPECT_EQ(flag, 0);
        EXPECT_EQ(request->MorePartsFlag, 0);
        EXPECT_EQ(request.Output(), "line");
    }
}

TEST(Enri61Archive, MultiPartRecordOf61MPlus) {
    const std::uint32_t time = Seconds(2009, 3, 17, 14, 0, 0);
    caller::Request request;
    caller::AskRecord(request, 18, kHourly, Date(2009, 3, 17, 14, 0, 0));
    std::vector<ByteVector> parts;
    for (std::uint32_t system = 1; system <= 3; ++system) {
        parts.push_back(RecordAnswer61(186, time));
        // In this model Tнар takes 32 bits, not 16 as in Parts61, hence PutU32.
        PutU32(parts.back(), 2 + 4, 100 * system); // Tнар
        PutU32(parts.back(), 2 + 60, 7);           // Wтс
        PutU16(parts.back(), 2 + 174, 0xFFFF);     // tнв
    }
    const caller::MultiPartRun run = caller::ReadWholeRecord(Model("ENRI61M_plus"), request, parts);
    EXPECT_EQ(run.moreParts, (std::vector<std::int32_t>{1, 1, 0}));
    EXPECT_EQ(request->PartIndex, 2);
    const auto cells = Cells(run.line);
    ASSERT_EQ(cells.size(), 2U + 143U);
    // The first system's time is shown only here, as the line's stamp; the second and third bring
    // date cells of their own at 47 and 95.
    EXPECT_EQ(cells[0], "17\t3\t2009\t14\t0\t0");
    EXPECT_EQ(cells[2], "100");
    EXPECT_EQ(cells[2 + 22], "7.0000000");
    EXPECT_EQ(cells[2 + 46], "-1");
    EXPECT_EQ(cells[2 + 47], "17.03.2009 14:00:00");
    EXPECT_EQ(cells[2 + 48], "200");
    EXPECT_EQ(cells[2 + 95], "17.03.2009 14:00:00");
    EXPECT_EQ(cells[2 + 96], "300");
    const std::uint8_t* block = request.Copy();
    for (std::size_t slot : {0U, 191U, 382U})
        EXPECT_EQ(block[slot + 2], 186) << slot;

    // All three parts refused by the meter: empty cells, the request's time, no data.
    const caller::MultiPartRun refused = caller::ReadWholeRecord(
        Model("ENRI61M_plus"), request, {{0xC1, 0x02}, {0xC1, 0x02}, {0xC1, 0x02}});
    EXPECT_EQ(refused.codes, (std::vector<std::int32_t>{0, 0, 0}));
    const auto empty = Cells(refused.line);
    ASSERT_EQ(empty.size(), 2U + 143U + 1U);
    EXPECT_EQ(empty[0], "17\t3\t2009\t14\t59\t59");
    EXPECT_EQ(empty[2 + 47], "17.03.2009 14:59:59");
    // The two skipped columns are the date cells, which hold the end of the requested hour even
    // without data.
    for (std::size_t i = 2; i < 2 + 143; ++i)
        if (i != 2 + 47 && i != 2 + 95) {
            EXPECT_EQ(empty[i], "") << i;
        }
    EXPECT_EQ(empty.back(), "Нет данных");
}

// A part shorter than its length byte says is refused, and nothing of an
// earlier record reaches a later line.
TEST(Enri61Archive, MultiPartRefusesShortPartsAndNeverShowsStaleBytes) {
    const std::uint32_t time = Seconds(2009, 3, 17, 0, 0, 0);
    for (const char* model : kFamily61) {
        const caller::Plugin& plugin = Model(model);
        const bool plus = Is(model, "ENRI61M_plus");
        caller::Request request;
        caller::AskRecord(request, 18, kDaily, Date(2009, 3, 17));
        const std::uint8_t length = plus ? 186 : 172;
        ByteVector cut = RecordAnswer61(length, time);
        cut.pop_back();
        // Three kinds of damage: no length byte, a length byte of 0 with one byte after it, and a
        // record cut by one byte. Only the second is complete by its own length, so it passes as
        // an absent record; the other two are errors that also end the reading by clearing both
        // flags.
        for (const ByteVector& part : {ByteVector{0x41}, ByteVector{0x41, 0x00, 0x00}, cut}) {
            request->PartIndex = 0;
            request->MorePartsFlag = 1;
            std::int32_t more = -1;
            EXPECT_EQ(caller::Unpack(plugin, request, part, false, nullptr, nullptr, &more),
                      part.size() == 3 ? PLUGIN_OK : PLUGIN_ERR_SHORT)
                << model << " " << part.size();
            if (part.size() != 3) {
                EXPECT_EQ(more, 0);
                EXPECT_EQ(request->MorePartsFlag, 0);
            }
        }

        // A whole record, then one whose parts are all of another day.
        std::vector<ByteVector> parts;
        if (plus) {
            for (int p = 0; p < 3; ++p) {
                parts.push_back(RecordAnswer61(186, time));
                PutU32(parts.back(), 2 + 4, 4242);
            }
        } else {
            parts = Parts61(time, Is(model, "ENRI61M"));
            PutU16(parts[0], 2 + 4, 4242);
        }
        ASSERT_NE(caller::ReadWholeRecord(plugin, request, parts).line.find("\t4242\f"),
                  std::string::npos);
        // Moves each record's time five days on, far outside the daily window, and leaves the
        // values as they were. The 4242 is thus still in the answers, and only the time check
        // keeps it out of the line.
        for (ByteVector& part : parts)
            PutU32(part, 2, time + 5 * 86400);
        const caller::MultiPartRun later = caller::ReadWholeRecord(plugin, request, parts);
        EXPECT_EQ(later.line.find("\t4242\f"), std::string::npos) << model;
        EXPECT_EQ(Cells(later.line).back(), "Нет данных");
    }
}

TEST(Enri61Archive, MultiPartBlockIsUsedWithinItsSize) {
    const std::uint32_t time = Seconds(2009, 3, 17, 0, 0, 0);
    caller::Request request;
    caller::AskRecord(request, 20, kDaily, Date(2009, 3, 17));
    ASSERT_EQ(caller::Unpack(Model("ENRI61M"), request, RecordAnswer61(18, time)), PLUGIN_OK);
    const std::uint8_t* copy = request.Copy();
    // 20 bytes of answer plus 10: too small for the parts, whose last slot alone begins at 554.
    ASSERT_EQ(request.CopySize(), 30U);

    // A record copy left behind the slot is not taken for the parts' block.
    request->RequestKind = 18;
    ASSERT_EQ(caller::ReadWholeRecord(Model("ENRI61M"), request, Parts61(time, true)).codes.back(),
              PLUGIN_OK);
    EXPECT_NE(request.Copy(), copy);
    EXPECT_EQ(request.CopySize(), 1024U);

    // The caller's own block (not one of the pair) is used as it is.
    std::vector<std::uint8_t> own(1100, 0xEE);
    PluginByteArray slot{.Data = own.data(), .Size = own.size()};
    request.ReleaseCopies();
    request->AnswerCopySlot = &slot;
    ASSERT_EQ(caller::ReadWholeRecord(Model("ENRI61M"), request, Parts61(time, true)).codes.back(),
              PLUGIN_OK);
    EXPECT_EQ(slot.Data, own.data());
    EXPECT_EQ(own[554], 1);
    EXPECT_EQ(own[1024], 0xEE);
    // The slot and its buffer are declared after the request and are destroyed before it, so the
    // request must not keep pointing at them. The next check also relies on the empty pointer.
    request->AnswerCopySlot = nullptr;

    // Without a slot, or without a period, there is nowhere to put the parts.
    request->PartIndex = 0;
    EXPECT_EQ(caller::Unpack(Model("ENRI61M"), request, RecordAnswer61(172, time)),
              PLUGIN_ERR_ARGUMENT);
    // The slot is still missing here, yet the code differs from the one above: the period is
    // checked before the slot.
    request->DeviceCode = 1017;
    EXPECT_EQ(caller::Unpack(Model("ENRI61M"), request, RecordAnswer61(172, time)),
              PLUGIN_ERR_UNSUPPORTED);
}

TEST(Enri61Archive, TotalsRecordOnlyWhereTheModelHasIt) {
    const std::uint32_t time = Seconds(2009, 3, 17, 0, 0, 0);
    ByteVector answer = RecordAnswer61(78, time);
    // The ninth counter, at 4 + 8 * 8 = 68 in the record. Its whole part is signed, and with a
    // zero fraction it gives -1.
    PutU32(answer, 2 + 68, 0xFFFFFFFF); // Wгв3итог -1
    for (const char* model : kFamily61) {
        caller::Request request;
        caller::AskRecord(request, 26, kDaily, Date(2009, 3, 17));
        const std::int32_t rc = caller::Unpack(Model(model), request, answer);
        if (Is(model, "ENRI61")) {
            EXPECT_EQ(rc, PLUGIN_ERR_UNSUPPORTED);
            continue;
        }
        ASSERT_EQ(rc, PLUGIN_OK);
        const auto cells = Cells(request.Output());
        // ENRI61M shows the stamp, DopUkazatel and nine totals. ENRI61M_plus accepts the record
        // but has no columns for it, so only the first two cells remain.
        ASSERT_EQ(cells.size(), Is(model, "ENRI61M") ? 11U : 2U) << model;
        if (Is(model, "ENRI61M")) {
            EXPECT_EQ(cells[2], "0.0000000");
            EXPECT_EQ(cells[10], "-1.0000000");
        }
    }
}

} // namespace
