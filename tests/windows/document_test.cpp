// The document view's drawing under Windows (or Wine): documents recorded
// into enhanced metafiles and read back record by record, the pages of a long
// document, and the view window scrolling.
//   document_test render OUT_DIR   (no display needed)
//   document_test window OUT_DIR   (needs a display)
#include "ui/win32/document_print.h"
#include "ui/win32/document_window.h"
#include "wine_check.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

using wine_check::check;
using wine_check::failures;
using wine_check::utf8;

// One text record of a metafile, with the font and colour it was drawn in.
struct DrawnText {
    std::wstring text;
    // Both come from the record's ptlReference, the point handed to the text call in the
    // metafile's coordinates. They are not the corner of a measured box.
    int x = 0;
    int y = 0;
    LOGFONTW font{};
    COLORREF colour = 0;
};

// Running state while a metafile is played back. A text record carries no font or colour of its
// own, so the last selected font and last set colour are kept here and copied into each DrawnText
// as it is met.
struct Recording {
    // Keyed by the metafile's own object index, not by a live GDI handle. An index can be reused
    // after a font is deleted, so a later creation record simply replaces the entry.
    std::map<DWORD, LOGFONTW> fonts;
    LOGFONTW current{};
    // Zero is black, which is also a device context's default text colour, so text drawn before
    // any colour record still reads correctly.
    COLORREF colour = 0;
    std::vector<DrawnText> texts;
};

// Called by EnumEnhMetaFile once per record, in drawing order. The Recording arrives through the
// LPARAM, so record() must keep it alive until the enumeration returns.
int CALLBACK onRecord(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM data) {
    Recording& r = *reinterpret_cast<Recording*>(data);
    switch (record->iType) {
    case EMR_EXTCREATEFONTINDIRECTW: {
        auto* f = reinterpret_cast<const EMREXTCREATEFONTINDIRECTW*>(record);
        r.fonts[f->ihFont] = f->elfw.elfLogFont;
        break;
    }
    case EMR_SELECTOBJECT: {
        auto* s = reinterpret_cast<const EMRSELECTOBJECT*>(record);
        // Pens, brushes and stock objects are selected through the same record type. Their indices
        // are not in the font map, so they leave the current font alone.
        auto it = r.fonts.find(s->ihObject);
        if (it != r.fonts.end())
            r.current = it->second;
        break;
    }
    case EMR_SETTEXTCOLOR:
        r.colour = reinterpret_cast<const EMRSETTEXTCOLOR*>(record)->crColor;
        break;
    case EMR_EXTTEXTOUTW: {
        auto* t = reinterpret_cast<const EMREXTTEXTOUTW*>(record);
        // offString counts bytes from the start of the record, hence the step through a BYTE
        // pointer. The characters are not relied on to end in a null, so the string is built from
        // nChars.
        const auto* chars =
            reinterpret_cast<const wchar_t*>(reinterpret_cast<const BYTE*>(record) + t->emrtext.offString);
        r.texts.push_back(DrawnText{std::wstring(chars, t->emrtext.nChars), static_cast<int>(t->emrtext.ptlReference.x),
                                    static_cast<int>(t->emrtext.ptlReference.y), r.current, r.colour});
        break;
    }
    default:
        break;
    }
    // Zero would stop the enumeration, so records of no interest must return nonzero too.
    return 1;
}

// One memory device context compatible with the screen, made on first use and shared by the whole
// run. Layout, recording and widthOf() all measure against it, so their pixel widths can be
// compared.
HDC reference() {
    static HDC dc = CreateCompatibleDC(nullptr);
    return dc;
}

// Page `index` of the document laid out at the width, recorded and read back.
std::vector<DrawnText> record(const ui::win32::DocumentPages& pages, int index) {
    // With no file name the metafile stays in memory. CloseEnhMetaFile ends the recording and
    // yields the handle that can be enumerated; the device context must not be used after that.
    HDC emf = CreateEnhMetaFileW(reference(), nullptr, nullptr, nullptr);
    pages.drawPage(emf, index);
    HENHMETAFILE file = CloseEnhMetaFile(emf);
    Recording r;
    EnumEnhMetaFile(nullptr, file, onRecord, &r, nullptr);
    DeleteEnhMetaFile(file);
    return r.texts;
}

