#include "controls/container_skin.h"

namespace corvelle {

void SkinContainer(HWND, const ContainerOptions&) {}

void SkinShapeBox(HWND window, const ContainerOptions& options) { SkinContainer(window, options); }

}  // namespace corvelle
