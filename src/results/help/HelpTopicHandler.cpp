/*
 * Connects the help buttons' topics to modal help windows; the page's path is looked up first, so
 * a topic without one opens no window.
 */
#include "results/help/HelpTopicHandler.h"

#include "app/ui/Hooks.h"
#include "results/help/HelpTopics.h"
#include "results/help/THelpWin.h"

#include <QApplication>

void OpenHelpTopic(const QString& topic)
{
    std::optional<std::string> file = HelpFileForTopic(topic.toStdString());
    if (!file)
        return;
    THelpWin win(QApplication::activeWindow());
    win.HelpFile = *file;
    win.ShowModal();
}

void InstallHelpTopicHandler()
{
    SetHelpTopicHandler(&OpenHelpTopic);
}