// Records page 0 only. The default height is large enough that the short test documents stay on
// that one page; a caller passing a small height would lose the rest of the text.
std::vector<DrawnText> render(const std::string& bytes, int width, int height = 100000) {
    ui::win32::DocumentPages pages(bytes, reference(), width, height);
    return record(pages, 0);
}

// Rebuilds the recorded font and measures the text in the shared reference context. The old font
// goes back before the new one is deleted, because a selected font must not be deleted and the
// context is used again by later layouts.
int widthOf(const DrawnText& t) {
    HFONT font = CreateFontIndirectW(&t.font);
    HGDIOBJ old = SelectObject(reference(), font);
    SIZE size{};
    GetTextExtentPoint32W(reference(), t.text.c_str(), static_cast<int>(t.text.size()), &size);
    SelectObject(reference(), old);
    DeleteObject(font);
    return size.cx;
}

// Concatenates in drawing order with no separators, so a phrase split over several records or
// lines can still be searched for as one string.
std::wstring joined(const std::vector<DrawnText>& texts) {
    std::wstring out;
    for (const DrawnText& t : texts)
        out += t.text;
    return out;
}

// Looks inside single records, so a phrase split over two records is not found. The pointer refers
// into the caller's vector: keep that vector alive and unchanged, and never pass a temporary.
const DrawnText* find(const std::vector<DrawnText>& texts, const std::wstring& text) {
    for (const DrawnText& t : texts)
        if (t.text.find(text) != std::wstring::npos)
            return &t;
    return nullptr;
}

// The texts of each line (same baseline), left to right, lines top to bottom.
std::vector<std::wstring> linesOf(const std::vector<DrawnText>& texts) {
    // Rows are keyed by the exact y, so two texts one pixel apart count as two lines. The map's
    // ordering gives top to bottom, and a line without text leaves no row at all.
    std::map<int, std::vector<const DrawnText*>> rows;
    for (const DrawnText& t : texts)
        rows[t.y].push_back(&t);
    std::vector<std::wstring> out;
    for (auto& [y, row] : rows) {
        std::sort(row.begin(), row.end(), [](auto* a, auto* b) { return a->x < b->x; });
        std::wstring line;
        for (auto* t : row)
            line += t->text;
        out.push_back(line);
    }
    return out;
}

// Covers a heading, nested inline styles, a list, an inline colour, a table, and both numeric and
// named character references. The printing and window tests reuse it.
const char kDemo[] = "<html><body><h3>周报：接口联调</h3><p><b>今日完成：</b></p><ul><li>完成登录模块的接口联调</li>"
                     "<li>修复 <i>列表分页</i> 的问题</li></ul><p><b>明日计划：</b>整理测试用例，准备评审。</p>"
                     "<p style=\"color:#a33\">需要协调：平台组的资源安排。</p>"
                     "<table border=1><tr><th>项目</th><th>进度</th></tr><tr><td>接口</td><td>80&#37;</td></tr>"
                     "</table><p>备注&nbsp;&amp;&nbsp;说明</p></body></html>";

