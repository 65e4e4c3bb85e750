#include "controls/toolbar_skin.h"

#include <commctrl.h>

#include <algorithm>
#include <vector>
#include <utility>
#include <memory>
#include <string>

#include "controls/push_body.h"
#include "graphics/gdi_handles.h"
#include "graphics/gdiplus_wrappers.h"
#include "graphics/window_properties.h"
#include "graphics/window_subclass.h"
#include "skin/control_background.h"
#include "skin/control_message.h"
#include "skin/surface_graphics.h"

namespace corvelle {

namespace {

using ToolbarMessage = ToolbarSkin::Message;

constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr int kButtonCorner = 3;
// Width of the arrow drawn inside a BTNS_WHOLEDROPDOWN button, and of the
// separate part when the toolbar does not say.
constexpr int kInnerArrowWidth = 10;
constexpr int kArrowPartWidth = 14;
constexpr float kArrowGlyphSize = 7.0f;
// How strongly a disabled button's image shows over the background.
constexpr BYTE kDisabledImageAlpha = 110;
constexpr int kImagePad = 3;

bool Empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

UINT BodyState(const ToolbarButtonLook& look) {
  if (!look.enabled) return kBodyNormal;
  UINT state = kBodyNormal;
  if (look.hot) state |= kBodyHover;
  if (look.pressed || look.checked) state |= kBodyPressed;
  return state;
}

// Hot, pressed and checked buttons get a body; the others show only their content.
bool HasBody(const ToolbarButtonLook& look) { return look.enabled && (look.hot || look.pressed || look.checked); }

// The part of the button its image and text go in.
RECT ContentRect(const ToolbarButtonLook& look) {
  RECT content = look.rect;
  if (!Empty(look.arrowPart)) content.right = look.arrowPart.left;
  if (look.dropDownArrow) content.right -= kInnerArrowWidth;
  // A held or checked button's content moves with its body.
  if (look.pressed || look.checked) OffsetRect(&content, 1, 1);
  return content;
}

void DrawSeparator(Graphics& g, const RECT& r) {
  const float x = static_cast<float>(r.left + (r.right - r.left) / 2 - 1);
  const float top = static_cast<float>(r.top + 3);
  const float bottom = static_cast<float>(r.bottom - 4);
  if (bottom <= top) return;
  Pen dark(ToArgb(kBlack, 60), 1.0f);
  g.DrawLine(dark, x, top, x, bottom);
  Pen light(ToArgb(kWhite, 120), 1.0f);
  g.DrawLine(light, x + 1, top, x + 1, bottom);
}

void DrawBodies(Graphics& g, const ToolbarButtonLook& look, COLORREF theme) {
  if (look.separator) {
    DrawSeparator(g, look.rect);
    return;
  }
  RECT body = look.rect;
  if (!Empty(look.arrowPart)) body.right = look.arrowPart.left;
  if (HasBody(look)) {
    g.SetSmoothingMode(kSmoothingDefault);
    DrawPushBody(g, static_cast<float>(body.left), static_cast<float>(body.top),
                 static_cast<float>(body.right - body.left), static_cast<float>(body.bottom - body.top),
                 BodyState(look), theme, kButtonCorner);
    if (!Empty(look.arrowPart)) {
      const RECT& a = look.arrowPart;
      // The arrow part lights up with its button, but is held only by its own press.
      DrawPushBody(g, static_cast<float>(a.left), static_cast<float>(a.top), static_cast<float>(a.right - a.left),
                   static_cast<float>(a.bottom - a.top), BodyState(look) & ~kBodyPressed, theme, kButtonCorner);
    }
  }
  g.SetSmoothingMode(kSmoothingAntiAlias);
  const COLORREF glyph = look.enabled ? kGlyphColour : kDisabledGlyphColour;
  if (!Empty(look.arrowPart)) {
    const RECT& a = look.arrowPart;
    DrawArrowGlyph(g, (a.left + a.right - 1) / 2.0f, (a.top + a.bottom - 1) / 2.0f, kArrowGlyphSize,
                   GlyphDirection::Down, glyph);
  } else if (look.dropDownArrow) {
    const RECT content = ContentRect(look);
    DrawArrowGlyph(g, content.right + kInnerArrowWidth / 2.0f - 1, (content.top + content.bottom - 1) / 2.0f,
                   kArrowGlyphSize, GlyphDirection::Down, glyph);
  }
}

std::string ButtonText(HWND toolbar, int command) {
  const LRESULT length = SendMessageA(toolbar, TB_GETBUTTONTEXTA, static_cast<WPARAM>(command), 0);
  if (length <= 0) return std::string();
  std::string text(static_cast<size_t>(length) + 1, '\0');
  const LRESULT got =
      SendMessageA(toolbar, TB_GETBUTTONTEXTA, static_cast<WPARAM>(command), reinterpret_cast<LPARAM>(&text[0]));
  text.resize(static_cast<size_t>(std::clamp<LRESULT>(got, 0, length)));
  return text;
}

// The image of a button whose image its toolbar's parent gives
// (I_IMAGECALLBACK), asked for as the system toolbar asks: TBN_GETDISPINFO in
// the form the parent answers WM_NOTIFYFORMAT with. -1 when it gives none.
int ImageFromParent(HWND toolbar, const TBBUTTON& button) {
  HWND parent = GetParent(toolbar);
  if (parent == nullptr) return -1;
  const bool unicode =
      SendMessageA(parent, WM_NOTIFYFORMAT, reinterpret_cast<WPARAM>(toolbar), NF_QUERY) == NFR_UNICODE;
  // The image fields lie alike in both forms; no text is asked for.
  NMTBDISPINFOW info{};
  info.hdr.hwndFrom = toolbar;
  info.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(toolbar));
  info.hdr.code = unicode ? TBN_GETDISPINFOW : TBN_GETDISPINFOA;
  info.dwMask = TBNF_IMAGE;
  info.idCommand = button.idCommand;
  info.lParam = button.dwData;
  info.iImage = I_IMAGENONE;
  SendMessageA(parent, WM_NOTIFY, info.hdr.idFrom, reinterpret_cast<LPARAM>(&info));
  return info.iImage >= 0 ? info.iImage : -1;
}

// The image list a button's image comes from in its state; null when none.
HIMAGELIST ImageListFor(HWND toolbar, const ToolbarButtonLook& look, bool* fade) {
  *fade = false;
  if (!look.enabled) {
    if (auto list = reinterpret_cast<HIMAGELIST>(SendMessageA(toolbar, TB_GETDISABLEDIMAGELIST, 0, 0))) return list;
    *fade = true;
  } else if (look.hot) {
    if (auto list = reinterpret_cast<HIMAGELIST>(SendMessageA(toolbar, TB_GETHOTIMAGELIST, 0, 0))) return list;
  }
  return reinterpret_cast<HIMAGELIST>(SendMessageA(toolbar, TB_GETIMAGELIST, 0, 0));
}

// Draws image `index` at (x, y); a faded one shows weakly over what is there.
void DrawImage(HDC surface, HIMAGELIST list, int index, int x, int y, int width, int height, bool fade) {
  if (!fade) {
    ImageList_Draw(list, index, surface, x, y, ILD_TRANSPARENT);
    return;
  }
  MemorySurface image(width, height);
  if (!image) return;
  BitBlt(image.Dc(), 0, 0, width, height, surface, x, y, SRCCOPY);
  ImageList_Draw(list, index, image.Dc(), 0, 0, ILD_TRANSPARENT);
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, kDisabledImageAlpha, 0};
  GdiAlphaBlend(surface, x, y, width, height, image.Dc(), 0, 0, width, height, blend);
}

