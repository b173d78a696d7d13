#pragma once
// Recording helpers shared by the render stand-ins (not part of the interface the module uses).
#include <Engine/Base/Recorder.h>
#include <Engine/Entities/Assets.h>
#include <Engine/World/Timer.h>
#include <initializer_list>
#include <utility>

namespace vl_render {

// The text is taken by value and moved in: a batch's texture name made for the record is not copied again.
inline void Record(std::vector<CRecordedCall> &acCalls, const char *strCall, std::initializer_list<FLOAT> afArgs,
                   CTString strText = CTString(), ULONG ulColor = 0) {
  acCalls.push_back(CRecordedCall{.iTick = _pTimer->tm_iTick,
                                  .strCall = strCall,
                                  .afArgs = std::vector<FLOAT>(afArgs),
                                  .strText = std::move(strText),
                                  .ulColor = ulColor});
}

// A call to the draw list: counted always, listed while the list is kept (rec_bDraws). Callers build
// the record only when this gives TRUE, so that a pass with the list off allocates nothing.
inline BOOL DrawListed() {
  _pRecorder->rec_ctDraws++;
  return _pRecorder->rec_bDraws;
}

inline CTString TextureName(const CTextureObject *pto) {
  return pto != nullptr ? CTString(pto->GetName()) : CTString();
}

}  // namespace vl_render
