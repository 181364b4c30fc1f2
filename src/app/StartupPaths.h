#pragma once
// Where the program finds its installation and keeps the detectives' files,
// and the test of the media files before anything is shown.
#include "core/InstallPaths.h"

#include <string>
#include <vector>

// Settings-store key of the installation values.
inline std::string InstallKeyName = "QuorvelHome";

// The machine's shared documents folder (empty when there is none).
std::string SharedDocumentsFolder();

// A folder of the computer's user where results are kept when the data
// folder takes none ("Zwischenspeicher" in the user's own data folder;
// QUORVEL_SAFEKEEPING_DIR points it elsewhere).
std::string SafeKeepingFolder();

// ReadInstallPathsFrom the installation's settings store.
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
