#pragma once

#include "report/BuilderFrame.h"
#include "report/enri61/RecordLine61.h"
#include "report/enri61/ReportRows61.h"
#include "state/ReportState.h"

// The part of the frame both ЭНРИ-61 family builders share: their stamp and
// line rules, the rows from the column rules, the summary rows, and the
// archive without records losing its header line as well.
template <class Record> class FamilyBuilder61 : public report::RecordBuilder<Record> {
protected:
    FamilyBuilder61(const RowLayout& layout, RowCellTexts missing)
        : layout_(layout), missing_(missing), sums_(layout.ColumnCount) {}

    void ClearTotals() override { g_TimeTotals = {}; }

    report::TimeStamp ReadTimeStamp(const report::RecordLine& record) const override {
        return ReadStamp61(record.cells);
    }
    std::string RebuildLine(std::string_view line, const report::TimeStamp& stamp) const override {
        return RewriteRecordLine(line, stamp.text);
    }
    bool ShortArchiveKeepsHeader() const override { return false; }

    // An interval of the family depends on readings only, so each is made
    // when its row is, and a long archive does not hold them all at once.
    void AllocateRecords(std::size_t count) override { this->readings_.assign(count, Record{}); }
    void MakeIntervals() override {}

    // Row k ends at the record of line k + 3.
    typename report::BuilderFrame::Row MakeRow(std::size_t k, const std::string& /*stamp*/,
                                               bool summed) override {
        const std::string& end = this->RecordText(k + 3);
        RowTexts row = BuildRow(layout_, Interval(k), StampOfRow(end), summed, sums_,
                                OperatingHoursOf(), missing_);
        return {.all = std::move(row.All), .display = std::move(row.Display)};
    }
    std::string AveragesRow() override { return ::AveragesRow(layout_, sums_, OperatingTotals()); }
    std::string TotalsRow() override { return ::TotalsRow(layout_, sums_, OperatingTotals()); }

private:
    Record Interval(std::size_t k) const {
        Record interval =
            this->MakeInterval(this->readings_[k + 1], this->readings_[this->EarlierReading(k)]);
        this->RollOver(interval);
        return interval;
    }

    static OperatingHours OperatingHoursOf() {
        return {&g_TimeTotals.Systems[0].Operating, &g_TimeTotals.Systems[1].Operating,
                &g_TimeTotals.Systems[2].Operating};
    }
    static std::array<double, 3> OperatingTotals() {
        return {g_TimeTotals.Systems[0].Operating, g_TimeTotals.Systems[1].Operating,
                g_TimeTotals.Systems[2].Operating};
    }

    const RowLayout& layout_;
    RowCellTexts missing_;
    RowSums sums_;
};