void demoDocument() {
    std::vector<DrawnText> t = render(kDemo, 600);
    std::wstring all = joined(t);
    const wchar_t* order[] = {L"周报：接口联调", L"今日完成：", L"完成登录模块的接口联调",
                              L"修复",           L"列表分页",   L"明日计划：",
                              L"整理测试用例",   L"需要协调",   L"项目",
                              L"进度",           L"接口",       L"80%",
                              L"备注 & 说明"};
    // Each search starts where the previous piece ended, which is what proves the order. For
    // example 接口 also occurs in the heading, but by the time the table cell is looked up the
    // cursor is past 进度, so only the later occurrence can match.
    size_t at = 0;
    bool inOrder = true;
    for (const wchar_t* piece : order) {
        size_t found = all.find(piece, at);
        if (found == std::wstring::npos) {
            check(false, "demo text in order: " + utf8(piece) + " in " + utf8(all));
            inOrder = false;
            break;
        }
        at = found + wcslen(piece);
    }
    check(inOrder, "the demo document's texts appear in order");
    check(all.find(L'<') == std::wstring::npos && all.find(L"&amp;") == std::wstring::npos,
          "no markup or references among the texts");

    const DrawnText* heading = find(t, L"周报");
    const DrawnText* bold = find(t, L"今日完成");
    const DrawnText* body = find(t, L"整理测试用例");
    const DrawnText* italic = find(t, L"列表分页");
    const DrawnText* red = find(t, L"需要协调");
    const DrawnText* item = find(t, L"完成登录模块");
    const DrawnText* bullet = find(t, L"\x2022");
    const DrawnText* th = find(t, L"项目");
    // The checks below dereference all of these pointers, so one missing text ends the test here.
    if (!heading || !bold || !body || !italic || !red || !item || !bullet || !th) {
        check(false, "every styled text found");
        return;
    }
    // A font height may be negative (character height) or positive (cell height), so only
    // magnitudes are compared.
    check(heading->font.lfWeight >= FW_BOLD && std::abs(heading->font.lfHeight) > std::abs(body->font.lfHeight),
          "the heading in a larger bold font");
    check(bold->font.lfWeight >= FW_BOLD && body->font.lfWeight < FW_BOLD, "<b> bold, the body text not");
    check(italic->font.lfItalic && !body->font.lfItalic, "<i> italic");
    // Each digit of the three-digit colour is doubled: #a33 becomes AA 33 33.
    check(red->colour == RGB(0xAA, 0x33, 0x33) && body->colour == RGB(0, 0, 0), "style=\"color:#a33\" colours text");
    check(bullet->x < item->x && bullet->y == item->y, "a bullet before its list item, on its line");
    check(item->x > bold->x, "list items indented");
    check(th->font.lfWeight >= FW_BOLD, "table header cells bold");
    std::string face = utf8(body->font.lfFaceName);
    std::printf("     face: %s\n", face.c_str());
    // This is the name in the recorded LOGFONT, that is, the face the document asked for. Any of
    // the four passes, since installed fonts differ between systems.
    check(face == "Microsoft YaHei" || face == "SimSun" || face == "WenQuanYi Micro Hei" || face == "Noto Sans CJK SC",
          "a CJK face");
}

void wrapsWithinTheWidth() {
    std::string text = "<p>";
    for (int i = 0; i < 12; ++i)
        text += "The quick brown fox jumps over the lazy dog. ";
    text += "</p>";
    const int width = 300;
    std::vector<DrawnText> t = render(text, width);
    int widest = 0;
    // The right edge of a text is its x plus its measured width, so any left margin or indent
    // counts against the limit as well.
    for (const DrawnText& d : t)
        widest = std::max(widest, d.x + widthOf(d));
    std::vector<std::wstring> lines = linesOf(t);
    check(lines.size() > 5, "a long paragraph takes several lines (" + std::to_string(lines.size()) + ")");
    check(widest <= width, "every line within the width (" + std::to_string(widest) + " <= 300)");
    bool wordsWhole = true;
    // The accepted last characters are taken from the test sentence's own words. A break inside
    // "quick" after "qui" would leave an i at the line's end and fail. Changing the sentence means
    // changing this list.
    for (const std::wstring& l : lines)
        wordsWhole = wordsWhole && l.front() != L' ' && l.back() != L' ' &&
                     (l.back() == L'.' || l.back() == L'e' || l.back() == L'k' || l.back() == L'n' ||
                      l.back() == L'x' || l.back() == L's' || l.back() == L'r' || l.back() == L'y' || l.back() == L'g');
    check(wordsWhole, "Latin lines end at the ends of words");
    // With no space among 200 letters there is no word boundary to break at, so the layout has to
    // split the word itself to stay within 100 pixels.
    std::vector<DrawnText> overlong = render("<p>" + std::string(200, 'x') + "</p>", 100);
    int overlongWidest = 0;
    for (const DrawnText& d : overlong)
        overlongWidest = std::max(overlongWidest, d.x + widthOf(d));
    check(linesOf(overlong).size() > 3 && overlongWidest <= 100, "an overlong word breaks anywhere");
}

