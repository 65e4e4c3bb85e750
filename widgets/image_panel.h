#pragma once
// Takes over the painting of an existing control: a back buffer that starts as
// the picture behind the control, with an optional shape, edge bands, border
// and picture over it. A control with children becomes the background source
// of those children (a tab control under it shows no headers and no frame).
#include <windows.h>

#include <functional>
#include <optional>
#include <vector>

#include "graphics/drawing_primitives.h"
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

  void SetEdgeStyle(COLORREF colour, int alpha, int size);
  void SetBorder(int draw, COLORREF colour, int alpha);
  void SetHoverCallbacks(PanelHoverCallback onEnter, PanelHoverCallback onLeave);

  HDC GetBackBuffer() const noexcept { return backBuffer_.Dc(); }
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

  void DrawInto(HDC dc, int width, int height);

  int needsRepaint_ = 0;
  int pressed_ = 0;
  MemorySurface backBuffer_;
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
  PanelHoverCallback onEnter_;
  PanelHoverCallback onLeave_;
  int hovering_ = 0;
  int hasNineGrid_ = 0;
  NineGridImage nineGrid_;
  bool container_ = false;
};

}  // namespace corvelle
