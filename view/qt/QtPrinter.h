#pragma once

#include "platform/qt/PrintTarget.h"

#include <QPageLayout>

#include <functional>

class QPrinter;
class QWidget;

// The printer of one print. Qt's print support lives in a library of its
// own beside the program, loaded at the first print, so that a start does
// not load it; the library makes these through its one entry point.
class QtPrinter : public platform::PrintTarget {
public:
    // Picks the printer and its settings; false when the user cancels.
    using Chooser = std::function<bool(QPrinter& printer, QWidget* parent)>;

    // Presets the orientation, then lets `chooser` pick the printer: the
    // print dialog with all pages, no page range, no selection and no
    // current page when it is empty; the PDF printer is one of the printers.
    virtual bool Choose(QPageLayout::Orientation orientation, QWidget* parent,
                        const Chooser& chooser) = 0;
    // A printer a job can go to.
    virtual bool IsValid() const = 0;
    virtual QPrinter& Printer() = 0;
};

// The library's base name (platform::LibraryFileName gives its file name)
// and its entry point, which makes a printer the caller owns.
inline constexpr const char* kPrintSupportLibrary = "SvodPrint";
inline constexpr const char* kCreatePrinterEntry = "CreatePrinter";
using CreatePrinterFn = QtPrinter*();
