#include "widgets/image_panel.h"

#include <utility>

#include "controls/container_skin.h"
#include "graphics/gdi_handles.h"
#include "graphics/image.h"
#include "graphics/window_properties.h"
#include "graphics/window_subclass.h"
#include "skin/control_background.h"
#include "skin/skin_state.h"
#include "skin/surface_graphics.h"
#include "widgets/widget_drawing.h"

namespace corvelle {

namespace {

constexpr int kEdgeLeft = 1;
constexpr int kEdgeTop = 2;
constexpr int kEdgeRight = 4;
constexpr int kEdgeBottom = 8;
constexpr COLORREF kWhite = 0xFFFFFF;

bool HasChildWindow(HWND window) { return FindWindowExA(window, nullptr, nullptr, nullptr) != nullptr; }

void AddShape(GraphicsPath& path, int shape, float x, float y, float w, float h, int corner) {
  switch (shape) {
    case kPanelRounded: AddRoundedRectangle(path, x, y, w, h, corner); break;
    case kPanelEllipse: path.AddEllipse(x, y, w, h); break;
    default: path.AddRectangle(RectF{x, y, w, h}); break;
  }
}

void DrawPicture(Graphics& g, const Image& picture, int mode, float x, float y, float w, float h) {
  const float pw = static_cast<float>(picture.Width());
  const float ph = static_cast<float>(picture.Height());
  switch (mode) {
    case 2: g.DrawImage(picture, (w - pw) / 2, (h - ph) / 2, pw, ph); break;
    case 3: g.DrawImage(picture, x, y, w, h); break;
    case 4: {
      TextureBrush tiles(picture);
      g.FillRectangle(tiles, x, y, w, h);
      break;
    }
    case 5: g.DrawImage(picture, x, y + h - ph, pw, ph); break;
    case 6: g.DrawImage(picture, x + w - pw, y + h - ph, pw, ph); break;
    case 7: g.DrawImage(picture, x + (w - pw) / 2, y + h - ph, pw, ph); break;
    case 8: g.DrawImage(picture, x + w - pw, y + (h - ph) / 2, pw, ph); break;
    case 9: g.DrawImage(picture, x + (w - pw) / 2, y, pw, ph); break;
    case 10: g.DrawImage(picture, x, y + (h - ph) / 2, pw, ph); break;
    default: g.DrawImage(picture, x, y, pw, ph); break;
  }
}

}  // namespace

ImagePanel::~ImagePanel() {
  if (IsAttached()) Detach();
}

void ImagePanel::ReleaseMembers() noexcept {
  WidgetBase::ReleaseMembers();
  needsRepaint_ = pressed_ = 0;
  backBuffer_.Reset();
  shape_ = kPanelRounded;
  edges_ = 0;
  edgeColour_ = 0;
  edgeAlpha_ = 255;
  edgeSize_ = 6;
  drawBorder_ = 0;
  borderColour_ = 0;
  borderAlpha_ = 150;
  lineColour_ = 0;
  image_.clear();
  imageMode_ = 0;
  onEnter_ = nullptr;
  onLeave_ = nullptr;
  hovering_ = 0;
  hasNineGrid_ = 0;
  nineGrid_ = NineGridImage{};
  container_ = false;
}

int ImagePanel::Attach(HWND window, const ImagePanelOptions& options) {
  if (window == nullptr || !IsWindow(window) || IsAttached()) return 0;
  const int number = RegisterInstance(window);
  if (number == 0) return 0;
  WriteOwnerNumber(window);
  WriteProp(window, prop::kWidgetId, number);
  SetPaintsClientArea(true);

  shape_ = options.shape.value_or(kPanelRounded);
  edges_ = options.edges.value_or(0);
  drawBorder_ = options.drawBorder.value_or(0);
  lineColour_ = options.lineColour.value_or(0);
  image_ = options.image;
  imageMode_ = options.imageMode.value_or(0);
  if (options.nineGrid != nullptr && options.nineGrid->IsLoaded() && shape_ == kPanelRounded) {
    nineGrid_ = *options.nineGrid;
    hasNineGrid_ = 1;
  }

  if (HasChildWindow(window) && SkinEngine().controlColourHandling) {
    ContainerOptions container;
    container.skinPaints = false;
    container.colour = 0;
    SkinContainer(window, container);
    SetHostsControls(true, NearestCanvasHost(window));
    WriteProp(window, prop::kCanvasHost, 1);
    WriteProp(window, prop::kCanvasHostAncestor, reinterpret_cast<LONG_PTR>(HostAncestor()));
    container_ = true;
  }

  if (!InstallMessageEntry()) {
    Detach();
    return 0;
  }
  WriteProp(window, prop::kWidgetOldProc, reinterpret_cast<LONG_PTR>(PreviousProc()));
  return number;
}

void ImagePanel::Detach() noexcept {
  HWND window = GetWindow();
  if (window != nullptr) {
    for (const char* name : {prop::kOwnerId, prop::kWidgetId, prop::kWidgetOldProc, prop::kWidgetDc}) {
      RemoveWindowProperty(window, name);
    }
    if (container_) {
      RemoveWindowProperty(window, prop::kCanvasHost);
      RemoveWindowProperty(window, prop::kCanvasHostAncestor);
    }
  }
  backBuffer_.Reset();
  DetachFromWindow();  // restores the procedure, frees the entry, clears every field
}

void ImagePanel::SetEdgeStyle(COLORREF colour, int alpha, int size) {
  edgeColour_ = colour;
  edgeAlpha_ = alpha;
  edgeSize_ = size;
  Invalidate();
}

void ImagePanel::SetBorder(int draw, COLORREF colour, int alpha) {
  drawBorder_ = draw;
  borderColour_ = colour;
  borderAlpha_ = alpha;
  Invalidate();
}

void ImagePanel::SetHoverCallbacks(PanelHoverCallback onEnter, PanelHoverCallback onLeave) {
  onEnter_ = std::move(onEnter);
  onLeave_ = std::move(onLeave);
}

void ImagePanel::DrawInto(HDC dc, int width, int height) {
  SurfaceGraphics surface(dc);
  Graphics& g = surface.Get();
  g.SetSmoothingMode(kSmoothingAntiAlias);
  g.SetInterpolationMode(kInterpolationHighQualityBicubic);

  float x = 0;
  float y = 0;
  float w = static_cast<float>(width);
  float h = static_cast<float>(height);
  const float band = static_cast<float>(edgeSize_);
  const int sides = edges_ == 15 ? (kEdgeLeft | kEdgeTop | kEdgeRight | kEdgeBottom) : edges_;
  if (sides & kEdgeLeft) {
    x += band;
    w -= band;
  }
  if (sides & kEdgeTop) {
    y += band;
    h -= band;
  }
  if (sides & kEdgeRight) w -= band;
  if (sides & kEdgeBottom) h -= band;
  if (sides != 0 && !hasNineGrid_) {
    SolidBrush edge(ToArgb(edgeColour_, static_cast<unsigned>(edgeAlpha_)));
    const float fw = static_cast<float>(width);
    const float fh = static_cast<float>(height);
    if (sides & kEdgeLeft) g.FillRectangle(edge, 0.0f, 0.0f, band, fh);
    if (sides & kEdgeRight) g.FillRectangle(edge, fw - band, 0.0f, band, fh);
    if (sides & kEdgeTop) g.FillRectangle(edge, x, 0.0f, w, band);
    if (sides & kEdgeBottom) g.FillRectangle(edge, x, fh - band, w, band);
  }

  GraphicsPath shape(0);
  AddShape(shape, shape_, x, y, w, h, edgeSize_);
  const bool pictureShape = shape_ == kPanelRectangle || shape_ == kPanelRounded || shape_ == kPanelEllipse;
  if (!image_.empty() && pictureShape) {
    Image picture;
    if (picture.LoadFromBytes(image_)) {
      const unsigned state = g.Save();
      // The clip is a region: the picture's edge along the shape stays hard.
      g.SetClip(shape);
      DrawPicture(g, picture, imageMode_, x, y, w, h);
      g.Restore(state);
    }
  }
  if (shape_ == kPanelHorizontalDivider) {
    const float middle = y + h / 2;
    Pen dark(ToArgb(lineColour_, 120), 1.0f);
    Pen light(ToArgb(kWhite, 100), 1.0f);
    g.DrawLine(dark, x, middle, x + w, middle);
    g.DrawLine(light, x, middle - 1, x + w, middle - 1);
  } else if (shape_ == kPanelVerticalDivider) {
    const float middle = x + w / 2;
    Pen dark(ToArgb(lineColour_, 120), 1.0f);
    Pen light(ToArgb(kWhite, 120), 1.0f);
    g.DrawLine(dark, middle, y, middle, y + h);
    g.DrawLine(light, middle - 1, y, middle - 1, y + h);
  }
  if (hasNineGrid_) {
    g.ResetClip();
    nineGrid_.SetDestination(0, 0, width, height);
    nineGrid_.DrawNormal(g);
  } else if (drawBorder_ == 1) {
    GraphicsPath outer(0);
    AddShape(outer, shape_, x, y, w - 1, h - 1, edgeSize_);
    Pen pen(ToArgb(borderColour_, static_cast<unsigned>(borderAlpha_)), 1.0f);
    g.DrawPath(pen, outer);
    GraphicsPath inner(0);
    AddShape(inner, shape_, x + 1, y + 1, w - 3, h - 3, edgeSize_);
    Pen white(ToArgb(kWhite, 100), 1.0f);
    g.DrawPath(white, inner);
  }
  surface.Sync();
}

void ImagePanel::PaintFull(HDC target) {
  HWND window = GetWindow();
  RECT client{};
  GetClientRect(window, &client);
  backBuffer_ = ComposeControlBackground(window, client);
  if (!backBuffer_) backBuffer_ = MemorySurface(client);
  SetPicture(backBuffer_.Dc());
  WriteProp(window, prop::kWidgetDc, reinterpret_cast<LONG_PTR>(backBuffer_.Dc()));
  if (backBuffer_) DrawInto(backBuffer_.Dc(), client.right, client.bottom);
  CommitControlImage(window, backBuffer_.Dc(), false);
  PresentToPaintDc(window, target, backBuffer_.Dc(), client);
  SetPaintedSize(client.right, client.bottom);
}

// --- message handler -------------------------------------------------------

LRESULT ImagePanel::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DESTROY: return OnDestroy(window, message, wParam, lParam);
    case WM_MOVE: return OnMove(window, message, wParam, lParam);
    case WM_SIZE: return OnSize(window, message, wParam, lParam);
    case WM_PAINT: return OnPaint(window);
    case WM_ERASEBKGND: return OnEraseBackground(wParam);
    case WM_SHOWWINDOW: return OnShow(window, message, wParam, lParam);
    case WM_WINDOWPOSCHANGING: return OnPositionChanging(window, message, wParam, lParam);
    case WM_MOUSEMOVE: return OnMouseMoveMessage(window, message, wParam, lParam);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP: return OnButton(window, message, wParam, lParam);
    case WM_MOUSEHOVER: return OnMouseHover(window, message, wParam, lParam);
    case WM_MOUSELEAVE: return OnMouseLeave(window, message, wParam, lParam);
    default: return CallPreviousProc(window, message, wParam, lParam);
  }
}

