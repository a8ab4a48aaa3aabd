#include "report/enri61/Builder61.h"

#include "platform/Format.h"
#include "report/enri61/ColumnTable61.h"
#include "report/enri61/FamilyBuilder61.h"

#include <array>
#include <memory>

namespace {

// The running totals of an ЭНРИ-61М in the order of the Access readings:
// Wтс, Mтс, Wгв of each heat system.
constexpr std::array<int, 9> kStartReadingColumns{209, 212, 215, 210, 213, 216, 211, 214, 217};

std::string_view TotalName(int id) {
    return TotalColumns61[static_cast<std::size_t>(id - kFirstTotalColumn61)];
}

// The archive delivers one value per interval: nothing is differenced, and
// values go to columns by their position in the line.
class Builder61 final : public FamilyBuilder61<IntervalRecord61> {
public:
    Builder61() : FamilyBuilder61(RowLayout61(), {.DisplayMissing = "-", .AllMissing = "-"}) {}

protected:
    std::unique_ptr<report::BuilderFrame> Fresh() const override {
        return std::make_unique<Builder61>();
    }
    std::span<const std::string_view> ColumnNames() const override { return ColumnTable61; }

    bool KeepsReadingLines() const override { return g_Meter.ModelCode == MODEL_61M; }

    void ParseInto(IntervalRecord61& record, const report::RecordLine& line) override {
        ParseRecordLine61(line.cells, record);
    }

    void FillAccessTables(std::optional<std::size_t> firstLine,
                          std::optional<std::size_t> lastLine) override {
        if (g_Meter.ModelCode != MODEL_61M)
            return;
        std::vector<std::string>& access = *g_Tables.AccessReadings;
        std::string columns;
        for (const int id : kStartReadingColumns)
            ((columns += '\t') += TotalName(id)) += '\f';
        access.push_back(std::move(columns));
        if (!firstLine) {
            access.resize(3);
            return;
        }
        for (const std::size_t line : {*firstLine, *lastLine})
            access.push_back(StartReadings(line));
    }

    IntervalRecord61 MakeInterval(const IntervalRecord61& later,
                                  const IntervalRecord61& /*earlier*/) const override {
        return later;
    }

private:
    // Taken whether or not the line carried them: a missing total reads 0.
    std::string StartReadings(std::size_t line) const {
        std::string text = AccessDateCell((*g_Tables.AllLines)[line]);
        for (const int id : kStartReadingColumns)
            text += platform::Format("%.3f\f", readings_[line - 2].Number(id));
        return text;
    }
};

} // namespace

int BuildReport61(ReportWindow* window, const std::vector<std::string>& archiveLines,
                  BuildScope scope) {
    Builder61 builder;
    return builder.Build(window, archiveLines, scope);
}
