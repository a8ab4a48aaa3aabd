// Each command of the main window reached the ways a user reaches it: its
// menu item, its accelerator and its toolbar button, each giving what its
// handler does.
#include "app/Settings.h"
#include "app/qt/MainFrame.h"
#include "link/LinkTexts.h"
#include "platform/Environment.h"
#include "state/ReportState.h"
#include "view/Printing.h"

#include <QAction>
#include <QApplication>
#include <QDateTimeEdit>
#include <QDialog>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

namespace {

// Installed as the platform clock for a test, so a window that takes its first dates from that
// clock starts the same on whatever day the tests run.
platform::OleDate FixedNow() {
    return platform::OleDate(2026, 10, 1, 9, 30, 0);
}

std::string Text(const QString& text) {
    return text.toStdString();
}

// The item at the end of `path` (popup titles, then the item's text), as the
// user finds it in the menu bar; null when there is none.
QAction* MenuItem(QMenuBar& bar, const std::vector<std::string>& path) {
    // One menu level is searched per path element: for Настройка, Панель инструментов, Сокращенная
    // the menu bar's items come first, then those of each popup found. Texts are compared whole,
    // and of two equal texts in one level the later item wins.
    QList<QAction*> items = bar.actions();
    QAction* found = nullptr;
    for (const std::string& text : path) {
        if (found) {
            if (!found->menu())
                return nullptr;
            items = found->menu()->actions();
        }
        // Cleared for each level, or a text missing here would return the parent popup as if it
        // were the item.
        found = nullptr;
        for (QAction* item : items)
            if (Text(item->text()) == text)
                found = item;
        if (!found)
            return nullptr;
    }
    return found;
}

// Needs a shown frame, since isVisible is false for the children of a hidden window, and a toolbar
// with the object name toolbar. The cast drops separators and embedded controls, whose widgets are
// not tool buttons. The pointers are the frame's and are good only while it lives.
std::vector<QToolButton*> VisibleButtons(CMainFrame& frame) {
    std::vector<QToolButton*> buttons;
    auto* bar = frame.findChild<QToolBar*>(QStringLiteral("toolbar"));
    for (QAction* item : bar->actions())
        if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(item));
            button && button->isVisible())
            buttons.push_back(button);
    return buttons;
}

// What the user can see of the window, to tell what a command changed.
struct Look {
    bool visible = false;
    std::string menus, buttons;
    std::map<std::string, bool> checks; // checkable menu items by their text
    int kind = 0, pending = 0;          // the report asked for, what a link would do
};

// Goes down through submenus and keeps the leaf items that can be checked. The map is keyed by
// text alone, so two such items with the same text in different menus would share one entry.
void AddChecks(const QList<QAction*>& items, std::map<std::string, bool>& checks) {
    for (QAction* item : items) {
        if (item->menu())
            AddChecks(item->menu()->actions(), checks);
        else if (item->isCheckable())
            checks[Text(item->text())] = item->isChecked();
    }
}

// Copies values instead of keeping widget pointers, so a look taken before a command still holds
// the old state after it.
Look LookAt(CMainFrame& frame) {
    Look look;
    look.visible = frame.isVisible();
    for (QAction* popup : frame.menuBar()->actions())
        look.menus += (look.menus.empty() ? "" : " ") + Text(popup->text());
    for (QToolButton* button : VisibleButtons(frame))
        look.buttons += (look.buttons.empty() ? "" : ", ") + Text(button->toolTip());
    AddChecks(frame.menuBar()->actions(), look.checks);
    look.kind = g_Report.Kind;
    look.pending = g_Link.PendingOperation;
    return look;
}

