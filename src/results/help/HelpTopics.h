#pragma once
// Every help button names a topic (the name of its dialog); the topic names
// a rich-text page in the help folder.
#include <optional>
#include <string>

// The number of the topic's page, 1..19, matched ignoring ASCII case; 0 when
// the topic has no page.
int HelpTopicNumber(const std::string& topic);

// The file name of the topic's page ("hlp1.rtf" ... "hlp19.rtf", or
// "stat.rtf" for exactly "stat", "verlauf.rtf" for exactly "verlauf");
// nothing when the topic has no page.
std::optional<std::string> HelpFileNameForTopic(const std::string& topic);

// The page's path in HlpDir, found without regard to the case of its name.
std::optional<std::string> HelpFileForTopic(const std::string& topic);
