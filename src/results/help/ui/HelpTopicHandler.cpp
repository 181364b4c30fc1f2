#include "results/help/ui/HelpTopicHandler.h"

#include "results/help/HelpTopics.h"
#include "results/help/ui/THelpWin.h"
#include "richtext/FreedMemory.h"
#include "widgets/HelpTopic.h"

#include <QApplication>

void OpenHelpTopic(const QString& topic)
{
    std::optional<std::string> file = HelpFileForTopic(topic.toStdString());
    if (!file)
        return;
    {
        THelpWin win(QApplication::activeWindow());
        win.HelpFile = *file;
        win.ShowModal();
    }
    // The page's document is gone with its window; its memory goes back to
    // the system rather than staying with the program for the rest of the run.
    ReleaseFreedMemory();
}

void InstallHelpTopicHandler()
{
    SetHelpTopicHandler(&OpenHelpTopic);
}
