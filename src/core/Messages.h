#pragma once
// The program's one way to tell the user something. The logic layers call
// XMsg and ShowMessage; the application installs handlers that show windows,
// tests install recorders.
#include <functional>
#include <string>

enum MsgKind : int { mtWarning = 0, mtError = 1, mtInformation = 2, mtConfirmation = 3 };

// Button sets as bit sets (bit 0 Yes, 1 No, 2 OK, 3 Cancel, 4 Abort, 5 Retry,
// 6 Ignore, 7 All, 10 Help).
enum MsgButtons : int { mbYesNo = 3, mbOK = 4, mbYesNoCancel = 11 };

// Modal result codes.
enum ModalResult : int {
    mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5,
    mrYes = 6, mrNo = 7, mrBack = 5
};

using XMsgHandler = std::function<int(const std::string& text, int kind, int buttons, int help)>;
using ShowMessageHandler = std::function<void(const std::string& text)>;

int XMsg(const std::string& text, int kind, int buttons, int help = 0);
void ShowMessage(const std::string& text);

// Installs a handler and returns the previous one.
XMsgHandler SetXMsgHandler(XMsgHandler handler);
ShowMessageHandler SetShowMessageHandler(ShowMessageHandler handler);
