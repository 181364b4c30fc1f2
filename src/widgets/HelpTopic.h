#pragma once
// The help call every window makes for F1 or its help button. The application
// installs the handler at start (tests install their own or leave it empty).
#include <QString>
#include <functional>

// Opens the help page of a topic (the name of the dialog asking, or "stat");
// does nothing until a handler is installed.
void ShowHelpTopic(const QString& topic);
void SetHelpTopicHandler(std::function<void(const QString&)> handler);
