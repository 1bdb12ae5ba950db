// Writes the icon's pixel images as PNG files for the desktop's icon theme:
//   write_icon_pngs <folder>   ->   <folder>/<size>.png

#include <QImage>

#include "res/vorl_icon_images.h"

int main(int argc, char** argv) {
    // The exit code tells a calling build step what failed: 2 for a wrong argument count, 1 for a
    // PNG that could not be saved.
    if (argc != 2) return 2;
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const struct {
        int size;
        const unsigned char* pixels;
    } images[] = {{16, kVorlIcon16}, {32, kVorlIcon32},   {48, kVorlIcon48},
                  {64, kVorlIcon64}, {128, kVorlIcon128}, {256, kVorlIcon256}};
    const QList<QRgb> palette(std::begin(kVorlIconPalette), std::end(kVorlIconPalette));
    for (const auto& image : images) {
        // Rows are one byte a pixel without padding, so the width is also the bytes per line.
        // QImage uses the array in place.
        QImage indexed(image.pixels, image.size, image.size, image.size, QImage::Format_Indexed8);
        indexed.setColorTable(palette);
        // The folder must already exist.
        if (!indexed.save(folder + '/' + QString::number(image.size) + ".png")) return 1;
    }
    return 0;
}
