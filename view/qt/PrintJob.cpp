/*
 * Runs one print of the shown report through a printer object made by a separately loaded library.
 * PrintShownReport builds a back end for the one job and hands it to view::PrintReport;
 * ChoosePrinter must return Choice::Printer before Printer() is called, since only then does the
 * device exist.
 */
#include "view/qt/PrintJob.h"

#include "platform/DynamicLibrary.h"
#include "platform/qt/QtDeviceContext.h"

#include <QCoreApplication>

#include <map>

namespace {

// A folder's library is loaded once and never unloaded: Qt's print support
// keeps plug-ins and registrations of its own for as long as the program runs.
std::unique_ptr<QtPrinter> MakePrinter(const std::filesystem::path& folder) {
    // Held by a raw pointer so that no destructor unloads the libraries at exit.
    static auto* loaded = new std::map<std::filesystem::path, platform::DynamicLibrary>;
    platform::DynamicLibrary& library = (*loaded)[folder];
    // A failed load leaves the entry unloaded, so the next print tries again.
    if (!library.IsLoaded() &&
        !library.Load(folder / platform::LibraryFileName(kPrintSupportLibrary)))
        return nullptr;
    auto* create = library.Find<CreatePrinterFn>(kCreatePrinterEntry);
    return std::unique_ptr<QtPrinter>(create ? create() : nullptr);
}

} // namespace

QtPrintBackend::QtPrintBackend(QWidget* parent, Chooser chooser, std::filesystem::path folder)
    : parent_(parent), chooser_(std::move(chooser)), folder_(std::move(folder)) {}

// Defined here, where QtDeviceContext is complete; the device goes before the printer it draws on,
// being declared after it.
QtPrintBackend::~QtPrintBackend() = default;

std::filesystem::path QtPrintBackend::ProgramFolder() {
    return std::filesystem::path(QCoreApplication::applicationDirPath().toStdU16String());
}

view::PrintBackend::Choice QtPrintBackend::ChoosePrinter(view::Orientation orientation) {
    printer_ = MakePrinter(folder_);
    if (!printer_)
        return Choice::NoPrinter;
    if (!printer_->Choose(orientation == view::Orientation::Portrait ? QPageLayout::Portrait
                                                                     : QPageLayout::Landscape,
                          parent_, chooser_))
        return Choice::Cancelled;
    // Asked only after the choice, which may have changed the printer.
    if (!printer_->IsValid())
        return Choice::NoPrinter;
    device_ = std::make_unique<platform::QtDeviceContext>(*printer_);
    return Choice::Printer;
}

platform::DeviceContext& QtPrintBackend::Printer() {
    return *device_;
}

view::PrintResult PrintShownReport(QWidget* parent) {
    QtPrintBackend backend(parent);
    return view::PrintReport(backend);
}
