#include "converter/core/stage_compiler.h"

#include <algorithm>
#include <span>

#include "converter/core/label_table.h"
#include "hangul/text/config_text.h"
#include "platform/base/text.h"

namespace vex {
namespace {

bool IsAttributeText(std::string_view text) { return BeginsWith(text, '#', '#'); }

// The records and their text as the partition sees them, for the index in
// memory and for NAME.INX's records.
struct IndexRecords {
  std::vector<InxRecord>& index;
  size_t size() const { return index.size(); }
  bool Attribute(size_t k) const { return IsAttributeText(index[k].text); }
  void Swap(size_t a, size_t b) { std::swap(index[a], index[b]); }
};
struct InxRecords {
  std::vector<uint8_t>& bytes;
  size_t size() const { return bytes.size() / kInxRecordBytes; }
  // The field is padded with blanks, so its first two bytes are the text's.
  bool Attribute(size_t k) const {
    const uint8_t* text = bytes.data() + k * kInxRecordBytes + 6;
    return text[0] == '#' && text[1] == '#';
  }
  void Swap(size_t a, size_t b) {
    std::swap_ranges(bytes.begin() + std::ptrdiff_t(a * kInxRecordBytes),
                     bytes.begin() + std::ptrdiff_t((a + 1) * kInxRecordBytes),
                     bytes.begin() + std::ptrdiff_t(b * kInxRecordBytes));
  }
};

template <class Records>
void Partition(Records r) {
  if (r.size() < 2) return;
  // Everything above `high` is known to begin with "##": the downward search
  // of the next record would pass over it anyway.
  size_t high = r.size() - 1;
  for (size_t i = 0; i + 1 < r.size(); ++i) {
    if (!r.Attribute(i)) continue;
    while (high > i && r.Attribute(high)) --high;
    if (high <= i) return;
    r.Swap(i, high);
  }
}

void PartitionInx(std::vector<uint8_t>& inx) { Partition(InxRecords{inx}); }

static_assert(kCounterLimit <= int(LabelTable::kMaxRecords), "every index record fits the label table");

// Where an index record's text field starts.
constexpr size_t kInxTextAt = 6;

class StageCompiler {
 public:
  StageCompiler(const FileProbe& exists, const StageHooks& hooks) : exists_(exists), known_(exists), hooks_(hooks) {}
  // Stored lines go straight into these NAME.VEX records instead of the
  // run's script, and index records into NAME.INX's instead of the run's
  // index: a file run needs only the records.
  explicit StageCompiler(const FileProbe& exists, const StageHooks& hooks, std::vector<uint8_t>& inx,
                         std::vector<uint8_t>& vex)
      : exists_(exists), known_(exists), hooks_(hooks), inx_(&inx), vex_(&vex) {}

  // Room for the records and lines of a run, made at once.
  void Reserve(size_t cells, std::span<const std::string_view> script) {
    size_t labels = 0, bytes = 0;
    for (std::string_view line : script) {
      labels += IsLabelLine(line);
      bytes += line.size() + 1;
    }
    // Every label line may add a record, but labels mostly name cells: room
    // for the larger of the two keeps the table small (it is touched at
    // random), and a script of labels without cells grows it once.
    labels_.Reserve(std::max(cells, labels));
    // The record files are made at their largest at once and cut to what
    // the run wrote when it ends: a resize per record zero-filled every
    // record just before it was written.
    if (inx_) {
      inx_->resize(std::min(cells + labels, size_t(kCounterLimit)) * kInxRecordBytes);
      labels_.SetRecordFields(inx_->data() + kInxTextAt, kInxRecordBytes);
    } else {
      out_.index.reserve(cells + labels);
    }
    if (vex_) vex_->resize(std::min(script.size(), size_t(kCounterLimit)) * kVexRecordBytes);
    else out_.script.reserve(script.size(), bytes);
  }

  // The position pass, one cell at a time; false when the index is full.
  bool Cell(int column, int row, std::string_view text) {
    if (out_.counters.index_records >= kCounterLimit) {
      out_.end = RunEnd::TooLarge;
      return false;
    }
    AddRecord(column, row, 0, text);
    return true;
  }
  StageRun Stopped() { return Finished(); }

  // The script pass, after the cells.
  StageRun Script(std::span<const std::string_view> script) {
    if (!ScriptLines(script)) return Finished();
    StageRun run = Finished();
    if (inx_) PartitionInx(*inx_);
    else PartitionIndex(run.index);
    return run;
  }

