#pragma once
// Services that windows of every folder call and that the application
// provides at start (tests install their own or leave them empty).
#include <QString>
#include <functional>

// Opens the help page of a topic (the name of the dialog asking, or "stat");
// does nothing until a handler is installed.
void ShowHelpTopic(const QString& topic);
void SetHelpTopicHandler(std::function<void(const QString&)> handler);
