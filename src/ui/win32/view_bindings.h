#pragma once
// The composite kinds' bindings, a file each, and what they share.
#include <string>

#include "ui/image_group.h"
#include "ui/win32/basic_bindings.h"
#include "ui/win32/binding.h"

namespace ui::win32 {

// An image list of an image group's cells, made again only when its bytes change.
class GroupImages {
public:
    ~GroupImages() { reset(); }
    // The cells at the window's DPI: a larger picture where it is higher.
    HIMAGELIST of(const std::string& bytes, int dpi) {
        if (bytes == m_bytes && dpi == m_dpi)
            return m_list;
        reset();
        m_bytes = bytes;
        m_dpi = dpi;
        Picture group = decodePicture(bytes);
        if (group.empty())
            return nullptr;
        group = scaledGroup(group, toNative(group.height, dpi));
        if (group.empty())
            return nullptr;
        m_size = group.height;
        // The mask as well as the alpha: a cell with no opaque pixel at all
        // counts as having no alpha channel and would be drawn as black.
        m_list = ImageList_Create(m_size, m_size, ILC_COLOR32 | ILC_MASK, imageGroupCellCount(group.width, m_size), 1);
        HBITMAP bitmap = bitmapOf(group);
        HBITMAP mask = maskOf(group);
        if (m_list && bitmap && ImageList_Add(m_list, bitmap, mask) < 0)
            logFailure("ImageList_Add");
        if (bitmap)
            DeleteObject(bitmap);
        if (mask)
            DeleteObject(mask);
        return m_list;
    }
    int size() const { return m_list ? m_size : 0; }

private:
    void reset() {
        if (m_list)
            ImageList_Destroy(m_list);
        m_list = nullptr;
        m_bytes.clear();
    }
    std::string m_bytes;
    HIMAGELIST m_list = nullptr;
    int m_size = 0;
    int m_dpi = 0;
};

Binding* createTreeBinding(Control& model, HWND parent);
Binding* createReportBinding(Control& model, HWND parent);
Binding* createToolBarBinding(Control& model, HWND parent);
Binding* createStatusBarBinding(Control& model, HWND parent);
Binding* createSplitterBinding(Control& model, HWND parent);
Binding* createDocumentBinding(Control& model, HWND parent);

} // namespace ui::win32
