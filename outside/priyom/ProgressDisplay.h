#pragma once

#include <memory>
#include <string>

namespace priyom {

// What the progress window shows on the screen: the step of the exchange,
// the line or meter it concerns, and how far a request has come. Every call
// may come from any thread; on the window's own thread it paints at once,
// since that thread is then inside one of the library's calls and paints
// nothing else until the call returns.
class ProgressDisplay {
public:
    virtual ~ProgressDisplay() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Place(int x, int y, int width, int height) = 0;
    virtual void SetStep(const std::string& step, const std::string& subject) = 0; // UTF-8
    virtual void SetProgress(int percent) = 0;
};

// A window of the program's toolkit when the calling thread runs the
// program's widgets; none otherwise (a process without widgets, or a caller
// off their thread), and the library then only logs.
std::unique_ptr<ProgressDisplay> MakeProgressDisplay();

} // namespace priyom
