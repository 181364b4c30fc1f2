/*
 * Swaps in two message handlers for the object's lifetime and puts the former ones back at its
 * end, so recorders that overlap must end in reverse order.
 */
#include "support/MessageRecorder.h"

MessageRecorder::MessageRecorder()
{
    oldXMsg_ = SetXMsgHandler([this](const std::string& text, int kind, int buttons, int) {
        messages_.push_back({text, kind, buttons, false});
        if (answers_.empty())
            return static_cast<int>(mrOk);
        // Prepared answers are used up in the order given, one per question.
        int r = answers_.front();
        answers_.pop_front();
        return r;
    });
    oldShow_ = SetShowMessageHandler([this](const std::string& text) { messages_.push_back({text, 0, 0, true}); });
}

MessageRecorder::~MessageRecorder()
{
    SetXMsgHandler(oldXMsg_);
    SetShowMessageHandler(oldShow_);
}

std::vector<std::string> MessageRecorder::texts() const
{
    std::vector<std::string> out;
    for (const auto& m : messages_)
        out.push_back(m.text);
    return out;
}
