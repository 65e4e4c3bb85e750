#include "app/gui_controls.h"

#include <commctrl.h>
#include <ocidl.h>
#include <olectl.h>

#include <cstring>
#include <memory>
#include <string>

#include "graphics/drawing_primitives.h"
#include "graphics/window_properties.h"
#include "graphics/window_subclass.h"
#include "skin/control_background.h"

namespace corvelle {
namespace {

constexpr const char kPictureProperty[] = "Corvelle_Picture";

IPicture* DecodeResourcePicture(int resourceId) {
  HMODULE module = GetModuleHandleA(nullptr);
  HRSRC info = FindResourceA(module, MAKEINTRESOURCEA(resourceId), MAKEINTRESOURCEA(10) /* RT_RCDATA */);
  if (!info) return nullptr;
  HGLOBAL loaded = LoadResource(module, info);
  const DWORD size = SizeofResource(module, info);
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  if (!bytes || size == 0) return nullptr;
  // CreateStreamOnHGlobal needs a movable global block, which resource memory is not, hence the
  // copy.
  HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, size);
  if (!copy) return nullptr;
  if (void* target = GlobalLock(copy)) {
    memcpy(target, bytes, size);
    GlobalUnlock(copy);
  }
  IStream* stream = nullptr;
  // TRUE hands the block to the stream, which frees it on its last Release. If the stream is not
  // made, the block is still ours to free.
  if (FAILED(CreateStreamOnHGlobal(copy, TRUE, &stream))) {
    GlobalFree(copy);
    return nullptr;
  }
  IPicture* picture = nullptr;
  if (FAILED(OleLoadPicture(stream, static_cast<LONG>(size), FALSE, IID_IPicture, reinterpret_cast<void**>(&picture))))
    picture = nullptr;
  stream->Release();
  return picture;
}

// The picture of a picture box, decoded on first use: pictures on pages nobody
// opens cost nothing at start-up.
class PictureHolder {
 public:
  explicit PictureHolder(int resourceId) : resourceId_(resourceId) {}
  ~PictureHolder() {
    if (picture_) picture_->Release();
  }
  // Two copies would both release the same picture.
  PictureHolder(const PictureHolder&) = delete;
  PictureHolder& operator=(const PictureHolder&) = delete;
  IPicture* get() {
    // The flag is set before decoding, so a picture that cannot be read is tried once and not
    // again at each repaint.
    if (!decoded_) {
      decoded_ = true;
      picture_ = DecodeResourcePicture(resourceId_);
    }
    return picture_;
  }

