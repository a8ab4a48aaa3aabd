#pragma once

#include "view/Printing.h"

#include <QScrollArea>

class ReportCanvas;

// The report view of the main window: a scroll area whose content is the
// report drawn page by page; the scroll size is set by each draw.
class CSvod_6XView : public QScrollArea {
    Q_OBJECT
public:
    // Fills the column layout; until the first draw the view cannot scroll.
    explicit CSvod_6XView(QWidget* parent = nullptr);
    ~CSvod_6XView() override;

    // Draws at once on a device of the view (its state changes happen now,
    // before the caller writes LastRep.rpt) and schedules the repaint.
    void DrawNow();

    // The print command of the main frame.
    view::PrintResult PrintReport();

    // The drawn area, 0 x 0 before the first draw with a report.
    QSize ContentSize() const;

private:
    void LayOutNow();

    ReportCanvas* canvas_;
};
