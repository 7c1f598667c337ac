// Pictures on Windows: decoded and encoded by WIC, drawn with their alpha.
#include <wincodec.h>

#include <cstring>

#include "ui/image_group.h"
#include "ui/win32/binding.h"

namespace ui {
namespace win32 {
namespace {

// Released when the program ends; WIC lives as long as the thread's COM.
template <class T> struct Com {
    T* p = nullptr;
    ~Com() {
        if (p)
            p->Release();
    }
    // WIC's creating calls write an owned reference through this address. Use each holder for one
    // such call: a second write would drop the first reference without releasing it.
    T** out() { return &p; }
    T* operator->() const { return p; }
    explicit operator bool() const { return p != nullptr; }
};

IWICImagingFactory* factory() {
    // The lambda runs on the first call only and its result is kept, a failure included, so later
    // calls then return null without trying again.
    static IWICImagingFactory* instance = [] {
        // The host may have COM up in another apartment; WIC serves both.
        HRESULT init = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        (void)init;
        IWICImagingFactory* f = nullptr;
        if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                    reinterpret_cast<void**>(&f)))) {
            logFailure("CoCreateInstance(WICImagingFactory)");
            return static_cast<IWICImagingFactory*>(nullptr);
        }
        return f;
    }();
    return instance;
}

} // namespace

// Width, height and pixels are set together and only after the last step has succeeded, so a
// caller gets either a whole picture or a default one, never half of one.
Picture decodePicture(const std::string& bytes) {
    Picture picture;
    IWICImagingFactory* wic = bytes.empty() ? nullptr : factory();
    if (!wic)
        return picture;
    // The WIC stream reads this memory in place and does not copy it. Declared before the stream,
    // the vector is destroyed after it and so outlives every read.
    std::vector<BYTE> copy(bytes.begin(), bytes.end());
    Com<IWICStream> stream;
    Com<IWICBitmapDecoder> decoder;
    Com<IWICBitmapFrameDecode> frame;
    Com<IWICBitmapSource> converted;
    // The chain stops at the first failure, so each step may rely on the pointers that the earlier
    // ones filled. Only frame 0 is read, and the conversion gives premultiplied BGRA, the form
    // AlphaBlend needs in drawPicture.
    if (FAILED(wic->CreateStream(stream.out())) ||
        FAILED(stream->InitializeFromMemory(copy.data(), static_cast<DWORD>(copy.size()))) ||
        FAILED(wic->CreateDecoderFromStream(stream.p, nullptr, WICDecodeMetadataCacheOnDemand, decoder.out())) ||
        FAILED(decoder->GetFrame(0, frame.out())) ||
        FAILED(WICConvertBitmapSource(GUID_WICPixelFormat32bppPBGRA, frame.p, converted.out())))
        return picture;
    UINT w = 0, h = 0;
    // The limit on each side also keeps the byte count within a UINT: 16384 * 16384 * 4 is
    // 1073741824, below 2^32.
    if (FAILED(converted->GetSize(&w, &h)) || w == 0 || h == 0 || w > 16384 || h > 16384)
        return picture;
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
    if (FAILED(converted->CopyPixels(nullptr, w * 4, static_cast<UINT>(pixels.size() * 4),
                                     reinterpret_cast<BYTE*>(pixels.data()))))
        return picture;
    picture.width = static_cast<int>(w);
    picture.height = static_cast<int>(h);
    picture.pixels = std::move(pixels);
    return picture;
}

// A cell is a square as high as the group. An index for which imageGroupCellLeft gives no left
// edge yields an empty cell.
Picture groupCell(const Picture& group, int n) {
    Picture cell;
    const int size = group.height;
    const std::optional<int> left = imageGroupCellLeft(group.width, group.height, n);
    if (group.empty() || !left)
        return cell;
    cell.width = cell.height = size;
    cell.pixels.resize(static_cast<size_t>(size) * size);
    // Copied row by row because a group row is longer than a cell row. In a 48 by 16 group with
    // the left edge at 16, row 2 starts at group pixel 2 * 48 + 16 = 112 and goes to cell pixel
    // 32, 64 bytes long.
    for (int y = 0; y < size; ++y)
        std::memcpy(&cell.pixels[static_cast<size_t>(y) * size],
                    &group.pixels[static_cast<size_t>(y) * group.width + static_cast<size_t>(*left)],
                    static_cast<size_t>(size) * 4);
    return cell;
}

// The caller owns the bitmap. The address in bits belongs to it and is valid only until the bitmap
// is deleted.
HBITMAP topDownBitmap(HDC dc, int width, int height, void** bits) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height puts the top row first in memory, the order in which Picture keeps its
    // rows.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    *bits = nullptr;
    return CreateDIBSection(dc, &info, DIB_RGB_COLORS, bits, nullptr, 0);
}

HBITMAP bitmapOf(const Picture& picture) {
    if (picture.empty())
        return nullptr;
    void* bits = nullptr;
    HBITMAP bitmap = topDownBitmap(nullptr, picture.width, picture.height, &bits);
    if (!bitmap || !bits) {
        logFailure("CreateDIBSection");
        return nullptr;
    }
    // One copy is enough: rows of 32-bit pixels are already aligned to four bytes, so the DIB adds
    // no padding between them.
    std::memcpy(bits, picture.pixels.data(), picture.pixels.size() * 4);
    return bitmap;
}

