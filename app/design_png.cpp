#include "app/design_png.h"

#include "console/console.h"
#include "display/result_panel.h"
#include "display/schematic.h"
#include "host/shared/png_file.h"
#include "host/shared/unattended_host.h"

namespace zelt {

Result<std::string> designPng(DesignState computed) {
  UnattendedHost host;
  std::string png;
  // The picture is the screen while the panel waits for Enter, before the
  // line end of that Enter scrolls it.
  host.onWait = [&](const Console& c) {
    if (const GraphicsScreen* g = c.graphics(); g && png.empty()) png = encodePng(graphicsPicture(*g));
  };
  Console console(host);
  drawSchematic(console, computed);
  showResultPanel(console, computed);
  if (png.empty()) return Error{"the result screen could not be drawn"};
  return png;
}

}  // namespace zelt
