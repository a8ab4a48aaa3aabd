/*
 * Decides which pages of the report go on paper and in which orientation, then sends them as one
 * printer job. PrintReport first checks the link and that the report was drawn, then builds the
 * plan from the model row, form and header, and only then asks the backend for a printer. The
 * plan's routine draws each page between StartPage and EndPage.
 */
#include "view/Printing.h"

#include "platform/Environment.h"
#include "state/ReportState.h"

namespace view {

namespace {

bool Selected(std::size_t system) {
    return g_Header.Systems[system] == "1";
}

// Pages 1 .. 6, two per selected heat system.
std::vector<int> PagePairsOfSystems() {
    std::vector<int> pages;
    // Integer division pairs the pages: 1 and 2 belong to system 0, 3 and 4 to system 1. Systems 0
    // and 2 ticked give 1, 2, 5, 6; none ticked gives an empty list.
    for (int k = 1; k <= 6; ++k)
        if (Selected(static_cast<std::size_t>((k - 1) / 2)))
            pages.push_back(k);
    return pages;
}

PrintResult Fail(const char* message, PrintResult result) {
    platform::ShowMessage(message, platform::Notifier::Icon::None);
    return result;
}

} // namespace

PrintPlan PlanPrint() {
    const ModelRow& model = ModelOrEnri60(g_Meter.ModelCode);
    PrintPlan plan{.routine = DrawRoutineFor(model.drawing),
                   .pages = {},
                   .orientation = g_Report.FormName == kFormA0 ? Orientation::Portrait
                                                               : Orientation::Landscape};
    switch (model.pages) {
    case PageSet::TwoPerSystem:
        plan.pages = PagePairsOfSystems();
        break;
    case PageSet::TwoAndColdWater:
        plan.pages = {1, 2};
        // PaperSizeMm makes the same choice with its 630 mm, three landscape pages, so the two
        // must change together.
        if (g_Header.ColdWaterTemp.empty())
            plan.pages.push_back(3);
        break;
    case PageSet::Two:
        plan.pages = {1, 2};
        break;
    case PageSet::ByForm:
        if (g_Report.FormName == kFormA0) {
            // Page numbers follow the system and are not closed up: the first and third ticked
            // give pages 1 and 3.
            for (int k = 1; k <= 3; ++k)
                if (Selected(static_cast<std::size_t>(k - 1)))
                    plan.pages.push_back(k);
        } else {
            plan.pages = {1, 2};
        }
        break;
    }
    return plan;
}

PrintResult PrintReport(PrintBackend& backend) {
    if (g_Link.Busy)
        return PrintResult::Busy;
    if (!g_Tables.Drawn)
        return Fail(kNothingToPrint, PrintResult::NothingToPrint);
    const PrintPlan plan = PlanPrint();
    // A job without a page would hand the printer an empty document.
    if (plan.pages.empty())
        return Fail(kNothingToPrint, PrintResult::NothingToPrint);
    switch (backend.ChoosePrinter(plan.orientation)) {
    case PrintBackend::Choice::Cancelled:
        return PrintResult::Cancelled;
    case PrintBackend::Choice::NoPrinter:
        return Fail(kNoPrinterContext, PrintResult::NoPrinter);
    case PrintBackend::Choice::Printer:
        break;
    }
    platform::DeviceContext& printer = backend.Printer();
    if (!printer.StartDoc(kPrintDocumentName))
        return Fail(kPrintFailed, PrintResult::Failed);
    // From here the document is open, so each early return has to call EndDoc first.
    for (const int page : plan.pages) {
        if (!printer.StartPage()) {
            printer.EndDoc();
            return Fail(kPrintFailed, PrintResult::Failed);
        }
        plan.routine(printer, page);
        if (!printer.EndPage()) {
            printer.EndDoc();
            return Fail(kPrintFailed, PrintResult::Failed);
        }
    }
    if (!printer.EndDoc())
        return Fail(kPrintFailed, PrintResult::Failed);
    return PrintResult::Printed;
}

} // namespace view