LRESULT ImagePanel::OnDestroy(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const WNDPROC previous = PreviousProc();
  Detach();
  return CallPreviousWindowProc(previous, window, message, wParam, lParam);
}

LRESULT ImagePanel::OnMove(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = CallPreviousProc(window, message, wParam, lParam);
  // What lies behind the panel at its new place is another picture.
  Invalidate();
  return result;
}

LRESULT ImagePanel::OnSize(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  SetDirty(1);
  return CallPreviousProc(window, message, wParam, lParam);
}

LRESULT ImagePanel::OnPaint(HWND window) {
  PaintScope paint(window);
  if (IsDirty() || needsRepaint_ || !backBuffer_) {
    PaintFull(paint.Dc());
    SetDirty(0);
    needsRepaint_ = 0;
  } else {
    RECT client{};
    GetClientRect(window, &client);
    PresentToPaintDc(window, paint.Dc(), backBuffer_.Dc(), client);
  }
  return 0;
}

LRESULT ImagePanel::OnEraseBackground(WPARAM wParam) {
  SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
  return 1;
}

LRESULT ImagePanel::OnShow(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  InvalidateRect(window, nullptr, FALSE);
  return CallPreviousProc(window, message, wParam, lParam);
}

LRESULT ImagePanel::OnPositionChanging(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  NoteParentMoved(window);
  return CallPreviousProc(window, message, wParam, lParam);
}

LRESULT ImagePanel::OnMouseMoveMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!hovering_) {
    TRACKMOUSEEVENT track{};
    track.cbSize = sizeof track;
    track.dwFlags = TME_HOVER | TME_LEAVE;
    track.hwndTrack = window;
    track.dwHoverTime = 1;
    TrackMouseEvent(&track);
  }
  return CallPreviousProc(window, message, wParam, lParam);
}

LRESULT ImagePanel::OnButton(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  pressed_ = message == WM_LBUTTONDOWN ? 1 : 0;
  return CallPreviousProc(window, message, wParam, lParam);
}

LRESULT ImagePanel::OnMouseHover(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  hovering_ = 1;
  if (onEnter_) onEnter_(window);
  if (!IsAttached()) return 0;
  return CallPreviousProc(window, message, wParam, lParam);
}

LRESULT ImagePanel::OnMouseLeave(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  pressed_ = 0;
  hovering_ = 0;
  if (onLeave_) onLeave_(window);
  if (!IsAttached()) return 0;
  return CallPreviousProc(window, message, wParam, lParam);
}

}  // namespace corvelle
