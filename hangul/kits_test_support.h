#pragma once
// The kit's tests run it as each of the three programs sets it up: this
// names the programs' real kit settings, so a kit test checks the key bars,
// help files and box edges the programs actually use. (Test support only:
// the kit library itself knows no program.)

#include "converter/kit_settings.h"
#include "hangul/kit_settings.h"
#include "icon_editor/kit_settings.h"
#include "map_editor/kit_settings.h"

namespace vex {
using converter::ConverterKit;
using icon_editor::IconEditorKit;
using map_editor::MapEditorKit;

class Program {
 public:
  static const Program IconEditor, MapEditor, Converter;
  operator const KitSettings&() const { return *kit_; }  // NOLINT: reads as the settings
  const KitSettings& kit() const { return *kit_; }
  friend bool operator==(const Program& a, const Program& b) { return a.kit_ == b.kit_; }

 private:
  explicit Program(const KitSettings& kit) : kit_(&kit) {}
  const KitSettings* kit_;
};

inline const Program Program::IconEditor{IconEditorKit()};
inline const Program Program::MapEditor{MapEditorKit()};
inline const Program Program::Converter{ConverterKit()};

}  // namespace vex
