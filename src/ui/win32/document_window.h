#pragma once
// The document view on Windows: the window that shows a document through our
// own drawing over GDI (document_layout.h), the same drawing that prints it
// (document_print.h).
#include <windows.h>

#include <string>
#include <vector>

namespace ui::win32 {

// A child window of our own class (registered once per module handle) with a
// vertical scroll bar, showing a document. Scrolls by wheel and scroll bar,
// lays out again on resize. nullptr when the window cannot be made.
HWND createDocumentWindow(HWND parent, int x, int y, int w, int h);

// Shows document bytes: HTML (ui::looksLikeHtml and valid UTF-8) formatted,
// anything else as plain text. Scrolls back to the top.
void setDocumentBytes(HWND window, const std::string& bytes);

// Marks every occurrence of the words (letters in either case) and scrolls
// the first into view; kept for the documents shown after.
void setDocumentHighlights(HWND window, const std::vector<std::string>& words);
// How many occurrences are marked, and how far the view is scrolled (pixels).
int documentHighlightCount(HWND window);
int documentScrollPosition(HWND window);

// The text the window shows, as plain UTF-8 (see ui::html::plainText); the
// window's WM_GETTEXT gives the same.
std::string documentText(HWND window);

// A small caption line above the document (the document's first part); empty
// hides it.
void setDocumentCaption(HWND window, const std::string& caption);

// The paper colour behind the text; CLR_INVALID gives the system window colour.
void setDocumentBackground(HWND window, COLORREF colour);

// The height a window needs for its caption and one line of text, in pixels.
int documentMinimumHeight(HWND window);

} // namespace ui::win32
