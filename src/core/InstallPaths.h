#pragma once
// How the program finds its installation and the detectives' folder; the
// store that holds the installation values is handed in.
#include <functional>
#include <optional>
#include <string>

struct InstallStore {
    std::function<bool()> keyExists;
    std::function<std::optional<std::string>(const std::string& name)> read;
};

// ProgramDir from the program file's directory (lower case on Windows, where
// the file system ignores case).
std::string ComputeProgramDir(const std::string& programFileDir);
// DataDir below the shared documents folder, or beside the program folder
// when there is none; the folder is created.
std::string ComputeDataDir(const std::string& sharedDocuments, const std::string& programDir);
// Fills InstallDir, WavDir, BmpDir, HlpDir for an installation laid out in
// one folder (BMP, WAV, HLP below it).
void SetInstallPathsIn(const std::string& folder);
// Fills InstallDir, WavDir, BmpDir, HlpDir from the store, or from the
// current directory when the store has no installation key.
bool ReadInstallPathsFrom(const InstallStore& store, const std::string& currentDir);
