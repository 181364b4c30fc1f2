/*
 * One handler for the whole process lives in a function-local static, built on first use;
 * installing another replaces it.
 */
#include "widgets/HelpTopic.h"

namespace {
std::function<void(const QString&)>& helpHandler()
{
    static std::function<void(const QString&)> h;
    return h;
}
} // namespace

void ShowHelpTopic(const QString& topic)
{
    if (helpHandler())
        helpHandler()(topic);
}

void SetHelpTopicHandler(std::function<void(const QString&)> handler)
{
    helpHandler() = std::move(handler);
}