// The image and text of a button: the image above the text, or beside it
// for a TBSTYLE_LIST toolbar; either alone is centred.
void DrawContent(HDC surface, HWND toolbar, int index, const ToolbarButtonLook& look) {
  TBBUTTON button{};
  if (!SendMessageA(toolbar, TB_GETBUTTON, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&button))) return;
  const RECT content = ContentRect(look);
  const bool list = (GetWindowLongPtrA(toolbar, GWL_STYLE) & TBSTYLE_LIST) != 0;
  const std::string text = ButtonText(toolbar, button.idCommand);
  bool fade = false;
  HIMAGELIST images = ImageListFor(toolbar, look, &fade);
  const int imageIndex = button.iBitmap == I_IMAGECALLBACK ? ImageFromParent(toolbar, button)
                         : button.iBitmap >= 0             ? LOWORD(button.iBitmap)
                                                           : -1;
  int iw = 0, ih = 0;
  if (images != nullptr && imageIndex >= 0 && imageIndex < ImageList_GetImageCount(images)) {
    ImageList_GetIconSize(images, &iw, &ih);
  }
  const int cw = content.right - content.left;
  const int ch = content.bottom - content.top;
  RECT textBox = content;
  UINT textFormat = DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX;
  if (iw > 0) {
    int x = content.left + (cw - iw) / 2;
    int y = content.top + (ch - ih) / 2;
    if (!text.empty() && list) {
      x = content.left + kImagePad;
      textBox.left = x + iw + kImagePad;
    } else if (!text.empty()) {
      y = content.top + kImagePad;
      textBox.top = y + ih + 1;
    }
    DrawImage(surface, images, imageIndex, x, y, iw, ih, fade);
  }
  if (text.empty()) return;
  textFormat |= list && iw > 0 ? DT_LEFT | DT_VCENTER : (iw > 0 ? DT_CENTER | DT_TOP : DT_CENTER | DT_VCENTER);
  auto font = reinterpret_cast<HFONT>(SendMessageA(toolbar, WM_GETFONT, 0, 0));
  SelectObjectScope selected(surface, font != nullptr ? font : GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(surface, TRANSPARENT);
  SetTextColor(surface, look.enabled ? kGlyphColour : kDisabledGlyphColour);
  DrawTextA(surface, text.c_str(), static_cast<int>(text.size()), &textBox, textFormat);
}

