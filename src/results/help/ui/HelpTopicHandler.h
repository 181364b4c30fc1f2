#pragma once
// Opens help pages for the help buttons of all windows.
#include <QString>

// Shows the page of a topic in a new help window, modally; does nothing for
// a topic without a page.
void OpenHelpTopic(const QString& topic);

// Makes every ShowHelpTopic(topic) of the program call OpenHelpTopic.
void InstallHelpTopicHandler();
