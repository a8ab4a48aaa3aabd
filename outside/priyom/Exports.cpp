// The entry points of the stand-in communication library. A link runs on its
// own thread and reports through the frame's post function; requests are
// answered on the caller's thread from the simulated meter on the line.

#include "ProgressDisplay.h"
#include "Scenario.h"
#include "Simulation.h"
#include "Text.h"

#include "link/PriyomApi.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <memory>
#include <mutex>
#include <thread>

namespace priyom {
namespace {

// The window of one link: the program shows it and centres it over its
// frame; the library fills it with each step and deletes what is on the
// screen at the hang-up. Without a toolkit it only logs.
class ProgressWindow final : public PriyomProgressWindow {
public:
    // A new link: the window at the scenario's size, hidden until shown.
    void Open(const Scenario& scenario, const std::string& step, const std::string& subject) {
        {
            const std::lock_guard lock(mutex_);
            scenario_ = scenario;
            rect_ = {.left = 0,
                     .top = 0,
                     .right = scenario.WindowWidth,
                     .bottom = scenario.WindowHeight};
        }
        display_ = MakeProgressDisplay();
        Step(step, subject);
    }
    // Once the link's thread has ended: nothing can reach the display then.
    void Close() { display_.reset(); }

    void Step(const std::string& step, const std::string& subject) {
        if (display_)
            display_->SetStep(step, subject);
    }
    // A request waits for its answer, the bar filling meanwhile.
    void Wait(int milliseconds) {
        using Clock = std::chrono::steady_clock;
        const auto start = Clock::now();
        const auto total = std::chrono::milliseconds(std::max(milliseconds, 0));
        if (!display_) {
            std::this_thread::sleep_for(total);
            return;
        }
        for (auto passed = Clock::now() - start; passed < total; passed = Clock::now() - start) {
            display_->SetProgress(static_cast<int>(100 * passed / total));
            std::this_thread::sleep_for(std::min<Clock::duration>(total - passed, kFrame));
        }
        display_->SetProgress(100);
    }

    PriyomRect WindowRect() const override {
        const std::lock_guard lock(mutex_);
        return rect_;
    }
    void ShowNormal() override {
        Log(scenario_, "ShowNormal");
        if (display_)
            display_->Show();
    }
    void Move(int x, int y, int width, int height, bool repaint) override {
        {
            const std::lock_guard lock(mutex_);
            rect_ = {.left = x, .top = y, .right = x + width, .bottom = y + height};
        }
        Log(scenario_, "Move " + Integer(x) + " " + Integer(y) + " " + Integer(width) + " " +
                           Integer(height) + (repaint ? " repaint" : ""));
        if (display_)
            display_->Place(x, y, width, height);
    }

private:
    static constexpr auto kFrame = std::chrono::milliseconds(40);

    mutable std::mutex mutex_;
    Scenario scenario_;
    PriyomRect rect_;
    std::unique_ptr<ProgressDisplay> display_;
};

// One link at a time: its thread waits, posts the notices and exactly one
// link message, and ends; the hang-up stops and joins it.
class Line {
public:
    // A std::thread destroyed while still joinable ends the program, so the line hangs up first.
    ~Line() { Hangup(); }

    // On a phone line nobody picks up where no meter is; on a port the line
    // comes up and the meter's silence shows in the requests.
    // `subject` names the line for the progress window.
    int Start(const Scenario& scenario, PriyomFrame* frame, SimulatedMeter meter, bool phone,
              const std::string& subject, PriyomProgressWindow** window) {
        if (window)
            *window = nullptr;
        if (scenario.StartResult != 0)
            return scenario.StartResult;
        if (!frame || !frame->Post || !window)
            return 1;
        const std::lock_guard lock(mutex_);
        if (thread_.joinable())
            return 1; // a link is open
        meter_ = scenario.Meter ? MeterOnPort(scenario.Meter) : meter;
        connected_ = false;
        stop_ = false;
        requests_ = 0;
        subject_ = subject;
        window_.Open(scenario, phone ? "Набор номера" : "Соединение", subject);
        *window = &window_;
        unsigned message = scenario.LinkMessage;
        long param = scenario.LinkParam;
        if (message == 0 && phone && !meter_.model) {
            message = WM_LINK_NOT_ESTABLISHED;
            param = 26; // nobody picks up
        }
        thread_ = std::thread(&Line::Run, this, *frame, scenario, message, param);
        return 0;
    }