 private:
  int resourceId_;
  bool decoded_ = false;
  IPicture* picture_ = nullptr;
};

PictureHolder* PictureOf(HWND box) {
  return reinterpret_cast<PictureHolder*>(GetWindowProperty(box, kPictureProperty));
}

void FillWithFace(HDC dc, const RECT& rect) { FillRect(dc, &rect, GetSysColorBrush(COLOR_BTNFACE)); }

// Over a skinned window a label or picture box shows what lies behind it (the
// tinted shape box, the backdrop), as the skinned controls around it do; a
// grey face there would stand out as a patch.
void FillBehind(HWND hwnd, HDC dc, const RECT& client) {
  if (FindSkinnedWindowFor(hwnd) != nullptr) {
    MemorySurface behind = ComposeControlBackground(hwnd, client);
    if (behind.Dc() != nullptr) {
      BitBlt(dc, 0, 0, client.right - client.left, client.bottom - client.top, behind.Dc(), 0, 0, SRCCOPY);
      return;
    }
  }
  FillWithFace(dc, client);
}

// A label with the etched-line style is a thin horizontal rule across its
// width, in the middle of its height, as the system's etched static draws it.
void PaintRule(HDC dc, const RECT& client) {
  constexpr int kEtchedHeight = 2;
  RECT line = client;
  // A label 20 high gets its rule at (20 - 2) / 2 = 9, so it covers rows 9 and 10.
  line.top = (client.bottom - client.top - kEtchedHeight) / 2;
  line.bottom = line.top + kEtchedHeight;
  DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
}

void PaintLabel(HWND hwnd, HDC dc) {
  RECT client;
  GetClientRect(hwnd, &client);
  FillBehind(hwnd, dc, client);
  if ((GetWindowLongPtrA(hwnd, GWL_STYLE) & SS_TYPEMASK) == SS_ETCHEDHORZ) {
    PaintRule(dc, client);
    return;
  }
  const int length = GetWindowTextLengthA(hwnd);
  if (length <= 0) return;
  // One more than the length, because GetWindowTextA counts the terminator in the size it is
  // given.
  std::string text(static_cast<size_t>(length) + 1, '\0');
  GetWindowTextA(hwnd, text.data(), length + 1);
  const HGDIOBJ oldFont = SelectObject(dc, LayoutFont());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  DrawTextA(dc, text.c_str(), -1, &client, DT_LEFT | DT_TOP | DT_WORDBREAK | DT_NOPREFIX);
  // The shared font must not stay selected: a device context has to be given back with its own
  // objects in it.
  SelectObject(dc, oldFont);
}

void PaintShapeBox(HWND hwnd, HDC dc) {
  RECT client;
  GetClientRect(hwnd, &client);
  FillWithFace(dc, client);
  FrameRect(dc, &client, GetSysColorBrush(COLOR_BTNSHADOW));
}

void PaintPictureBox(HWND hwnd, HDC dc) {
  RECT client;
  GetClientRect(hwnd, &client);
  FillBehind(hwnd, dc, client);
  PictureHolder* holder = PictureOf(hwnd);
  IPicture* picture = holder ? holder->get() : nullptr;
  if (!picture) return;
  OLE_XSIZE_HIMETRIC widthHimetric = 0;
  OLE_YSIZE_HIMETRIC heightHimetric = 0;
  picture->get_Width(&widthHimetric);
  picture->get_Height(&heightHimetric);
  // Both sizes serve as divisors below, where MulDiv would return -1 for a zero.
  if (widthHimetric <= 0 || heightHimetric <= 0) return;
  // Scale to fit, keeping the picture's proportions, centred in the box.
  const int boxWidth = client.right, boxHeight = client.bottom;
  // Full width is tried first. With a box of 200 x 100 and a square picture the height comes out
  // as 200, too much, so both sides become 100 and the picture starts at x = 50.
  int width = boxWidth;
  int height = MulDiv(boxWidth, heightHimetric, widthHimetric);
  if (height > boxHeight) {
    height = boxHeight;
    width = MulDiv(boxHeight, widthHimetric, heightHimetric);
  }
  const int x = (boxWidth - width) / 2, y = (boxHeight - height) / 2;
  // Picture coordinates in HIMETRIC run upwards, so the source starts at the full height and takes
  // a negative one; otherwise the picture would be upside down.
  picture->Render(dc, x, y, width, height, 0, heightHimetric, widthHimetric, -heightHimetric, nullptr);
}

void PaintWith(HWND hwnd, void (*painter)(HWND, HDC)) {
  PAINTSTRUCT ps;
  // BeginPaint also marks the area as painted; without it the system would keep sending WM_PAINT.
  HDC dc = BeginPaint(hwnd, &ps);
  if (dc) painter(hwnd, dc);
  EndPaint(hwnd, &ps);
}

LRESULT CALLBACK LabelProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: PaintWith(hwnd, PaintLabel); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_SETTEXT: {
      // The text is stored first, so the repaint asked for next reads the new one.
      const LRESULT result = DefWindowProcA(hwnd, message, wParam, lParam);
      InvalidateRect(hwnd, nullptr, FALSE);
      return result;
    }
    default: return DefWindowProcA(hwnd, message, wParam, lParam);
  }
}

LRESULT CALLBACK ShapeBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (IsForwardedToTopLevel(message)) return ForwardToTopLevel(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_PAINT: PaintWith(hwnd, PaintShapeBox); return 0;
    case WM_ERASEBKGND: return 1;
    default: return DefWindowProcA(hwnd, message, wParam, lParam);
  }
}

LRESULT CALLBACK CanvasProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      PaintWith(hwnd, [](HWND w, HDC dc) {
        RECT client;
        GetClientRect(w, &client);
        FillWithFace(dc, client);
      });
      return 0;
    case WM_ERASEBKGND: return 1;
    default: return DefWindowProcA(hwnd, message, wParam, lParam);
  }
}

LRESULT CALLBACK PictureBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: PaintWith(hwnd, PaintPictureBox); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_NCDESTROY:
      // Deleted before the property goes, since PictureOf finds the holder through it. A box
      // without a picture gives null, which delete accepts.
      delete PictureOf(hwnd);
      RemoveWindowProperty(hwnd, kPictureProperty);
      break;
    default: break;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