void breaksChineseByTheRules() {
    std::string paragraph = "<p>";
    for (int i = 0; i < 8; ++i)
        paragraph += "今天完成了接口的联调，修复了「列表分页」的问题。明天（周五）继续测试！";
    paragraph += "</p>";
    const std::wstring closing = L"，。！？、；：）」』】》";
    const std::wstring opening = L"（「『【《";
    bool rules = true;
    size_t total = 0;
    // The widths are deliberately uneven so that line ends fall on different characters of the
    // repeated sentence, bringing brackets and commas to the break at one width or another.
    for (int width : {97, 150, 203, 260, 331}) {
        std::vector<DrawnText> t = render(paragraph, width);
        int widest = 0;
        for (const DrawnText& d : t)
            widest = std::max(widest, d.x + widthOf(d));
        rules = rules && widest <= width;
        std::vector<std::wstring> lines = linesOf(t);
        total += lines.size();
        for (size_t i = 0; i < lines.size(); ++i) {
            // The first line is exempt because no break comes before it; in the same way the last
            // line is exempt from the opening check below, as no break follows it.
            if (i > 0 && closing.find(lines[i].front()) != std::wstring::npos) {
                std::printf("     line starts with closing punctuation at %d: %s\n", width, utf8(lines[i]).c_str());
                rules = false;
            }
            if (i + 1 < lines.size() && opening.find(lines[i].back()) != std::wstring::npos) {
                std::printf("     line ends with opening punctuation at %d: %s\n", width, utf8(lines[i]).c_str());
                rules = false;
            }
        }
        if (width == 203)
            for (const std::wstring& l : lines)
                std::printf("     | %s\n", utf8(l).c_str());
    }
    // The total is summed over all five widths, not taken from one layout.
    check(total > 20, "a long Chinese paragraph wraps at any two characters");
    check(rules, "no line starts with closing or ends with opening punctuation, all within the width");
}

void plainText() {
    // The input has four lines, one of them blank. The blank one records no text, so linesOf()
    // gives three. The two leading spaces of the last line must survive.
    std::vector<std::wstring> lines = linesOf(render("第一行\r\n第二行 <b>不是标签</b>\n\n  第四行", 600));
    check(lines == std::vector<std::wstring>{L"第一行", L"第二行 <b>不是标签</b>", L"  第四行"},
          "plain text shows line by line, markup as text");
    std::vector<DrawnText> gbk = render("\xD6\xD0\xCE\xC4\xC8\xD5\xD6\xBE", 600); // GBK bytes
    check(joined(gbk) == L"中文日志", "bytes that are not UTF-8 read as GBK");
    // The explicit length of 9 matters: built from the pointer alone, the string would end at the
    // embedded zero byte and the bytes after it would never be tested.
    std::vector<DrawnText> broken = render(std::string("<p>\xFF\xFE\x00\x01 x", 9), 600);
    check(!broken.empty(), "broken bytes show without a crash");
    check(render("", 600).empty(), "empty bytes draw nothing");
}

void pages() {
    std::string text = "<h2>长日志</h2>";
    for (int i = 1; i <= 80; ++i)
        text += "<p>第" + std::to_string(i) + "段：今天完成了接口的联调，修复了列表分页的问题，明天继续测试。</p>";
    const int width = 400;
    // The same text is laid out twice at one width: once on a single huge page as the expected
    // result, once on 500-pixel pages. Equal widths give equal line breaks, so the two can be
    // compared.
    ui::win32::DocumentPages whole(text, reference(), width, 1000000);
    check(whole.pageCount() == 1, "a tall page holds the whole document");
    ui::win32::DocumentPages paged(text, reference(), width, 500);
    check(paged.pageCount() > 2, "a long document on several pages (" + std::to_string(paged.pageCount()) + ")");
    check(paged.contentHeight() > 1000, "its height is the sum of its lines");
    std::vector<DrawnText> all = record(whole, 0);
    std::vector<DrawnText> sequence;
    bool within = true;
    for (int p = 0; p < paged.pageCount(); ++p) {
        std::vector<DrawnText> page = record(paged, p);
        // Positions are relative to the page, so the same 0 to 500 band holds for each page, not
        // just the first.
        for (const DrawnText& d : page)
            within = within && d.y > 0 && d.y < 500;
        if (p == 1 && !page.empty()) {
            std::vector<DrawnText> first = record(paged, 0);
            std::printf("     page 1 ends with \"%s\", page 2 starts with \"%s\"\n", utf8(first.back().text).c_str(),
                        utf8(page.front().text).c_str());
        }
        sequence.insert(sequence.end(), page.begin(), page.end());
    }
    check(within, "every text on its page's band");
    // A line dropped or repeated at a page boundary would make the two strings differ.
    check(joined(sequence) == joined(all), "the pages together hold the document's texts once each, in order");
    std::vector<DrawnText> first = record(paged, 0);
    std::vector<DrawnText> second = record(paged, 1);
    bool continues = !first.empty() && !second.empty();
    if (continues) {
        std::wstring both = joined(first) + joined(second);
        // rfind with position 0 can only match at the very start, so this asks whether pages 1 and
        // 2 together form a prefix of the whole text. The y limit confirms that page 2 does not
        // keep its offset from the long layout.
        continues = joined(all).rfind(both, 0) == 0 && second.front().y < 60;
    }
    check(continues, "page 2 starts at the top with the line after page 1's last");
    // Indices run from 0 to pageCount() - 1; one on either side of that range must draw nothing.
    check(record(paged, paged.pageCount()).empty() && record(paged, -1).empty(), "no page beyond the last");
    ui::win32::DocumentPages empty("", reference(), width, 500);
    check(empty.pageCount() == 1 && record(empty, 0).empty(), "an empty document prints one empty page");
}

