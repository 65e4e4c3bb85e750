#pragma once
// One system tooltip window serving one owner window; tools are areas of the
// owner's client area identified by an id.
#include <windows.h>

#include <string>

#include "graphics/gdi_handles.h"

namespace corvelle {

class Tooltip {
 public:
  Tooltip() noexcept = default;
  Tooltip(Tooltip&&) noexcept = default;
  Tooltip& operator=(Tooltip&&) noexcept = default;
  Tooltip(const Tooltip&) = delete;
  Tooltip& operator=(const Tooltip&) = delete;
  // The tooltip window goes with the object.
  ~Tooltip() = default;

  // Top-most tip window (always shown; balloon shape when asked), wrapping at
  // 600 pixels. Returns it (null on failure). A second call replaces the first.
  HWND Create(HWND owner, bool balloon = false);
  // Rectangle in owner client coordinates; without one, the owner's client
  // rectangle at the time of the call. The text is copied by the control.
  void AddTool(const RECT& rect, bool rectGiven, const std::string& text, UINT_PTR id);
  void AddTool(const std::string& text, UINT_PTR id);
  // A tool whose text the owner supplies on request (TTN_GETDISPINFO).
  void AddToolWithCallback(const RECT& rect, bool rectGiven, UINT_PTR id);
  void SetBackColour(COLORREF colour);
  void SetTextColour(COLORREF colour);
  void SetMaxWidth(int width);
  void DeleteTool(UINT_PTR id);
  int ToolCount() const;
  void SetToolRect(UINT_PTR id, const RECT& rect);
  void UpdateText(UINT_PTR id, const std::string& text);
  HWND GetWindow() const noexcept { return tipWindow_.get(); }
  HWND Owner() const noexcept { return owner_; }

  // Destroys the tip window now.
  void Destroy() noexcept;

 private:
  void AddToolWithText(const RECT& rect, bool rectGiven, char* text, UINT_PTR id);

  UniqueWindow tipWindow_;
  HWND owner_ = nullptr;
};

}  // namespace corvelle
