#pragma once
// An edit written back into the stored document: the blocks the person did
// not touch keep their stored bytes, whatever the editor made of them, so a
// table, a picture or markup the editor cannot hold survives an edit of
// another paragraph. What an edit would still change is named, so that the
// person can be asked before it is saved.
#include <string>
#include <string_view>
#include <vector>

namespace ui {

// What the editor's widget can hold of a document. Paragraphs: paragraphs,
// headings, one level of lists, bold, italic, underline and colour (a
// RichEdit control as we fill it). Rich: a toolkit's HTML reader, which holds
// tables, pictures and preformatted text but writes them in its own markup
// and drops the tags and styles it does not know.
enum class EditorReach { Paragraphs, Rich };

// The body of an HTML document as written: what stands before its first
// block, the top-level blocks (elements, or runs of inline content), each
// with the blanks before it, and what follows the last.
struct BodyBlocks {
    std::string head;
    std::vector<std::string> blocks;
    std::vector<std::string> gaps; // the blanks before each block
    std::string tail;
};
BodyBlocks bodyBlocks(std::string_view html);

// The constructs of a stored block that an editor of that reach cannot keep
// when the person edits the block, as a person names them ("表格", "图片",
// "<marquee>"), each once, in the order met.
std::vector<std::string> unheldConstructs(std::string_view html, EditorReach reach);

struct MergedEdit {
    std::string html;
    // What the save changes beyond the person's own edit: the constructs of
    // the touched blocks that the editor cannot keep.
    std::vector<std::string> changed;
};
// `baseline` is the editor's HTML right after it showed `original`, `edited`
// its HTML now. Untouched blocks are written as `original` holds them; when
// the editor's blocks cannot be traced to the stored ones, the edited HTML is
// the document and every unheld construct counts as changed.
MergedEdit mergeEdit(const std::string& original, const std::string& baseline, const std::string& edited,
                     EditorReach reach);

} // namespace ui
