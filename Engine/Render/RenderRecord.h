#pragma once
// Recording helpers shared by the render stand-ins (not part of the interface the module uses).
#include <Engine/Base/Recorder.h>
#include <Engine/Entities/Assets.h>
#include <Engine/World/Timer.h>
#include <initializer_list>

namespace vl_render {

inline void Record(std::vector<CRecordedCall> &acCalls, const char *strCall, std::initializer_list<FLOAT> afArgs,
                   const CTString &strText = CTString(), ULONG ulColor = 0) {
  acCalls.push_back(CRecordedCall{_pTimer->tm_iTick, strCall, std::vector<FLOAT>(afArgs), strText, ulColor});
}

inline CTString TextureName(const CTextureObject *pto) {
  return pto != nullptr ? CTString(pto->GetName()) : CTString();
}

}  // namespace vl_render