// The test prefix has no printer: printing says so and prints nothing.
void withoutAPrinter() {
    DWORD needed = 0;
    DWORD count = 0;
    // Called without a buffer only to learn the size required. A size of zero means there is no
    // printer to list; otherwise the refusal expected below would not hold.
    EnumPrintersW(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 4, nullptr, 0, &needed, &count);
    if (needed > 0) {
        std::printf("     (this prefix has a printer: the check without one is skipped)\n");
        return;
    }
    for (bool dialog : {false, true}) {
        std::string reason;
        bool printed = ui::win32::printDocument(nullptr, kDemo, "日志内容", dialog, &reason);
        check(!printed && reason == "没有可用的打印机。", std::string("without a printer, printing ") +
                                                              (dialog ? "with" : "without") +
                                                              " the dialog says so: " + reason);
    }
}

// A 24-bit bottom-up BMP of a DIB section's pixels.
void saveBitmap(HBITMAP bitmap, const std::string& path) {
    BITMAP info{};
    GetObjectW(bitmap, sizeof info, &info);
    const int w = info.bmWidth;
    const int h = info.bmHeight;
    // BMP rows are padded to a multiple of four bytes. A width of 10 gives 30 bytes of pixels, and
    // (30 + 3) & ~3 makes that 32.
    const int stride = (w * 3 + 3) & ~3;
    std::vector<BYTE> pixels(static_cast<size_t>(stride) * static_cast<size_t>(h));
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = w;
    // A positive height asks GetDIBits for bottom-up rows whichever way the source is stored, as
    // the file needs them.
    bi.bmiHeader.biHeight = h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 24;
    bi.bmiHeader.biCompression = BI_RGB;
    HDC dc = CreateCompatibleDC(nullptr);
    GetDIBits(dc, bitmap, 0, static_cast<UINT>(h), pixels.data(), &bi, DIB_RGB_COLORS);
    DeleteDC(dc);
    BITMAPFILEHEADER file{};
    // The letters BM in little-endian order, the signature of a BMP file.
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof bi.bmiHeader;
    file.bfSize = file.bfOffBits + static_cast<DWORD>(pixels.size());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(&file), sizeof file);
    out.write(reinterpret_cast<const char*>(&bi.bmiHeader), sizeof bi.bmiHeader);
    out.write(reinterpret_cast<const char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
}

