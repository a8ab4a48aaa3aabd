// The entry points of the stand-in communication library. A link runs on its
// own thread and reports through the frame's post function; requests are
// answered on the caller's thread from the simulated meter on the line.

#include "Scenario.h"
#include "Simulation.h"
#include "Text.h"

#include "link/PriyomApi.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <thread>

namespace priyom {
namespace {

// A window without a toolkit: the program centres it over its frame.
class ProgressWindow final : public PriyomProgressWindow {
public:
    void Reset(const Scenario& scenario) {
        // The line resets the same window object for each link, so the position left by an earlier
        // Move is replaced by the scenario's size at 0, 0.
        const std::lock_guard lock(mutex_);
        scenario_ = scenario;
        rect_ = {
            .left = 0, .top = 0, .right = scenario.WindowWidth, .bottom = scenario.WindowHeight};
    }
    PriyomRect WindowRect() const override {
        const std::lock_guard lock(mutex_);
        return rect_;
    }
    void ShowNormal() override { Log(scenario_, "ShowNormal"); }
    void Move(int x, int y, int width, int height, bool repaint) override {
        {
            const std::lock_guard lock(mutex_);
            // The rectangle holds edges, not sizes: a move to 100, 50 with size 300 by 80 gives
            // right 400 and bottom 130.
            rect_ = {.left = x, .top = y, .right = x + width, .bottom = y + height};
        }
        Log(scenario_, "Move " + Integer(x) + " " + Integer(y) + " " + Integer(width) + " " +
                           Integer(height) + (repaint ? " repaint" : ""));
    }

private:
    mutable std::mutex mutex_;
    Scenario scenario_;
    PriyomRect rect_;
};

// One link at a time: its thread waits, posts the notices and exactly one
// link message, and ends; the hang-up stops and joins it.
class Line {
public:
    // A std::thread destroyed while still joinable ends the program, so the line hangs up first.
    ~Line() { Hangup(); }

    // On a phone line nobody picks up where no meter is; on a port the line
    // comes up and the meter's silence shows in the requests.
    int Start(const Scenario& scenario, PriyomFrame* frame, SimulatedMeter meter, bool phone,
              PriyomProgressWindow** window) {
        // The caller's pointer is cleared before any test, so each failure return leaves it null.
        if (window)
            *window = nullptr;
        if (scenario.StartResult != 0)
            return scenario.StartResult;
        if (!frame || !frame->Post || !window)
            return 1;
        const std::lock_guard lock(mutex_);
        // A thread that has finished stays joinable until it is joined, so even after a failed
        // link a hang-up is needed before the next start.
        if (thread_.joinable())
            return 1; // a link is open
        // A meter set in the scenario overrides the one that belongs to the port or phone number.
        meter_ = scenario.Meter ? MeterOnPort(scenario.Meter) : meter;
        connected_ = false;
        stop_ = false;
        requests_ = 0;
        window_.Reset(scenario);
        *window = &window_;
        unsigned message = scenario.LinkMessage;
        long param = scenario.LinkParam;
        // A scripted link message takes precedence. Only without one does a phone number with no
        // meter fail by itself.
        if (message == 0 && phone && !meter_.model) {
            message = WM_LINK_NOT_ESTABLISHED;
            param = 26; // nobody picks up
        }
        // The thread gets its own copies of the frame and the scenario, so the caller's frame
        // object may go away; what its Context refers to must last until the hang-up. Run first
        // waits for the lock held here, so nothing is posted before the window pointer is set.
        thread_ = std::thread(&Line::Run, this, *frame, scenario, message, param);
        return 0;
    }

    void Hangup() {
        {
            const std::lock_guard lock(mutex_);
            // The flag is set under the lock and before the wake-up, so the waiting thread cannot
            // miss it.
            stop_ = true;
            connected_ = false;
        }
        wake_.notify_all();
        // A hang-up made from inside a posted notice runs on the link's own thread, which cannot
        // join itself. The thread then stays joinable, and Start refuses until a hang-up from
        // another thread. In other cases the join waits for posts in progress, so Post must not
        // wait for the thread that hangs up.
        if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id())
            thread_.join();
    }

