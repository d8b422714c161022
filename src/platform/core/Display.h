#pragma once
// The screen as the game sees it: its size, the pointer, the graphics quality level and the
// request to quit. Backends set the size (in drawable pixels) and how many of those pixels make one
// window unit (a CSS pixel in a browser, a point on a high-density screen); the game reads them
// and sets the rest.

namespace nw {

class Display {
  public:
    static constexpr int kMinQuality = 0;
    static constexpr int kMaxQuality = 2;

    Display(int width, int height) : width_(width), height_(height) {}
    virtual ~Display() = default;

    int width() const { return width_; }
    int height() const { return height_; }
    void SetSize(int width, int height) {
        width_ = width;
        height_ = height;
    }
    float pixelsPerPoint() const { return pixelsPerPoint_; }
    void SetPixelsPerPoint(float pixels) { pixelsPerPoint_ = pixels > 0.0f ? pixels : 1.0f; }

    bool pointerVisible() const { return pointerVisible_; }
    void SetPointerVisible(bool visible) { pointerVisible_ = visible; }

    // 0 fast, 1 balanced (the default), 2 fancy; out-of-range levels are clamped.
    int qualityLevel() const { return quality_; }
    void SetQualityLevel(int level) {
        quality_ = level < kMinQuality ? kMinQuality : level > kMaxQuality ? kMaxQuality : level;
    }

    // The game asks to end; the backend's loop ends after the current frame.
    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

  private:
    int width_;
    int height_;
    float pixelsPerPoint_ = 1.0f;
    bool pointerVisible_ = true;
    int quality_ = 1;
    bool quitRequested_ = false;
};

}  // namespace nw
