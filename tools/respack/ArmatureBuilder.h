#pragma once

#include <string>
#include <vector>

#include "respack/ArtCatalog.h"
#include "respack/BuildJob.h"

namespace respack {

// One walk armature of the game: the figure it is drawn from and where its files go.
struct ArmatureSpec {
    std::string name;    // armature name and file base ("Child_Walk", "NewAnimation", "vampire")
    std::string folder;  // package folder ("ZombieWalk/Child_Walk")
    std::string figure;  // key of the figure in the art recipes ("Child")
};

// The 27 walk armatures the loading scene registers, in its order.
std::vector<ArmatureSpec> armatureList(const ArtCatalog& catalog);

// Draws the figure's parts into "<name>0.png" with "<name>0.plist", writes "<name>.ExportJson"
// (engine/docs/armature-format.md) with a looping walk, and the whole-body picture "<name>.png".
bool buildArmature(const ArmatureSpec& armature, const ArtCatalog& catalog, std::vector<OutputFile>& out,
                   std::string& error);

}  // namespace respack