// The demo document drawn into a bitmap, for a person to look at.
void picture(const std::string& outDir) {
    const int w = 640;
    const int h = 620;
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = w;
    // A negative height makes the section top-down.
    bi.bmiHeader.biHeight = -h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT all{0, 0, w, h};
    // The section's memory starts as zeros, which would show as black behind black text.
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    std::string text =
        std::string(kDemo) +
        "<p>长段落：今天完成了接口的联调，修复了「列表分页」的问题。明天（周五）继续测试，"
        "并整理测试用例、准备评审；同时跟进平台组的资源安排！</p>"
        "<ol><li>第一项</li><li>第二项<ul><li>子项</li></ul></li></ol><hr><pre>plain  text\n  kept</pre>";
    // Laid out 20 pixels smaller than the bitmap each way and drawn at (10, 10), which leaves a
    // 10-pixel margin on all sides. Only page 0 is drawn, so text added beyond 600 pixels of
    // height would not appear.
    ui::win32::DocumentPages pages(text, dc, w - 20, h - 20);
    pages.drawPage(dc, 0, 10, 10);
    SelectObject(dc, old);
    DeleteDC(dc);
    std::string path = outDir + "/document_view.bmp";
    saveBitmap(bitmap, path);
    DeleteObject(bitmap);
    std::printf("     saved %s\n", path.c_str());
}

// The structure starts zeroed, so a window without scroll information reads as position 0.
int scrollPosition(HWND view) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    GetScrollInfo(view, SB_VERT, &info);
    return info.nPos;
}

// Handles what is queued, such as pending paints, and returns as soon as the queue is empty
// instead of waiting as GetMessage would.
void pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

