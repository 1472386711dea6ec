/*
 * Reads and writes files outside the toolset's own formats, reporting failures under the name as
 * typed. Reading resolves the path, checks kind and size, and only then loads the bytes. Writing
 * fills a temporary file and renames it over the target, removing it when a step fails.
 */
#include "cli/foreign_files.h"

#include <unistd.h>

#include <fstream>
#include <iterator>

#include "platform/base/text.h"

namespace vex::cli {

namespace fs = std::filesystem;

fs::path ForeignPath(const CliState& s, const std::string& typed) {
  fs::path p(typed);
  return p.is_absolute() ? p : s.dos.GameDir() / p;
}

namespace {

// What is read may be found in any letter case, as the folder's own files.
fs::path ExistingPath(const CliState& s, const std::string& typed) {
  std::error_code ec;
  // Only a plain name is looked up through the game folder; a path with folders in it is taken as
  // typed.
  if (IsPlainFileName(typed))
    if (auto found = s.dos.Resolve(typed); found && fs::exists(*found, ec)) return *found;
  return ForeignPath(s, typed);
}

}  // namespace

bool ReadForeign(CliState& s, const std::string& typed, std::vector<uint8_t>& bytes) {
  fs::path path = ExistingPath(s, typed);
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) {
    s.report.FileFailure(typed, fs::exists(path, ec) ? "not a regular file" : "no such file");
    return false;
  }
  auto size = fs::file_size(path, ec);
  // The error code is tested first, since the size means nothing when the call failed.
  if (ec || size > kReadLimitBytes) {
    s.report.FileFailure(typed, ec ? ec.message() : "larger than 16 MB");
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  bytes.assign(std::istreambuf_iterator<char>(in), {});
  if (!in.good() && !in.eof()) {
    s.report.FileFailure(typed, "could not be read");
    return false;
  }
  return true;
}

bool WriteForeign(CliState& s, const std::string& typed, const std::vector<uint8_t>& bytes) {
  fs::path path = ForeignPath(s, typed);
  fs::path temporary = path;
  // The temporary stands beside the target because a rename cannot cross file systems; the process
  // id keeps two runs from sharing one.
  temporary += ".vex-" + std::to_string(::getpid());
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Flushing before the test matters: a full disk may show only when the buffer is written out.
    out.flush();
    if (!out) {
      std::error_code ec;
      fs::remove(temporary, ec);
      s.report.FileFailure(typed, "could not be written");
      return false;
    }
  }
  std::error_code ec;
  fs::rename(temporary, path, ec);
  if (ec) {
    fs::remove(temporary, ec);
    s.report.FileFailure(typed, "could not be written");
    return false;
  }
  return true;
}

std::string WithExtension(const std::string& typed, const std::string& extension) {
  fs::path p(typed);
  // Only the last extension is replaced, so "A.B.ICN" with ".PNG" becomes "A.B.PNG".
  p.replace_extension(extension);
  return p.string();
}

std::string UpperExtension(const std::string& typed) {
  std::string ext = fs::path(typed).extension().string();
  return ext.empty() ? "" : UpperAscii(ext.substr(1));
}

}  // namespace vex::cli
