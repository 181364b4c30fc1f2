/*
 * Turns a topic into a page number, the number into a file name and the name into a path in
 * HlpDir. Each step calls the one before it and passes a missing page on as an empty result.
 */
#include "results/help/HelpTopics.h"

#include "core/Globals.h"
#include "core/Paths.h"

#include <array>
#include <string_view>

namespace {
// Index + 1 is the number of the page.
constexpr std::array<std::string_view, 19> kTopics = {
    "XErklaerDlg",   "XErklaer2Dlg",  "XErklaer3Dlg", "WortDlg",     "AbfragDlg",     "BmpErklaerDlg", "BmpErklaer2Dlg",
    "BmpErklaer3Dlg", "BmpKatDlg",    "XBmpAbfragDlg", "TeleInfoDlg", "TelDlg",        "SndBmpInfDlg",  "BmpPresentDlg",
    "LevelKatDlg",   "ChooseTelMode", "ChooseBmpMode", "LevelDlg",    "ExportDlg"};

char lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i]))
            return false;
    return true;
}
} // namespace

int HelpTopicNumber(const std::string& topic)
{
    // The position in the table decides the page, so a topic inserted in the middle would shift
    // the pages of those behind it.
    for (std::size_t i = 0; i < kTopics.size(); ++i)
        if (equalsNoCase(topic, kTopics[i]))
            return static_cast<int>(i) + 1;
    return 0;
}

std::optional<std::string> HelpFileNameForTopic(const std::string& topic)
{
    if (topic == "stat")
        return std::string("stat.rtf");
    if (topic == "verlauf")
        return std::string("verlauf.rtf");
    int n = HelpTopicNumber(topic);
    if (n == 0)
        return std::nullopt;
    // "wortdlg" matches index 3, has number 4 and gives "hlp4.rtf".
    return "hlp" + std::to_string(n) + ".rtf";
}

std::optional<std::string> HelpFileForTopic(const std::string& topic)
{
    std::optional<std::string> name = HelpFileNameForTopic(topic);
    if (!name)
        return std::nullopt;
    return FindFileNoCase(HlpDir, *name);
}
