#pragma once

#include <optional>
#include <string>

// The communication library's reading result codes (identification, archive
// and collector reads).
enum ReadingResult : int {
    LINK_RC_OK = 0,
    LINK_RC_ABORTED = 2,    // also 6
    LINK_RC_DDE = 3,        // also 5
    LINK_RC_BAD_ANSWER = 7, // also 10
    LINK_RC_NO_DATA = 8,    // also 11
    LINK_RC_TIMEOUT = 9,
    LINK_RC_NO_SERVER = 12,
    LINK_RC_VERSION = 13,
    LINK_RC_DEVICE_TYPE = 20,
    LINK_RC_BROKEN = 21,
    LINK_RC_PARSE = 22,
    LINK_RC_OTHER = 1, // and every code not listed
};

inline constexpr const char* kPriyomLibraryMissing = "Ошибка при загрузке библиотеки Priyom.dll";
inline constexpr const char* kPriyomEntryMissing =
    "Ошибка при загрузке функции из библиотеки Priyom.dll";

// The message for a reading result code; empty for LINK_RC_OK.
std::string ReadingResultText(int code);

// The message after a failed or cancelled link, by the library's message and
// its wParam; none where the link ends silently. `choice` is the link kind.
std::optional<std::string> LinkFailureText(unsigned message, long wParam, int choice);