 private:
  // False when the run stopped before the end of the script.
  bool ScriptLines(std::span<const std::string_view> script) {
    for (std::string_view raw : script) {
      if (out_.counters.total >= kCounterLimit) {
        out_.end = RunEnd::TooLarge;
        return false;
      }
      if (!ScriptLine(raw)) return false;
    }
    return true;
  }

  // The run's result, with the record files cut to the records written.
  StageRun Finished() {
    PublishCounters();
    if (inx_) inx_->resize(size_t(out_.counters.index_records) * kInxRecordBytes);
    if (vex_) vex_->resize(vex_records_ * kVexRecordBytes);
    return std::move(out_);
  }

  void AddRecord(int column, int row, int section_start, std::string_view text) {
    const std::string_view kept = text.substr(0, kInxTextBytes);
    labels_.Add(kept, uint32_t(out_.counters.index_records));
    ++out_.counters.index_records;
    if (!inx_) {
      out_.index.push_back({column, row, section_start, std::string(kept)});
      fields_.resize(fields_.size() + kInxTextBytes);
      PutField(fields_.data() + fields_.size() - kInxTextBytes, kInxTextBytes, kept);
      labels_.SetRecordFields(fields_.data(), kInxTextBytes);
      return;
    }
    uint8_t* p = inx_->data() + size_t(out_.counters.index_records - 1) * kInxRecordBytes;
    PutI16(p, column);
    PutI16(p + 2, row);
    PutI16(p + 4, section_start);
    PutField(p + kInxTextAt, kInxTextBytes, kept.empty() ? std::string_view("") : kept);  // a missing text has no data
  }

  // Handles one line; false when the run stops here.
  bool ScriptLine(std::string_view raw) {
    StageCounters& n = out_.counters;
    PublishCounters();
    ++n.total;
    std::string_view line = RightTrimmed(raw);
    if (hooks_.line_read) hooks_.line_read(line);
    if (IsCommentLine(line)) return true;
    // A line of plain text, a label or a marker that fits is not checked:
    // only its "." is added, when it is stored. Commands and long lines go
    // through the check.
    bool dotted = false;
    std::string_view name;  // of a label line
    if (line.size() <= kScriptLineBytes && !BeginsWith(line, '#', '#')) {
      dotted = IsLabelLine(line) || BeginsWith(line, '#', ':');
      if (IsLabelLine(line)) name = line.substr(1);
    } else {
      if (!CheckedLine(line)) return false;
      if (IsLabelLine(line)) name = line.substr(1, line.size() - 2);  // without its "."
    }
    ++n.stored;
    if (IsLabelLine(line)) {
      ++n.sections;
      section_lines_ = 0;
      if (!MatchLabel(name)) {
        out_.end = RunEnd::TooLarge;
        return false;
      }
    }
    if (++section_lines_ == kSectionLineWarning + 1 && hooks_.warning)
      hooks_.warning(script_error::kLongSection, n.total);
    Store(line, dotted);
    unpublished_ = true;
    if (hooks_.stored && ((unsigned(n.stored) - 1) & hooks_.stored_mask) == 0) {
      PublishCounters();
      if (!hooks_.stored(n)) {
        out_.end = RunEnd::Cancelled;
        return false;
      }
    }
    return true;
  }

  // The counters as they stood after the last stored line go to the live
  // copy before anything can look at it: at the start of the next line
  // (before a hook of that line runs), before the stored hook and at the
  // end of the run. Copied at once after each line, the copy's wide load
  // waited for the stores of the counters just made.
  void PublishCounters() {
    if (!unpublished_) return;
    unpublished_ = false;
    if (hooks_.live) *hooks_.live = out_.counters;
  }

  // The check of a command or long line, which may cut the line or add its
  // "." (then `line` comes to point at the changed copy); false when the
  // line abandons the run.
  bool CheckedLine(std::string_view& line) {
    StageCounters& n = out_.counters;
    // Most lines are checked where they lie; only those the check changes
    // are copied first.
    LineCheck check;
    if (CheckChangesLine(line)) {
      line_.assign(line);
      check = CheckScriptLine(line_, exists_);
      line = line_;
    } else {
      const CommandCheck command = CheckUnchangedCommand(line, known_, check.missing_file);
      check.error = command.error;
      check.abandon = command.abandon;
    }
    if (check.abandon) {
      out_.end = RunEnd::Abandoned;
      out_.abandon_code = check.abandon;
      return false;
    }
    if (check.cut && hooks_.warning) hooks_.warning(script_error::kLongLine, n.total);
    if (check.error) {
      if (hooks_.line_error) hooks_.line_error(check.error, line, check.missing_file);
      ++n.errors;
      out_.error_lines.push_back(ErrorFileLine(n.total, line));
    }
    return true;
  }

