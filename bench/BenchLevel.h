#pragma once
// What the benchmarks share: the engine set up for them, and the level most of them run in, a 200 x 100 m
// floor of 20 x 10 brush boxes inside four walls 50 m high.
#include <Engine/Engine.h>
#include <Engine/Physics/Brush.h>
#include <Vorlund/World/WorldTables.h>
#include <cstdarg>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vl_bench {

// Level text a benchmark writes, a printf line at a time.
inline void Append(std::string &str, const char *strFormat, ...) {
  char ach[256];
  va_list args;
  va_start(args, strFormat);
  vsnprintf(ach, sizeof(ach), strFormat, args);
  va_end(args);
  str += ach;
}

inline void SetUpEngine() {
  _pClassLibrary->cl_strLibraryDir = VL_BIN_DIR;
  _pFileSystem->SetDataRoot(VL_DATA_DIR);
  _pRecorder->rec_bEvents = FALSE;
}

// A solid brush entity at the origin of the boxes given (with their polygon flags), built.
inline CEntity *AddBoxBrush(CWorld &wo, const std::vector<std::pair<FLOATaabbox3D, ULONG>> &aBoxes) {
  CEntity *pen = wo.CreateEntity(CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0)), &CEntity_DLLClass);
  pen->InitAsBrush();
  pen->SetCollisionFlags(ECF_BRUSH_SOLID);
  CBrush *pbr = new CBrush;
  for (const auto &[box, ulFlags] : aBoxes) pbr->br_abso.push_back(CBrushSolid::Box(box, 0, ulFlags));
  for (CBrushSolid &bso : pbr->br_abso) {
    CTString strProblem;
    std::vector<INDEX> aiDropped;
    bso.Build(strProblem, aiDropped);
  }
  pen->SetBrush(pbr);
  return pen;
}

// A level loaded as the host loads it into a new current world, the clock at its first tick; the caller has
// started the session it plays in.
inline std::unique_ptr<CWorld> LoadLevelAnew(const char *strLevel) {
  _pTimer->tm_iTick = 0;
  auto pwo = std::make_unique<CWorld>();
  pwo->MakeCurrent();
  LoadLevel_t(*pwo, CTFileName(strLevel));
  return pwo;
}

// A new current world with the boxed floor as its one brush entity.
inline std::unique_ptr<CWorld> MakeBoxFloor() {
  auto pwo = std::make_unique<CWorld>();
  pwo->MakeCurrent();
  // Open air above the floor, as a level's world base gives it: enemies walk only toward a target in air.
  SetupWorldTables(pwo.get());
  const CPlacement3D plOrigin(FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0));
  CEntity *penWorld = pwo->CreateEntity(plOrigin, &CEntity_DLLClass);
  penWorld->InitAsBrush();
  penWorld->SetCollisionFlags(ECF_BRUSH_SOLID);
  CBrush *pbr = new CBrush;
  for (INDEX x = 0; x < 20; x++) {
    for (INDEX z = 0; z < 10; z++) {
      const FLOAT3D v0(-100.0f + x * 10.0f, -1.0f, -50.0f + z * 10.0f);
      pbr->br_abso.push_back(CBrushSolid::Box(FLOATaabbox3D(v0, v0 + FLOAT3D(10, 1, 10)), 0, 0));
    }
  }
  pbr->br_abso.push_back(CBrushSolid::Box(FLOATaabbox3D(FLOAT3D(-101, 0, -51), FLOAT3D(-100, 50, 51)), 0, 0));
  pbr->br_abso.push_back(CBrushSolid::Box(FLOATaabbox3D(FLOAT3D(100, 0, -51), FLOAT3D(101, 50, 51)), 0, 0));
  pbr->br_abso.push_back(CBrushSolid::Box(FLOATaabbox3D(FLOAT3D(-101, 0, -51), FLOAT3D(101, 50, -50)), 0, 0));
  pbr->br_abso.push_back(CBrushSolid::Box(FLOATaabbox3D(FLOAT3D(-101, 0, 50), FLOAT3D(101, 50, 51)), 0, 0));
  for (CBrushSolid &bso : pbr->br_abso) {
    CTString strProblem;
    std::vector<INDEX> aiDropped;
    bso.Build(strProblem, aiDropped);
  }
  penWorld->SetBrush(pbr);
  return pwo;
}

// The first entity of the world by that name, or none.
inline CEntity *Named(CWorld &wo, const char *strName) {
  CEntity *penFound = nullptr;
  wo.ForEachEntity([&](CEntity *pen) {
    if (penFound == nullptr && pen->GetName() == strName) penFound = pen;
  });
  return penFound;
}

// Players joined through the engine into slots 0 to ct - 1, named "Player", the first one local.
template <class FnPlacement> void JoinPlayers(INDEX ct, FnPlacement fnPlacement) {
  for (INDEX i = 0; i < ct; i++) {
    CPlayerCharacter pc;
    pc.pc_strName = "Player";
    pc.pc_aubGUID[0] = UBYTE(i + 1);
    _pNetwork->JoinPlayer_t(i, pc, fnPlacement(i), i == 0);
  }
}

// Each player walks forward while turning: circles of a few metres, each player at its own phase.
inline void WalkPlayers(INDEX ct, INDEX iTick, FLOAT fSpeed, INDEX iTurnPerTick, INDEX iPhase) {
  for (INDEX i = 0; i < ct; i++) {
    CPlayerAction pa;
    pa.pa_vTranslation = FLOAT3D(0, 0, -fSpeed);
    pa.pa_aRotation = ANGLE3D((FLOAT)((iTick * iTurnPerTick + i * iPhase) % 360), 0, 0);
    _pNetwork->SetPlayerAction(i, pa);
  }
}

}  // namespace vl_bench