constexpr const char kTabForwardProperty[] = "Corvelle_TabProc";

// The tab headers are never shown (the navigation bar changes pages), so the
// places where they would be must not change the page behind the bar's back.
bool IsHiddenHeaderInput(HWND tab, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN: {
      TCHITTESTINFO hit{};
      // The casts to short keep the sign, as mouse coordinates can be negative.
      hit.pt = POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      // The hit test returns the index of a tab or -1, so clicks beside the headers pass.
      return SendMessageA(tab, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)) >= 0;
    }
    case WM_KEYDOWN:
      return wParam == VK_LEFT || wParam == VK_RIGHT || wParam == VK_UP || wParam == VK_DOWN || wParam == VK_HOME ||
             wParam == VK_END || wParam == VK_PRIOR || wParam == VK_NEXT;
    default: return false;
  }
}

LRESULT CALLBACK TabForwardProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Read before anything else: on WM_NCDESTROY the property is removed below, and the pointer is
  // still needed for the last call.
  const auto previous = reinterpret_cast<WNDPROC>(GetWindowProperty(hwnd, kTabForwardProperty));
  if (IsHiddenHeaderInput(hwnd, message, wParam, lParam)) return 0;
  // The tab control's own notifications (TCN_*) still go to its parent as usual;
  // here only what its page children send it is passed up.
  if (IsForwardedToTopLevel(message) && message != WM_NOTIFY) return ForwardToTopLevel(hwnd, message, wParam, lParam);
  if (message == WM_NOTIFY) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && header->hwndFrom != hwnd) return ForwardToTopLevel(hwnd, message, wParam, lParam);
  }
  if (message == WM_NCDESTROY) RemoveWindowProperty(hwnd, kTabForwardProperty);
  return CallPreviousWindowProc(previous, hwnd, message, wParam, lParam);
}

bool RegisterOne(HINSTANCE instance, const char* name, WNDPROC proc, HCURSOR cursor) {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof(wc);
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = proc;
  wc.hInstance = instance;
  wc.hCursor = cursor;
  wc.lpszClassName = name;
  if (RegisterClassExA(&wc)) return true;
  return GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

}  // namespace

// The chain stops at the first class that cannot be registered. The call can be repeated, since
// RegisterOne accepts a class that exists.
bool RegisterControlClasses(HINSTANCE instance) {
  HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
  return RegisterOne(instance, kLabelClass, LabelProc, arrow) &&
         RegisterOne(instance, kShapeBoxClass, ShapeBoxProc, arrow) &&
         RegisterOne(instance, kCanvasClass, CanvasProc, arrow) &&
         RegisterOne(instance, kPictureBoxClass, PictureBoxProc, arrow) &&
         RegisterOne(instance, kBrowserBoxClass, CanvasProc, arrow);
}

bool IsForwardedToTopLevel(UINT message) {
  switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: return true;
    default: return false;
  }
}

LRESULT ForwardToTopLevel(HWND container, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND top = GetAncestor(container, GA_ROOT);
  // When the container is itself the top window, sending would bring the message back to it
  // without end.
  if (!top || top == container) return DefWindowProcA(container, message, wParam, lParam);
  return SendMessageA(top, message, wParam, lParam);
}

void ForwardTabControlNotifications(HWND tab) {
  // The property doubles as the mark of an installed procedure. A second installation would record
  // TabForwardProc as its own predecessor and loop.
  if (!tab || GetWindowProperty(tab, kTabForwardProperty)) return;
  InstallWindowProc(tab, TabForwardProc, kTabForwardProperty);
}

// The negative height asks for a character height of 12 and not a cell height. Callers borrow the
// font and must not delete it.
HFONT LayoutFont() {
  // One font for the process; the system frees it with the process.
  static HFONT font = CreateFontA(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                                  CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "宋体");
  return font;
}

void SetPictureResource(HWND pictureBox, int resourceId) {
  // The first picture stays: a later call for the same box does nothing.
  if (!pictureBox || PictureOf(pictureBox)) return;
  // The window owns the holder from here on. PictureBoxProc deletes it on WM_NCDESTROY, so the box
  // must be of the picture box class.
  SetWindowProperty(pictureBox, kPictureProperty, new PictureHolder(resourceId));
  InvalidateRect(pictureBox, nullptr, FALSE);
}

}  // namespace corvelle
