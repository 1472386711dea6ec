#pragma once
// Undo and redo of the mini editor's line changes during one use of the
// editor. A step holds the work text and its line count as bytes; the work
// file NAME.$$$ stays what the text on disk is between uses.

#include <optional>
#include <string>

#include "map_editor/core/work_file.h"
#include "platform/base/edit_history.h"

namespace vex::map_editor {

class ScriptHistory {
 public:
  // The text as the editor opens it; `modified` when it already held
  // unsaved lines (no state of this use is then the saved one).
  void Start(const WorkText& work, int count, bool modified);
  // After each key: one step when the lines changed.
  void Record(const WorkText& work, int count, std::string label);
  // Ctrl+Z (redo false) or Ctrl+Y: the work text and count are replaced;
  // the label of the step, or nullopt when there was nothing to do.
  std::optional<std::string> Step(bool redo, WorkText& work, int& count);
  // False only when this use is back at the text it opened unmodified.
  bool Modified() const { return opened_modified_ || !history_.AtSaved(); }

 private:
  EditHistory history_;
  bool opened_modified_ = false;
};

}  // namespace vex::map_editor
