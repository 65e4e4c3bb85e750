/*
 * Defines a DrawGlowText that ignores its arguments and leaves the Graphics untouched.
 */
#include "controls/glow_text.h"

namespace corvelle {

void DrawGlowText(Graphics&, const char*, const TextBox&, COLORREF, COLORREF,
                  const GlowTextOptions&) {}

}  // namespace corvelle
