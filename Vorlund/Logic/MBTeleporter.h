#pragma once
// Seen only in the editor: when triggered, puts a moving brush, a movable brush or a movable model onto
// a moving-brush marker, stopped and ready to go on from there. A moving brush's route goes on from the
// marker; the other two move on with the speeds they started with.
#include <Vorlund/Common/Global.h>

class VL_API CMBTeleporter : public CRationalEntity {
  VL_ENTITY_CLASS(CMBTeleporter, CRationalEntity, 20503)
  static constexpr SLONG MODEL_TELEPORTER = (20503 << 8) + 1;
  static constexpr SLONG TEXTURE_TELEPORTER = (20503 << 8) + 2;

  CTString m_strName;
  CEntityPointer m_penTarget;  // a moving brush, movable brush or movable model: tested where it is used
  CEntityPointer m_penMarker;  // a moving-brush marker

  SLONG GetUsedMemory() override;
  const CTString &GetName() const override { return m_strName; }
  BOOL IsTargetable() const override { return TRUE; }

  VL_MAIN();
  VL_STATE(StartUpWait, 1);
  VL_STATE(StartUpOver, 2);
  VL_STATE(LoopTimer, 5);
  VL_STATE(LoopWait, 3);
  VL_STATE(LoopTick, 4);
  VL_STATE(EndMain, 6);
  VL_STATE(TeleportTarget, 0);

private:
  // Whether the target can be teleported and the marker is one to teleport it to.
  BOOL HasTargets() const;
};
