/*
 * Passes messages to the installed handler, or to stderr when there is none. The handlers are
 * function-local statics built on first use, so one can be installed even during static
 * initialisation.
 */
#include "core/Messages.h"

#include <cstdio>

namespace {
XMsgHandler& xmsgHandler()
{
    static XMsgHandler handler;
    return handler;
}
ShowMessageHandler& showMessageHandler()
{
    static ShowMessageHandler handler;
    return handler;
}
} // namespace

int XMsg(const std::string& text, int kind, int buttons, int help)
{
    if (xmsgHandler())
        return xmsgHandler()(text, kind, buttons, help);
    std::fprintf(stderr, "%s\n", text.c_str());
    // Nobody is asked here: a set with the Yes bit counts as answered Yes, so mbYesNo (3) gives
    // mrYes and mbOK (4) gives mrOk.
    return (buttons & 1) ? mrYes : mrOk;
}

void ShowMessage(const std::string& text)
{
    if (showMessageHandler()) {
        showMessageHandler()(text);
        return;
    }
    std::fprintf(stderr, "%s\n", text.c_str());
}

XMsgHandler SetXMsgHandler(XMsgHandler handler)
{
    XMsgHandler old = std::move(xmsgHandler());
    xmsgHandler() = std::move(handler);
    return old;
}

ShowMessageHandler SetShowMessageHandler(ShowMessageHandler handler)
{
    ShowMessageHandler old = std::move(showMessageHandler());
    showMessageHandler() = std::move(handler);
    return old;
}
