#pragma once
// Records what the code under test tells the user, and answers questions
// with prepared results (mrOk when none are left).
#include "core/Messages.h"

#include <deque>
#include <string>
#include <vector>

struct RecordedMessage {
    std::string text;
    int kind = 0;
    int buttons = 0;
    bool plain = false;  // ShowMessage rather than XMsg
};

class MessageRecorder {
public:
    MessageRecorder();
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    void answer(int result) { answers_.push_back(result); }
    const std::vector<RecordedMessage>& messages() const { return messages_; }
    std::vector<std::string> texts() const;
    void clear() { messages_.clear(); }

private:
    std::vector<RecordedMessage> messages_;
    std::deque<int> answers_;
    XMsgHandler oldXMsg_;
    ShowMessageHandler oldShow_;
};
