#pragma once
// Where the program finds its installation and keeps the detectives' files,
// and the test of the media files before anything is shown.
#include <string>
#include <vector>

// Settings-store key of the installation values.
inline std::string InstallKeyName = "QuorvelHome";

// ProgramDir from the program file's directory (lower case on Windows, where
// the file system ignores case).
std::string ComputeProgramDir(const std::string& programFileDir);
// DataDir below the shared documents folder, or beside the program folder
// when there is none; the folder is created.
std::string ComputeDataDir(const std::string& sharedDocuments, const std::string& programDir);
// The machine's shared documents folder (empty when there is none).
std::string SharedDocumentsFolder();

// Fills InstallDir, WavDir, BmpDir, HlpDir from the settings store, or from
// the current directory when the store has no installation key.
bool ReadInstallPaths();

// The required media files, in the order they are tested.
const std::vector<std::string>& RequiredPictures();
const std::vector<std::string>& RequiredSounds();
const std::vector<std::string>& RequiredHelpFiles();
// Names the first missing file in a message and returns false.
bool CheckRequiredFiles();
// The bare name of the first missing required file, or empty.
std::string FirstMissingRequiredFile();

// True when the first command-line argument is exactly "tl".
bool IsTestRunArgument(int argc, const char* const* argv);
