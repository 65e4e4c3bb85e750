#pragma once
// Takes over the painting of an existing control: a back buffer that starts as
// the picture behind the control, with an optional shape, edge bands, border,
// picture, decoration, further pictures and texts over it, and animated
// pictures on top. A control with children becomes the background source of
// those children (a tab control under it shows no headers and no frame).
#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "graphics/drawing_primitives.h"
#include "graphics/image.h"
#include "graphics/nine_grid_image.h"
#include "widgets/widget_base.h"

namespace corvelle {

enum ImagePanelShape : int {
  kPanelRectangle = 0,
  kPanelRounded = 1,
  kPanelHorizontalDivider = 2,
  kPanelVerticalDivider = 3,
  kPanelEllipse = 4,
};

// Drawn after the shape, clipped to it, in the decoration's two colours and
// alphas.
enum PanelDecoration : int {
  kDecorationNone = 0,
  kDecorationTopGloss = 1,          // colour 1 fading out over the upper half
  kDecorationBottomShade = 2,       // colour 2 fading in over the lower half
  kDecorationDiagonalSheen = 3,     // the top left corner, colour 1 into colour 2 at its diagonal cut
  kDecorationInnerGlow = 4,         // colour 1 along the outline, fading out through colour 2 toward the middle
  kDecorationStripes = 5,           // 2-pixel rows, colour 1 and colour 2 in turn
  kDecorationVerticalGradient = 6,  // colour 1 at the top into colour 2 at the bottom
};
inline constexpr int kLastPanelDecoration = kDecorationVerticalGradient;

struct PanelDecorationStyle {
  int kind = kDecorationNone;
  COLORREF colour1 = 0xFFFFFF;
  COLORREF colour2 = 0xFFFFFF;
  int alpha1 = 120;
  int alpha2 = 120;
};

// A further picture, drawn after the main one. A zero width or height takes
// the picture's own.
struct PanelExtraImage {
  std::vector<unsigned char> picture;
  RECT place{};
  std::optional<int> alpha;  // 0..255; none: as the picture is
};

enum PanelTextAlign : int { kPanelTextLeft = 0, kPanelTextCentre = 1, kPanelTextRight = 2 };

// A further text (system code page), drawn after the further pictures,
// centred vertically in its rectangle.
struct PanelExtraText {
  std::string text;
  RECT place{};
  COLORREF colour = 0;
  float fontSize = 12;
  int align = kPanelTextLeft;
  std::optional<COLORREF> glow;  // a soft halo of this colour behind the text
};

// An animated picture drawn over the finished panel at `place`, each frame
// stretched into it. The picture is a horizontal strip of `stripFrames` equal
// frames, or (stripFrames 0) a multi-frame picture such as a GIF.
struct PanelAnimationOptions {
  std::vector<unsigned char> picture;
  RECT place{};
  int stripFrames = 0;
  // Per frame, 1/100 s; missing ones repeat the last given. None given: a
  // multi-frame picture's own delays, else 10.
  std::vector<int> delays;
  int loops = 0;  // passes before it finishes; 0 endless
};

enum class PanelAnimationState : int { kNone = 0, kRunning, kStopped, kFinished };

struct ImagePanelOptions {
  std::optional<int> shape;            // default 1 (rounded)
  std::optional<int> edges;            // default 0; 1, 2, 4, 8 one side each (left, top, right, bottom), 15 all
  std::optional<int> drawBorder;       // default 0
  std::optional<COLORREF> lineColour;  // default 0
  std::vector<unsigned char> image;    // empty: no picture
  std::optional<int> imageMode;        // default 0
  const NineGridImage* nineGrid = nullptr;
};

using PanelHoverCallback = std::function<void(HWND)>;

class ImagePanel : public WidgetBase {
 public:
  ImagePanel() noexcept = default;
  ~ImagePanel() override;

  void ReleaseMembers() noexcept override;
  LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

  // Instance number, 0 when the window is unusable or already taken.
  int Attach(HWND window, const ImagePanelOptions& options = {});
  void Detach() noexcept;

  // Every setter asks for a full repaint at the next paint. Those taking a
  // kind return false and change nothing for one outside its range.
  bool SetShape(int shape);
  bool SetEdges(int edges);  // a combination of 1, 2, 4, 8 (15 all)
  void SetEdgeStyle(COLORREF colour, int alpha, int size);
  void SetBorder(int draw, COLORREF colour, int alpha);
  void SetLineColour(COLORREF colour);
  void SetImage(std::vector<unsigned char> picture);
  void SetImageMode(int mode);
  bool SetDecoration(const PanelDecorationStyle& style);
  void SetHoverCallbacks(PanelHoverCallback onEnter, PanelHoverCallback onLeave);

