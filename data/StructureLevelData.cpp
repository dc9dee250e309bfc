/*
 * Builds a level's caption from its number, such as "Level 3".
 */
#include "data/StructureLevelData.h"

std::string StructureLevelData::Label() const {
    return "Level " + std::to_string(thisLevel);
}
