// Save streams from anywhere must load cleanly or fail with an error, and a stream that loads must
// save, load and save again to identical bytes. A loaded world must also play on: two loads of the same
// save run the same ticks to the same state, and what they reach saves and loads again.
#include <Engine/Engine.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

static constexpr INDEX ctPlayTicks = 10;

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  _pFileSystem->SetDataRoot(VL_DATA_DIR);
  _pClassLibrary->cl_strLibraryDir = VL_BIN_DIR;
  _pRecorder->rec_bEvents = FALSE;
  return 0;
}

// Loads the save into a world of its own, plays it on and saves what it reached.
static std::vector<UBYTE> PlayOn(const std::vector<UBYTE> &aubSave) {
  // What a world leaves outside itself that a save does not put back.
  _pNetwork->ClearGameFinished();
  _pNetwork->ga_alcLevelChanges.clear();
  CWorld wo;
  wo.MakeCurrent();
  CTMemoryStream strm(aubSave.data(), aubSave.size());
  wo.Load_t(strm);
  // A save's logic can send events round a loop without end; such a tick is cut off early here, as
  // the level fuzzer's are.
  wo.wo_ctMaxDeliveriesPerTick = 1024;
  wo.RunTicks(ctPlayTicks);
  CTMemoryStream strmReached;
  wo.Save_t(strmReached);
  return strmReached.mstrm_aubData;
}

static void Check(const uint8_t *data, size_t size);

// A finding is reported with where the two streams part, so that a run that cannot be repeated still
// says which entity and which value.
static void RequireSame(const std::vector<UBYTE> &aubA, const std::vector<UBYTE> &aubB, const char *strWhat) {
  if (aubA == aubB) return;
  const size_t ctCommon = std::min(aubA.size(), aubB.size());
  size_t i = 0;
  while (i < ctCommon && aubA[i] == aubB[i]) i++;
  fprintf(stderr, "%s: %zu and %zu bytes, first different at byte %zu\n", strWhat, aubA.size(), aubB.size(), i);
  for (const std::vector<UBYTE> *paub : {&aubA, &aubB}) {
    const size_t iFrom = i < 48 ? 0 : i - 48;
    for (size_t j = iFrom; j < std::min(paub->size(), i + 48); j++) {
      const UBYTE ub = (*paub)[j];
      fputc(ub >= 32 && ub < 127 ? ub : '.', stderr);
    }
    fputc('\n', stderr);
    for (size_t j = iFrom; j < std::min(paub->size(), i + 48); j++) fprintf(stderr, "%02x%s", (*paub)[j], j + 1 == i ? "|" : " ");
    fputc('\n', stderr);
  }
  abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  try {
    Check(data, size);
  } catch (const CFatalError &) {
    // The game ends on purpose (a precached file that cannot be loaded, say): the host reports it.
  }
  _pRecorder->Clear();
  return 0;
}

static void Check(const uint8_t *data, size_t size) {
  std::vector<UBYTE> aubFirst;
  {
    CWorld wo;
    wo.MakeCurrent();
    CTMemoryStream strm(data, size);
    try {
      wo.Load_t(strm);
    } catch (const CEngineError &) {
      return;
    }
    CTMemoryStream strmFirst;
    wo.Save_t(strmFirst);
    aubFirst = strmFirst.mstrm_aubData;
  }
  {
    CWorld wo2;
    wo2.MakeCurrent();
    CTMemoryStream strmFirst(aubFirst.data(), aubFirst.size());
    wo2.Load_t(strmFirst);
    CTMemoryStream strmSecond;
    wo2.Save_t(strmSecond);
    RequireSame(aubFirst, strmSecond.mstrm_aubData, "a loaded save saves other bytes than it was loaded from");
  }
  const std::vector<UBYTE> aubReached = PlayOn(aubFirst);
  RequireSame(aubReached, PlayOn(aubFirst), "two loads of one save play on to different bytes");
  {
    CWorld wo3;
    wo3.MakeCurrent();
    CTMemoryStream strmReached(aubReached.data(), aubReached.size());
    wo3.Load_t(strmReached);  // throws, and so fails the run, if what the world reached cannot be read
  }
}
