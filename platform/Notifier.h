#pragma once

#include <deque>
#include <string>
#include <vector>

namespace platform {

// Every message box and question of the program goes through here.
class Notifier {
public:
    enum class Icon { None, Information, Warning, Error, Question };
    enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
    enum class Answer { Ok, Cancel, Yes, No };

    virtual ~Notifier() = default;
    virtual Answer Show(const std::string& text, const std::string& caption, Icon icon,
                        Buttons buttons) = 0;
};

inline constexpr const char* kAppCaption = "Svod_6X";

// Records what was shown and answers from a queue (Ok/Yes when it runs dry).
class RecordingNotifier : public Notifier {
public:
    struct Shown {
        std::string text, caption;
        Icon icon;
        Buttons buttons;
    };

    Answer Show(const std::string& text, const std::string& caption, Icon icon,
                Buttons buttons) override;

    std::vector<Shown> shown;
    std::deque<Answer> answers;

    std::vector<std::string> Texts() const;
    void Clear() { shown.clear(); }
};

} // namespace platform
