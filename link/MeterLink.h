#pragma once

#include "link/FrameMessages.h"
#include "link/MainWindow.h"
#include "link/PriyomApi.h"
#include "state/ReportState.h"

#include <memory>
#include <string>

namespace platform {
class DynamicLibrary;
}

// Results of the link's reads; the numbers are those the callers and tests know.
enum LinkReadResult : int {
    LINK_READ_DONE = 0,
    LINK_READ_FAILED = 1,
    LINK_READ_NO_LIBRARY = 2,
};

// What the link needs of the main frame besides the calls of MainWindow.
class LinkFrame : public virtual MainWindow {
public:
    // Thread-safe: the library calls it from its own thread.
    virtual void PostFrameMessage(unsigned message, long wParam) = 0;
    virtual Rect FrameRect() const = 0; // screen coordinates
    virtual void MaximizeWindow() = 0;
    // The active view back to its origin, vertical first, each with redraw.
    virtual void ScrollViewToOrigin() {}
    // An established collector link: write the task or read the collector.
    virtual void RunCollectorSession() {}
};

// The link to a meter through the communication library. The main frame owns
// one and routes the link commands and link messages to it.
class MeterLink {
public:
    explicit MeterLink(LinkFrame& frame);
    // Hangs up first when the library is loaded, then frees it.
    ~MeterLink();
    MeterLink(const MeterLink&) = delete;
    MeterLink& operator=(const MeterLink&) = delete;

    void OpenLink();
    void HangupLink();
    // LINK_READ_DONE identified; LINK_READ_FAILED library error, shown, hung
    // up; LINK_READ_NO_LIBRARY library or entry point missing, shown.
    LinkReadResult ReadDeviceUnits();
    // LINK_READ_DONE archive in g_Tables.ArchiveLines; the others as ReadDeviceUnits.
    LinkReadResult ReadFullArchive();
    bool IsLibraryLoaded() const;
    // The communication library, loaded from RootDir when it is not yet;
    // null when it cannot be.
    platform::DynamicLibrary* BindLibrary();
    // The frame as the library's calls name it.
    PriyomFrame* Target();

    // The main window closes: hang up when the library is loaded, then free
    // it. The library stays loaded when it cannot hang up a link that is open.
    void FreeLibrary();

    // The link messages and notices; true when handled (never to be
    // dispatched further). A link message that arrives while another is
    // being handled (a message box is open) is handled after it.
    bool HandleLinkMessage(unsigned message, long wParam);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
