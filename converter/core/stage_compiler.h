#pragma once
// The data compiler: a stage's cell texts (NAME.POS) and script (NAME.TXT)
// become the index NAME.INX and the script file NAME.VEX, with failed
// script lines listed in NAME.ERR. The compiling itself works on lines in
// memory and reports through hooks, so a screen (or anything else) can show
// progress, errors and offer a cancel.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "converter/core/line_list.h"
#include "converter/core/script_checker.h"
#include "converter/core/script_text.h"
#include "game/stage_records.h"
#include "map_editor/core/map_file.h"
#include "platform/base/files.h"

namespace vex {

inline constexpr int kCounterLimit = 32767;   // the counters are 16-bit
inline constexpr int kSectionLineWarning = 200;

struct StageCounters {
  int total = 0;          // lines read, comments included
  int stored = 0;         // NAME.VEX records
  int index_records = 0;
  int sections = 0;       // label lines
  int errors = 0;
};

enum class RunEnd { Done, Cancelled, Abandoned, TooLarge };

struct StageHooks {
  // Each script line right after it is read (right-trimmed).
  std::function<void(std::string_view line)> line_read;
  // A line that failed its check: code 3-5, the line as tested, and for
  // code 5 the file that is missing (empty otherwise).
  std::function<void(int code, std::string_view line, std::string_view missing_file)> line_error;
  // Code 1 (section over 200 lines) or 2 (line cut at 54 bytes) for the
  // given line number of NAME.TXT; the output is not changed by them.
  std::function<void(int code, int line_number)> warning;
  // After a stored line; returns false when the user confirmed a cancel.
  // Called on the stored lines whose count from 0 has no bit of
  // stored_mask set: every line, or with 63 the first and every 64th (a
  // call per line cost more than a fast run's line).
  std::function<bool(const StageCounters&)> stored;
  unsigned stored_mask = 0;
  // When set, this holds the counters as they stood after the last stored
  // line whenever a hook runs and when the run ends, so that the other
  // hooks can show them as they are.
  StageCounters* live = nullptr;
  // Whether NAME.ERR is there, to be removed after a run without errors;
  // unset: the folder is asked. A run over many stages lists the folder's
  // error files once instead, since asking for a name that is not there
  // looks through the whole folder.
  std::function<bool(std::string_view name)> error_file_there;
};

struct StageRun {
  std::vector<InxRecord> index;
  LineList script;                      // stored lines, before the shift
  std::vector<std::string> error_lines; // the lines of NAME.ERR
  StageCounters counters;
  RunEnd end = RunEnd::Done;
  int abandon_code = 0;  // for RunEnd::Abandoned
};

// The position pass and the script pass; on RunEnd::Done the index is also
// partitioned. Labels are matched through a table of index texts.
StageRun CompileStageLines(const std::vector<CellText>& positions,
                           const std::vector<std::string>& script, const FileProbe& exists,
                           const StageHooks& hooks);

// Moves every record whose text does not begin with "##" before those whose
// text does, in one pass, with the same exchanges as scanning down from the
// end for each record in turn.
void PartitionIndex(std::vector<InxRecord>& index);

std::vector<uint8_t> EncodeInx(const std::vector<InxRecord>& index);
std::vector<uint8_t> EncodeVex(const LineList& lines);
std::vector<uint8_t> EncodeVex(const std::vector<std::string>& lines);
// One line of NAME.ERR for line number n of NAME.TXT.
std::string ErrorFileLine(int line_number, std::string_view line);

// File level ---------------------------------------------------------------

struct StageInputs {
  bool pos_missing = false, map_missing = false;
  std::string title;  // the map title, right-trimmed
};
// What the compiler needs before it starts: are BASE.POS and BASE.MAP there,
// and the map's title.
[[nodiscard]] Result<StageInputs> CheckStageInputs(Dos& dos, std::string_view base);

struct StageFileRun {
  StageRun run;
  int file_error = 0;  // a DOS error reading the inputs or writing the outputs
  std::string error_file;  // the file it happened to
  TextEncoding encoding = TextEncoding::Johab;  // how BASE.TXT was read
  std::optional<TextFault> text_fault;          // BASE.TXT unreadable as text: nothing written
};
// Reads BASE.POS and BASE.TXT, compiles, writes BASE.INX and BASE.VEX and
// BASE.ERR (deleted again when a finished run found no error). A cancelled
// or abandoned run writes what it produced so far. The run's script and
// index stay empty: the stored lines and the index records go straight into
// BASE.VEX's and BASE.INX's records.
StageFileRun CompileStage(Dos& dos, std::string_view base, const StageHooks& hooks);

// Reads and compiles as CompileStage does, writing nothing: the records go
// to `out`. Play-tests and freshness checks use it.
struct StageBytes {
  std::vector<uint8_t> inx, vex;
};
StageFileRun CompileStageInMemory(Dos& dos, std::string_view base, const StageHooks& hooks, StageBytes& out);

}  // namespace vex
