/*
 * Checks the two functions that turn codes of the communication library into messages for the
 * user: one for the result of a reading, one for a link that failed. Both are called directly with
 * a table of codes, with no link or library behind them. The texts are compared in full, so a
 * change of wording has to be made here too.
 */
#include "link/LinkTexts.h"

#include "link/PriyomApi.h"
#include "state/ReportState.h"

#include <gtest/gtest.h>

namespace {

// Several codes share a message, and 0 gives an empty text because a success has nothing to
// report. Codes without an entry of their own, such as 14, 23 or -1, fall back to the general
// error.
TEST(ReadingResultText, EveryCodeOfTheLibraryHasItsMessage) {
    const struct {
        int code;
        const char* text;
    } cases[] = {
        {0, ""},
        {2, "Операция прервана пользователем"},
        {6, "Операция прервана пользователем"},
        {3, "Ошибка DDE-операции"},
        {5, "Ошибка DDE-операции"},
        {7, "Ошибки в структуре ответа"},
        {10, "Ошибки в структуре ответа"},
        {8, "Запрошенных данных нет в приборе"},
        {11, "Запрошенных данных нет в приборе"},
        {9, "Закончился таймаут ожидания"},
        {12, "Не удалось установить связь с сервером"},
        {13, "Версия прибора не поддерживается"},
        {20, "Неверный тип прибора"},
        {21, "Соединение прервано"},
        {22, "Ошибка при разборе файла"},
        {1, "Общая ошибка получения архива"},
        {4, "Общая ошибка получения архива"},
        {14, "Общая ошибка получения архива"},
        {19, "Общая ошибка получения архива"},
        {23, "Общая ошибка получения архива"},
        {-1, "Общая ошибка получения архива"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadingResultText(c.code), c.text) << c.code;
}

// The same code can read differently by link kind: 30 means no access to the COM port on
// LINK_PORT, but a broken connection on the other two. Code 27 gives no message at all, and an
// abort by the user reads the same with 0 and with 99.
TEST(LinkFailureText, ByMessageWParamAndLinkKind) {
    const struct {
        unsigned message;
        long wParam;
        int choice;
        const char* text; // null: no message
    } cases[] = {
        {WM_LINK_LOST, 0, LINK_PORT, "Соединение прервано"},
        {WM_LINK_LOST, 31, LINK_PHONE, "Нет подходящего модема"},
        {WM_LINK_LOST, 7, LINK_PHONE, "Ошибка при наборе номера"},
        {WM_LINK_NOT_ESTABLISHED, 25, LINK_PHONE, "Линия занята"},
        {WM_LINK_NOT_ESTABLISHED, 26, LINK_PHONE, "Абонент не отвечает"},
        {WM_LINK_NOT_ESTABLISHED, 30, LINK_PORT, "Нет доступа к COM-порту"},
        {WM_LINK_NOT_ESTABLISHED, 30, LINK_PHONE, "Соединение прервано"},
        {WM_LINK_NOT_ESTABLISHED, 30, LINK_COLLECTOR, "Соединение прервано"},
        {WM_LINK_NOT_ESTABLISHED, 27, LINK_PORT, nullptr},
        {WM_LINK_ABORTED, 0, LINK_PORT, "Соединение прервано пользователем"},
        {WM_LINK_ABORTED, 99, LINK_PHONE, "Соединение прервано пользователем"},
    };
    for (const auto& c : cases) {
        const auto text = LinkFailureText(c.message, c.wParam, c.choice);
        if (c.text)
            EXPECT_EQ(text.value_or("<none>"), c.text) << c.message << " " << c.wParam;
        else
            EXPECT_FALSE(text.has_value()) << c.message << " " << c.wParam;
    }
}

} // namespace
