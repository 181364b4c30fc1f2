#pragma once
// The 71 pictures of the installation, named exactly as the program's
// start-up check spells them.
#include <functional>
#include <string>
#include <vector>

const std::vector<std::string>& PictureFileNames();
// True when name (without ".bmp", any case) is one of the pictures.
bool IsPictureName(const std::string& name);

bool GeneratePictures(const std::string& bmpDir, int threads, const std::function<void(const std::string&)>& log,
                      std::string* error);
