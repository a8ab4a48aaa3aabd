#pragma once

#include <string>

// The main frame's title without a report; a built report adds the meter's
// number.
inline constexpr const char* kTitleWithoutReport = "Отчет ЭНРИ-6X";
inline std::string ReportTitle(const std::string& meterNumber) {
    return std::string(kTitleWithoutReport) + " N " + meterNumber;
}

// What a builder needs of the main frame: its title, and drawing the active
// view at once (so the view's state changes happen before LastRep.rpt is
// written). Tests pass a fake; a null window skips both.
class ReportWindow {
public:
    virtual ~ReportWindow() = default;
    virtual void SetReportTitle(const std::string& title) = 0;
    virtual void DrawActiveView() = 0;
    // Marks the active view's whole client area for repainting (with erasing).
    virtual void InvalidateActiveView() {}
};
