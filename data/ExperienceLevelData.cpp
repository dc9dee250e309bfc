/*
 * Builds a park level's caption, with a size tag around its prefix.
 */
#include "data/ExperienceLevelData.h"

std::string ExperienceLevelData::Label() const {
    return "<size=70%>THEME PARK Lv.</size>" + std::to_string(parkLevel);
}
