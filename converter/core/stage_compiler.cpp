#include "converter/core/stage_compiler.h"

#include <unordered_map>

#include "hangul/text/config_text.h"
#include "platform/base/text.h"

namespace vex {
namespace {


std::string IndexText(std::string_view text) { return std::string(text.substr(0, kInxTextBytes)); }

bool IsAttributeText(std::string_view text) { return text.starts_with("##"); }

// Index records by their right-trimmed text, so that a label finds every
// record it names without a scan of the whole index. Most texts name one
// record: each text keeps its first and last, and the records of one text
// are chained in one flat array instead of a vector per text.
class LabelTable {
 public:
  static constexpr size_t kEnd = ~size_t(0);

  void Add(std::string_view text, size_t record) {
    if (next_.size() <= record) next_.resize(record + 1, kEnd);
    auto [it, fresh] = by_text_.try_emplace(RightTrim(text), Chain{record, record});
    if (fresh) return;
    next_[it->second.last] = record;
    it->second.last = record;
  }
  // The first record of the name (kEnd for none); Next walks on.
  size_t First(std::string_view name) const {
    auto it = by_text_.find(name);
    return it == by_text_.end() ? kEnd : it->second.first;
  }
  size_t Next(size_t record) const { return next_[record]; }

 private:
  struct Chain {
    size_t first, last;
  };
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
  };
  std::unordered_map<std::string, Chain, Hash, std::equal_to<>> by_text_;
  std::vector<size_t> next_;
};

class StageCompiler {
 public:
  StageCompiler(const FileProbe& exists, const StageHooks& hooks) : exists_(exists), hooks_(hooks) {}

  StageRun Run(const std::vector<CellText>& positions, const std::vector<std::string>& script) {
    for (const CellText& p : positions) {
      if (out_.counters.index_records >= kCounterLimit) return Stop(RunEnd::TooLarge);
      AddRecord({p.column, p.row, 0, IndexText(p.text)});
    }
    for (const std::string& raw : script) {
      if (out_.counters.total >= kCounterLimit) return Stop(RunEnd::TooLarge);
      if (!ScriptLine(raw)) return std::move(out_);
    }
    PartitionIndex(out_.index);
    return std::move(out_);
  }

 private:
  StageRun Stop(RunEnd end) {
    out_.end = end;
    return std::move(out_);
  }

  void AddRecord(InxRecord record) {
    labels_.Add(record.text, out_.index.size());
    out_.index.push_back(std::move(record));
    ++out_.counters.index_records;
  }

  // Handles one line; false when the run stops here.
  bool ScriptLine(const std::string& raw) {
    StageCounters& n = out_.counters;
    ++n.total;
    std::string line = RightTrim(raw);
    if (hooks_.line_read) hooks_.line_read(line);
    if (IsCommentLine(line)) return true;
    LineCheck check = CheckScriptLine(line, exists_);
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
    ++n.stored;
    if (IsLabelLine(line)) {
      ++n.sections;
      section_lines_ = 0;
      if (!MatchLabel(line)) {
        out_.end = RunEnd::TooLarge;
        return false;
      }
    }
    if (++section_lines_ == kSectionLineWarning + 1 && hooks_.warning)
      hooks_.warning(script_error::kLongSection, n.total);
    out_.script.push_back(std::move(line));
    if (hooks_.stored && !hooks_.stored(n)) {
      out_.end = RunEnd::Cancelled;
      return false;
    }
    return true;
  }

  // A label line is ":" name "."; every record whose text is the name gets
  // the line's record number, else a record for the section is added.
  // False when the index has no room left for that record.
  bool MatchLabel(const std::string& line) {
    const std::string_view name = std::string_view(line).substr(1, line.size() - 2);
    if (size_t r = labels_.First(name); r != LabelTable::kEnd) {
      for (; r != LabelTable::kEnd; r = labels_.Next(r)) out_.index[r].section_start = out_.counters.stored;
      return true;
    }
    if (out_.counters.index_records >= kCounterLimit) return false;
    AddRecord({0, 0, out_.counters.stored, IndexText(name)});
    return true;
  }

