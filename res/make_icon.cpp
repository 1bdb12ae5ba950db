// Draws Vorl's icon: a die in oblique view on a blue ground, in the standard 16-colour palette,
// fully opaque. Writes a C header with the palette and one image of palette indices per requested
// size, which need no decoding at start-up, the same drawing as scalable vector graphics, or as
// a Windows icon file with one 32-bit image per requested size:
//   make_icon <output header> <size>...
//   make_icon --svg <output file>
//   make_icon --ico <output file> <size>...

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The drawing lives in a 32 by 32 space, y downwards; other sizes scale it.
constexpr double kSpace = 32;

struct Point {
    double x, y;
};

enum Colour : char { kNavy = 'n', kBlue = 'b', kBlack = 'k', kWhite = 'w', kSilver = 's' };

struct PaletteEntry {
    Colour colour;
    unsigned argb;
};
constexpr std::array<PaletteEntry, 5> kPalette{{{kNavy, 0xFF000080},
                                                {kBlue, 0xFF0000FF},
                                                {kBlack, 0xFF000000},
                                                {kWhite, 0xFFFFFFFF},
                                                {kSilver, 0xFFC0C0C0}}};

// The die: a square front face, and the top and right faces leaning back by (kDepth, -kDepth),
// standing a little left of the middle.
constexpr double kLeft = 4, kTop = 13, kSide = 15, kDepth = 7.5;
const std::array<Point, 4> kFront{
    {{kLeft, kTop}, {kLeft + kSide, kTop}, {kLeft + kSide, kTop + kSide}, {kLeft, kTop + kSide}}};
const std::array<Point, 4> kTopFace{{{kLeft, kTop},
                                     {kLeft + kDepth, kTop - kDepth},
                                     {kLeft + kSide + kDepth, kTop - kDepth},
                                     {kLeft + kSide, kTop}}};
const std::array<Point, 4> kRightFace{{{kLeft + kSide, kTop},
                                       {kLeft + kSide + kDepth, kTop - kDepth},
                                       {kLeft + kSide + kDepth, kTop + kSide - kDepth},
                                       {kLeft + kSide, kTop + kSide}}};

bool Inside(const std::array<Point, 4>& face, Point p) {
    // Convex and listed in one turning direction: inside when on the same side of every edge.
    int sign = 0;
    for (std::size_t i = 0; i < face.size(); ++i) {
        const Point a = face[i], b = face[(i + 1) % face.size()];
        const double cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        const int side = cross > 0 ? 1 : cross < 0 ? -1 : 0;
        if (side == 0) continue;
        if (sign == 0) sign = side;
        if (side != sign) return false;
    }
    return true;
}

double DistanceToEdges(const std::array<Point, 4>& face, Point p) {
    double nearest = 1e9;
    for (std::size_t i = 0; i < face.size(); ++i) {
        const Point a = face[i], b = face[(i + 1) % face.size()];
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double t =
            std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
        nearest = std::min(nearest, std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy)));
    }
    return nearest;
}

// A pip is a disc of its face, so it shows foreshortened on the faces that lean back: tested in
// the face's own coordinates, (0, 0) to (1, 1).
bool OnPip(const std::array<Point, 4>& face, Point p, const std::vector<Point>& pips,
           double radius) {
    const double ux = face[1].x - face[0].x, uy = face[1].y - face[0].y;
    const double vx = face[3].x - face[0].x, vy = face[3].y - face[0].y;
    const double det = ux * vy - uy * vx;
    const double u = ((p.x - face[0].x) * vy - (p.y - face[0].y) * vx) / det;
    const double v = (ux * (p.y - face[0].y) - uy * (p.x - face[0].x)) / det;
    for (Point pip : pips) {
        if (std::hypot(u - pip.x, v - pip.y) <= radius) return true;
    }
    return false;
}

// Pips in their face's coordinates: two white on the front's diagonal, one black in the middle
// of the top, three black on the right face's diagonal.
const std::vector<Point> kFrontPips{{0.28, 0.28}, {0.72, 0.72}};
const std::vector<Point> kTopPips{{0.5, 0.5}};
const std::vector<Point> kRightPips{{0.32, 0.2}, {0.5, 0.5}, {0.68, 0.8}};
constexpr double kFrontPipRadius = 0.14, kTopPipRadius = 0.15, kRightPipRadius = 0.1;

