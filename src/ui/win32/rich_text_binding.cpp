// The rich-text editor on a RichEdit control. The model decides what a
// command does and how the editor's paragraphs read as HTML; this shows the
// model's paragraphs with character and paragraph formats, applies each
// command to the selection, and reads the control's runs back.
#include <windows.h>

#include <richedit.h>

#include <algorithm>
#include <cmath>

#include "ui/rich_text_edit.h"
#include "ui/win32/binding.h"

namespace ui::win32 {
namespace {

constexpr DWORD kChild = WS_CHILD | WS_CLIPSIBLINGS;
// The five attributes by which runs are told apart. formatOf writes them all and uniform() tests
// them all, so one added here needs both, and textFormatOf as well if it is to be read back.
constexpr DWORD kCharMask = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_COLOR | CFM_SIZE;
// A quarter of an inch, as 1440 twips make an inch.
constexpr LONG kListIndent = 360; // twips from the margin to a list item's text
constexpr wchar_t kParagraphEnd = L'\r';
constexpr wchar_t kLineBreak = L'\v';

// RichEdit 4.1 where it is, else 2.0/3.0; loaded once, kept for the process.
const wchar_t* richEditClass() {
    static const wchar_t* name = []() -> const wchar_t* {
        if (LoadLibraryW(L"msftedit.dll"))
            return MSFTEDIT_CLASS;
        if (LoadLibraryW(L"riched20.dll"))
            return RICHEDIT_CLASSW;
        // With neither library loaded no such window class exists; the failure is logged, and a
        // name is still returned so that callers need no null check.
        logFailure("LoadLibrary(msftedit.dll, riched20.dll)");
        return MSFTEDIT_CLASS;
    }();
    return name;
}

// Shows a RichTextEdit in a RichEdit control. applyContent writes the model's paragraphs run by
// run at the caret, and apply() carries out a formatting command on the selection. After an edit
// or a command, readHtml() walks the control's text, splits it into paragraphs and runs of one
// format, and hands the HTML to the model. Much of this moves the selection, so Updating is held
// meanwhile and the notices it causes are not taken for the person's.
class RichEditBinding : public Binding {
public:
    RichEditBinding(Control& m, HWND parent)
        : Binding(m, createWindow(WS_EX_CLIENTEDGE, richEditClass(), L"",
                                  kChild | WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL,
                                  parent)) {
        // A RichEdit control reports neither changes nor selection moves until asked; command()
        // and notify() depend on these two.
        SendMessageW(m_hwnd, EM_SETEVENTMASK, 0, ENM_CHANGE | ENM_SELCHANGE);
        // The control takes 32,767 characters unless told otherwise: a longer
        // log would be cut off where it is shown, and saved so.
        SendMessageW(m_hwnd, EM_EXLIMITTEXT, 0, 0x7FFFFFFE);
        // The body text's size: the control's font, which the headings scale.
        CHARFORMAT2W base = charFormat(SCF_DEFAULT);
        // Heights are in twips, twenty to a point, so the fallback of 180 is 9 points. A height of
        // zero is refused because headingOf divides by it.
        m_baseHeight = (base.dwMask & CFM_SIZE) && base.yHeight > 0 ? base.yHeight : 180;
    }
    RichTextEdit& editor() const { return static_cast<RichTextEdit&>(m_model); }

