/*
 * Paints a DrawList through an SDL_Renderer, item by item in list order, so later items cover
 * earlier ones. Draw counts the frame, clears the target and hands each item to the function for
 * its kind; ellipses are turned into polygons, and texts are laid out and drawn line by line.
 * Fonts and rendered lines are cached between frames, and lines that have gone out of use are
 * dropped when the frame ends. SavePng runs the same drawing into a picture in memory through a
 * short-lived renderer of its own.
 */
#include "apps/quorlin/HostRenderer.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/Log.h"

namespace quorlin::host {
namespace {

constexpr float kPi = 3.14159265358979f;
// Texts smaller than this cannot be read; larger ones would cost a texture
// as large as the screen.
constexpr int kMinFontPixels = 6;
constexpr int kMaxFontPixels = 400;

SDL_Color ToSdl(engine::Color c) {
    // Clamped before the cast because a channel outside 0 to 1 would not fit a byte; 0.5 gives
    // 127.5 and rounds to 128.
    auto ch = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

// Answers at least one line: an empty text gives one empty line, and "a\n" gives "a" and an empty
// one, so blank lines keep their place in the layout.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

}  // namespace

HostRenderer::HostRenderer(SDL_Renderer* renderer) : _renderer(renderer) {
    // A failure is only logged, since shapes can be drawn without fonts. The library is started
    // once and not shut down by the destructor, so a short-lived HostRenderer does not take the
    // fonts away from another one.
    if (!TTF_WasInit() && TTF_Init() != 0)
        engine::Log::Error(std::string("Host: fonts unavailable: ") + TTF_GetError());
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

// The SDL_Renderer is borrowed and must outlive this object: its textures have to be destroyed
// before it is.
HostRenderer::~HostRenderer() {
    for (auto& [key, line] : _lines) SDL_DestroyTexture(line.texture);
    for (auto& [key, font] : _fonts) TTF_CloseFont(font);
}

// QUORLIN_FONT replaces the regular face only. Bold looks for its own file in the known folders
// and, if there is none, falls back to the regular choice, where the variable counts again. That
// second call has bold false, so it goes no deeper. An empty answer means no font was found.
std::string HostRenderer::FontFile(bool bold) {
    if (const char* env = std::getenv("QUORLIN_FONT"); env && *env && !bold) return env;
    const char* name = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    for (const char* dir : {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu", "/usr/share/fonts/TTF"}) {
        const std::filesystem::path file = std::filesystem::path(dir) / name;
        std::error_code ec;
        // With the error code, a folder that cannot be examined counts as having no font instead
        // of throwing.
        if (std::filesystem::exists(file, ec)) return file.string();
    }
    return bold ? FontFile(false) : std::string();
}

// Every mix of size, bold and italic gets a TTF_Font of its own, because the italic style is set
// on the font object and would otherwise leak into upright text. Bold comes from a different file.
TTF_Font* HostRenderer::Font(int pixels, bool bold, bool italic) {
    const auto key = std::make_tuple(pixels, bold, italic);
    if (auto it = _fonts.find(key); it != _fonts.end()) return it->second;
    TTF_Font* font = nullptr;
    const std::string file = FontFile(bold);
    if (!file.empty()) font = TTF_OpenFont(file.c_str(), pixels);
    if (!font) {
        // Logged once per size: the map remembers the failure too.
        engine::Log::Error("Host: cannot open the font " + (file.empty() ? std::string("DejaVuSans.ttf") : file) +
                           " (install fonts-dejavu-core or set QUORLIN_FONT)");
    } else if (italic) {
        TTF_SetFontStyle(font, TTF_STYLE_ITALIC);
    }
    _fonts[key] = font;
    return font;
}

// Answers the cached texture of one line, rendering it on first use, and stamps it with the
// current frame so that DropUnusedLines keeps it. Null means nothing to draw: empty text, no font
// or a failed render. The pointer leads into _lines, which owns the texture.
const HostRenderer::Line* HostRenderer::TextLine(const std::string& text, int pixels, bool bold, bool italic) {
    std::string key = text;
    key += '\x1f';
    // Size and style share one number without clashing, as the two low bits hold the style: 40
    // pixels bold is 40 * 4 + 2 = 162. The separator keeps digits at the end of the text apart
    // from it.
    key += std::to_string(pixels * 4 + bold * 2 + italic);
    if (auto it = _lines.find(key); it != _lines.end()) {
        it->second.usedInFrame = _frame;
        return &it->second;
    }
    TTF_Font* font = Font(pixels, bold, italic);
    if (!font || text.empty()) return nullptr;
    // White glyphs, tinted when drawn, so one texture serves every colour.
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return nullptr;
    Line line;
    line.texture = SDL_CreateTextureFromSurface(_renderer, surface);
    line.width = surface->w;
    line.height = surface->h;
    line.usedInFrame = _frame;
    SDL_FreeSurface(surface);
    if (!line.texture) return nullptr;
    SDL_SetTextureBlendMode(line.texture, SDL_BLENDMODE_BLEND);
    return &(_lines[key] = line);
}

void HostRenderer::DropUnusedLines() {
    for (auto it = _lines.begin(); it != _lines.end();) {
        // A line last used in frame 10 survives frames 11 and 12 and goes at the end of frame 13,
        // so a text that blinks out briefly is not rendered again.
        if (it->second.usedInFrame + 2 < _frame) {
            SDL_DestroyTexture(it->second.texture);
            it = _lines.erase(it);
        } else {
            ++it;
        }
    }
}

void HostRenderer::DrawPolygon(const DrawItem& item) {
    // Also protects the size() - 2 below, which is unsigned and would wrap around for fewer than
    // two points.
    if (item.points.size() < 3) return;
    const SDL_Color c = ToSdl(item.color);
    std::vector<SDL_Vertex> vertices;
    // Each point after the second adds a triangle: 5 points make 3 triangles, or 9 vertices.
    vertices.reserve((item.points.size() - 2) * 3);
    // A fan from the first point: convex outlines and the radial fills
    // (whose first point is their centre) both come out right.
    for (size_t i = 1; i + 1 < item.points.size(); ++i) {
        for (size_t k : {size_t{0}, i, i + 1})
            vertices.push_back(SDL_Vertex{SDL_FPoint{item.points[k].x, item.points[k].y}, c, SDL_FPoint{0, 0}});
    }
    SDL_RenderGeometry(_renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
}

void HostRenderer::DrawOutline(const DrawItem& item) {
    if (item.points.size() < 2) return;
    const SDL_Color c = ToSdl(item.color);
    SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
    std::vector<SDL_FPoint> points;
    for (const auto& p : item.points) points.push_back({p.x, p.y});
    // SDL joins only successive points, so the first one is repeated to close the outline.
    points.push_back(points.front());
    SDL_RenderDrawLinesF(_renderer, points.data(), static_cast<int>(points.size()));
}

void HostRenderer::DrawEllipse(const DrawItem& item) {
    if (item.points.size() != 4) return;
    // Points 0 and 2 are taken as opposite corners of the box; their midpoint is the centre and
    // half their distance on each axis is the radius there, so the ellipse is always upright.
    const float cx = (item.points[0].x + item.points[2].x) / 2, cy = (item.points[0].y + item.points[2].y) / 2;
    const float rx = std::fabs(item.points[2].x - item.points[0].x) / 2;
    const float ry = std::fabs(item.points[2].y - item.points[0].y) / 2;
    DrawItem fan = item;
    fan.points.clear();
    fan.points.push_back({cx, cy});
    // One segment per two pixels of the larger radius: a radius of 60 gives 30. The limits keep
    // small circles round and large ones cheap.
    const int steps = std::clamp(static_cast<int>(std::max(rx, ry) / 2), 12, 64);
    // The last step comes back to the angle of the first, without which the fan would miss its
    // closing wedge.
    for (int i = 0; i <= steps; ++i) {
        const float a = 2 * kPi * i / steps;
        fan.points.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    DrawPolygon(fan);
}

void HostRenderer::DrawText(const DrawItem& item) {
    if (item.points.size() != 4 || item.text.empty()) return;
    // The text is laid out in the upright box around the four points, so a turned item still gets
    // level text.
    const float x0 = std::min({item.points[0].x, item.points[1].x, item.points[2].x, item.points[3].x});
    const float x1 = std::max({item.points[0].x, item.points[1].x, item.points[2].x, item.points[3].x});
    const float y0 = std::min({item.points[0].y, item.points[1].y, item.points[2].y, item.points[3].y});
    const float y1 = std::max({item.points[0].y, item.points[1].y, item.points[2].y, item.points[3].y});
    const float boxWidth = x1 - x0, boxHeight = y1 - y0;
    int pixels = std::clamp(static_cast<int>(std::lround(item.fontPixels)), kMinFontPixels, kMaxFontPixels);
    // Text under 3 pixels is left out; from 3 up to the minimum it is drawn at 6 pixels.
    if (item.fontPixels < kMinFontPixels / 2.0f) return;

    // Lines: explicit breaks, then words wrapped to the box's width.
    auto layout = [&](int px, int& widest) {
        std::vector<std::string> out;
        widest = 0;
        TTF_Font* font = Font(px, item.bold, item.italic);
        if (!font) return out;
        for (const std::string& para : SplitLines(item.text)) {
            std::string current;
            size_t pos = 0;
            // The test includes the end position so that an empty paragraph passes once and yields
            // its empty line; the step past the last word then ends the loop.
            while (pos <= para.size()) {
                size_t space = para.find(' ', pos);
                if (space == std::string::npos) space = para.size();
                const std::string word = para.substr(pos, space - pos);
                const std::string candidate = current.empty() ? word : current + " " + word;
                int w = 0, h = 0;
                TTF_SizeUTF8(font, candidate.c_str(), &w, &h);
                // A break needs something already on the line, so a single word wider than the box
                // stays whole and sticks out instead of producing an empty line.
                if (item.wrap && !current.empty() && w > boxWidth) {
                    out.push_back(current);
                    current = word;
                } else {
                    current = candidate;
                }
                pos = space + 1;
            }
            out.push_back(current);
        }
        for (const auto& l : out) {
            int w = 0, h = 0;
            TTF_SizeUTF8(font, l.c_str(), &w, &h);
            widest = std::max(widest, w);
        }
        return out;
    };
    int widest = 0;
    std::vector<std::string> lines = layout(pixels, widest);
    TTF_Font* font = Font(pixels, item.bold, item.italic);
    if (!font) return;
    if (item.bestFit) {
        // Takes off about a tenth at a time, 40, 36, 32, 28, and wraps afresh at each size because
        // smaller text may need fewer lines. Rounding down makes every step smaller, so the loop
        // ends at the minimum at the latest, even if the text still does not fit.
        while (pixels > kMinFontPixels &&
               (widest > boxWidth || static_cast<float>(lines.size() * TTF_FontLineSkip(font)) > boxHeight)) {
            pixels = std::max(kMinFontPixels, pixels * 9 / 10);
            lines = layout(pixels, widest);
            font = Font(pixels, item.bold, item.italic);
            if (!font) return;
        }
    }
    const int skip = TTF_FontLineSkip(font);
    const float total = static_cast<float>(skip * static_cast<int>(lines.size()));
    // Alignment counts row by row, three columns to a row from the top left: 5 is column 2, row 1,
    // so right-aligned and halfway down.
    const int column = item.alignment % 3, row = item.alignment / 3;
    float y = row == 0 ? y0 : row == 1 ? y0 + (boxHeight - total) / 2 : y1 - total;
    const SDL_Color c = ToSdl(item.color);
    for (const std::string& text : lines) {
        if (const Line* line = TextLine(text, pixels, item.bold, item.italic)) {
            const float x = column == 0 ? x0 : column == 1 ? x0 + (boxWidth - line->width) / 2 : x1 - line->width;
            // The texture is shared by all texts with the same words, size and style and keeps its
            // last tint, so colour and alpha are set before every copy.
            SDL_SetTextureColorMod(line->texture, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(line->texture, c.a);
            const SDL_FRect dst{x, y, static_cast<float>(line->width), static_cast<float>(line->height)};
            SDL_RenderCopyF(_renderer, line->texture, nullptr, &dst);
        }
        // Moves down even when nothing was drawn, which is how blank lines keep their height.
        y += static_cast<float>(skip);
    }
}

void HostRenderer::Draw(const DrawList& list) {
    // Counted before any drawing, so lines used below carry this frame's number when
    // DropUnusedLines compares them at the end.
    ++_frame;
    const SDL_Color bg = ToSdl(list.background);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderSetClipRect(_renderer, nullptr);
    // The background is made opaque whatever alpha the list gives it.
    SDL_SetRenderDrawColor(_renderer, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(_renderer);
    for (const DrawItem& item : list.items) {
        if (item.color.a <= 0) continue;
        if (item.clipped) {
            const SDL_Rect clip{static_cast<int>(std::floor(item.clip.x)), static_cast<int>(std::floor(item.clip.y)),
                                static_cast<int>(std::ceil(item.clip.width)),
                                static_cast<int>(std::ceil(item.clip.height))};
            // A clip without area hides the whole item; no clip has been set yet at this point, so
            // there is none to lift.
            if (clip.w <= 0 || clip.h <= 0) continue;
            SDL_RenderSetClipRect(_renderer, &clip);
        }
        switch (item.kind) {
            case DrawItem::Kind::Polygon: DrawPolygon(item); break;
            case DrawItem::Kind::Outline: DrawOutline(item); break;
            case DrawItem::Kind::Ellipse: DrawEllipse(item); break;
            case DrawItem::Kind::Text: DrawText(item); break;
        }
        // Lifted at once so that the next item, if it has no clip, is not cut by this one's.
        if (item.clipped) SDL_RenderSetClipRect(_renderer, nullptr);
    }
    DropUnusedLines();
}

// Draws the list anew instead of reading a window back, so it needs no window. Text textures
// belong to the SDL_Renderer that made them, hence the separate HostRenderer with its own cache.
// Answers false after logging if the surface, the software renderer or the file fails.
bool HostRenderer::SavePng(const DrawList& list, int width, int height, const std::string& file) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        engine::Log::Error(std::string("Host: cannot make a picture for the screenshot: ") + SDL_GetError());
        return false;
    }
    bool ok = false;
    if (SDL_Renderer* software = SDL_CreateSoftwareRenderer(surface)) {
        {
            // The inner block ends this object, and with it its textures, before the SDL_Renderer
            // below is destroyed.
            HostRenderer renderer(software);
            renderer.Draw(list);
            // SDL may hold drawing commands back; presenting carries them out, so the surface is
            // complete before it is saved.
            SDL_RenderPresent(software);
        }
        SDL_DestroyRenderer(software);
        std::error_code ec;
        const std::filesystem::path parent = std::filesystem::path(file).parent_path();
        // An error here is not reported by itself: if the folder is missing, the save below fails
        // and logs it.
        if (!parent.empty()) std::filesystem::create_directories(parent, ec);
        ok = IMG_SavePNG(surface, file.c_str()) == 0;
        if (!ok) engine::Log::Error("Host: cannot write the screenshot " + file + ": " + IMG_GetError());
    } else {
        engine::Log::Error(std::string("Host: no software renderer for the screenshot: ") + SDL_GetError());
    }
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace quorlin::host