// The colour of the drawing at a point, or kNavy for the ground (dithered later).
Colour DrawingAt(Point p, double outline) {
    if (Inside(kFront, p)) return OnPip(kFront, p, kFrontPips, kFrontPipRadius) ? kWhite : kBlack;
    if (Inside(kTopFace, p)) {
        if (DistanceToEdges(kTopFace, p) < outline) return kBlack;
        return OnPip(kTopFace, p, kTopPips, kTopPipRadius) ? kBlack : kWhite;
    }
    if (Inside(kRightFace, p)) {
        if (DistanceToEdges(kRightFace, p) < outline) return kBlack;
        return OnPip(kRightFace, p, kRightPips, kRightPipRadius) ? kBlack : kSilver;
    }
    return kNavy;
}

// Navy in the top eighth, pure blue from a third down, an ordered dither of the two between.
Colour GroundAt(int px, int py, int size) {
    static constexpr int kBayer[4][4] = {
        {0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    const double y = (py + 0.5) * kSpace / size;
    const double blue = std::clamp((y - kSpace / 8) / (kSpace / 3 - kSpace / 8), 0.0, 1.0);
    return blue * 16 > kBayer[py % 4][px % 4] + 0.5 ? kBlue : kNavy;
}

std::vector<std::string> Draw(int size) {
    constexpr int kSamples = 4;  // per pixel and direction; the commonest colour wins
    const double scale = kSpace / size;
    constexpr double outline = 0.8;
    std::vector<std::string> rows;
    for (int py = 0; py < size; ++py) {
        std::string row;
        for (int px = 0; px < size; ++px) {
            std::array<int, 128> votes{};
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const Point p{(px + (sx + 0.5) / kSamples) * scale,
                                  (py + (sy + 0.5) / kSamples) * scale};
                    ++votes[std::size_t(DrawingAt(p, outline))];
                }
            }
            const auto winner = std::max_element(votes.begin(), votes.end()) - votes.begin();
            row += winner == kNavy ? char(GroundAt(px, py, size)) : char(winner);
        }
        rows.push_back(row);
    }
    return rows;
}

void WritePalette(std::FILE* out) {
    std::fprintf(out, "// 0xAARRGGBB; each pixel of the images is an index into it, row by row.\n");
    std::fprintf(out, "static const unsigned int kVorlIconPalette[] = {");
    for (const PaletteEntry& entry : kPalette) std::fprintf(out, "0x%08X, ", entry.argb);
    std::fprintf(out, "};\n\n");
}

void WriteImage(std::FILE* out, int size) {
    std::fprintf(out, "static const unsigned char kVorlIcon%d[%d * %d] = {\n", size, size, size);
    for (const std::string& row : Draw(size)) {
        std::fprintf(out, "   ");
        for (const char colour : row) {
            const auto entry = std::find_if(kPalette.begin(), kPalette.end(),
                                            [&](PaletteEntry e) { return e.colour == colour; });
            std::fprintf(out, " %td,", entry - kPalette.begin());
        }
        std::fprintf(out, "\n");
    }
    std::fprintf(out, "};\n\n");
}

std::string SvgPolygon(const std::array<Point, 4>& face, const char* fill) {
    std::string points;
    for (Point p : face) points += std::to_string(p.x) + "," + std::to_string(p.y) + " ";
    return "  <polygon points=\"" + points + "\" fill=\"" + fill +
           "\" stroke=\"#000000\" stroke-width=\"0.8\" stroke-linejoin=\"round\"/>\n";
}

// A pip as the disc of its face, through the face's own (u, v) frame.
std::string SvgPip(const std::array<Point, 4>& face, Point pip, double radius, const char* fill) {
    const double ux = face[1].x - face[0].x, uy = face[1].y - face[0].y;
    const double vx = face[3].x - face[0].x, vy = face[3].y - face[0].y;
    char text[256];
    std::snprintf(text, sizeof text,
                  "  <circle transform=\"matrix(%g %g %g %g %g %g)\" cx=\"%g\" cy=\"%g\" r=\"%g\" "
                  "fill=\"%s\"/>\n",
                  ux, uy, vx, vy, face[0].x, face[0].y, pip.x, pip.y, radius, fill);
    return text;
}

