#pragma once
// Turns a park layout into the world's object template: the World with its islands,
// their focus points and every structure object with the parts the rides use.

#include <string>

#include "scenes/WorldLayout.h"

struct Database;

class WorldBuilder {
public:
    // Checks the layout against the design data (every structure must have a design
    // record) and registers the template under the layout's name.
    static bool Register(const WorldLayout& layout, Database& database, std::string* error);
};
