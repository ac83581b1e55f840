// Generates, from the board's forms, the setup browser's setup-data section and the source file
// that holds the board's default stores.
//
//   make_setup_data SECTION_FILE SOURCE_FILE

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/setup_data/board_model.h"
#include "tools/setup_data/default_images.h"
#include "tools/setup_data/section_writer.h"

namespace {

bool WriteFile(const char* path, uefi::ByteView bytes) {
  std::FILE* file = std::fopen(path, "wb");
  bool written = file && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  if (file && std::fclose(file) != 0) written = false;
  if (!written) std::perror(path);
  return written;
}

std::string ImageFunction(const std::string& name, uefi::ByteView image) {
  constexpr size_t kBytesPerLine = 20;
  std::string source = "\nuefi::ByteView board::" + name + "() {\n";
  source += "  static constexpr uint8_t kImage[] = {";
  for (size_t i = 0; i < image.size(); ++i) {
    source += (i % kBytesPerLine == 0 ? "\n      " : "") + std::to_string(image[i]) + ",";
  }
  return source + "};\n  return kImage;\n}\n";
}

std::string DefaultStoresSource(const engine::BuiltInData& data) {
  using engine::ControlInfo;
  return "// Generated from board/forms.\n#include \"board/forms/driver/default_stores.h\"\n" +
         ImageFunction("StandardDefaultsImage",
                       tools::BuildDefaultsImage(data, &ControlInfo::standard_default)) +
         ImageFunction("ManufacturingDefaultsImage",
                       tools::BuildDefaultsImage(data, &ControlInfo::manufacturing_default));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s SECTION_FILE SOURCE_FILE\n", argv[0]);
    return EXIT_FAILURE;
  }
  const auto data = tools::ModelBoardForms();
  const bool done = data && WriteFile(argv[1], tools::EncodeSetupSection(*data)) &&
                    WriteFile(argv[2], uefi::ElementBytes(DefaultStoresSource(*data)));
  return done ? EXIT_SUCCESS : EXIT_FAILURE;
}
