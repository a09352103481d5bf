#pragma once
#include <SDL.h>

#include <list>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

#include "apps/quorlin/DrawList.h"

typedef struct _TTF_Font TTF_Font;

namespace quorlin::host {

// Draws a DrawList with an SDL renderer (a window's, or a software one on a
// surface for screenshots). Texts use the DejaVu font; rendered lines are
// kept between frames while they are still drawn.
class HostRenderer {
public:
    explicit HostRenderer(SDL_Renderer* renderer);
    ~HostRenderer();
    HostRenderer(const HostRenderer&) = delete;
    HostRenderer& operator=(const HostRenderer&) = delete;

    void Draw(const DrawList& list);

    // The font file used for texts: $QUORLIN_FONT, else DejaVu Sans from the
    // system's fonts; empty when none is found (texts are then left out).
    static std::string FontFile(bool bold);

    // Renders a list off-screen and writes it as a PNG. False, with a logged
    // error, when the picture cannot be made or written.
    static bool SavePng(const DrawList& list, int width, int height, const std::string& file);

private:
    struct Line {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        uint64_t usedInFrame = 0;
    };
    TTF_Font* Font(int pixels, bool bold, bool italic);
    const Line* TextLine(const std::string& text, int pixels, bool bold, bool italic);
    void DrawPolygon(const DrawItem& item);
    void DrawOutline(const DrawItem& item);
    void DrawEllipse(const DrawItem& item);
    void DrawText(const DrawItem& item);
    void DropUnusedLines();

    SDL_Renderer* _renderer;
    uint64_t _frame = 0;
    std::map<std::tuple<int, bool, bool>, TTF_Font*> _fonts;
    std::unordered_map<std::string, Line> _lines;
};

}  // namespace quorlin::host
