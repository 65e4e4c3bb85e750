// Labels: text drawn with the image library over whatever the label stands
// on (the window's backdrop or a tinted container), in a chosen font, colour
// and alignment, optionally glowing. Labels are skinned one by one.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "graphics/drawn_area.h"
#include "graphics/gdiplus_wrappers.h"
#include "graphics/glow_text.h"
#include "skin/skin_state.h"

namespace corvelle {

struct LabelOptions {
  std::optional<std::string> fontFamily;   // default "宋体"
  std::optional<int> fontSize;             // default 12 (em-size in world units)
  int fontStyle = 0;                       // bold 1, italic 2, underline 4, strikeout 8
  std::optional<COLORREF> textColour;      // default black
  std::optional<COLORREF> glowColour;      // none: no glow
  std::optional<int> horizontalAlignment;  // 0 near (default), 1 centre, 2 far
  std::optional<int> verticalAlignment;    // default 1 (centre)
  int wrap = 0;                            // 0: lines only at explicit breaks
};

template <class Entry>
struct ControlMessage;  // skin/control_message.h

// The skin of one label, in its record's `labels` list: the text's font,
// colour, alignment and glow, and what the last paint drew. Messages reach it
// through the label's procedure.
class LabelSkin final : public ControlEntry {
 public:
  using Message = ControlMessage<LabelSkin>;

  explicit LabelSkin(const LabelOptions& options);

  // The next paint draws the text afresh instead of putting back the last
  // drawing.
  void ForgetLastDrawing() noexcept { drawn_.Forget(); }

  LRESULT Handle(const Message& m);
  // The end of the label's window (WM_NCDESTROY): every entry of the label
  // goes, so that no later window that happens to get the same handle is
  // taken for it, and the label gets its own procedure back.
  static LRESULT Close(const Message& m);

 private:
  LRESULT OnMove(const Message& m);
  LRESULT OnSetText(const Message& m);
  LRESULT OnPaint(const Message& m);
  LRESULT OnEraseBackground(const Message& m);
  LRESULT OnShowOrSize(const Message& m);
  LRESULT OnWindowPosChanging(const Message& m);
  void Paint(HDC paintDc);
  DrawingKey KeyOf(const std::string& shown) const;
  void DrawShownText(HDC surface, const std::string& given, int width, int height);
  void DrawLines(Graphics& g, const std::vector<std::string>& lines, Font& font, const RectF& layout,
                 const Brush& brush) const;

  int horizontalAlignment_ = 0;
  int verticalAlignment_ = 1;
  int wrap_ = 0;
  Colour textColour_ = 0;
  bool glow_ = false;
  Colour glowColour_ = -1;
  std::string fontFamily_ = "宋体";
  int fontSize_ = 12;
  int fontStyle_ = 0;
  GlowHaloCache halo_;  // the glow of the text drawn last
  DrawnArea drawn_;     // the text as the last paint drew it, and what it was drawn over
  // The text the next paint shows: a new text is on the screen before the
  // label's own procedure stores it.
  std::optional<std::string> arrivingText_;
};

// Skins a label of a skinned window: 1, or 0 when it has no skinned
// top-level window. A label skinned again gets a new entry, which its
// properties then name.
int SkinLabel(HWND label, const LabelOptions& options = {});

// The procedure a skinned label runs.
LRESULT CALLBACK LabelWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace corvelle
