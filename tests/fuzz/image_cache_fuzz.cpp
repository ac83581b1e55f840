// Whatever a drive holds under a picture's name goes through here.

#include <cstddef>
#include <cstdint>

#include "gui/core/canvas.h"
#include "gui/core/picture/decode_image.h"
#include "gui/core/picture/port_file.h"
#include "sandbox/drive.h"
#include "sandbox/machine.h"

// Uses each input twice: as the content of a picture that is read, decoded and drawn scaled into 8
// by 8, then as the path of a file to read.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  sandbox::PowerOn();
  static sandbox::Drive& drive = sandbox::Drive::AddUsbStick();
  drive.Put(u"\\invalid.png", {data, size});

  const auto file = gui::ReadPortFile("file://invalid.png");
  gui::Canvas canvas;
  if (file) canvas.DrawImage(gui::DecodeImage(*file), {0, 0, 8, 8});
  canvas.RenderTo(*gui::Bitmap::Create(8, 8));

  // Built from the whole range, so zero bytes stay in the path instead of ending it.
  static_cast<void>(gui::ReadPortFile("file://" + std::string(data, data + size)));
  return 0;
}