  void AddExtraImage(PanelExtraImage image);
  void ClearExtraImages();
  void AddExtraText(PanelExtraText text);
  void ClearExtraTexts();

  // Animations are numbered from 1 in the order added; removing one renumbers
  // the later ones. A new animation runs at once (its timer ticks while the
  // window is shown). Returns its number, 0 when the panel is not attached or
  // the picture gives no frame.
  int AddAnimation(const PanelAnimationOptions& options);
  // False for a number outside 1..AnimationCount().
  bool StartAnimation(int number);  // from its first frame when it had finished
  bool StopAnimation(int number);   // keeps showing the frame it is at
  bool RemoveAnimation(int number);
  int AnimationCount() const noexcept { return static_cast<int>(animations_.size()); }
  PanelAnimationState AnimationState(int number) const noexcept;  // kNone outside the range
  int AnimationFrame(int number) const noexcept;                  // 0-based; -1 outside the range
  // How long 0-based `frame` stays, in 1/100 s; -1 outside the ranges.
  int AnimationFrameDelay(int number, int frame) const noexcept;
  // The id of the animation's timer (WM_TIMER's wParam); 0 outside the range.
  UINT_PTR AnimationTimerId(int number) const noexcept;

  HDC GetBackBuffer() const noexcept { return backBuffer_.Dc(); }
  // The finished picture before animation frames; null while no animation is drawn.
  HDC GetCleanCopy() const noexcept { return cleanCopy_.Dc(); }
  bool NeedsRepaint() const noexcept { return needsRepaint_ != 0; }
  bool IsContainer() const noexcept { return container_; }
  bool IsPressed() const noexcept { return pressed_ != 0; }
  bool IsHovering() const noexcept { return hovering_ != 0; }
  void PaintFull(HDC target);

 private:
  LRESULT OnDestroy(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnMove(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnSize(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnPaint(HWND window);
  LRESULT OnEraseBackground(WPARAM wParam);
  LRESULT OnShow(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnPositionChanging(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnMouseMoveMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnButton(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnMouseHover(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnMouseLeave(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnTimer(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  struct Animation {
    std::vector<Bitmap> frames;
    std::vector<int> delays;  // 1/100 s, one per frame
    RECT place{};
    int loops = 0;
    int passes = 0;
    int frame = 0;
    PanelAnimationState state = PanelAnimationState::kRunning;
    UINT_PTR timerId = 0;
    bool ticking = false;
    bool frameDue = false;  // the next paint puts this frame in
  };

  void RequestRepaint() noexcept;
  void DrawInto(HDC dc, int width, int height);
  void DrawDecoration(Graphics& g, float x, float y, float w, float h);
  void DrawExtras(Graphics& g);
  // Restores the clean picture under each animation whose frame changed and
  // draws that frame; all of them when `all`. False when none was drawn.
  bool DrawAnimationFrames(bool all);
  Animation* AnimationAt(int number) noexcept;
  const Animation* AnimationAt(int number) const noexcept;
  void StartTimer(Animation& animation) noexcept;
  void StartTimerWhileShown(Animation& animation) noexcept;
  void StopTimer(Animation& animation) noexcept;
  void StopAllTimers() noexcept;

  int needsRepaint_ = 0;
  int pressed_ = 0;
  MemorySurface backBuffer_;
  MemorySurface cleanCopy_;
  int shape_ = kPanelRounded;
  int edges_ = 0;
  COLORREF edgeColour_ = 0;
  int edgeAlpha_ = 255;
  int edgeSize_ = 6;
  int drawBorder_ = 0;
  COLORREF borderColour_ = 0;
  int borderAlpha_ = 150;
  COLORREF lineColour_ = 0;
  std::vector<unsigned char> image_;
  int imageMode_ = 0;
  PanelDecorationStyle decoration_;
  PanelHoverCallback onEnter_;
  PanelHoverCallback onLeave_;
  int hovering_ = 0;
  std::vector<Animation> animations_;
  UINT_PTR lastTimerId_ = 0;
  std::vector<PanelExtraImage> extraImages_;
  std::vector<PanelExtraText> extraTexts_;
  int hasNineGrid_ = 0;
  NineGridImage nineGrid_;
  bool container_ = false;
};

}  // namespace corvelle
