#pragma once

#include "app/ReportState.h"
#include "platform/OleDate.h"

#include <functional>
#include <memory>
#include <string>

class ReportWindow;

// Private messages of the communication library and of the main frame.
constexpr unsigned WM_APP_STARTED = 0x464;
constexpr unsigned WM_LINK_NOTICE1 = 0x502;
constexpr unsigned WM_LINK_NOTICE2 = 0x503;
constexpr unsigned WM_LINK_LOST = 0x505;
constexpr unsigned WM_LINK_NOT_ESTABLISHED = 0x506;
constexpr unsigned WM_LINK_ABORTED = 0x507;
constexpr unsigned WM_LINK_CONNECTED = 0x508;
constexpr unsigned WM_LINK_NOTICE3 = 0x520;
constexpr unsigned WM_LINK_NOTICE4 = 0x530;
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
};

// The link to a meter through the communication library. The main frame owns
// one and routes the link commands and link messages to it.
class MeterLink {
public:
    explicit MeterLink(LinkFrame& frame);
    ~MeterLink();
    MeterLink(const MeterLink&) = delete;
    MeterLink& operator=(const MeterLink&) = delete;

    void OpenLink();
    void HangupLink();
    int ReadDeviceUnits();
    int ReadFullArchive();
    bool IsLibraryLoaded() const;

    // The link messages; true when handled (never to be dispatched further).
    bool HandleLinkMessage(unsigned message, long wParam);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
