#pragma once

#include "app/ReportState.h"
#include "link/PriyomApi.h"
#include "platform/OleDate.h"

#include <memory>
#include <string>

class ReportWindow;
namespace platform {
class DynamicLibrary;
}

// Private messages of the main frame (the link messages are in PriyomApi.h).
constexpr unsigned WM_APP_STARTED = 0x464;
constexpr unsigned WM_SHOW_START_NOTICE = 0x650;
constexpr unsigned WM_LOAD_LAST_REPORT = 0x700;

// What the link needs of the main frame.
class LinkFrame {
public:
    virtual ~LinkFrame() = default;
    // Thread-safe: the library calls it from its own thread.
    virtual void PostFrameMessage(unsigned message, long wParam) = 0;
    virtual Rect FrameRect() const = 0; // screen coordinates
    virtual void ResetReportView() = 0;
    virtual void MaximizeWindow() = 0;
    virtual platform::OleDate StartPickerDate() const = 0;
    virtual platform::OleDate EndPickerDate() const = 0;
    virtual ReportWindow* Window() = 0;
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
    // 0 identified; 1 library error, shown, hung up; 2 library or entry point missing, shown.
    int ReadDeviceUnits();
    // 0 archive in g_Tables.ArchiveLines; 1 and 2 as ReadDeviceUnits.
    int ReadFullArchive();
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
