/*
 * Turns two readings into the interval between them: masses, energies and Wsum are differenced,
 * while temperatures, pressures and status bits come from the later reading. How times are treated
 * depends on g_Meter.ArchiveKind.
 */
#include "report/Record60.h"

#include "state/ReportState.h"

void ClearRecord60(IntervalRecord60& record) {
    record = IntervalRecord60{};
}

IntervalRecord60& MakeInterval60(IntervalRecord60& out, const IntervalRecord60& later,
                                 const IntervalRecord60& earlier) {
    // Clearing comes before the inputs are read, so `out` must be neither of them.
    ClearRecord60(out);
    out.CC = later.CC;
    out.CC_TC = later.CC_TC;
    // The status bits are already copied, so an interval without data still carries them.
    if (!later.Valid || !earlier.Valid)
        return out;
    out.Valid = 1;
    out.t = later.t;
    out.P = later.P;
    for (std::size_t n = 0; n < kChannels60; ++n)
        out.m[n] = later.m[n] - earlier.m[n];
    const bool cumulative = g_Meter.ArchiveKind == ARCHIVE_CUMULATIVE;
    for (std::size_t k = 0; k < kSystems60; ++k) {
        const auto& l = later.Systems[k];
        const auto& e = earlier.Systems[k];
        auto& o = out.Systems[k];
        for (std::size_t w = kW1; w <= kW3; ++w)
            o[w] = l[w] - e[w];
        // A cumulative archive is differenced: 3600 s and then 10800 s of abnormal time give 2 h.
        // Otherwise the later reading is taken alone and only converted.
        if (cumulative) {
            // The view takes the failure times of a cumulative archive from the readings.
            o[kOperating] = (l[kOperating] - e[kOperating]) / 60;
            for (std::size_t a = kAbnormal1; a <= kAbnormal3; ++a)
                o[a] = (l[a] - e[a]) / 3600;
        } else {
            o[kOperating] = l[kOperating] / 60;
            o[kFailure] = l[kFailure] / 3600;
            for (std::size_t a = kAbnormal1; a <= kAbnormal3; ++a)
                o[a] = l[a] / 3600;
        }
    }
    out.Wsum = later.Wsum - earlier.Wsum;
    return out;
}