void window(const std::string& outDir) {
    HWND top = CreateWindowExW(0, L"STATIC", L"文档", WS_POPUP | WS_VISIBLE, 0, 0, 500, 400, nullptr, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    HWND view = ui::win32::createDocumentWindow(top, 0, 0, 500, 400);
    check(view != nullptr, "the view window is created");
    if (!view)
        return;
    wchar_t className[64] = {};
    GetClassNameW(view, className, 64);
    check(std::wstring(className) == L"WorklogDocumentView", "of our own class");
    // The window class already exists by now, so this shows that creating another view copes with
    // that.
    HWND second = ui::win32::createDocumentWindow(top, 0, 0, 10, 10);
    check(second != nullptr, "a second view of the registered class");
    DestroyWindow(second);

    std::string text = "<h2>长日志</h2>";
    for (int i = 1; i <= 60; ++i)
        text += "<p>第" + std::to_string(i) + "段：今天完成了接口的联调，修复了列表分页的问题。</p>";
    ui::win32::setDocumentCaption(view, "张三 2026-12-25 周报");
    ui::win32::setDocumentBytes(view, text);
    pump();
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    // This snapshot is taken at the full 500-pixel width. The bottom and resize checks below
    // compare against it, so it must not be refreshed before them.
    GetScrollInfo(view, SB_VERT, &info);
    check(info.nMax > 400 && info.nPage > 0 && info.nPage < 400, "the scroll range covers the document");
    check(scrollPosition(view) == 0, "a new document starts at the top");
    SendMessageW(view, WM_VSCROLL, SB_LINEDOWN, 0);
    int afterLine = scrollPosition(view);
    check(afterLine > 0, "a line down scrolls (" + std::to_string(afterLine) + ")");
    SendMessageW(view, WM_VSCROLL, SB_PAGEDOWN, 0);
    check(scrollPosition(view) > afterLine + 100, "a page down scrolls further");
    int beforeWheel = scrollPosition(view);
    // A positive delta means the wheel turned away from the user, which scrolls up.
    SendMessageW(view, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(10, 10));
    int afterWheel = scrollPosition(view);
    check(afterWheel < beforeWheel && afterWheel >= 0, "the wheel scrolls back up");
    SendMessageW(view, WM_VSCROLL, SB_BOTTOM, 0);
    int bottom = scrollPosition(view);
    // nMax is inclusive, so the last reachable position is nMax + 1 - nPage. With nMax 1999 and a
    // page of 380 that is 1620.
    check(bottom == info.nMax + 1 - static_cast<int>(info.nPage), "the bottom is the last page's top");
    // The delta travels in the high word of the WPARAM. The cast keeps -120 to its 16 bits,
    // 0xFF88, which is read back as a signed short.
    SendMessageW(view, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), MAKELPARAM(10, 10));
    check(scrollPosition(view) == bottom, "no scrolling past the end");
    SendMessageW(view, WM_KEYDOWN, VK_HOME, 0);
    check(scrollPosition(view) == 0, "Home goes back to the top");

    // Narrower: the lines wrap more, so the document grows.
    MoveWindow(view, 0, 0, 250, 400, TRUE);
    pump();
    SCROLLINFO narrow{};
    narrow.cbSize = sizeof narrow;
    narrow.fMask = SIF_ALL;
    GetScrollInfo(view, SB_VERT, &narrow);
    check(narrow.nMax > info.nMax,
          "laid out again on resize (" + std::to_string(info.nMax) + " -> " + std::to_string(narrow.nMax) + ")");
    // Back to the width at which bottom was measured, so the scroll position after marking can be
    // judged against it.
    MoveWindow(view, 0, 0, 500, 400, TRUE);

    // Search marks: each occurrence within a run, letters in either case,
    // the first scrolled into view; kept for the next document.
    ui::win32::setDocumentBytes(view, text + "<p>末段 Worklog 与 WORKLOG</p>");
    // Paragraph 60 gives one mark and the two spellings of worklog give two more. The first of
    // them lies near the end, so bringing it into view must scroll past half of the old bottom.
    ui::win32::setDocumentHighlights(view, {"第60段", "worklog"});
    pump();
    check(ui::win32::documentHighlightCount(view) == 3,
          "three marks (" + std::to_string(ui::win32::documentHighlightCount(view)) + ")");
    check(ui::win32::documentScrollPosition(view) > bottom / 2, "the first mark scrolled into view");
    // The words are not set again here: the single mark shows that they outlast the document they
    // were given for.
    ui::win32::setDocumentBytes(view, "<p>worklog</p>");
    check(ui::win32::documentHighlightCount(view) == 1, "the words marked in the next document");
    ui::win32::setDocumentHighlights(view, {});
    check(ui::win32::documentHighlightCount(view) == 0, "no marks without words");

    ui::win32::setDocumentBytes(view, "短的纯文本\n第二行");
    pump();
    wchar_t shown[64] = {};
    SendMessageW(view, WM_GETTEXT, 64, reinterpret_cast<LPARAM>(shown));
    check(std::wstring(shown) == L"短的纯文本\n第二行" && ui::win32::documentText(view) == "短的纯文本\n第二行",
          "the shown text reads back through WM_GETTEXT");
    GetScrollInfo(view, SB_VERT, &info);
    // A page larger than the inclusive maximum holds the whole range, so there is nowhere to
    // scroll to.
    check(static_cast<int>(info.nPage) > info.nMax, "a short document needs no scrolling");
    check(ui::win32::documentMinimumHeight(view) > 20, "a minimum height for the caption and a line");

    ui::win32::setDocumentBytes(view, kDemo);
    // Sends any pending paint straight to the window without going through the queue.
    UpdateWindow(view);
    RECT r{};
    GetClientRect(view, &r);
    HDC screen = GetDC(view);
    HDC memory = CreateCompatibleDC(screen);
    // Made from the screen's context: a fresh memory context holds a monochrome bitmap, and one
    // compatible with it would lose the colours.
    HBITMAP shot = CreateCompatibleBitmap(screen, r.right, r.bottom);
    HGDIOBJ old = SelectObject(memory, shot);
    // Has the view draw itself into the memory context, so the picture does not depend on what is
    // visible on the screen.
    SendMessageW(view, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT);
    SelectObject(memory, old);
    DeleteDC(memory);
    ReleaseDC(view, screen);
    saveBitmap(shot, outDir + "/document_window.bmp");
    DeleteObject(shot);
    std::printf("     saved %s/document_window.bmp\n", outDir.c_str());
    // Destroying the parent also destroys the view, which is its child.
    DestroyWindow(top);
}

} // namespace

// Returns 0 when no check failed, 1 when some did and 2 for an unknown mode. Without arguments it
// runs the render tests and writes to the current directory.
int main(int argc, char** argv) {
    std::string mode = argc > 1 ? argv[1] : "render";
    std::string outDir = argc > 2 ? argv[2] : ".";
    if (mode == "render") {
        demoDocument();
        wrapsWithinTheWidth();
        breaksChineseByTheRules();
        plainText();
        pages();
        withoutAPrinter();
        picture(outDir);
    } else if (mode == "window") {
        window(outDir);
    } else {
        std::printf("usage: document_test render|window OUT_DIR\n");
        return 2;
    }
    std::printf("%s\n", failures ? "FAILED" : "PASSED");
    return failures ? 1 : 0;
}