    void applyText() override {}
    // The model is whole only now (the binding is made while it is built).
    void completed() override {
        // The function holds `this`, so the model may call it only while the binding exists.
        editor().formatter = [this](RichTextEdit&, TextCommand command, const TextFormat& f) { apply(command, f); };
        editor().setReach(EditorReach::Paragraphs);
    }
    void applyContent() override {
        // The same revision is not written again, which keeps the caret, the scroll position and
        // the undo history while the person types.
        if (m_shownRevision == editor().contentRevision())
            return;
        m_shownRevision = editor().contentRevision();
        {
            // Held only for the rewriting. It has to end before noteFormat below, which does
            // nothing while m_updating is set.
            Updating u(*this);
            SendMessageW(m_hwnd, WM_SETREDRAW, FALSE, 0);
            SetWindowTextW(m_hwnd, L"");
            const std::vector<EditorParagraph> paragraphs = editorParagraphs(editor().loaded());
            for (size_t i = 0; i < paragraphs.size(); ++i) {
                const EditorParagraph& p = paragraphs[i];
                // The end mark goes between paragraphs and before the new paragraph's format, or
                // the list style would fall on the paragraph before. No mark follows the last one.
                if (i > 0)
                    replaceSelection(std::wstring(1, kParagraphEnd));
                setParagraphList(p.list);
                // An empty paragraph has no run to carry its format, so it is set at the caret;
                // otherwise the paragraph would keep the size of the one before.
                if (p.runs.empty())
                    setCharFormat(formatOf({}, p.heading));
                // A line break inside a paragraph ends it here: Wine's control
                // reads its own breaks back as blanks.
                for (const EditorRun& run : p.runs) {
                    // Set before the text goes in, because inserted text takes the format that
                    // stands at the caret.
                    setCharFormat(formatOf(run.format, p.heading));
                    const std::wstring text = wide(run.text);
                    size_t from = 0;
                    // A run "a\nb" goes in as "a" with a paragraph end, then "b" by the call after
                    // the loop. The format at the caret carries over the break.
                    for (size_t nl = text.find(L'\n'); nl != std::wstring::npos; nl = text.find(L'\n', from)) {
                        replaceSelection(text.substr(from, nl - from) + kParagraphEnd);
                        from = nl + 1;
                    }
                    replaceSelection(text.substr(from));
                }
            }
            // The loading must not be something the person can undo.
            SendMessageW(m_hwnd, EM_EMPTYUNDOBUFFER, 0, 0);
            select(0, 0);
            SendMessageW(m_hwnd, WM_SETREDRAW, TRUE, 0);
            InvalidateRect(m_hwnd, nullptr, TRUE);
        }
        // The text is read back from the control and not taken from loaded(), so it has the same
        // form as the HTML that later edits report and can be compared with it.
        editor().noteLoaded(readHtml());
        noteFormat();
    }
    bool command(WORD code, WORD) override {
        if (code != EN_CHANGE)
            return false;
        // Changes the binding makes itself, and those before the model is whole, are not edits by
        // the person.
        if (!m_updating && isComplete())
            editor().noteEdited(readHtml());
        return true;
    }
    // A paste goes through the model first, which cuts a line too long to
    // lay out before the control ever sees it.
    bool message(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override {
        // A clipboard without text, or one that cannot be opened, goes straight on to the
        // control's own paste.
        if (msg == WM_PASTE && IsClipboardFormatAvailable(CF_UNICODETEXT) && OpenClipboard(m_hwnd)) {
            std::wstring pasted;
            if (HANDLE data = GetClipboardData(CF_UNICODETEXT))
                if (const auto* text = static_cast<const wchar_t*>(GlobalLock(data))) {
                    pasted = text;
                    GlobalUnlock(data);
                }
            // Closed before anything is pasted, since the control has to open the clipboard itself
            // when the message goes on to it.
            CloseClipboard();
            const std::string text = utf8(pasted);
            const std::string admitted = editor().admitInserted(text);
            // Text the model lets through unchanged is left to the control, which can then paste
            // it with its formatting. Only a text the model has altered goes in here, as plain
            // text.
            if (admitted != text) {
                replaceSelection(wide(admitted));
                result = 0;
                return true;
            }
        }
        return Binding::message(msg, wp, lp, result);
    }
    bool notify(NMHDR* header, LRESULT& result) override {
        if (header->code != EN_SELCHANGE)
            return false;
        noteFormat();
        result = 0;
        return true;
    }

private:
    // For a selection, the mask that comes back names only the attributes that are the same all
    // through it; uniform() and headingOf() rest on that.
    CHARFORMAT2W charFormat(WPARAM which) const {
        CHARFORMAT2W cf{};
        cf.cbSize = sizeof cf;
        SendMessageW(m_hwnd, EM_GETCHARFORMAT, which, reinterpret_cast<LPARAM>(&cf));
        return cf;
    }
    void setCharFormat(CHARFORMAT2W cf) {
        cf.cbSize = sizeof cf;
        // With nothing selected, the format is kept at the caret for the text inserted next.
        SendMessageW(m_hwnd, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
    }
    PARAFORMAT2 paraFormat() const {
        PARAFORMAT2 pf{};
        pf.cbSize = sizeof pf;
        SendMessageW(m_hwnd, EM_GETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&pf));
        return pf;
    }
    void setParagraphList(ListStyle list) {
        PARAFORMAT2 pf{};
        pf.cbSize = sizeof pf;
        // All six fields are named each time, so that ListStyle::None clears the numbering and the
        // indent a list left behind.
        pf.dwMask =
            PFM_NUMBERING | PFM_NUMBERINGSTYLE | PFM_NUMBERINGSTART | PFM_NUMBERINGTAB | PFM_STARTINDENT | PFM_OFFSET;
        pf.wNumbering = list == ListStyle::Bullet ? PFN_BULLET : list == ListStyle::Numbered ? PFN_ARABIC : 0;
        pf.wNumberingStyle = PFNS_PERIOD;
        pf.wNumberingStart = 1;
        pf.wNumberingTab = list == ListStyle::None ? 0 : static_cast<WORD>(kListIndent);
        pf.dxStartIndent = list == ListStyle::None ? 0 : kListIndent;
        pf.dxOffset = 0;
        SendMessageW(m_hwnd, EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&pf));
    }
    CHARRANGE selection() const {
        CHARRANGE r{};
        SendMessageW(m_hwnd, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&r));
        return r;
    }
    void select(LONG from, LONG to) {
        CHARRANGE r{from, to};
        SendMessageW(m_hwnd, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&r));
    }
    // Replaces what is selected, or inserts at the caret, which then stands after the new text.
    // applyContent relies on this to append piece by piece.
    void replaceSelection(const std::wstring& text) {
        SendMessageW(m_hwnd, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
    }
    // Paragraph ends as kParagraphEnd, one character each, as positions count them.
    std::wstring text() const {
        GETTEXTLENGTHEX length{GTL_DEFAULT | GTL_NUMCHARS, 1200};
        const LRESULT n = SendMessageW(m_hwnd, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&length), 0);
        if (n <= 0)
            return {};
        // One more character than the text has, for the terminating null; the size passed below is
        // in bytes, not characters.
        std::wstring text(static_cast<size_t>(n) + 1, L'\0');
        GETTEXTEX get{};
        get.cb = static_cast<DWORD>(text.size() * sizeof(wchar_t));
        get.flags = GT_DEFAULT;
        get.codepage = 1200;
        const LRESULT got =
            SendMessageW(m_hwnd, EM_GETTEXTEX, reinterpret_cast<WPARAM>(&get), reinterpret_cast<LPARAM>(text.data()));
        // Cuts the buffer to what was really copied, which drops the null; a negative answer gives
        // an empty text.
        text.resize(static_cast<size_t>(std::max<LRESULT>(0, got)));
        return text;
    }

