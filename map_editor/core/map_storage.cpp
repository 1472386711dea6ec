/*
 * Connects the encoders and decoders to the disk: each operation builds a file name from the map
 * or set name, moves bytes or lines through Dos and passes its error code on. Loading also brings
 * music and tile set into the range of the current config and notes what was changed. Scripts take
 * a longer way: NAME.TXT is read as Johab lines, edited in a work file NAME.$$$ and written back
 * in the encoding NAME.TXT has at that moment.
 */
#include "map_editor/core/map_storage.h"

#include "hangul/text/text_encoding.h"

namespace vex {
namespace {
std::string Named(std::string_view name, std::string_view ext) { return std::string(name) + std::string(ext); }
}  // namespace

// The position file comes first in the set, and the failure test counts writes in this order.
int SaveMap(Dos& dos, const MapDocument& doc, std::string_view name) {
  return dos.WriteSet({{Named(name, ".POS"), CrLfBytes(EncodePos(doc))}, {Named(name, ".MAP"), EncodeMap(doc)}});
}

Result<LoadedMap> LoadMap(Dos& dos, std::string_view name, int music_count, int icon_count) {
  Result<LoadedMap> out;
  // The map and its cell texts of one save: no set is written while both
  // are read (when the lock cannot be had, they are read all the same).
  auto lock = dos.LockFolder(LockMode::Read);
  // Only the map's own bytes are read; a longer file keeps its tail unread.
  auto bytes = dos.ReadPrefix(Named(name, ".MAP"), kMapFileBytes);
  if (!bytes.ok()) {
    out.error = bytes.error;
    return out;
  }
  auto stored = DecodeMap(bytes.value);
  if (!stored) {
    out.error = kBadMapFile;
    return out;
  }
  std::vector<CellText> texts;
  const std::string pos = Named(name, ".POS");
  // Only a missing file counts as no texts. One that exists but cannot be read fails the load, so
  // the map does not open as if its texts were gone.
  if (dos.IsFile(pos)) {  // an empty one: a map without cell texts
    auto lines = dos.ReadLines(pos);
    if (!lines.ok()) {
      out.error = lines.error;
      return out;
    }
    texts = DecodePos(lines.value);
  } else {
    out.value.pos_missing = true;
  }
  LoadedMap& m = out.value;
  // Counted from the stored cells, where the start cell is 0, and not from the built document,
  // where it holds the marker.
  m.counts = StoredTileCounts(*stored);
  m.doc = BuildDocument(*stored, texts, name);
  // Both ends are corrected and both set the flag, whatever its name says: with 2 music files a
  // stored 4 becomes 2 and a stored -1 becomes 0.
  if (m.doc.music > music_count || m.doc.music < 0) {
    m.doc.music = m.doc.music < 0 ? 0 : music_count;
    m.music_lowered = true;
  }
  // Keeps the range 1..icon_count from being empty, so the correction below cannot give tile set
  // 0.
  if (icon_count < 1) icon_count = 1;
  if (m.doc.tile_set > icon_count || m.doc.tile_set < 1) {
    m.doc.tile_set = m.doc.tile_set < 1 ? 1 : icon_count;
    m.tile_set_lowered = true;
  }
  return out;
}

int WriteInf(Dos& dos, const MapDocument& doc) {
  return dos.WriteLines(Named(doc.file_name, ".INF"), EncodeInf(doc));
}

int WriteAsc(Dos& dos, const MapDocument& doc) {
  return dos.WriteLines(Named(doc.file_name, ".ASC"), EncodeAsc(doc));
}

// A file that exists but cannot be read gives the same empty texts as a missing one; the caller
// cannot tell them apart.
AutoAttributes LoadAttributes(Dos& dos, std::string_view set) {
  const std::string name = Named(set, ".ATT");
  if (!dos.Exists(name)) return {};
  auto bytes = dos.ReadAll(name);
  return bytes.ok() ? DecodeAttributes(bytes.value) : AutoAttributes{};
}

int SaveAttributes(Dos& dos, std::string_view set, const AutoAttributes& attributes) {
  return dos.WriteAll(Named(set, ".ATT"), EncodeAttributes(attributes));
}

Result<WorkText> LoadWorkFile(Dos& dos, std::string_view name) {
  Result<WorkText> out;
  const std::string file = Named(name, ".$$$");
  // A missing work file is no error: the result is an empty WorkText.
  if (!dos.Exists(file)) return out;
  auto bytes = dos.ReadAll(file);
  if (!bytes.ok()) {
    out.error = bytes.error;
    return out;
  }
  out.value = WorkText(std::move(bytes.value));
  return out;
}

int SaveWorkFile(Dos& dos, std::string_view name, const WorkText& work) {
  return dos.WriteAll(Named(name, ".$$$"), work.Bytes());
}

Result<std::vector<std::string>> ReadMapTextFile(Dos& dos, std::string_view name) {
  auto raw = dos.ReadLines(Named(name, ".TXT"));
  if (!raw.ok()) return raw;
  DecodedLines text = DecodeTextLines(raw.value);
  if (!text.ok()) return {{}, kBadTextFile};
  return {std::move(text.lines), dos_error::kNone};
}

int SaveMapTextFile(Dos& dos, std::string_view name) {
  auto work = LoadWorkFile(dos, name);
  if (!work.ok()) return work.error;
  // Without a work file there is nothing to save; never empty NAME.TXT.
  if (work.value.Empty()) return dos_error::kFileNotFound;
  const std::string txt = Named(name, ".TXT");
  // Read only to learn the encoding. When NAME.TXT is missing, unreadable or in neither encoding,
  // the lines are written as Johab.
  DecodedLines now;
  if (dos.IsFile(txt))
    if (auto raw = dos.ReadLines(txt); raw.ok()) now = DecodeTextLines(raw.value);
  const bool utf8 = now.ok() && now.encoding == TextEncoding::Utf8;
  TextFault fault;
  auto lines =
      EncodeTextLines(work.value.ToLines(), utf8 ? TextEncoding::Utf8 : TextEncoding::Johab, now.bom, fault);
  // Leaves before the write, so a line that cannot be encoded costs nothing of the old NAME.TXT.
  if (!lines) return kBadTextFile;
  return dos.WriteLines(txt, *lines);
}

}  // namespace vex
