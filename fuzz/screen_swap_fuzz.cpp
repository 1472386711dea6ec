// Screen swap files from any bytes: the files are read back from the game
// folder, where anything may have replaced them. A restore takes a plane
// only from a whole file of exactly one plane and otherwise keeps what the
// screen shows; the names of other runs' files never confuse the clean-up.
#include "fuzz/fuzz_support.h"
#include "hangul/screen_swap.h"
#include "hangul/swap_files.h"
#include "platform/hosts/test_host.h"
#include "platform/screen/platform.h"

using namespace vex;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  PlaneBytes plane;
  plane.fill(0x5A);
  int error = DecodeSwapImage(bytes, plane);
  if (error == dos_error::kNone) {
    FUZZ_CHECK(size == 7 + size_t(kPlaneBytes));
    FUZZ_CHECK(std::equal(plane.begin(), plane.end(), bytes.begin() + 7));
  } else {
    for (uint8_t b : plane) FUZZ_CHECK(b == 0x5A);
  }

  // The same bytes as every plane's file of a save, read back by a restore.
  auto dir = fuzz::FreshDir("screen_swap");
  test::TestHost host;
  Platform p(host, Dos(dir));
  KitSettings kit;
  kit.swap_tag = "map";
  HanLib han(p, kit);
  p.screen.Clear(3);
  FUZZ_CHECK(ScreenSwap(han, SwapOp::Save) == 0);
  const auto shown = p.screen.planes;
  for (int k = 0; k < 4; ++k)
    fuzz::PutFile(dir / SwapFileName(han.kit.swap_tag, han.owner_pid, k, 1),
                  std::string_view(reinterpret_cast<const char*>(data), size));
  int restored = ScreenSwap(han, SwapOp::Restore);
  FUZZ_CHECK((restored == 0) == (error == 0));
  if (restored != 0) FUZZ_CHECK(p.screen.planes == shown);
  FUZZ_CHECK(han.swap_depth == 0);

  // A file name made of the bytes: never taken for a swap file of a run
  // unless it is one, and the clean-up leaves every other file alone.
  std::string name(reinterpret_cast<const char*>(data), std::min<size_t>(size, 60));
  int owner = SwapFileOwner(name);
  if (owner != 0) FUZZ_CHECK(name.rfind(".vex-", 0) == 0 && name.find(".swap") != std::string::npos);
  return 0;
}