    CHARFORMAT2W formatOf(const TextFormat& f, int heading) const {
        CHARFORMAT2W cf{};
        cf.dwMask = kCharMask;
        // A heading is bold whatever the run says. Without a colour of its own the text takes the
        // automatic one, and the colour value below has no effect.
        cf.dwEffects = (f.bold || heading ? CFE_BOLD : 0) | (f.italic ? CFE_ITALIC : 0) |
                       (f.underline ? CFE_UNDERLINE : 0) | (f.colour ? 0 : CFE_AUTOCOLOR);
        cf.crTextColor = f.colour ? static_cast<COLORREF>(*f.colour) : 0;
        // With a base of 180 twips, a scale of 1.5 would give 270.
        cf.yHeight = static_cast<LONG>(std::lround(m_baseHeight * editorHeadingScale(heading)));
        return cf;
    }
    int headingOf(const CHARFORMAT2W& cf) const {
        // Turns formatOf's scaling round: 270 over a base of 180 is 1.5, from which the level is
        // found. A selection of mixed sizes has no size in its mask and counts as no heading.
        return (cf.dwMask & CFM_SIZE) ? editorHeadingLevel(static_cast<double>(cf.yHeight) / m_baseHeight) : 0;
    }
    static TextFormat textFormatOf(const CHARFORMAT2W& cf) {
        TextFormat f;
        f.bold = (cf.dwEffects & CFE_BOLD) != 0;
        f.italic = (cf.dwEffects & CFE_ITALIC) != 0;
        f.underline = (cf.dwEffects & CFE_UNDERLINE) != 0;
        // A colour is taken only when it is the same throughout and not the automatic one, so
        // plain text keeps none.
        if ((cf.dwMask & CFM_COLOR) && !(cf.dwEffects & CFE_AUTOCOLOR))
            f.colour = static_cast<Color>(cf.crTextColor);
        return f;
    }
    static ListStyle listOf(const PARAFORMAT2& pf) {
        // Any other numbering, such as letters or Roman numerals, counts as a numbered list.
        return pf.wNumbering == 0            ? ListStyle::None
               : pf.wNumbering == PFN_BULLET ? ListStyle::Bullet
                                             : ListStyle::Numbered;
    }