HBITMAP maskOf(const Picture& picture) {
    if (picture.empty())
        return nullptr;
    // Rows of whole 16-bit words, the first pixel in the high bit.
    const size_t stride = (static_cast<size_t>(picture.width) + 15) / 16 * 2;
    std::vector<BYTE> bits(stride * static_cast<size_t>(picture.height), 0);
    // Only fully transparent pixels set their bit; an alpha of 1 already counts as opaque here. At
    // width 17 the stride is (17 + 15) / 16 * 2 = 4 bytes, and pixel 10 of a row is bit 0x80 >> 2
    // = 0x20 of byte 1.
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if ((picture.pixels[static_cast<size_t>(y) * picture.width + x] >> 24) == 0)
                bits[static_cast<size_t>(y) * stride + x / 8] |= static_cast<BYTE>(0x80 >> (x % 8));
    HBITMAP mask = CreateBitmap(picture.width, picture.height, 1, 1, bits.data());
    if (!mask)
        logFailure("CreateBitmap");
    return mask;
}

void drawPicture(HDC dc, const Picture& picture, const RECT& into) {
    HBITMAP bitmap = bitmapOf(picture);
    if (!bitmap)
        return;
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, bitmap);
    // The constant alpha of 255 changes nothing, so each pixel's own premultiplied alpha decides
    // the blend.
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    if (!AlphaBlend(dc, into.left, into.top, into.right - into.left, into.bottom - into.top, memory, 0, 0,
                    picture.width, picture.height, blend))
        logFailure("AlphaBlend");
    // The bitmap has to leave the memory DC before it is deleted, as GDI does not delete a bitmap
    // that is still selected.
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(bitmap);
}

std::string encodePng(const Picture& picture) {
    IWICImagingFactory* wic = picture.empty() ? nullptr : factory();
    if (!wic)
        return {};
    // PNG keeps straight alpha: undo the premultiplying.
    std::vector<uint32_t> straight(picture.pixels);
    for (uint32_t& p : straight) {
        const uint32_t a = p >> 24;
        // Alpha 0 would divide by zero below, and at 255 the straight and premultiplied values are
        // equal.
        if (a == 0 || a == 255)
            continue;
        // Half the alpha is added to round to nearest: a stored 64 at alpha 128 gives (64 * 255 +
        // 64) / 128 = 128. The cap catches a channel larger than its alpha, which would otherwise
        // spill into the neighbouring channel.
        auto channel = [a](uint32_t v) { return std::min<uint32_t>(255, (v * 255 + a / 2) / a); };
        p = (a << 24) | (channel((p >> 16) & 0xFF) << 16) | (channel((p >> 8) & 0xFF) << 8) | channel(p & 0xFF);
    }
    Com<IStream> stream;
    Com<IWICBitmapEncoder> encoder;
    Com<IWICBitmapFrameEncode> frame;
    Com<IPropertyBag2> properties;
    WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGRA;
    const UINT stride = static_cast<UINT>(picture.width) * 4;
    // SetPixelFormat may replace the format with one the encoder prefers, hence the comparison:
    // the bytes are laid out as BGRA and fit no other. The frame must be committed before the
    // encoder. TRUE lets the stream free its memory on release, so nothing is freed by hand.
    if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, stream.out())) ||
        FAILED(wic->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.out())) ||
        FAILED(encoder->Initialize(stream.p, WICBitmapEncoderNoCache)) ||
        FAILED(encoder->CreateNewFrame(frame.out(), properties.out())) || FAILED(frame->Initialize(properties.p)) ||
        FAILED(frame->SetSize(static_cast<UINT>(picture.width), static_cast<UINT>(picture.height))) ||
        FAILED(frame->SetPixelFormat(&format)) || !IsEqualGUID(format, GUID_WICPixelFormat32bppBGRA) ||
        FAILED(frame->WritePixels(static_cast<UINT>(picture.height), stride, stride * static_cast<UINT>(picture.height),
                                  reinterpret_cast<BYTE*>(straight.data()))) ||
        FAILED(frame->Commit()) || FAILED(encoder->Commit()))
        return {};
    HGLOBAL memory = nullptr;
    if (FAILED(GetHGlobalFromStream(stream.p, &memory)))
        return {};
    // The length comes from the stream, because the memory block may be larger than what was
    // written.
    STATSTG stat{};
    if (FAILED(stream->Stat(&stat, STATFLAG_NONAME)))
        return {};
    const auto* data = static_cast<const char*>(GlobalLock(memory));
    std::string png(data, data + stat.cbSize.QuadPart);
    GlobalUnlock(memory);
    return png;
}

} // namespace win32

// Failures need no test here: an empty picture passes through each step and ends as an empty
// string. The whole group is decoded again on each call.
std::string imageGroupPicture(const std::string& groupBytes, int n) {
    return win32::encodePng(win32::groupCell(win32::decodePicture(groupBytes), n));
}

int imageGroupCount(const std::string& groupBytes) {
    win32::Picture group = win32::decodePicture(groupBytes);
    return group.empty() ? 0 : imageGroupCellCount(group.width, group.height);
}

} // namespace ui