class MainFrameCommands : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SetClock(&FixedNow);
        root = std::filesystem::temp_directory_path() /
               ("svod_commands_" + std::to_string(::getpid()));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
    }
    void TearDown() override {
        platform::SetClock(nullptr);
        std::filesystem::remove_all(root);
        ResetReportState();
    }

    // Delivers what is queued now, such as layout and show events and timers that are due; it does
    // not wait for later ones.
    static void Settle() {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    // Starts the main window on the collector link with the extended toolbar
    // (every item and button is there then) or the short one, lets the user
    // do `use`, and lists what changed: messages, dialogs (each closed with
    // Cancel), opened documents, the window closing, the menu bar, the
    // visible buttons, check marks and the report the command asked for.
    std::vector<std::string> Seen(const std::function<void(CMainFrame&)>& use,
                                  bool shortToolbar = false) {
        // The report state is process-wide and env lasts for the whole test, so what the previous
        // command left is cleared first. The settings come before the frame because it starts from
        // them.
        ResetReportState();
        env.notifier.Clear();
        env.shell.opened.clear();
        auto& key = env.settings.Key(kSettingsKeyName);
        key["RootDir"] = root.string();
        key["StartMessage"] = std::string("0");
        key["Choice"] = std::int32_t{LINK_COLLECTOR};
        key["GlobPannel"] = std::int32_t{shortToolbar ? 0 : 1};
        CMainFrame frame;
        frame.show();
        Settle();
        // One day: Посуточный refuses the period before any link.
        frame.EndPicker()->setDateTime(frame.StartPicker()->dateTime());
        // Taken after start-up has settled and the dates are set; messages shown while starting
        // are then dropped, so that just the command's own count.
        const Look before = LookAt(frame);
        env.notifier.Clear();

        std::vector<std::string> seen;
        QTimer closer; // goes with this call, whether a dialog came or not
        closer.setSingleShot(true);
        // A modal dialog holds up use(frame) in its own event loop, which is where this timer
        // fires, notes the dialog and cancels it; the timer therefore has to be started before
        // use. Without a dialog it fires in other event processing and finds no modal widget. It
        // is single shot, so one dialog per command is handled.
        QObject::connect(&closer, &QTimer::timeout, [&seen] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            // Dialogs are noted while the command runs, so they precede messages in the list
            // whatever the real order was.
            seen.push_back(qobject_cast<QFileDialog*>(dialog)
                               ? "file dialog"
                               : "dialog " + Text(dialog->windowTitle()));
            dialog->reject();
        });
        closer.start(0);
        use(frame);
        Settle();

        const Look after = LookAt(frame);
        for (const std::string& text : env.notifier.Texts())
            seen.push_back("message " + text);
        for (const std::string& opened : env.shell.opened)
            seen.push_back("open " + opened);
        // A closed window ends the list here, since hiding it also hides its buttons: Выход gives
        // just closed, without a change of buttons.
        if (before.visible && !after.visible) {
            seen.push_back("closed");
            return seen;
        }
        if (after.menus != before.menus)
            seen.push_back("menus " + after.menus);
        if (after.buttons != before.buttons)
            seen.push_back("buttons " + after.buttons);
        // The map runs in byte order of the texts, which puts Расширенная before Сокращенная in
        // both toolbar rows of the table. An item missing from the earlier look is skipped, as
        // at() would throw for it.
        for (const auto& [text, checked] : after.checks)
            if (before.checks.count(text) && before.checks.at(text) != checked)
                seen.push_back((checked ? "checked " : "unchecked ") + text);
        // Listed on a change only: Почасовой expects daily report, so the frame has to start with
        // a Kind other than REPORT_DAILY.
        if (after.kind != before.kind)
            seen.push_back(after.kind == REPORT_DAILY ? "daily report" : "monthly report");
        // The number is an OP_ constant: 1 is OP_BUILD_REPORT, 3 is OP_READ_COLLECTOR.
        if (after.pending != before.pending)
            seen.push_back("link for " + std::to_string(after.pending));
        return seen;
    }

    platform::TestEnvironment env;
    std::filesystem::path root;
};

// One command: where the user finds it and what it does then.
struct Command {
    std::vector<std::string> menu; // empty: no menu item
    const char* accelerator;       // empty: none
    const char* button;            // the tooltip of its toolbar button; empty: none
    std::vector<std::string> seen;
    // Read by the menu test only; the accelerator and button tests start with the extended
    // toolbar.
    bool shortToolbar = false;
};

