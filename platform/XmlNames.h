#pragma once
// Element look-ups by local name: feeds and workbooks come from writers that choose their
// own namespace prefixes ("x:row" or "row", "gs:cell" or "cell").

#include <pugixml.hpp>

#include <cstring>
#include <string_view>

namespace platform::xmlnames {

inline std::string_view Local(const char* name) {
    const char* colon = std::strrchr(name, ':');
    return colon != nullptr ? std::string_view(colon + 1) : std::string_view(name);
}

inline pugi::xml_node Child(const pugi::xml_node& node, std::string_view local) {
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element && Local(child.name()) == local) return child;
    return {};
}

inline pugi::xml_node Next(const pugi::xml_node& node, std::string_view local) {
    for (pugi::xml_node sibling = node.next_sibling(); sibling; sibling = sibling.next_sibling())
        if (sibling.type() == pugi::node_element && Local(sibling.name()) == local) return sibling;
    return {};
}

}  // namespace platform::xmlnames
