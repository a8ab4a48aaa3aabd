/*
 * Lets the user set up a QPrinter and gives view::PrintReport a device built on it. The dialog and
 * the device share the one printer held by the back end. ChoosePrinter must have returned
 * Choice::Printer before Printer is called, since only that path creates the device.
 */
#include "view/qt/PrintJob.h"

#include "platform/qt/QtDeviceContext.h"

#include <QPageLayout>
#include <QPrintDialog>

QtPrintBackend::QtPrintBackend(QWidget* parent, Chooser chooser)
    : parent_(parent), chooser_(std::move(chooser)), printer_(QPrinter::HighResolution) {}

// Defined here because unique_ptr needs the complete QtDeviceContext to delete it, and the header
// only forward declares that type.
QtPrintBackend::~QtPrintBackend() = default;

bool QtPrintBackend::ShowPrintDialog(QPrinter& printer, QWidget* parent) {
    QPrintDialog dialog(&printer, parent);
    dialog.setPrintRange(QAbstractPrintDialog::AllPages);
    // setOptions replaces the whole set, so an option not listed here is off.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize |
                      QAbstractPrintDialog::PrintCollateCopies);
    return dialog.exec() == QDialog::Accepted;
}

view::PrintBackend::Choice QtPrintBackend::ChoosePrinter(view::Orientation orientation) {
    // Set before the chooser runs, so the dialog opens with this orientation and the user can
    // still change it.
    printer_.setPageOrientation(orientation == view::Orientation::Portrait
                                    ? QPageLayout::Portrait
                                    : QPageLayout::Landscape);
    if (!chooser_(printer_, parent_))
        return Choice::Cancelled;
    if (!printer_.isValid())
        return Choice::NoPrinter;
    // The device keeps a pointer to printer_, which is declared before device_ and so outlives it.
    device_ = std::make_unique<platform::QtDeviceContext>(&printer_);
    return Choice::Printer;
}

platform::DeviceContext& QtPrintBackend::Printer() {
    return *device_;
}

view::PrintResult PrintShownReport(QWidget* parent) {
    QtPrintBackend backend(parent);
    return view::PrintReport(backend);
}
