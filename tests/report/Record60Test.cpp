/*
 * Checks how MakeInterval60 turns two readings into one interval: counters become later minus
 * earlier, t and P are taken from the later reading, and an invalid reading on either side leaves
 * status fields only. The fixture holds both readings and the result, while the archive kind that
 * decides how times are computed comes from the global g_Meter, so the report state is reset
 * around every test.
 */
#include "report/Record60.h"

#include "state/ReportState.h"

#include <gtest/gtest.h>

namespace {

// Gives a record already marked valid, since a pair with an invalid side yields none of the values
// under test.
IntervalRecord60 Reading() {
    IntervalRecord60 r;
    r.Valid = 1;
    return r;
}

class Interval60 : public ::testing::Test {
protected:
    void SetUp() override { ResetReportState(); }
    void TearDown() override { ResetReportState(); }
    IntervalRecord60 later = Reading(), earlier = Reading(), out;
};

TEST_F(Interval60, CountersAreDifferenced) {
    later.m[3] = 120.5;
    earlier.m[3] = 100.25;
    later.m[0] = 5;
    earlier.m[0] = 999995; // roll-over is the builder's
    later.Systems[1][kW2] = 50;
    earlier.Systems[1][kW2] = 20;
    later.Wsum = 7;
    earlier.Wsum = 2;
    later.t[2] = 4512;
    later.P[2] = 310;
    earlier.t[2] = 1;
    MakeInterval60(out, later, earlier);
    EXPECT_EQ(out.Valid, 1);
    EXPECT_DOUBLE_EQ(out.m[3], 20.25);
    EXPECT_DOUBLE_EQ(out.m[0], -999990);
    EXPECT_DOUBLE_EQ(out.Systems[1][kW2], 30);
    EXPECT_DOUBLE_EQ(out.Wsum, 5);
    EXPECT_EQ(out.t[2], 4512);
    EXPECT_DOUBLE_EQ(out.P[2], 310);
}

TEST_F(Interval60, TimesByArchiveKind) {
    struct Case {
        int archiveKind;
        double operating, failure, abnormal;
    };
    // Later Tраб 90 000 s, Tотк 3600 s, TНС21 7200 s; earlier 3600, 0, 3600.
    const Case cases[] = {
        // Cumulative: differences, in minutes and hours; failure comes from the readings.
        {.archiveKind = ARCHIVE_CUMULATIVE, .operating = 1440, .failure = 0, .abnormal = 1},
        // Per interval: the later reading alone.
        {.archiveKind = 1, .operating = 1500, .failure = 1, .abnormal = 2},
    };
    // Cumulative operating time is (90000 - 3600) / 60 = 1440 minutes and abnormal time (7200 -
    // 3600) / 3600 = 1 hour; per interval the later reading gives 90000 / 60 = 1500 and 7200 /
    // 3600 = 2. W1 is 10 - 4 = 6 under both kinds.
    later.Systems[1][kOperating] = 90000;
    earlier.Systems[1][kOperating] = 3600;
    later.Systems[1][kFailure] = 3600;
    later.Systems[1][kAbnormal2] = 7200;
    earlier.Systems[1][kAbnormal2] = 3600;
    later.Systems[1][kW1] = 10;
    earlier.Systems[1][kW1] = 4;
    for (const Case& c : cases) {
        g_Meter.ArchiveKind = c.archiveKind;
        MakeInterval60(out, later, earlier);
        EXPECT_DOUBLE_EQ(out.Systems[1][kOperating], c.operating) << c.archiveKind;
        EXPECT_DOUBLE_EQ(out.Systems[1][kFailure], c.failure) << c.archiveKind;
        EXPECT_DOUBLE_EQ(out.Systems[1][kAbnormal2], c.abnormal) << c.archiveKind;
        EXPECT_DOUBLE_EQ(out.Systems[1][kW1], 6) << c.archiveKind;
    }
}

TEST_F(Interval60, InvalidReadingGivesStatusOnly) {
    // The first pass has the earlier reading invalid, the second the later one; the status comes
    // from the later reading in both.
    for (const bool laterValid : {true, false}) {
        later = Reading();
        later.Valid = laterValid;
        earlier = Reading();
        earlier.Valid = !laterValid;
        later.CC[4] = 0x21;
        later.CC_TC[2] = 3;
        later.m[1] = 5;
        later.t[1] = 200;
        later.Systems[0][kOperating] = 60;
        // The target is reused between passes, so MakeInterval60 has to clear what it held before.
        out.GapFilled = 1;
        MakeInterval60(out, later, earlier);
        EXPECT_EQ(out.Valid, 0);
        EXPECT_EQ(out.CC[4], 0x21);
        EXPECT_EQ(out.CC_TC[2], 3);
        EXPECT_EQ(out.m[1], 0);
        EXPECT_EQ(out.t[1], 0);
        EXPECT_EQ(out.Systems[0][kOperating], 0);
        EXPECT_EQ(out.GapFilled, 0);
    }
}

} // namespace