LRESULT Dispatch(const ToolbarMessage& m) {
  // Only the end of the toolbar's window reaches here without a skin.
  if (m.message == WM_NCDESTROY) return ToolbarSkin::Close(m);
  return m.entry->Handle(m);
}

}  // namespace

bool ReadToolbarButtonLook(HWND toolbar, int index, ToolbarButtonLook* look) {
  if (toolbar == nullptr || look == nullptr || index < 0) return false;
  TBBUTTON button{};
  if (!SendMessageA(toolbar, TB_GETBUTTON, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&button))) return false;
  if ((button.fsState & TBSTATE_HIDDEN) != 0) return false;
  ToolbarButtonLook read;
  if (!SendMessageA(toolbar, TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&read.rect))) {
    return false;
  }
  read.separator = (button.fsStyle & BTNS_SEP) != 0;
  read.enabled = (button.fsState & TBSTATE_ENABLED) != 0;
  read.pressed = (button.fsState & TBSTATE_PRESSED) != 0;
  read.checked = (button.fsState & TBSTATE_CHECKED) != 0;
  read.hot = SendMessageA(toolbar, TB_GETHOTITEM, 0, 0) == index;
  const LRESULT extended = SendMessageA(toolbar, TB_GETEXTENDEDSTYLE, 0, 0);
  if ((button.fsStyle & BTNS_WHOLEDROPDOWN) != 0) {
    read.dropDownArrow = true;
  } else if ((button.fsStyle & BTNS_DROPDOWN) != 0 && (extended & TBSTYLE_EX_DRAWDDARROWS) != 0) {
    RECT part{};
    if (!SendMessageA(toolbar, TB_GETITEMDROPDOWNRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&part)) ||
        Empty(part)) {
      part = read.rect;
      part.left = std::max(read.rect.left, read.rect.right - kArrowPartWidth);
    }
    read.arrowPart = part;
  }
  *look = read;
  return true;
}

LRESULT ToolbarSkin::Close(const Message& m) {
  for (const char* name : {prop::kToolbarListId, prop::kToolbarOwnerId, prop::kToolbarOldProc}) {
    RemoveWindowProperty(m.hwnd, name);
  }
  return CloseControlSkin(m, [](ToolbarSkin&) {});
}