  // A label line is ":" name "."; every record whose text is the name gets
  // the line's record number, else a record for the section is added.
  // False when the index has no room left for that record.
  bool MatchLabel(std::string_view name) {
    if (uint32_t r = labels_.First(name); r != LabelTable::kEnd) {
      for (; r != LabelTable::kEnd; r = labels_.Next(r)) SetSection(r, out_.counters.stored);
      return true;
    }
    if (out_.counters.index_records >= kCounterLimit) return false;
    AddRecord(0, 0, out_.counters.stored, name);
    return true;
  }

  void SetSection(uint32_t record, int start) {
    if (inx_) PutI16(inx_->data() + size_t(record) * kInxRecordBytes + 4, start);
    else out_.index[record].section_start = start;
  }

  // The line as stored, with the "." of a label or marker line when
  // `dotted` (a line the check did not see: it never ends in a blank).
  void Store(std::string_view line, bool dotted) {
    if (!vex_) {
      if (!dotted) {
        out_.script.push_back(line);
        return;
      }
      line_.assign(line);
      line_ += '.';
      out_.script.push_back(line_);
      return;
    }
    uint8_t* record = vex_->data() + vex_records_++ * kVexRecordBytes;
    EncodeTextField(line, record, kVexRecordBytes);
    if (dotted && line.size() < kVexRecordBytes) EncodeTextInto(".", record + line.size());
  }

