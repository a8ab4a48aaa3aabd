#pragma once

// The contract of the communication library (Priyom): the entry points the
// program looks up by name, and the objects that cross the boundary. Program
// and library are built with the same compiler and standard library, so
// standard C++ objects pass by pointer as the maker's objects did. Every text
// that crosses is code page 1251.

#include "link/FrameMessages.h"

#include <cstdint>
#include <string>
#include <vector>

// Stands for the main frame window: the library posts its link messages
// through it, from its own thread.
struct PriyomFrame {
    // Must be safe to call from any thread.
    void (*Post)(void* context, unsigned message, long wParam) = nullptr;
    void* Context = nullptr;
};

// The library's messages to the frame are the WM_LINK_ ones of FrameMessages.h.

// Four signed 32-bit ints, passed by value.
struct PriyomRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};
static_assert(sizeof(PriyomRect) == 16);

// The progress window that a start returns. The library owns it; the program
// only shows and moves it.
class PriyomProgressWindow {
public:
    virtual PriyomRect WindowRect() const = 0; // screen coordinates
    virtual void ShowNormal() = 0;
    virtual void Move(int x, int y, int width, int height, bool repaint) = 0;

protected:
    ~PriyomProgressWindow() = default;
};

using PriyomTexts = std::vector<std::string>;
using PriyomWords = std::vector<std::uint16_t>;

extern "C" {
using StartPortNewStyleFn = int(int port, int speed, int mode, PriyomFrame* frame, PriyomRect rect,
                                PriyomProgressWindow** window);
using DialPhoneNewStyleFn = int(const std::string* phone, int mode, PriyomFrame* frame,
                                PriyomRect rect, int reserved1, int reserved2, int speed,
                                PriyomProgressWindow** window);
using HangupPhoneFn = int();
using GetPhoneUnitsNewStyleFn = int(int modelCode, int mode, PriyomWords* units, void* reserved,
                                    std::string* identText, std::string* secondText,
                                    std::string* scratch, std::uint32_t* number, PriyomFrame* frame,
                                    int linkKind, int speed, PriyomRect rect, int flag1, int flag2,
                                    PriyomTexts* lines, const std::string* animation);
using GetPhoneFullArcNewStyleFn = int(const std::string* request, int mode, PriyomTexts* archive,
                                      int reserved1, PriyomFrame* frame, int linkKind, int speed,
                                      int flag, PriyomRect rect, int reserved2,
                                      const std::string* animation);
}

// Export names, exactly as the library spells them.
inline constexpr const char* kStartPortNewStyle = "StartPortNewStyle";
inline constexpr const char* kDialPhoneNewStyle = "DialPhoneNewStyle";
inline constexpr const char* kHangupPhone = "HangupPhone";
inline constexpr const char* kGetPhoneUnitsNewStyle = "GetPhoneUnitsNewStyle";
inline constexpr const char* kGetPhoneFullArcNewStyle = "GetPhoneFullArcNewStyle";

// The library's base name; platform::LibraryFileName gives the file name.
inline constexpr const char* kPriyomLibrary = "Priyom";

// The constants the program passes (their meaning is the library's).
inline constexpr int kPriyomStartMode = 7;
inline constexpr int kPriyomReadMode = 2;
inline constexpr int kPriyomLinkPort = 2;
inline constexpr int kPriyomLinkOther = 1;
inline constexpr const char* kPriyomAnimation = "Getdata.avi";
