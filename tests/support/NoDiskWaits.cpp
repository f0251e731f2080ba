// Every test program writes without waiting for the disk (SetWritesWaitForTheDisk):
// its files live in temporary folders that need not outlive a power cut. Set
// during static initialisation, so before any test runs; vh run as a child
// waits for the disk as it does for a player.
#include "base/DiskWaits.h"

namespace vh::test {
namespace {

struct NoDiskWaits {
  NoDiskWaits() { SetWritesWaitForTheDisk(false); }
};
const NoDiskWaits noDiskWaits;

}  // namespace
}  // namespace vh::test
