/*
 * Stands in for real message boxes: it logs what would be shown and takes replies from a queue
 * filled beforehand.
 */
#include "platform/Notifier.h"

namespace platform {

Notifier::Answer RecordingNotifier::Show(const std::string& text, const std::string& caption,
                                         Icon icon, Buttons buttons) {
    shown.push_back({text, caption, icon, buttons});
    if (!answers.empty()) {
        const Answer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    // With the queue empty, the button set picks the affirmative reply: OkCancel gives Ok.
    return buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel ? Answer::Yes : Answer::Ok;
}

std::vector<std::string> RecordingNotifier::Texts() const {
    std::vector<std::string> texts;
    for (const auto& s : shown)
        texts.push_back(s.text);
    return texts;
}

} // namespace platform
