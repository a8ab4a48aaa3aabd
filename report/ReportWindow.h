#pragma once

#include <string>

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
