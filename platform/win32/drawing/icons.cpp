// The program's icons as Windows shows them, made once from the images they were registered with.

#include <cstdint>
#include <cstdlib>
#include <map>

#include "platform/resources.h"

namespace {
// The image nearest in size to what Windows asks for, as a 32-bit icon with its alpha.
HICON Make(const IconImages& images, int side) {
    const IconImage* best = nullptr;
    for (const IconImage& image : images.sizes) {
        if (!best || std::abs(image.side - side) < std::abs(best->side - side)) best = &image;
    }
    if (!best) return nullptr;
    BITMAPV5HEADER header{};
    header.bV5Size = sizeof header;
    header.bV5Width = best->side;
    header.bV5Height = -best->side;  // top row first
    header.bV5Planes = 1;
    header.bV5BitCount = 32;
    header.bV5Compression = BI_BITFIELDS;
    header.bV5RedMask = 0x00FF0000;
    header.bV5GreenMask = 0x0000FF00;
    header.bV5BlueMask = 0x000000FF;
    header.bV5AlphaMask = 0xFF000000;
    void* bits = nullptr;
    const HDC screen = GetDC(nullptr);
    const HBITMAP colour = CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header),
                                            DIB_RGB_COLORS, &bits, nullptr, 0);
    ReleaseDC(nullptr, screen);
    if (!colour) return nullptr;
    auto* pixels = static_cast<std::uint32_t*>(bits);
    for (int i = 0; i < best->side * best->side; ++i) {
        const std::uint8_t index = best->pixels[i];
        pixels[i] = index < images.palette.size() ? images.palette[index] : 0;
    }
    const HBITMAP mask = CreateBitmap(best->side, best->side, 1, 1, nullptr);
    ICONINFO info{.fIcon = TRUE, .xHotspot = 0, .yHotspot = 0, .hbmMask = mask, .hbmColor = colour};
    const HICON icon = CreateIconIndirect(&info);
    DeleteObject(mask);
    DeleteObject(colour);
    return icon;
}
}  // namespace

HICON LoadIcon(UINT id) {
    // Handles stay valid for the whole run.
    static std::map<UINT, HICON> loaded;
    if (auto known = loaded.find(id); known != loaded.end()) return known->second;
    const IconImages* images = AfxFindIcon(id);
    if (!images) return nullptr;
    const HICON icon = Make(*images, GetSystemMetrics(SM_CXICON));
    loaded[id] = icon;
    return icon;
}