std::vector<Command> Commands(const std::filesystem::path& root) {
    const std::string libraryMissing = std::string("message ") + kPriyomLibraryMissing;
    // Tooltips in toolbar order, as LookAt joins them: eight buttons here, five in the short
    // toolbar, where loading, saving and the Access export drop out.
    const std::string extended = "buttons Посуточный отчет, Почасовой отчет, Печать, Загрузить, "
                                 "Сохранить, Передать данные в Access, Задание для НАКО-70, "
                                 "Чтение данных из НАКО-70";
    const std::string shortened = "buttons Посуточный отчет, Почасовой отчет, Печать, "
                                  "Задание для НАКО-70, Чтение данных из НАКО-70";
    // Two spaces after dialog mean that the window title itself begins with a space. The two
    // toolbar rows each start from the opposite toolbar, so that the choice makes a visible
    // change.
    return {
        {{"Файл", "Сохранить"},
         "",
         "Сохранить",
         {"message Не указаны типы сохраняемых файлов, сохранение невозможно"}},
        {{"Файл", "Загрузить"}, "", "Загрузить", {"file dialog"}},
        {{"Файл", "Передать в ACCESS"},
         "",
         "Передать данные в Access",
         {"message Для передачи данных в MS Access программа должна быть установлена  в "
          "папку\n" +
          platform::StandardProgramFolder()}},
        {{"Файл", "Задание для НАКО-70"},
         "",
         "Задание для НАКО-70",
         {"dialog  Запись задания в НАКО-70"}},
        {{"Файл", "Прочитать НАКО-70"},
         "",
         "Чтение данных из НАКО-70",
         {libraryMissing, "link for 3"}},
        {{"Файл", "Выход"}, "", "", {"closed"}},
        {{"Отчет", "Посуточный"},
         "Ctrl+O",
         "Посуточный отчет",
         {"message Неверно задан отчетный период", "link for 1"}},
        {{"Отчет", "Почасовой"},
         "Ctrl+S",
         "Почасовой отчет",
         {libraryMissing, "daily report", "link for 1"}},
        {{"Отчет", "Печать"},
         "Ctrl+P",
         "Печать",
         {std::string("message ") + view::kNothingToPrint}},
        {{"Настройка", "Данные для шапки"}, "Ctrl+D", "", {"dialog Данные для шапки"}},
        {{"Настройка", "Связь с прибором"}, "Ctrl+H", "", {"dialog Настройка связи"}},
        {{"Настройка", "Панель инструментов", "Сокращенная"},
         "",
         "",
         {"menus Отчет Настройка ?", shortened, "unchecked Расширенная", "checked Сокращенная"}},
        {{"Настройка", "Панель инструментов", "Расширенная"},
         "",
         "",
         {"menus Файл Отчет Настройка ?", extended, "checked Расширенная", "unchecked Сокращенная"},
         true},
        {{"Настройка", "Сохраняемые файлы", "Отчет во внутреннем формате, (.rpt)"},
         "",
         "",
         {"checked Отчет во внутреннем формате, (.rpt)"}},
        {{"Настройка", "Сохраняемые файлы", "Данные, используемые в шапке, (.hdr)"},
         "",
         "",
         {"checked Данные, используемые в шапке, (.hdr)"}},
        {{"Настройка", "Сохраняемые файлы", "Текстовая таблица, (.txt)"},
         "",
         "",
         {"checked Текстовая таблица, (.txt)"}},
        {{"?", "О программе..."}, "", "", {"dialog О программе Svod_6X"}},
        {{"?", "Руководство"}, "", "", {"open " + (root / "Manual.txt").string()}},
        {{"?", "КВЕРН на Web"}, "", "", {"open http://www.kvern.ru"}},
        // Accelerators without a command.
        {{}, "Ctrl+R", "", {}},
        {{}, "Alt+Return", "", {}},
    };
}

} // namespace

TEST_F(MainFrameCommands, EachMenuItemRunsItsCommand) {
    for (const Command& command : Commands(root)) {
        if (command.menu.empty())
            continue;
        SCOPED_TRACE(command.menu.back());
        const auto seen = Seen(
            [&](CMainFrame& frame) {
                QAction* item = MenuItem(*frame.menuBar(), command.menu);
                ASSERT_NE(item, nullptr);
                // On a disabled item trigger does nothing, so this tells a disabled item from a
                // command without effect.
                ASSERT_TRUE(item->isEnabled());
                item->trigger();
            },
            command.shortToolbar);
        EXPECT_EQ(seen, command.seen);
    }
}

TEST_F(MainFrameCommands, EachAcceleratorRunsItsCommand) {
    for (const Command& command : Commands(root)) {
        if (!*command.accelerator)
            continue;
        SCOPED_TRACE(command.accelerator);
        const auto seen = Seen([&](CMainFrame& frame) {
            // Shortcuts go to the active window, so the keys are sent only once the frame has
            // become active.
            frame.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
            QTest::keySequence(&frame, QKeySequence(QString::fromLatin1(command.accelerator)));
        });
        EXPECT_EQ(seen, command.seen);
    }
}

TEST_F(MainFrameCommands, EachToolbarButtonRunsItsCommand) {
    for (const Command& command : Commands(root)) {
        if (!*command.button)
            continue;
        SCOPED_TRACE(command.button);
        const auto seen = Seen([&](CMainFrame& frame) {
            QToolButton* button = nullptr;
            // Only visible buttons are searched, so one hidden by the toolbar choice counts as
            // missing.
            for (QToolButton* shown : VisibleButtons(frame))
                if (Text(shown->toolTip()) == command.button)
                    button = shown;
            ASSERT_NE(button, nullptr);
            button->click();
        });
        EXPECT_EQ(seen, command.seen);
    }
}

// The one item that stays disabled does nothing, however it is reached.
TEST_F(MainFrameCommands, InstrumentInterfaceStaysDisabled) {
    const auto seen = Seen([](CMainFrame& frame) {
        QAction* item = MenuItem(*frame.menuBar(), {"Настройка", "Приборный интерфейс"});
        ASSERT_NE(item, nullptr);
        EXPECT_FALSE(item->isEnabled());
        // Qt ignores trigger on a disabled action; the null check above keeps a missing item from
        // passing as one without effect.
        item->trigger();
    });
    EXPECT_TRUE(seen.empty());
}
