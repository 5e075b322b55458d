#pragma once

#include <string>
#include <vector>

#include "respack/ArtCatalog.h"
#include "respack/BuildJob.h"

namespace respack {

// Draws every frame of a sheet, packs them and answers the texture and its property list.
bool buildSheet(const SheetSpec& sheet, const ArtCatalog& catalog, std::vector<OutputFile>& out,
                std::string& error);
// Draws a stand-alone picture in its format.
bool buildPicture(const PictureSpec& picture, const ArtCatalog& catalog, std::vector<OutputFile>& out,
                  std::string& error);
// The sprite-sheet list the loading scene reads ("XMLDocuments/Simple_PlistResInfo.xml").
std::string writePlistResInfo(const ArtCatalog& catalog);

}  // namespace respack