    TextFormat formatHere() const {
        const CHARFORMAT2W cf = charFormat(SCF_SELECTION);
        TextFormat f = textFormatOf(cf);
        f.list = listOf(paraFormat());
        f.heading = headingOf(cf) > 0;
        return f;
    }
    void noteFormat() {
        // The binding's own walks through the text move the selection too, and must not be
        // reported as the cursor's place.
        if (!m_updating && isComplete())
            editor().noteFormatAtCursor(formatHere());
    }

    // While the runs are read the selection walks the text: put it, and the
    // view, back as the person left them.
    struct Walk {
        // The members are set up in the order of their declaration: the notices are silenced
        // first, then the selection is saved, before anything moves it.
        explicit Walk(RichEditBinding& b) : binding(b), updating(b), kept(b.selection()) {
            SendMessageW(b.m_hwnd, EM_GETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&scroll));
            SendMessageW(b.m_hwnd, WM_SETREDRAW, FALSE, 0);
        }
        ~Walk() {
            // The selection goes back before the scroll position, because selecting can itself
            // scroll the view. `updating` is let go only after this body, so the move is not
            // reported either.
            binding.select(kept.cpMin, kept.cpMax);
            SendMessageW(binding.m_hwnd, EM_SETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&scroll));
            SendMessageW(binding.m_hwnd, WM_SETREDRAW, TRUE, 0);
            InvalidateRect(binding.m_hwnd, nullptr, FALSE);
        }
        RichEditBinding& binding;
        Updating updating;
        CHARRANGE kept;
        POINT scroll{};
    };

    // Leaves the tested range selected, so it may be called only while a Walk stands to restore
    // the person's selection.
    bool uniform(LONG from, LONG to) {
        select(from, to);
        return (charFormat(SCF_SELECTION).dwMask & kCharMask) == kCharMask;
    }
    // The end of the run of one format that starts at `from`, before `end`:
    // doubling steps, then halving, so a run costs a few messages.
    LONG runEnd(LONG from, LONG end) {
        // One character always has one format, so the result is at least from + 1 and the caller
        // always moves on. For a run from 0 to 5 in a paragraph of 20, the steps test 2, 4 and 8;
        // 8 fails, and halving tests 6, then 5, and returns 5.
        LONG good = from + 1;
        LONG step = 1;
        // One past the end stands for "no failure found": when the first loop reaches `end`, the
        // halving is skipped.
        LONG bad = end + 1;
        while (good < end) {
            const LONG next = std::min(end, good + step);
            if (!uniform(from, next)) {
                bad = next;
                break;
            }
            good = next;
            step *= 2;
        }
        while (bad <= end && bad - good > 1) {
            const LONG mid = good + (bad - good) / 2;
            if (uniform(from, mid))
                good = mid;
            else
                bad = mid;
        }
        return good;
    }

    // The text is fetched once and cut at its paragraph ends; the formats are asked for by
    // selecting the same positions in the control. An empty text gives one empty paragraph, and a
    // text that ends with an end mark gives an empty last one.
    std::vector<EditorParagraph> readParagraphs() {
        const std::wstring all = text();
        Walk walk(*this);
        std::vector<EditorParagraph> paragraphs;
        LONG start = 0;
        const LONG length = static_cast<LONG>(all.size());
        for (;;) {
            LONG end = start;
            while (end < length && all[static_cast<size_t>(end)] != kParagraphEnd)
                ++end;
            EditorParagraph p;
            select(start, start);
            p.list = listOf(paraFormat());
            // The paragraph's first character decides its heading level. In an empty paragraph the
            // range is empty too, and the format at the caret is read.
            select(start, std::min(end, start + 1));
            p.heading = headingOf(charFormat(SCF_SELECTION));
            for (LONG at = start; at < end;) {
                const LONG runStop = runEnd(at, end);
                // The run has one format throughout, so its first character is enough to read it.
                select(at, at + 1);
                EditorRun run{{}, textFormatOf(charFormat(SCF_SELECTION))};
                std::wstring piece = all.substr(static_cast<size_t>(at), static_cast<size_t>(runStop - at));
                for (wchar_t& c : piece)
                    if (c == kLineBreak || c == L'\n')
                        c = L'\n';
                run.text = utf8(piece);
                p.runs.push_back(std::move(run));
                at = runStop;
            }
            paragraphs.push_back(std::move(p));
            // The last paragraph has no end mark, so the loop ends here, after that paragraph has
            // been stored.
            if (end >= length)
                break;
            start = end + 1;
        }
        return paragraphs;
    }
    std::string readHtml() { return editorHtml(readParagraphs()); }

    // Every paragraph the selection touches, as one range.
    CHARRANGE paragraphsOf(CHARRANGE r) const {
        const std::wstring all = text();
        const LONG length = static_cast<LONG>(all.size());
        // The control can report a selection one past the text, counting its own final paragraph
        // end, so both ends are held to the text before they index it.
        LONG from = std::clamp<LONG>(std::min(r.cpMin, r.cpMax), 0, length);
        LONG to = std::clamp<LONG>(std::max(r.cpMin, r.cpMax), 0, length);
        // In "ab\rcd" a caret at 4 goes back to 3, just after the end mark, and forward to 5,
        // which is the whole of "cd".
        while (from > 0 && all[static_cast<size_t>(from - 1)] != kParagraphEnd)
            --from;
        while (to < length && all[static_cast<size_t>(to)] != kParagraphEnd)
            ++to;
        return {from, to};
    }

    // `f` holds the state wanted after the command, not a toggle. Each case names only its own
    // attribute in the mask, so a selection of mixed formats keeps its other differences.
    void apply(TextCommand command, const TextFormat& f) {
        {
            Updating u(*this);
            CHARFORMAT2W cf{};
            switch (command) {
            case TextCommand::Bold:
                cf.dwMask = CFM_BOLD;
                cf.dwEffects = f.bold ? CFE_BOLD : 0;
                setCharFormat(cf);
                break;
            case TextCommand::Italic:
                cf.dwMask = CFM_ITALIC;
                cf.dwEffects = f.italic ? CFE_ITALIC : 0;
                setCharFormat(cf);
                break;
            case TextCommand::Underline:
                cf.dwMask = CFM_UNDERLINE;
                cf.dwEffects = f.underline ? CFE_UNDERLINE : 0;
                setCharFormat(cf);
                break;
            case TextCommand::Colour:
                cf.dwMask = CFM_COLOR;
                cf.dwEffects = f.colour ? 0 : CFE_AUTOCOLOR;
                cf.crTextColor = f.colour ? static_cast<COLORREF>(*f.colour) : 0;
                setCharFormat(cf);
                break;
            case TextCommand::BulletList:
            case TextCommand::NumberedList:
                // A paragraph format reaches each paragraph the selection touches, so the
                // selection needs no widening here.
                setParagraphList(f.list);
                break;
            case TextCommand::Heading: {
                // The whole paragraphs take the heading's size, and so does
                // the text typed next at the cursor.
                const CHARRANGE kept = selection();
                // A heading is made of character formats, which cover only what is selected, so
                // the range is widened to whole paragraphs first.
                const CHARRANGE whole = paragraphsOf(kept);
                // Size and weight go together in both directions: taking a heading away also
                // clears the bold from its paragraphs.
                cf.dwMask = CFM_SIZE | CFM_BOLD;
                cf.dwEffects = f.heading ? CFE_BOLD : 0;
                cf.yHeight = static_cast<LONG>(
                    std::lround(m_baseHeight * editorHeadingScale(f.heading ? kEditorHeadingLevel : 0)));
                select(whole.cpMin, whole.cpMax);
                setCharFormat(cf);
                select(kept.cpMin, kept.cpMax);
                setCharFormat(cf);
                break;
            }
            }
        }
        // A command may come from a button elsewhere; the focus returns here so that the person
        // can type on.
        SetFocus(m_hwnd);
        // The change notices were passed over while Updating was held, so the edit is reported
        // here, once and after the block has ended.
        editor().noteEdited(readHtml());
    }

    LONG m_baseHeight = 180;
    // All ones, so the first applyContent is not taken for a repeat.
    uint64_t m_shownRevision = ~uint64_t{0};
};

} // namespace

// The model must be a RichTextEdit, because editor() casts to it without a check.
Binding* createRichTextBinding(Control& model, HWND parent) {
    return new RichEditBinding(model, parent);
}

} // namespace ui::win32
