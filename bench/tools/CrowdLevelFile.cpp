// Writes the crowd level for the host to play (bench/tools/CrowdLevel.h says what it holds):
//   bench_crowd_level FILE N                       the crowd of N: N enemies, N/5 rockets, 5N markers
//   bench_crowd_level FILE --enemies N --rockets R --markers M
// Counts not given are 0. Play it from a second data root, with players that take no damage and enemies
// that last:
//   vorlund run "Levels\Crowd.lvl" --data DIR --data Data --player Ava --damage-to-players 0
//           --extra-enemy-strength 99
#include "CrowdLevel.h"
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

int Usage() {
  fprintf(stderr, "usage: bench_crowd_level FILE N\n       bench_crowd_level FILE [--enemies N] [--rockets R] [--markers M]\n");
  return 2;
}

bool ReadCount(const char *str, int &ct) {
  char *pEnd = nullptr;
  errno = 0;
  const long l = strtol(str, &pEnd, 10);
  if (*str == 0 || *pEnd != 0 || errno != 0 || l < 0 || l > 1000000) return false;
  ct = (int)l;
  return true;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc < 3) return Usage();
  vl_bench::CrowdCounts cc;
  if (argc == 3) {
    int ct = 0;
    if (!ReadCount(argv[2], ct)) return Usage();
    cc = vl_bench::CrowdOf(ct);
  } else {
    for (int i = 2; i < argc; i += 2) {
      int *pct = strcmp(argv[i], "--enemies") == 0   ? &cc.cc_ctEnemies
                 : strcmp(argv[i], "--rockets") == 0 ? &cc.cc_ctRockets
                 : strcmp(argv[i], "--markers") == 0 ? &cc.cc_ctMarkers
                                                     : nullptr;
      if (pct == nullptr || i + 1 >= argc || !ReadCount(argv[i + 1], *pct)) return Usage();
    }
  }
  const std::string str = vl_bench::CrowdLevelText(cc);
  FILE *pf = fopen(argv[1], "wb");
  if (pf == nullptr) {
    fprintf(stderr, "bench_crowd_level: cannot write %s: %s\n", argv[1], strerror(errno));
    return 1;
  }
  const bool bWritten = fwrite(str.data(), 1, str.size(), pf) == str.size();
  if (fclose(pf) != 0 || !bWritten) {
    fprintf(stderr, "bench_crowd_level: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