    // The meter on an established line, or null.
    bool Connected(SimulatedMeter& meter, int& request) {
        const std::lock_guard lock(mutex_);
        meter = meter_;
        // Every request takes a number, even on a dead line, and archive calls take one too. After
        // units, archive, units the last call has number 2 and picks the third scripted value.
        // Start sets the count back to 0.
        request = requests_++;
        return connected_;
    }

    bool IsConnected() {
        const std::lock_guard lock(mutex_);
        return connected_;
    }

private:
    void Run(PriyomFrame frame, Scenario scenario, unsigned message, long param) {
        std::unique_lock lock(mutex_);
        // The condition is also tested before waiting, so a hang-up that came first is noticed,
        // and a chance wake-up does not cut the delay short. When stopped, the thread ends without
        // posting anything.
        if (wake_.wait_for(lock, std::chrono::milliseconds(scenario.DelayMs),
                           [this] { return stop_; }))
            return;
        // The state is set before anything is posted, so a receiver that asks at once already
        // finds the line up.
        connected_ = message == 0;
        // The lock must be released before posting: a receiver that makes a request or hangs up
        // from inside Post would otherwise block on the same mutex.
        lock.unlock();
        for (unsigned notice : scenario.Notices)
            frame.Post(frame.Context, notice, 0);
        frame.Post(frame.Context, message == 0 ? WM_LINK_CONNECTED : message, message ? param : 0);
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::thread thread_;
    bool stop_ = false;
    bool connected_ = false;
    int requests_ = 0;
    SimulatedMeter meter_;
    ProgressWindow window_;
};

Line& TheLine() {
    // Created on first use and shared by all entry points. At program exit its destructor hangs up
    // a link left open.
    static Line line;
    return line;
}

void Pause(const Scenario& scenario) {
    std::this_thread::sleep_for(std::chrono::milliseconds(scenario.ReadDelayMs));
}

template <typename T> const T& Pick(const std::vector<T>& values, int index, const T& otherwise) {
    if (values.empty())
        return otherwise;
    // The last value repeats for later requests. The result may refer to a temporary passed as the
    // fallback, so callers must copy it within the same statement, as the ones below do.
    return values[std::min(static_cast<std::size_t>(index), values.size() - 1)];
}

} // namespace

bool LinkIsUp() {
    // The collector calls use this as their gate, so they need a link opened by StartPortNewStyle
    // or DialPhoneNewStyle.
    return TheLine().IsConnected();
}

int StartPortNewStyleImpl(int port, int speed, int mode, PriyomFrame* frame, PriyomRect /*rect*/,
                          PriyomProgressWindow** window) {
    const Scenario scenario = LoadScenario();
    Log(scenario,
        "StartPortNewStyle " + Integer(port) + " " + Integer(speed) + " " + Integer(mode));
    // Passing false for phone lets a port without a meter connect; the units request then answers
    // 9.
    return TheLine().Start(scenario, frame, MeterOnPort(port), false, window);
}

int DialPhoneNewStyleImpl(const std::string* phone, int mode, PriyomFrame* frame,
                          PriyomRect /*rect*/, int /*reserved1*/, int /*reserved2*/, int speed,
                          PriyomProgressWindow** window) {
    const Scenario scenario = LoadScenario();
    // A missing phone number is looked up as an empty one instead of being refused.
    const std::string number = phone ? *phone : std::string();
    Log(scenario, "DialPhoneNewStyle " + number + " " + Integer(mode) + " " + Integer(speed));
    return TheLine().Start(scenario, frame, MeterOnPhone(number), true, window);
}

int HangupPhoneImpl() {
    Log(LoadScenario(), "HangupPhone");
    // Returns only after the link's thread has ended, except when called on that thread itself.
    TheLine().Hangup();
    return 0;
}

int GetPhoneUnitsNewStyleImpl(int modelCode, int /*mode*/, PriyomWords* units, void* /*reserved*/,
                              std::string* identText, std::string* /*secondText*/,
                              std::string* /*scratch*/, std::uint32_t* number, PriyomFrame* frame,
                              int linkKind, int speed, PriyomRect /*rect*/, int /*flag1*/,
                              int /*flag2*/, PriyomTexts* lines, const std::string* /*animation*/) {
    const Scenario scenario = LoadScenario();
    Log(scenario, "GetPhoneUnitsNewStyle " + Integer(modelCode) + " " + Integer(linkKind) + " " +
                      Integer(speed));
    SimulatedMeter meter;
    int request = 0;
    // The line state is taken before the notice and the pause, so a hang-up during the pause does
    // not change this answer. The notice is posted even when the line is down.
    const bool connected = TheLine().Connected(meter, request);
    if (frame && frame->Post)
        frame->Post(frame->Context, WM_LINK_NOTICE3, 0);
    Pause(scenario);
    if (!connected)
        return 21; // the link is down
    // Scripted results come before the meter and pointer tests, so they also apply on a line with
    // no meter.
    if (const int result = Pick(scenario.UnitsResults, request, 0); result != 0)
        return result;
    if (!meter.model)
        return 9; // nothing answers on this line
    if (!units || !identText || !number)
        return 1;
    const std::string ident = Pick(scenario.IdentTexts, request, IdentificationText(*meter.model));
    *identText = ToCp1251(ident);
    // The words are all zero and only their number is scripted; a negative one gives an empty
    // list.
    units->assign(static_cast<std::size_t>(std::max(scenario.UnitWords, 0)), 0);
    // A scripted number of 0 leaves the caller's value as it was. The text line below shows the
    // simulated meter's own number, whatever is scripted here.
    if (const unsigned given = Pick(scenario.MeterNumbers, request, meter.number); given != 0)
        *number = given;
    if (lines)
        lines->push_back(ToCp1251("\tЗав. номер\f\t" + Integer(meter.number) + "\f"));
    return 0;
}

int GetPhoneFullArcNewStyleImpl(const std::string* request, int /*mode*/, PriyomTexts* archive,
                                int /*reserved1*/, PriyomFrame* frame, int linkKind, int speed,
                                int /*flag*/, PriyomRect /*rect*/, int /*reserved2*/,
                                const std::string* /*animation*/) {
    const Scenario scenario = LoadScenario();
    const std::string text = request ? *request : std::string();
    Log(scenario,
        "GetPhoneFullArcNewStyle " + text + " " + Integer(linkKind) + " " + Integer(speed));
    SimulatedMeter meter;
    int ignored = 0;
    // The number is not used here, but taking it moves on the count that GetPhoneUnitsNewStyle
    // uses to pick its scripted values.
    const bool connected = TheLine().Connected(meter, ignored);
    if (frame && frame->Post)
        frame->Post(frame->Context, WM_LINK_NOTICE4, 0);
    Pause(scenario);
    if (!connected)
        return 21;
    if (scenario.ArchiveResult != 0)
        return scenario.ArchiveResult;
    if (!archive)
        return 1;
    ArchiveRequest parsed;
    if (!ParseArchiveRequest(text, parsed))
        return kReadBadAnswer;
    std::vector<std::string> lines;
    const int result = GenerateArchive(meter, parsed, scenario.Gaps, lines);
    // Lines are added after what the archive already holds, and only on success, so a failed
    // request leaves the caller's archive unchanged.
    if (result == kReadOk)
        for (const std::string& line : lines)
            archive->push_back(ToCp1251(line));
    return result;
}

} // namespace priyom

STANDIN_ENTRY(StartPortNewStyle)
STANDIN_ENTRY(DialPhoneNewStyle)
STANDIN_ENTRY(HangupPhone)
STANDIN_ENTRY(GetPhoneUnitsNewStyle)
STANDIN_ENTRY(GetPhoneFullArcNewStyle)
