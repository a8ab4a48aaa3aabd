/*
 * Turns the communication library's numbers into messages for the user. A reading's result code
 * goes through a table, while a failed link is judged by its message first and its wParam second,
 * because the same wParam can mean different things under different messages.
 */
#include "link/LinkTexts.h"

#include "link/PriyomApi.h"
#include "state/ReportState.h"

#include <array>

namespace {

struct ResultText {
    int code;
    const char* text;
};

// Codes sharing a text stand together; the lookup compares each code in turn, so the table needs
// no numeric order.
constexpr std::array kResultTexts{
    ResultText{.code = 2, .text = "Операция прервана пользователем"},
    ResultText{.code = 6, .text = "Операция прервана пользователем"},
    ResultText{.code = 3, .text = "Ошибка DDE-операции"},
    ResultText{.code = 5, .text = "Ошибка DDE-операции"},
    ResultText{.code = 7, .text = "Ошибки в структуре ответа"},
    ResultText{.code = 10, .text = "Ошибки в структуре ответа"},
    ResultText{.code = 8, .text = "Запрошенных данных нет в приборе"},
    ResultText{.code = 11, .text = "Запрошенных данных нет в приборе"},
    ResultText{.code = 9, .text = "Закончился таймаут ожидания"},
    ResultText{.code = 12, .text = "Не удалось установить связь с сервером"},
    ResultText{.code = 13, .text = "Версия прибора не поддерживается"},
    ResultText{.code = 20, .text = "Неверный тип прибора"},
    ResultText{.code = 21, .text = "Соединение прервано"},
    ResultText{.code = 22, .text = "Ошибка при разборе файла"},
};

} // namespace

// Code 0 gives an empty text, 9 the timeout text, and an unlisted code such as 4 the general one
// at the end.
std::string ReadingResultText(int code) {
    if (code == LINK_RC_OK)
        return {};
    for (const ResultText& entry : kResultTexts)
        if (entry.code == code)
            return entry.text;
    return "Общая ошибка получения архива";
}

// wParam 25 means a busy line only under WM_LINK_NOT_ESTABLISHED; under WM_LINK_LOST it gives the
// general dialling error.
std::optional<std::string> LinkFailureText(unsigned message, long wParam, int choice) {
    switch (message) {
    case WM_LINK_LOST:
        if (wParam == 0)
            return "Соединение прервано";
        if (wParam == 31)
            return "Нет подходящего модема";
        return "Ошибка при наборе номера";
    case WM_LINK_NOT_ESTABLISHED:
        if (wParam == 25)
            return "Линия занята";
        if (wParam == 26)
            return "Абонент не отвечает";
        if (wParam == 30)
            return choice == LINK_PORT ? "Нет доступа к COM-порту" : "Соединение прервано";
        // No text here means only that no message box appears; MeterLink still hangs up and clears
        // its busy state.
        return std::nullopt;
    case WM_LINK_ABORTED:
        return "Соединение прервано пользователем";
    default:
        return std::nullopt;
    }
}
