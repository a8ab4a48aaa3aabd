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
using PriyomBytes = std::vector<std::uint8_t>;

// The reading task of the collector and the answer of its information read,
// field by field in the order the library expects. Every field starts
// defined: the library reads what the program leaves alone.
struct CollectorTask {
    std::string Reserved0;
    std::int32_t Reserved4 = 0;
    std::int32_t Depth = 0;   // days back when reading by depth, else 0
    std::string ArchiveKinds; // "1" hourly, "2" daily, "3" both
    std::string StartCopy;
    std::string EndCopy;
    std::string Start; // "5.03.24 10:00:00"; empty when reading by depth
    std::string End;
    std::vector<std::string> Texts;
    std::int32_t Reserved34 = 0;
    std::int32_t EntryCount = 0; // written by the information read
};

// A date and time as the notebook archive decoder takes it.
struct PriyomDateTime {
    std::int32_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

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
using SetNAKOTaskNewStyleGlubFn = int(int target, int reserved, int mode, CollectorTask* task,
                                      PriyomFrame* frame, int speed, PriyomRect rect,
                                      const std::string* animation);
using GetNKAddInformationNewStyleFn = int(int target, int reserved, int mode, CollectorTask* task,
                                          PriyomFrame* frame, int* speed, PriyomRect rect,
                                          const std::string* animation);
// `count` holds the bytes asked for and returns the bytes read.
using GetNKFlashAreaNewStyleFn = int(int target, int reserved1, int mode, int reserved2, int* count,
                                     std::uint8_t* buffer, PriyomFrame* frame, int speed,
                                     PriyomRect rect, const std::string* animation);
using GetUnitsNotebookNewStyleFn = int(int typeCode, const PriyomBytes* record, PriyomWords* units,
                                       std::string* identText, std::string* secondText,
                                       std::string* scratch, std::uint32_t* number,
                                       PriyomFrame* frame, PriyomRect rect, PriyomTexts* lines);
// Appends the archive lines of the record for the period, oldest record first.
using GetFullArcNotebookNewStyleFn = int(int typeCode, int selector, const PriyomBytes* record,
                                         PriyomTexts* archive, PriyomFrame* frame, PriyomRect rect,
                                         const PriyomDateTime* start, const PriyomDateTime* end,
                                         const std::string* animation);
}

// Export names, exactly as the library spells them.
inline constexpr const char* kStartPortNewStyle = "StartPortNewStyle";
inline constexpr const char* kDialPhoneNewStyle = "DialPhoneNewStyle";
inline constexpr const char* kHangupPhone = "HangupPhone";
inline constexpr const char* kGetPhoneUnitsNewStyle = "GetPhoneUnitsNewStyle";
inline constexpr const char* kGetPhoneFullArcNewStyle = "GetPhoneFullArcNewStyle";
inline constexpr const char* kSetNAKOTaskNewStyleGlub = "SetNAKOTaskNewStyleGlub";
inline constexpr const char* kGetNKAddInformationNewStyle = "GetNKAddInformationNewStyle";
inline constexpr const char* kGetNKFlashAreaNewStyle = "GetNKFlashAreaNewStyle";
inline constexpr const char* kGetUnitsNotebookNewStyle = "GetUnitsNotebookNewStyle";
inline constexpr const char* kGetFullArcNotebookNewStyle = "GetFullArcNotebookNewStyle";

// The library's base name; platform::LibraryFileName gives the file name.
inline constexpr const char* kPriyomLibrary = "Priyom";

// The constants the program passes (their meaning is the library's).
inline constexpr int kPriyomStartMode = 7;
inline constexpr int kPriyomReadMode = 2;
inline constexpr int kPriyomLinkPort = 2;
inline constexpr int kPriyomLinkOther = 1;
inline constexpr const char* kPriyomAnimation = "Getdata.avi";
inline constexpr const char* kCollectorAnimation = "Getdatahhu.avi";
// The collector calls: 100, 0, 3, and the collector's speed.
inline constexpr int kCollectorTarget = 100;
inline constexpr int kCollectorMode = 3;
inline constexpr int kCollectorSpeed = 115200;
