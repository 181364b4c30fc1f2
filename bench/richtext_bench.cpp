// Rich-text benchmark: a generated help page of a given size (10 MB unless
// told otherwise) read by the RTF reader alone, then loaded into a read-only
// rich-text view the way the help window loads a page, with the time of each
// step, the peak memory of the process and what it still holds afterwards.
//
//   quorvel_bench_richtext [megabytes] [rounds] [--reader-only]
//
// Runs offscreen unless QT_QPA_PLATFORM says otherwise.
#include "richtext/FreedMemory.h"
#include "richtext/RtfReader.h"
#include "richtext/ui/RichTextDocument.h"
#include "richtext/ui/TViewRichEdit.h"

#include <QApplication>
#include <QTextDocument>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

namespace {

double nowMs()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// Peak resident memory of the process so far, in MB.
double peakMb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024.0;
}

// Resident memory right now, in MB.
double currentMb()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024.0) / 1024.0;
}

// A page like the installed ones, repeated: a font and a colour table, then
// paragraphs of German text with bold and coloured words, umlauts written
// as hex escapes, a Unicode escape and line breaks in the source.
std::string generatePage(std::size_t bytes)
{
    std::string page = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fnil Comic Sans MS;}}"
                       "{\\colortbl;\\red0\\green0\\blue0;\\red31\\green73\\blue116;}\r\n";
    const std::string para =
        "\\pard\\qj\\li200\\sa120\\f1\\fs24 Die Aufgabe der Detektive besteht darin, sich die {\\b letzten} "
        "W\\'f6rter jeder Kategorie zu merken. {\\cf2\\i Achtung:} Es kommt nur auf die letzten vier "
        "Meldungen an, alle anderen darf und mu\\'df man vergessen \\u8211? wirklich.\\par\r\n";
    page.reserve(bytes + para.size());
    while (page.size() + para.size() + 1 < bytes)
        page += para;
    page += "}";
    return page;
}

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const double megabytes = argc > 1 ? std::atof(argv[1]) : 10.0;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    const bool readerOnly = argc > 3 && std::string(argv[3]) == "--reader-only";
    QApplication app(argc, argv);

    const std::string page = generatePage(static_cast<std::size_t>(megabytes * 1024 * 1024));
    const double baseMb = currentMb();
    std::printf("page: %.1f MB of RTF, process at %.0f MB before reading\n", page.size() / 1048576.0, baseMb);

    std::vector<double> readMs, loadMs;
    std::size_t paragraphs = 0;
    for (int r = 0; r < rounds; ++r) {
        double t0 = nowMs();
        RtfReadResult result = ReadRtf(page);
        readMs.push_back(nowMs() - t0);
        paragraphs = result.document.paragraphs.size();
    }
    ReleaseFreedMemory(); // as the program does after loading a page
    double afterReadMb = currentMb();
    for (int r = 0; r < rounds && !readerOnly; ++r) {
        TViewRichEdit view;
        view.resize(800, 560);
        double t0 = nowMs();
        LoadRtfIntoDocument(QByteArray::fromStdString(page), view.document());
        loadMs.push_back(nowMs() - t0);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const double afterLoadMb = currentMb();
    ReleaseFreedMemory(); // as the program does when a help window closes
    const double afterTrimMb = currentMb();

    std::sort(readMs.begin(), readMs.end());
    std::sort(loadMs.begin(), loadMs.end());
    if (loadMs.empty())
        loadMs.push_back(0);
    std::printf("reader alone:          median %.0f ms (best %.0f, worst %.0f), %zu paragraphs\n",
                readMs[readMs.size() / 2], readMs.front(), readMs.back(), paragraphs);
    std::printf("reader + text view:    median %.0f ms (best %.0f, worst %.0f)\n", loadMs[loadMs.size() / 2],
                loadMs.front(), loadMs.back());
    std::printf("peak memory:           %.0f MB\n", peakMb());
    std::printf("memory after reading:  %.0f MB (%+.0f MB)\n", afterReadMb, afterReadMb - baseMb);
    std::printf("views closed:          %.0f MB (%+.0f MB) before, %.0f MB (%+.0f MB) after giving freed memory back\n",
                afterLoadMb, afterLoadMb - baseMb, afterTrimMb, afterTrimMb - baseMb);
    return 0;
}