  const FileProbe& exists_;
  // A script names the same sound and document files again and again, and
  // each look through the folder costs a listing. Nothing else writes the
  // game folder while the conversion runs (the toolset's own swap and
  // recovery files are not script files), so an answer stays true for the run.
  KnownFiles known_;
  const StageHooks& hooks_;
  StageRun out_;
  LabelTable labels_;
  // The index's text fields for the label table, in a run that keeps the
  // index in memory (NAME.INX's records have them).
  std::vector<uint8_t> fields_;
  std::vector<uint8_t>* inx_ = nullptr;
  std::vector<uint8_t>* vex_ = nullptr;
  std::string line_;
  size_t vex_records_ = 0;
  bool unpublished_ = false;  // stored lines since the live copy was made
  int section_lines_ = 0;
};

}  // namespace

StageRun CompileStageLines(const std::vector<CellText>& positions,
                           const std::vector<std::string>& script, const FileProbe& exists,
                           const StageHooks& hooks) {
  const std::vector<std::string_view> lines(script.begin(), script.end());
  StageCompiler compiler(exists, hooks);
  compiler.Reserve(positions.size(), lines);
  for (const CellText& p : positions)
    if (!compiler.Cell(p.column, p.row, p.text)) return compiler.Stopped();
  return compiler.Script(lines);
}

namespace {

// As CompileStageLines, straight from the lines of NAME.POS (read as
// DecodePos reads them: a position line, then its text) without a string
// or a CellText each, and into NAME.VEX's records.
StageRun CompileStageViews(std::span<const std::string_view> pos, std::span<const std::string_view> script,
                           const FileProbe& exists, const StageHooks& hooks, std::vector<uint8_t>& inx,
                           std::vector<uint8_t>& vex) {
  StageCompiler compiler(exists, hooks, inx, vex);
  compiler.Reserve((pos.size() + 1) / 2, script);
  for (size_t k = 0; k < pos.size(); k += 2) {
    auto [column, row] = ParsePosition(pos[k]);
    if (!compiler.Cell(column, row, k + 1 < pos.size() ? pos[k + 1] : std::string_view())) return compiler.Stopped();
  }
  return compiler.Script(script);
}

}  // namespace

void PartitionIndex(std::vector<InxRecord>& index) { Partition(IndexRecords{index}); }

std::vector<uint8_t> EncodeInx(const std::vector<InxRecord>& index) {
  std::vector<uint8_t> bytes(index.size() * kInxRecordBytes);
  for (size_t k = 0; k < index.size(); ++k) {
    uint8_t* p = bytes.data() + k * kInxRecordBytes;
    PutI16(p, index[k].column);
    PutI16(p + 2, index[k].row);
    PutI16(p + 4, index[k].section_start);
    PutField(p + 6, kInxTextBytes, index[k].text);
  }
  return bytes;
}

namespace {

template <class Lines>
std::vector<uint8_t> VexRecords(const Lines& lines) {
  std::vector<uint8_t> bytes(lines.size() * kVexRecordBytes);
  for (size_t k = 0; k < lines.size(); ++k) EncodeTextField(lines[k], bytes.data() + k * kVexRecordBytes, kVexRecordBytes);
  return bytes;
}

}  // namespace

std::vector<uint8_t> EncodeVex(const LineList& lines) { return VexRecords(lines); }
std::vector<uint8_t> EncodeVex(const std::vector<std::string>& lines) { return VexRecords(lines); }

std::string ErrorFileLine(int line_number, std::string_view line) {
  // The number and "Line", then on to the next 14-character print zone.
  std::string out = LineNumber(line_number) + "Line";
  out.resize((out.size() / 14 + 1) * 14, ' ');
  out += line;
  return out;
}

Result<StageInputs> CheckStageInputs(Dos& dos, std::string_view base) {
  StageInputs in;
  std::string b(base);
  // An empty NAME.POS is a map without cell texts, not a missing file.
  in.pos_missing = !dos.IsFile(b + ".POS");
  in.map_missing = !dos.Exists(b + ".MAP");
  if (!in.map_missing) {
    auto map = dos.ReadPrefix(b + ".MAP", kTitleBytes);
    if (!map.ok()) return {{}, map.error};
    in.title = RightTrim(MapTitle(map.value));
  }
  return {in};
}

namespace {

// The file of a failed set to name: one that is there but is no plain
// file, else the first of the set (the first written).
std::string FileInTheWay(const Dos& dos, const std::vector<SetFile>& set) {
  for (const SetFile& f : set) {
    std::optional<std::filesystem::path> path = dos.Resolve(f.name);
    std::error_code ec;
    if (path && std::filesystem::symlink_status(*path, ec).type() != std::filesystem::file_type::not_found &&
        !dos.IsFile(f.name))
      return f.name;
  }
  return set.front().name;
}

}  // namespace

StageFileRun CompileStageInMemory(Dos& dos, std::string_view base, const StageHooks& hooks, StageBytes& out) {
  StageFileRun result;
  std::string b(base);
  auto fail = [&result](int error, std::string file) {
    result.file_error = error;
    result.error_file = std::move(file);
    return result;
  };
  auto pos = dos.ReadLineViews(b + ".POS");
  if (!pos.ok()) return fail(pos.error, b + ".POS");
  ScriptView txt = ReadScriptView(dos, b + ".TXT");
  if (txt.error) return fail(txt.error, b + ".TXT");
  result.encoding = txt.text.encoding;
  if (txt.text.fault) {
    result.text_fault = txt.text.fault;
    return result;
  }
  FileProbe exists = [&dos](std::string_view name) { return dos.Exists(name); };
  result.run = CompileStageViews(pos.value.lines, txt.text.lines, exists, hooks, out.inx, out.vex);
  return result;
}

StageFileRun CompileStage(Dos& dos, std::string_view base, const StageHooks& hooks) {
  // NAME.POS and NAME.TXT read and the outputs written under one hold of the
  // folder: no save comes between (when it cannot be had, the outputs' set
  // says so).
  auto lock = dos.LockFolder(LockMode::Write);
  StageBytes bytes;
  StageFileRun result = CompileStageInMemory(dos, base, hooks, bytes);
  if (result.file_error || result.text_fault) return result;
  std::string b(base);
  const StageRun& run = result.run;
  // The index points into the script file by record number: the player must
  // never find one without the other from the same run.
  std::vector<SetFile> outputs;
  outputs.push_back({b + ".INX", std::move(bytes.inx)});
  outputs.push_back({b + ".VEX", std::move(bytes.vex)});
  if (run.end != RunEnd::Done || run.counters.errors > 0) outputs.push_back({b + ".ERR", CrLfBytes(run.error_lines)});
  else if (hooks.error_file_there ? hooks.error_file_there(b + ".ERR") : dos.IsFile(b + ".ERR"))
    outputs.push_back({b + ".ERR", std::nullopt});
  // The outputs are made again from NAME.POS and NAME.TXT by the next run,
  // so they are not flushed to the disk: a power cut can cost a run, never
  // the author's work (and a killed run is still completed or undone).
  if (int e = dos.WriteSet(outputs, Durability::Remakeable)) {
    result.file_error = e;
    result.error_file = FileInTheWay(dos, outputs);
  }
  return result;
}

}  // namespace vex