// The whole client area is composed at once; the system asked only for the
// parts it changed, and the paint's clip keeps the copy to them.
void ToolbarSkin::Paint(HDC paintDc) {
  RECT client{};
  GetClientRect(hwnd, &client);
  if (client.right < 1 || client.bottom < 1 || paintDc == nullptr) return;
  MemorySurface surface = ComposeControlBackground(hwnd, client);
  if (!surface) return;
  const int count = static_cast<int>(SendMessageA(hwnd, TB_BUTTONCOUNT, 0, 0));
  const COLORREF theme = static_cast<COLORREF>(SkinEngine().themeColour);
  // Each shown button's look, read once for both layers.
  std::vector<std::pair<int, ToolbarButtonLook>> looks;
  for (int i = 0; i < count; ++i) {
    ToolbarButtonLook look;
    if (ReadToolbarButtonLook(hwnd, i, &look)) looks.emplace_back(i, look);
  }
  {
    SurfaceGraphics canvas(surface.Dc());
    for (const auto& [index, look] : looks) DrawBodies(canvas.Get(), look, theme);
    canvas.Sync();
    for (const auto& [index, look] : looks) {
      if (!look.separator) DrawContent(surface.Dc(), hwnd, index, look);
    }
  }
  CommitControlImage(hwnd, surface.Dc(), false);
  PresentToPaintDc(hwnd, paintDc, surface.Dc(), client);
}

LRESULT ToolbarSkin::OnPaint(const Message& m) {
  // A paint the system is asked for into a DC of the caller's (WM_PRINTCLIENT
  // style) draws there.
  if (m.wParam != 0) {
    Paint(reinterpret_cast<HDC>(m.wParam));
    return 0;
  }
  PaintScope paint(m.hwnd);
  Paint(paint.Dc());
  return 0;
}

LRESULT ToolbarSkin::PassOnThenRepaint(const Message& m) {
  const LRESULT result = m.PassOn();
  if (ToolbarSkin* after = m.Again().entry) {
    if (after->hwnd != nullptr) RedrawWindow(after->hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  }
  return result;
}

LRESULT ToolbarSkin::Handle(const Message& m) {
  switch (m.message) {
    case WM_PAINT: return OnPaint(m);
    case WM_ERASEBKGND: return 1;
    case WM_WINDOWPOSCHANGING: NoteParentContainerMoved(m.hwnd); return m.PassOn();
    // The picture behind the toolbar moved with it.
    case WM_MOVE: return PassOnThenRepaint(m);
    default: return m.PassOn();
  }
}

void SkinToolbars(SkinnedWindow& record, HWND parent, int, int) {
  if (parent == nullptr || !IsWindow(parent)) return;
  for (HWND child = FindWindowExA(parent, nullptr, TOOLBARCLASSNAMEA, nullptr); child != nullptr;
       child = FindWindowExA(parent, child, TOOLBARCLASSNAMEA, nullptr)) {
    // Taking a toolbar twice would put the skin behind itself.
    if (GetWindowLongPtrA(child, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&ToolbarWndProc)) continue;
    ToolbarSkin& skin = record.Toolbars().Take(record, child, std::make_unique<ToolbarSkin>());
    skin.oldWndProc = InstallWindowProc(child, &ToolbarWndProc, prop::kOldProc);
    WriteProp(child, prop::kToolbarListId, record.Toolbars().Find(child));
    WriteProp(child, prop::kToolbarOwnerId, record.Number());
    WriteProp(child, prop::kToolbarOldProc, reinterpret_cast<LONG_PTR>(skin.oldWndProc));
    // The system drew the toolbar before it was skinned.
    InvalidateRect(child, nullptr, FALSE);
  }
}

LRESULT CALLBACK ToolbarWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return RunControlSkin<ToolbarSkin>("ToolbarWndProc", &ToolbarWndProc, &Dispatch, hwnd, message, wParam, lParam);
}

ToolbarSkin* FindToolbarSkin(HWND toolbar) { return ControlEntryOfAs<ToolbarSkin>(toolbar); }

}  // namespace corvelle
