#pragma once
// The document HTML as a tree of elements, closed where a browser would
// close them: the first step of reading it (html_document.h), and the names
// of elements that the tree and the blocks treat alike.
#include "ui/html_text.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ui::html {

// An element (lower-case name, decoded attributes, its children) or a text.
struct Node {
    std::string name; // empty for text
    std::vector<std::pair<std::string, std::string>> attributes;
    std::string text;
    std::vector<std::unique_ptr<Node>> children;

    std::string attribute(const char* key) const {
        for (const auto& [k, v] : attributes)
            if (k == key)
                return v;
        return {};
    }
    bool has(const char* key) const {
        return std::any_of(attributes.begin(), attributes.end(), [&](const auto& a) { return a.first == key; });
    }
};

// The tree of the document: its root holds the top-level nodes. Deeper
// nesting than any editor writes is read flat.
std::unique_ptr<Node> parseTree(std::string_view html);

bool isOneOf(const std::string& name, std::initializer_list<const char*> names);
bool isHeading(const std::string& name);
// Block elements end an open paragraph, as in a browser.
bool closesParagraph(const std::string& name);

} // namespace ui::html
