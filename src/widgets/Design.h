#pragma once
// Everything of the design at once, while includes move to the headers
// named for what they hold.
#include "widgets/DesignColors.h"
#include "widgets/DesignFonts.h"
#include "widgets/DesignSize.h"
#include "widgets/MediaPictures.h"
#include "widgets/QtStrings.h"
