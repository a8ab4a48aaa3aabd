#pragma once

class QPagedPaintDevice;
class QString;

namespace platform {

// A printer as a device context prints on it. Qt's print support is loaded
// only when a print is asked for, so the device reaches the printer through
// this and never names it.
class PrintTarget {
public:
    virtual ~PrintTarget() = default;
    // The pages the painter opens on; newPage starts the next one.
    virtual QPagedPaintDevice& Pages() = 0;
    virtual void SetDocumentName(const QString& name) = 0;
    // The printer took the job in error (a file it cannot write, say).
    virtual bool Failed() const = 0;
};

} // namespace platform