void WriteSvg(std::FILE* out) {
    std::fprintf(out,
                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
                 "viewBox=\"0 0 32 32\">\n"
                 "  <defs><linearGradient id=\"ground\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">"
                 "<stop offset=\"0.125\" stop-color=\"#000080\"/><stop offset=\"0.333\" "
                 "stop-color=\"#0000FF\"/>"
                 "</linearGradient></defs>\n"
                 "  <rect width=\"32\" height=\"32\" fill=\"url(#ground)\"/>\n");
    std::fprintf(out, "%s", SvgPolygon(kFront, "#000000").c_str());
    std::fprintf(out, "%s", SvgPolygon(kTopFace, "#FFFFFF").c_str());
    std::fprintf(out, "%s", SvgPolygon(kRightFace, "#C0C0C0").c_str());
    for (Point pip : kFrontPips)
        std::fprintf(out, "%s", SvgPip(kFront, pip, kFrontPipRadius, "#FFFFFF").c_str());
    for (Point pip : kTopPips)
        std::fprintf(out, "%s", SvgPip(kTopFace, pip, kTopPipRadius, "#000000").c_str());
    for (Point pip : kRightPips)
        std::fprintf(out, "%s", SvgPip(kRightFace, pip, kRightPipRadius, "#000000").c_str());
    std::fprintf(out, "</svg>\n");
}

void Put16(std::FILE* out, unsigned value) {
    std::fputc(int(value & 0xFF), out);
    std::fputc(int(value >> 8 & 0xFF), out);
}

void Put32(std::FILE* out, unsigned value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// Each image is a bottom-up 32-bit bitmap followed by its transparency mask, which stays empty:
// the icon is opaque.
void WriteIco(std::FILE* out, const std::vector<int>& sizes) {
    const auto maskRow = [](int side) { return unsigned((side + 31) / 32 * 4); };
    const auto imageBytes = [&](int side) {
        return 40 + unsigned(side * side * 4) + maskRow(side) * unsigned(side);
    };
    Put16(out, 0);
    Put16(out, 1);  // an icon, not a cursor
    Put16(out, unsigned(sizes.size()));
    unsigned offset = 6 + 16 * unsigned(sizes.size());
    for (int side : sizes) {
        std::fputc(side >= 256 ? 0 : side, out);  // 0 stands for 256
        std::fputc(side >= 256 ? 0 : side, out);
        Put16(out, 0);  // no palette
        Put16(out, 1);
        Put16(out, 32);
        Put32(out, imageBytes(side));
        Put32(out, offset);
        offset += imageBytes(side);
    }
    for (int side : sizes) {
        Put32(out, 40);
        Put32(out, unsigned(side));
        Put32(out, unsigned(side) * 2);  // the colours and the mask, one above the other
        Put16(out, 1);
        Put16(out, 32);
        Put32(out, 0);
        Put32(out, imageBytes(side) - 40);
        for (int unused = 0; unused < 4; ++unused) Put32(out, 0);
        const std::vector<std::string> rows = Draw(side);
        for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
            for (const char colour : *row) {
                const unsigned argb =
                    std::find_if(kPalette.begin(), kPalette.end(), [&](PaletteEntry e) {
                        return e.colour == colour;
                    })->argb;
                Put32(out, argb);  // little-endian ARGB is the bitmap's blue, green, red, alpha
            }
        }
        for (unsigned byte = 0; byte < maskRow(side) * unsigned(side); ++byte) std::fputc(0, out);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: %s <output header> <size>... | --svg <output file> | --ico <output "
                     "file> <size>...\n",
                     argv[0]);
        return 2;
    }
    const std::string mode = argv[1];
    const bool svg = mode == "--svg", ico = mode == "--ico";
    // Binary, so that a build of this tool for Windows writes the icon file byte for byte.
    std::FILE* out = std::fopen(argv[svg || ico ? 2 : 1], "wb");
    if (!out) return 1;
    if (svg) {
        WriteSvg(out);
    } else if (ico) {
        std::vector<int> sizes;
        for (int i = 3; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
        WriteIco(out, sizes);
    } else {
        std::fprintf(out, "// Made by make_icon; do not edit.\n#pragma once\n\n");
        WritePalette(out);
        for (int i = 2; i < argc; ++i) WriteImage(out, std::atoi(argv[i]));
    }
    return std::fclose(out) == 0 ? 0 : 1;
}
