#pragma once

// The messages the main frame handles, with wParam carrying the reason.

// Posted by the communication library from its own thread.
inline constexpr unsigned WM_LINK_NOTICE1 = 0x502;
inline constexpr unsigned WM_LINK_NOTICE2 = 0x503;
inline constexpr unsigned WM_LINK_LOST = 0x505;
inline constexpr unsigned WM_LINK_NOT_ESTABLISHED = 0x506;
inline constexpr unsigned WM_LINK_ABORTED = 0x507;
inline constexpr unsigned WM_LINK_CONNECTED = 0x508;
inline constexpr unsigned WM_LINK_NOTICE3 = 0x520;
inline constexpr unsigned WM_LINK_NOTICE4 = 0x530;

// Posted by the frame to itself.
inline constexpr unsigned WM_APP_STARTED = 0x464;
inline constexpr unsigned WM_SHOW_START_NOTICE = 0x650;
inline constexpr unsigned WM_LOAD_LAST_REPORT = 0x700;
// Ends the program after a failed settings load.
inline constexpr unsigned WM_FRAME_CLOSE = 0x0010;
