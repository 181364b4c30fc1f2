/*
 * Works out where the program, its data and its media lie, mostly as strings ending in the
 * separator. The two Compute functions return their result and leave storing it to the caller. The
 * two install functions write the path globals directly, and ReadInstallPathsFrom hands over to
 * SetInstallPathsIn when the store has no key.
 */
#include "core/InstallPaths.h"

#include "core/Globals.h"
#include "core/Paths.h"

#include <algorithm>
#include <cctype>

namespace {
constexpr std::size_t kMaxMediaDirLength = 255;

std::string trimBlanks(const std::string& s)
{
    std::size_t b = s.find_first_not_of(' ');
    if (b == std::string::npos)
        return {};
    std::size_t e = s.find_last_not_of(' ');
    return s.substr(b, e - b + 1);
}

std::string mediaDir(const std::string& value)
{
    // The cut comes before the separator is added, so 255 bytes without one give 256. An empty
    // value becomes the separator alone, where WithTrailingBackslash would leave it empty.
    std::string v = value.substr(0, kMaxMediaDirLength);
    if (v.empty() || v.back() != PathSep)
        v += PathSep;
    return v;
}
} // namespace

std::string ComputeProgramDir(const std::string& programFileDir)
{
    std::string dir = programFileDir;
#ifdef _WIN32
    std::transform(dir.begin(), dir.end(), dir.begin(), [](unsigned char c) { return std::tolower(c); });
#endif
    return WithTrailingBackslash(dir);
}

std::string ComputeDataDir(const std::string& sharedDocuments, const std::string& programDir)
{
    std::string shared = WithTrailingBackslash(trimBlanks(sharedDocuments));
    if (!shared.empty()) {
        std::string dir = shared + "Tessarin" + PathSep + "Quorvel" + PathSep + "Daten" + PathSep;
        MakeDirectoryPath(dir);
        return dir;
    }
    // The seven characters before the final separator go: a program folder
    // with a six-letter name gives its sibling folder "Daten".
    std::string base = programDir;
    if (!base.empty() && base.back() == PathSep)
        base.pop_back();
    // /opt/Abcdef loses /Abcdef, which makes the result /opt/Daten/. The min keeps the position in
    // range when base is shorter than seven characters.
    base.erase(base.size() - std::min<std::size_t>(7, base.size()));
    return base + PathSep + "Daten" + PathSep;
}

void SetInstallPathsIn(const std::string& folder)
{
    const std::string c = WithTrailingBackslash(folder);
    InstallDir = c;
    BmpDir = c + "BMP" + PathSep;
    WavDir = c + "WAV" + PathSep;
    HlpDir = c + "HLP" + PathSep;
}

bool ReadInstallPathsFrom(const InstallStore& store, const std::string& currentDir)
{
    if (!store.keyExists()) {
        SetInstallPathsIn(currentDir);
        return true;
    }
    auto path = store.read("Path");
    // Returns before a global is assigned, so the earlier folders stay in place.
    if (!path || path->empty())
        return false;
    InstallDir = WithTrailingBackslash(*path);
    WavDir = mediaDir(store.read("Wav").value_or(""));
    BmpDir = mediaDir(store.read("Bmp").value_or(""));
    HlpDir = mediaDir(store.read("Hlp").value_or(""));
    return true;
}