  const FileProbe& exists_;
  const StageHooks& hooks_;
  StageRun out_;
  LabelTable labels_;
  int section_lines_ = 0;
};

}  // namespace

StageRun CompileStageLines(const std::vector<CellText>& positions,
                           const std::vector<std::string>& script, const FileProbe& exists,
                           const StageHooks& hooks) {
  return StageCompiler(exists, hooks).Run(positions, script);
}

void PartitionIndex(std::vector<InxRecord>& index) {
  if (index.size() < 2) return;
  // Everything above `high` is known to begin with "##": the downward search
  // of the next record would pass over it anyway.
  size_t high = index.size() - 1;
  for (size_t i = 0; i + 1 < index.size(); ++i) {
    if (!IsAttributeText(index[i].text)) continue;
    while (high > i && IsAttributeText(index[high].text)) --high;
    if (high <= i) return;
    std::swap(index[i], index[high]);
  }
}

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

std::vector<InxRecord> DecodeInx(const std::vector<uint8_t>& bytes) {
  std::vector<InxRecord> out;
  for (size_t at = 0; at + kInxRecordBytes <= bytes.size(); at += kInxRecordBytes) {
    const uint8_t* p = bytes.data() + at;
    out.push_back({GetI16(p), GetI16(p + 2), GetI16(p + 4), GetField(p + 6, kInxTextBytes)});
  }
  return out;
}

std::vector<uint8_t> EncodeVex(const std::vector<std::string>& lines) {
  std::vector<uint8_t> bytes(lines.size() * kVexRecordBytes);
  for (size_t k = 0; k < lines.size(); ++k) EncodeTextField(lines[k], bytes.data() + k * kVexRecordBytes, kVexRecordBytes);
  return bytes;
}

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

StageFileRun CompileStage(Dos& dos, std::string_view base, const StageHooks& hooks) {
  StageFileRun result;
  std::string b(base);
  auto fail = [&result](int error, std::string file) {
    result.file_error = error;
    result.error_file = std::move(file);
    return result;
  };
  auto pos = dos.ReadLines(b + ".POS");
  if (!pos.ok()) return fail(pos.error, b + ".POS");
  ScriptText txt = ReadScriptText(dos, b + ".TXT");
  if (txt.error) return fail(txt.error, b + ".TXT");
  result.encoding = txt.encoding;
  if (txt.fault) {
    result.text_fault = txt.fault;
    return result;
  }
  // A script names the same sound and document files again and again, and
  // each look through the folder costs a listing. Nothing else writes the
  // game folder while the conversion runs (the toolset's own swap and
  // recovery files are not script files), so an answer stays true for the run.
  std::unordered_map<std::string, bool> known;
  FileProbe exists = [&dos, &known](std::string_view name) {
    auto [at, fresh] = known.try_emplace(std::string(name), false);
    if (fresh) at->second = dos.Exists(name);
    return at->second;
  };
  result.run = CompileStageLines(DecodePos(pos.value), txt.lines, exists, hooks);
  const StageRun& run = result.run;
  // The index points into the script file by record number: the player must
  // never find one without the other from the same run.
  std::vector<SetFile> outputs = {{b + ".INX", EncodeInx(run.index)}, {b + ".VEX", EncodeVex(run.script)}};
  if (run.end != RunEnd::Done || run.counters.errors > 0) outputs.push_back({b + ".ERR", CrLfBytes(run.error_lines)});
  else if (dos.IsFile(b + ".ERR")) outputs.push_back({b + ".ERR", std::nullopt});
  if (int e = dos.WriteSet(outputs)) return fail(e, FileInTheWay(dos, outputs));
  return result;
}

}  // namespace vex
