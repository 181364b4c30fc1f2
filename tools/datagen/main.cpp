// quorvel_datagen <data source dir> <installation dir> [report file]
//
// Builds the media of an installation from the readable sources: pictures
// (drawn), sounds (speech and synthesis), help and tip pages (markup to
// RTF), the two category-set files and the credits list. Pictures and
// sounds are made in parallel; the run fails on the first error so that a
// broken source stops the build.
#include <QGuiApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <thread>

#include "HelpRtf.h"
#include "Pictures.h"
#include "SetFileSource.h"
#include "Sounds.h"

namespace fs = std::filesystem;

namespace {

// One line per generated file (sizes, durations, peaks) goes to the report
// file when one is given, else to standard output; the build log keeps only
// the summary.
std::mutex gLogLock;
std::FILE* gReport = stdout;
void Log(const std::string& line)
{
    std::lock_guard<std::mutex> g(gLogLock);
    std::fprintf(gReport, "%s\n", line.c_str());
}

bool ReadText(const fs::path& path, std::string& out, std::string* error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = "cannot read " + path.string();
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

bool WriteBytes(const fs::path& path, const std::string& bytes, std::string* error)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out || !out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
        *error = "cannot write " + path.string();
        return false;
    }
    return true;
}

// hlp1..hlp19 (one per help topic), stat (the daily results), verlauf (the
// progress over weeks and months), tip1..tip9.
std::vector<std::string> HelpPageNames()
{
    std::vector<std::string> names;
    for (int i = 1; i <= 19; ++i)
        names.push_back("hlp" + std::to_string(i));
    names.push_back("stat");
    names.push_back("verlauf");
    for (int i = 1; i <= 9; ++i)
        names.push_back("tip" + std::to_string(i));
    return names;
}

bool GenerateHelp(const fs::path& src, const fs::path& out, std::string* error)
{
    for (const auto& name : HelpPageNames()) {
        std::string markup, rtf;
        if (!ReadText(src / (name + ".txt"), markup, error))
            return false;
        if (!MarkupToRtf(markup, rtf, error)) {
            *error = name + ".txt: " + *error;
            return false;
        }
        if (!WriteBytes(out / (name + ".rtf"), rtf, error))
            return false;
    }
    Log(std::to_string(HelpPageNames().size()) + " help and tip pages");
    return true;
}

bool GenerateSets(const fs::path& src, const fs::path& out, std::string* error)
{
    const struct {
        const char* source;
        const char* target;
        bool pictures;
    } files[] = {{"std.txt", "std.cfg", false}, {"bmp.txt", "bmp.cfg", true}};
    for (const auto& f : files) {
        SetFileSource sets;
        std::string bytes;
        if (!ParseSetSource((src / f.source).string(), sets, error))
            return false;
        std::function<bool(const std::string&)> check;
        if (f.pictures)
            check = IsPictureName;
        if (!ValidateSets(sets, check, error)) {
            *error = std::string(f.source) + ": " + *error;
            return false;
        }
        if (!EncodeSetFile(sets, bytes, error) || !WriteBytes(out / f.target, bytes, error))
            return false;
        Log(std::string(f.target) + ": " + std::to_string(sets.sets.size()) + " sets, " + std::to_string(bytes.size()) +
            " bytes");
    }
    return true;
}

// One credit a line, "role<TAB>name"; the role may be empty for a second
// name of the row above. Comment lines (#) and blank lines are dropped.
bool GenerateCredits(const fs::path& src, const fs::path& out, std::string* error)
{
    std::string text;
    if (!ReadText(src, text, error))
        return false;
    std::istringstream in(text);
    std::string line, result;
    int no = 0;
    while (std::getline(in, line)) {
        ++no;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        const auto tab = line.find('\t');
        if (tab == std::string::npos || line.find('\t', tab + 1) != std::string::npos || tab + 1 == line.size()) {
            *error = src.string() + ":" + std::to_string(no) + ": expected role<TAB>name";
            return false;
        }
        result += line + "\n";
    }
    return WriteBytes(out, result, error);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: %s <data source dir> <installation dir> [report file]\n", argv[0]);
        return 2;
    }
    if (argc == 4 && !(gReport = std::fopen(argv[3], "w"))) {
        std::fprintf(stderr, "error: cannot write %s\n", argv[3]);
        return 1;
    }
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (!std::getenv("XDG_RUNTIME_DIR")) {
        // Qt wants a private runtime folder; a build has none.
        const fs::path runtime = fs::temp_directory_path() / "quorvel-datagen-runtime";
        std::error_code ignored;
        fs::create_directories(runtime, ignored);
        fs::permissions(runtime, fs::perms::owner_all, ignored);
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    }
    QGuiApplication app(argc, argv); // fonts for the pictures

    const auto started = std::chrono::steady_clock::now();
    const fs::path src = argv[1], out = argv[2];
    std::error_code ec;
    for (const char* dir : {"BMP", "WAV", "HLP"})
        fs::create_directories(out / dir, ec);
    if (ec) {
        std::fprintf(stderr, "error: cannot create %s: %s\n", out.string().c_str(), ec.message().c_str());
        return 1;
    }

    // Sounds run beside the pictures; speech keeps to its one thread.
    std::string soundError;
    bool soundsOk = false;
    std::thread sounds([&] {
        soundsOk = GenerateSounds((src / "sounds" / "speech.txt").string(), (out / "WAV").string(), Log, &soundError);
    });

    std::string error;
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    bool ok = GeneratePictures((out / "BMP").string(), static_cast<int>(std::min(cores, 4u)), Log, &error) &&
              GenerateHelp(src / "help", out / "HLP", &error) && GenerateSets(src / "sets", out, &error) &&
              GenerateCredits(src / "credits.txt", out / "credits.txt", &error);
    sounds.join();
    if (ok && !soundsOk) {
        ok = false;
        error = soundError;
    }
    if (!ok) {
        std::fprintf(stderr, "error: %s\n", error.c_str());
        return 1;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    Log("generated in " + std::to_string(seconds) + " s");
    std::printf("installation data generated in %.1f s%s%s\n", seconds, argc == 4 ? ", report: " : "",
                argc == 4 ? argv[3] : "");
    if (gReport != stdout)
        std::fclose(gReport);
    return 0;
}