    void Hangup() {
        {
            const std::lock_guard lock(mutex_);
            stop_ = true;
            connected_ = false;
        }
        wake_.notify_all();
        if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id())
            thread_.join();
        window_.Close();
    }

    // A request: its step in the window while it waits for the answer.
    void Request(const std::string& step, const std::string& subject, int milliseconds) {
        window_.Step(step, subject.empty() ? Subject() : subject);
        window_.Wait(milliseconds);
    }

    std::string Subject() {
        const std::lock_guard lock(mutex_);
        return subject_;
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
        if (wake_.wait_for(lock, std::chrono::milliseconds(scenario.DelayMs),
                           [this] { return stop_; }))
            return;
        connected_ = message == 0;
        const std::string subject = subject_;
        lock.unlock();
        window_.Step(message == 0 ? "Связь установлена" : "Нет связи", subject);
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
    std::string subject_;
    ProgressWindow window_;
};

Line& TheLine() {
    // Created on first use and shared by all entry points. At program exit its destructor hangs up
    // a link left open.
    static Line line;
    return line;
}

// The meter as the window names it while its archive is read.
std::string MeterTitle(const SimulatedMeter& meter) {
    if (!meter.model)
        return {};
    return std::string(meter.model->title) + ", зав. № " + Integer(meter.number);
}

// Phone numbers are digits and signs; anything else is not shown.
std::string Printable(const std::string& text) {
    std::string shown;
    for (const char c : text)
        shown += c >= 0x20 && c < 0x7F ? c : '?';
    return shown;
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

void ShowStep(const std::string& step) {
    TheLine().Request(step, {}, 0);
}

int StartPortNewStyleImpl(int port, int speed, int mode, PriyomFrame* frame, PriyomRect /*rect*/,
                          PriyomProgressWindow** window) {
    const Scenario scenario = LoadScenario();
    Log(scenario,
        "StartPortNewStyle " + Integer(port) + " " + Integer(speed) + " " + Integer(mode));
    return TheLine().Start(scenario, frame, MeterOnPort(port), false, "COM" + Integer(port),
                           window);
}

int DialPhoneNewStyleImpl(const std::string* phone, int mode, PriyomFrame* frame,
                          PriyomRect /*rect*/, int /*reserved1*/, int /*reserved2*/, int speed,
                          PriyomProgressWindow** window) {
    const Scenario scenario = LoadScenario();
    const std::string number = phone ? *phone : std::string();
    Log(scenario, "DialPhoneNewStyle " + number + " " + Integer(mode) + " " + Integer(speed));
    return TheLine().Start(scenario, frame, MeterOnPhone(number), true,
                           "Телефон " + Printable(number), window);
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
    const bool connected = TheLine().Connected(meter, request);
    if (frame && frame->Post)
        frame->Post(frame->Context, WM_LINK_NOTICE3, 0);
    TheLine().Request("Чтение идентификации прибора", {}, scenario.ReadDelayMs);
    if (!connected)
        return 21; // the link is down
    if (const int result = Pick(scenario.UnitsResults, request, 0); result != 0)
        return result;
    if (!meter.model)
        return 9; // nothing answers on this line
    if (!units || !identText || !number)
        return 1;
    const std::string ident = Pick(scenario.IdentTexts, request, IdentificationText(*meter.model));
    *identText = ToCp1251(ident);
    units->assign(static_cast<std::size_t>(std::max(scenario.UnitWords, 0)), 0);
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
    const bool connected = TheLine().Connected(meter, ignored);
    if (frame && frame->Post)
        frame->Post(frame->Context, WM_LINK_NOTICE4, 0);
    TheLine().Request("Чтение архива", MeterTitle(meter), scenario.ReadDelayMs);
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
