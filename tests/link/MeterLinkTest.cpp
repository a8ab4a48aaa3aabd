/*
 * Drives MeterLink against a simulated Priyom library and checks the library calls, the message
 * boxes and the state left in g_Link and g_Settings. A scenario written to the program folder
 * decides how the line behaves. OpenLink starts the link, frame.NextLinkMessage returns the
 * message it sends, and the test passes that message to HandleLinkMessage, which finishes or
 * cleans up the link. Busy ties the steps together: OpenLink does nothing while it is set, so a
 * link has to be closed before the next one can start.
 */
#include "tests/link/LinkFixture.h"

#include "link/MeterLink.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <tuple>

namespace {

using linktest::FakeFrame;
using linktest::LinkTest;
using linktest::ProgramFolder;

class OpenLinkTest : public LinkTest {};

TEST_F(OpenLinkTest, StartsOnThePortAndCentresTheLibraryWindow) {
    folder.WriteScenario("window = 301 120");
    // The frame is 1000 by 800 and does not start at the origin, so the test can tell a position
    // inside the frame from one on the screen.
    frame.frame = {.left = 100, .top = 50, .right = 1100, .bottom = 850};
    MeterLink link(frame);
    link.OpenLink();

    EXPECT_TRUE(g_Link.Busy);
    EXPECT_TRUE(Texts().empty());
    EXPECT_EQ(frame.events, std::vector<std::string>{"scroll"});
    // 1000 px and 301 px give x = 500 - 150 = 350.
    EXPECT_EQ(g_Link.LibraryWindowRect,
              (Rect{.left = 350, .top = 340, .right = 651, .bottom = 460}));
    // The height works like the width: 800 px and 120 px give y = 400 - 60 = 340. The rect kept in
    // g_Link is relative to the frame, while Move gets screen coordinates: 350 + 100 = 450 and 340
    // + 50 = 390.
    EXPECT_EQ(folder.Calls(), (std::vector<std::string>{"StartPortNewStyle 2 9600 7", "ShowNormal",
                                                        "Move 450 390 301 120 repaint"}));
    EXPECT_EQ(frame.NextLinkMessage(link).first, WM_LINK_CONNECTED);
    // The connected message was taken from the frame but not handled, so no read runs that would
    // close the link. The test hangs up and clears Busy itself.
    link.HangupLink();
    g_Link.Busy = false;
}

TEST_F(OpenLinkTest, DoesNothingWhileALinkIsOpen) {
    g_Link.Busy = true;
    // The collector is chosen because starting it would leave a trace: it sets the speed to
    // 115200. The 9600 checked below shows that the busy check comes before any setting is
    // touched.
    g_Settings.Choice = LINK_COLLECTOR;
    MeterLink link(frame);
    link.OpenLink();
    EXPECT_TRUE(frame.events.empty());
    EXPECT_TRUE(Texts().empty());
    EXPECT_TRUE(folder.Calls().empty());
    EXPECT_FALSE(link.IsLibraryLoaded());
    EXPECT_EQ(g_Settings.Speed, 9600);
}

TEST_F(OpenLinkTest, RefusedStartShowsTheLinkKindsMessage) {
    // A refused start is reported at once by OpenLink, with no link message involved. The port and
    // the collector share a text because both go through StartPortNewStyle; the phone goes through
    // DialPhoneNewStyle and has its own.
    const struct {
        int choice;
        const char* text;
        const char* call;
    } cases[] = {
        {LINK_PORT, "Нет доступа к COM-порту", "StartPortNewStyle 2 9600 7"},
        {LINK_COLLECTOR, "Нет доступа к COM-порту", "StartPortNewStyle 2 115200 7"},
        {LINK_PHONE, "Не удалось выполнить соединение", "DialPhoneNewStyle 5552 7 9600"},
    };
    for (const auto& c : cases) {
        // A new folder for each case keeps the call counts apart, so the count of 1 below belongs
        // to this case alone.
        ProgramFolder refusing;
        refusing.WriteScenario("start = 1");
        g_Settings.RootDir = refusing.folder.string();
        g_Settings.Choice = c.choice;
        // Set again on each pass, because the collector case leaves 115200 behind and the phone
        // case after it expects 9600 in its call.
        g_Settings.Speed = 9600;
        g_Settings.Tel = "5552";
        environment.notifier.Clear();
        MeterLink link(frame);
        link.OpenLink();
        EXPECT_EQ(Texts(), std::vector<std::string>{c.text});
        EXPECT_EQ(environment.notifier.shown.at(0).icon, platform::Notifier::Icon::None);
        EXPECT_FALSE(g_Link.Busy);
        EXPECT_FALSE(g_Link.CollectorOpen);
        EXPECT_EQ(refusing.CallsOf(c.call).size(), 1u) << c.call;
    }
    // The collector's speed stays, also after a refused start.
    EXPECT_EQ(g_Settings.Speed, 9600);
    // The loop ended on the phone case with the speed set back to 9600, so the collector is
    // refused once more here to see the speed it leaves.
    g_Settings.Choice = LINK_COLLECTOR;
    folder.WriteScenario("start = 1");
    g_Settings.RootDir = folder.folder.string();
    MeterLink link(frame);
    link.OpenLink();
    EXPECT_EQ(g_Settings.Speed, 115200);
}

// CollectorOpen is what tells a collector link from a plain port link, since both start with the
// same library call. It is set together with Busy and falls when the connected message has been
// handled.
TEST_F(OpenLinkTest, CollectorLinkStartsAt115200AndMarksItself) {
    g_Settings.Choice = LINK_COLLECTOR;
    MeterLink link(frame);
    link.OpenLink();
    EXPECT_TRUE(g_Link.Busy);
    EXPECT_TRUE(g_Link.CollectorOpen);
    EXPECT_EQ(g_Settings.Speed, 115200);
    EXPECT_EQ(folder.CallsOf("StartPortNewStyle").at(0), "StartPortNewStyle 2 115200 7");

    // Connected: the collector session runs, no meter is identified.
    const auto [message, wParam] = frame.NextLinkMessage(link);
    EXPECT_TRUE(link.HandleLinkMessage(message, wParam));
    EXPECT_FALSE(g_Link.CollectorOpen);
    EXPECT_FALSE(g_Link.Busy);
    // The session is the last thing the frame records, so a collector link that ends well causes
    // no view reset after it.
    EXPECT_EQ(frame.events.back(), "collector session");
    EXPECT_TRUE(folder.CallsOf("GetPhoneUnitsNewStyle").empty());
    EXPECT_EQ(folder.CallsOf("HangupPhone").size(), 1u);
}

TEST_F(OpenLinkTest, MissingLibraryOrEntryPointStartsNothing) {
    // The entry points are checked together before anything starts, whichever kind is chosen: a
    // phone link is refused for want of StartPortNewStyle, and a port link for want of
    // DialPhoneNewStyle, though neither would call the one it lacks.
    const struct {
        const char* missing; // entry point, or "" for no library
        int choice;
        const char* text;
    } cases[] = {
        {"", LINK_PORT, "Ошибка при загрузке библиотеки Priyom.dll"},
        {"StartPortNewStyle", LINK_PHONE, "Ошибка при загрузке функции из библиотеки Priyom.dll"},
        {"DialPhoneNewStyle", LINK_PORT, "Ошибка при загрузке функции из библиотеки Priyom.dll"},
        // Without it the port would stay held after the read.
        {"HangupPhone", LINK_PORT, "Ошибка при загрузке функции из библиотеки Priyom.dll"},
        {"HangupPhone", LINK_PHONE, "Ошибка при загрузке функции из библиотеки Priyom.dll"},
    };
    for (const auto& c : cases) {
        ProgramFolder lacking(linktest::Lacking{c.missing});
        g_Settings.RootDir = lacking.folder.string();
        g_Settings.Choice = c.choice;
        environment.notifier.Clear();
        MeterLink link(frame);
        link.OpenLink();
        EXPECT_EQ(Texts(), std::vector<std::string>{c.text}) << c.missing;
        // Busy has to stay clear after a failed load, or the next OpenLink would silently do
        // nothing.
        EXPECT_FALSE(g_Link.Busy);
        EXPECT_TRUE(lacking.CallsOf("StartPortNewStyle").empty());
        EXPECT_TRUE(lacking.CallsOf("DialPhoneNewStyle").empty());
    }
}

TEST_F(OpenLinkTest, PhoneLinkDialsTheNumber) {
    g_Settings.Choice = LINK_PHONE;
    g_Settings.Tel = "8-017-2345673";
    g_Settings.Speed = 2400;
    MeterLink link(frame);
    link.OpenLink();
    EXPECT_TRUE(g_Link.Busy);
    // The number reaches the library as it was entered, dashes included. The speed comes last
    // here, whereas StartPortNewStyle takes it before the 7.
    EXPECT_EQ(folder.CallsOf("DialPhoneNewStyle").at(0), "DialPhoneNewStyle 8-017-2345673 7 2400");
    EXPECT_EQ(frame.NextLinkMessage(link).first, WM_LINK_CONNECTED);
    link.HangupLink();
}

// The simulated lines: nobody answers a number without a meter behind it; a
// port without one comes up, and its meter's silence shows in the request.
TEST_F(OpenLinkTest, LineWithoutAMeter) {
    g_Settings.Choice = LINK_PHONE;
    // The last digit of the number picks the simulated meter, and there is none for 0.
    g_Settings.Tel = "555-0";
    MeterLink link(frame);
    link.OpenLink();
    auto [message, wParam] = frame.NextLinkMessage(link);
    EXPECT_EQ(message, WM_LINK_NOT_ESTABLISHED);
    EXPECT_TRUE(link.HandleLinkMessage(message, wParam));
    EXPECT_EQ(Texts(), std::vector<std::string>{"Абонент не отвечает"});

    environment.notifier.Clear();
    g_Settings.Choice = LINK_PORT;
    g_Settings.ComPort = 9;
    // The same MeterLink can open a second link because handling the failed one cleared Busy;
    // otherwise this call would return without starting anything.
    link.OpenLink();
    // Assigns to the two names bound above, which a second structured binding in this scope could
    // not reuse.
    std::tie(message, wParam) = frame.NextLinkMessage(link);
    EXPECT_EQ(message, WM_LINK_CONNECTED);
    // The port itself came up, so the failure shows only while the connected message is handled:
    // the request to the meter times out, the text is shown and the link is closed within this
    // call.
    EXPECT_TRUE(link.HandleLinkMessage(message, wParam));
    EXPECT_EQ(Texts(), std::vector<std::string>{"Закончился таймаут ожидания"});
    EXPECT_FALSE(g_Link.Busy);
}

// Without PRIYOM_SCENARIO the stand-in reads Priyom.scenario beside itself.
TEST_F(OpenLinkTest, ScenarioBesideTheLibrary) {
    ::unsetenv("PRIYOM_SCENARIO");
    std::ofstream(folder.folder / "Priyom.scenario") << "start = 1\n";
    MeterLink link(frame);
    link.OpenLink();
    EXPECT_EQ(Texts(), std::vector<std::string>{"Нет доступа к COM-порту"});
    EXPECT_FALSE(g_Link.Busy);
}

class HangupTest : public LinkTest {};

TEST_F(HangupTest, LoadsTheLibraryWhenNeeded) {
    MeterLink link(frame);
    EXPECT_FALSE(link.IsLibraryLoaded());
    // HangupLink loads the library itself if no link was opened before. HangupPhone is then the
    // only call recorded, so loading does not start anything on the line.
    link.HangupLink();
    EXPECT_TRUE(link.IsLibraryLoaded());
    EXPECT_EQ(folder.Calls(), std::vector<std::string>{"HangupPhone"});
    EXPECT_TRUE(Texts().empty());
}

TEST_F(HangupTest, MissingLibraryOrEntryPointIsShown) {
    // std::pair deduces const char* for both texts, which gives the entries one common type
    // although the literals differ in length.
    for (const auto& [missing, text] :
         {std::pair{"", "Ошибка при загрузке библиотеки Priyom.dll"},
          std::pair{"HangupPhone", "Ошибка при загрузке функции из библиотеки Priyom.dll"}}) {
        ProgramFolder lacking(linktest::Lacking{missing});
        g_Settings.RootDir = lacking.folder.string();
        environment.notifier.Clear();
        MeterLink link(frame);
        link.HangupLink();
        EXPECT_EQ(Texts(), std::vector<std::string>{text});
    }
}

TEST_F(HangupTest, ExitHangsUpOnlyWithTheLibraryLoaded) {
    // With no library to find, any attempt to load it would bring up the load error. The empty
    // list of texts shows that FreeLibrary, unlike HangupLink, does not load the library just to
    // hang up.
    ProgramFolder empty(linktest::Lacking{});
    g_Settings.RootDir = empty.folder.string();
    MeterLink link(frame);
    link.FreeLibrary(); // what closing the window runs
    EXPECT_TRUE(Texts().empty());
}

TEST_F(HangupTest, ClosingHangsUpAnOpenLinkBeforeFreeing) {
    // The delay keeps the link pending, so the window closes on a link that has been started but
    // has not yet reported its outcome.
    folder.WriteScenario("delay = 5000");
    MeterLink link(frame);
    link.OpenLink();
    ASSERT_TRUE(g_Link.Busy);
    // HangupPhone is a function of the library, so it has to be called before the library is
    // unloaded. Afterwards the library is gone and one hang-up is on record.
    link.FreeLibrary();
    EXPECT_FALSE(link.IsLibraryLoaded());
    EXPECT_EQ(folder.CallsOf("HangupPhone").size(), 1u);
}

class LinkMessageTest : public LinkTest {};

TEST_F(LinkMessageTest, FailedLinkIsCleanedUpInOrderThenReported) {
    // The text depends on the message, its code and the link kind together. Code 30 of
    // WM_LINK_NOT_ESTABLISHED names the COM port on a port link but a broken connection on a phone
    // link. Code 27 on a port link shows nothing, yet its cleanup is checked like that of the
    // others.
    const struct {
        const char* link;
        int choice;
        unsigned message;
        long wParam;
        const char* text; // null: silent
    } cases[] = {
        {"lost 0", LINK_PORT, WM_LINK_LOST, 0, "Соединение прервано"},
        {"lost 31", LINK_PHONE, WM_LINK_LOST, 31, "Нет подходящего модема"},
        {"lost 4", LINK_PHONE, WM_LINK_LOST, 4, "Ошибка при наборе номера"},
        {"not_established 25", LINK_PHONE, WM_LINK_NOT_ESTABLISHED, 25, "Линия занята"},
        {"not_established 26", LINK_PHONE, WM_LINK_NOT_ESTABLISHED, 26, "Абонент не отвечает"},
        {"not_established 30", LINK_PORT, WM_LINK_NOT_ESTABLISHED, 30, "Нет доступа к COM-порту"},
        {"not_established 30", LINK_PHONE, WM_LINK_NOT_ESTABLISHED, 30, "Соединение прервано"},
        {"not_established 27", LINK_PORT, WM_LINK_NOT_ESTABLISHED, 27, nullptr},
        // A Choice outside the three kinds is the port everywhere.
        {"not_established 30", -1, WM_LINK_NOT_ESTABLISHED, 30, "Нет доступа к COM-порту"},
        {"not_established 30", 7, WM_LINK_NOT_ESTABLISHED, 30, "Нет доступа к COM-порту"},
        {"aborted", LINK_COLLECTOR, WM_LINK_ABORTED, 0, "Соединение прервано пользователем"},
    };
    for (const auto& c : cases) {
        ProgramFolder line;
        // Two notices are sent along with the outcome; the message read below still has to be the
        // outcome of the case.
        line.WriteScenario(std::string("link = ") + c.link + "\nnotices = 0x502 0x503");
        g_Settings.RootDir = line.folder.string();
        g_Settings.Choice = c.choice;
        g_Settings.Tel = "12";
        environment.notifier.Clear();
        FakeFrame failing;
        // At the view reset: flag cleared, hung up, Busy cleared, nothing shown yet.
        failing.onReset = [&] {
            EXPECT_FALSE(g_Link.CollectorOpen) << c.link;
            EXPECT_EQ(line.CallsOf("HangupPhone").size(), 1u) << c.link;
            EXPECT_FALSE(g_Link.Busy) << c.link;
            EXPECT_TRUE(Texts().empty()) << c.link;
        };
        MeterLink link(failing);
        link.OpenLink();
        ASSERT_TRUE(g_Link.Busy);
        const auto [message, wParam] = failing.NextLinkMessage(link);
        EXPECT_EQ(message, c.message) << c.link;
        EXPECT_EQ(wParam, c.wParam) << c.link;
        EXPECT_TRUE(link.HandleLinkMessage(message, wParam));
        EXPECT_EQ(failing.events.back(), "reset");
        // The text appears only after the reset, where none was seen yet. A message box can let
        // further messages in, so by then the link must already be closed.
        EXPECT_EQ(Texts(), c.text ? std::vector<std::string>{c.text} : std::vector<std::string>{})
            << c.link;
        EXPECT_FALSE(g_Link.Busy);
    }
}

TEST_F(LinkMessageTest, NoticesAreSwallowedAndOtherMessagesPassed) {
    MeterLink link(frame);
    for (unsigned notice : {WM_LINK_NOTICE1, WM_LINK_NOTICE2, WM_LINK_NOTICE3, WM_LINK_NOTICE4})
        EXPECT_TRUE(link.HandleLinkMessage(notice, 0));
    // A false return tells the caller that the message is not a link message and is still to be
    // handled. Neither group may touch the frame, the notifier or the library.
    for (unsigned other : {WM_APP_STARTED, WM_SHOW_START_NOTICE, WM_LOAD_LAST_REPORT, 0x501u})
        EXPECT_FALSE(link.HandleLinkMessage(other, 0));
    EXPECT_TRUE(frame.events.empty());
    EXPECT_TRUE(Texts().empty());
    EXPECT_TRUE(folder.Calls().empty());
}

// A message box that lets a further link message in while it is open.
class ReenteringNotifier : public platform::RecordingNotifier {
public:
    Answer Show(const std::string& text, const std::string& caption, Icon icon,
                Buttons buttons) override {
        // The box is recorded before the nested message goes in, so the count taken afterwards
        // includes it: 1 means that the nested message has shown nothing yet.
        const Answer answer = RecordingNotifier::Show(text, caption, icon, buttons);
        // The second message brings its own box through this method. Without the flag, that box
        // would send another abort, and so on without end.
        if (link && !entered) {
            entered = true;
            EXPECT_TRUE(link->HandleLinkMessage(WM_LINK_ABORTED, 0));
            shownWhenNestedReturned = shown.size();
        }
        return answer;
    }
    // While this is null the notifier just records, so the test can build the link first and then
    // set it here.
    MeterLink* link = nullptr;
    bool entered = false;
    std::size_t shownWhenNestedReturned = 0;
};

TEST_F(LinkMessageTest, MessageArrivingDuringAMessageBoxIsHandledAfterIt) {
    ReenteringNotifier notifier;
    platform::Env().notifier = &notifier;
    MeterLink link(frame);
    notifier.link = &link;
    // No link is opened in this test; the flag is set by hand so that the first message finds a
    // link to clean up.
    g_Link.Busy = true;
    EXPECT_TRUE(link.HandleLinkMessage(WM_LINK_LOST, 0));
    // The nested call returned true with one box on record, so the second message was accepted but
    // put off until the first box had closed.
    EXPECT_EQ(notifier.shownWhenNestedReturned, 1u);
    EXPECT_EQ(notifier.Texts(), (std::vector<std::string>{"Соединение прервано",
                                                          "Соединение прервано пользователем"}));
    // The postponed message gets a full cleanup of its own, hang-up included, even though the
    // first one has already closed the link.
    EXPECT_EQ(folder.CallsOf("HangupPhone").size(), 2u);
    // The notifier is a local object, so the environment must not keep pointing to it after the
    // test.
    platform::Env().notifier = &environment.notifier;
}

} // namespace
