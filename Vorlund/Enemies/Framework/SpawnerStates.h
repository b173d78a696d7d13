#pragma once
// The states both enemy spawners declare, from the group's spawn to the end of the destroyable type,
// each class under its own IDs from n0 on; the shared ones run the steps of SpawnerProcedures.h, the
// others are each class's own.
#include <Vorlund/Common/ClassUnit.h>

// Declares one class's block of spawner states, numbering each as an offset from n0. The list
// follows the order in which the states run, not their numbers: TriggerLoop, at 0x31, stands
// between 0x17 and 0x18. The offsets fill 0x00 to 0x42 without a gap or a repeat, so a state that
// a class adds itself must lie outside n0 to n0 + 0x42. With n0 = 0x10, SpawnOne becomes 0x13 and
// the highest, DestroyableStopped, 0x52. Moving a row changes nothing, but changing an offset must
// not reuse one. The last row has no semicolon, so the class writes it after the macro.
#define VL_SPAWNER_STATES(n0) \
  VL_SHARED_STATE(SpawnGroup, (n0) + 0x00); \
  VL_STATE(SpawnOne, (n0) + 0x03); \
  VL_STATE(WaitSingle, (n0) + 0x01); \
  VL_SHARED_STATE(NextSingle, (n0) + 0x02); \
  VL_SHARED_STATE(SpawnGroupEnd, (n0) + 0x04); \
  VL_SHARED_STATE(SpawnSimple, (n0) + 0x05); \
  VL_SHARED_STATE(WaitSimpleStart, (n0) + 0x06); \
  VL_SHARED_STATE(DelaySimpleStart, (n0) + 0x07); \
  VL_SHARED_STATE(WaitSimpleDelay, (n0) + 0x08); \
  VL_SHARED_STATE(SimpleDelayOver, (n0) + 0x09); \
  VL_SHARED_STATE(SimpleLoop, (n0) + 0x0a); \
  VL_SHARED_STATE(CallSimpleGroup, (n0) + 0x0b); \
  VL_SHARED_STATE(DelaySimpleGroup, (n0) + 0x0c); \
  VL_SHARED_STATE(WaitSimpleGroup, (n0) + 0x0d); \
  VL_SHARED_STATE(SimpleGroupOver, (n0) + 0x0e); \
  VL_SHARED_STATE(SimpleLoopNext, (n0) + 0x0f); \
  VL_SHARED_STATE(SimpleLoopEnd, (n0) + 0x10); \
  VL_SHARED_STATE(SpawnTeleport, (n0) + 0x11); \
  VL_SHARED_STATE(WaitTeleportStart, (n0) + 0x12); \
  VL_SHARED_STATE(DelayTeleport, (n0) + 0x13); \
  VL_SHARED_STATE(WaitTeleportDelay, (n0) + 0x14); \
  VL_SHARED_STATE(TeleportDelayOver, (n0) + 0x15); \
  VL_STATE(TeleportEnemy, (n0) + 0x16); \
  VL_SHARED_STATE(SpawnOnTrigger, (n0) + 0x17); \
  VL_SHARED_STATE(TriggerLoop, (n0) + 0x31); \
  VL_STATE(WaitForTrigger, (n0) + 0x18); \
  VL_SHARED_STATE(DelayFirstTrigger, (n0) + 0x19); \
  VL_SHARED_STATE(WaitFirstDelay, (n0) + 0x1a); \
  VL_SHARED_STATE(FirstDelayOver, (n0) + 0x1b); \
  VL_SHARED_STATE(ChooseGroup, (n0) + 0x1c); \
  VL_SHARED_STATE(CallFirstGroup, (n0) + 0x1d); \
  VL_SHARED_STATE(FirstGroupDone, (n0) + 0x1e); \
  VL_SHARED_STATE(DelayByGroup, (n0) + 0x1f); \
  VL_SHARED_STATE(WaitByGroup, (n0) + 0x20); \
  VL_SHARED_STATE(CallByGroup, (n0) + 0x21); \
  VL_SHARED_STATE(ByGroupDone, (n0) + 0x22); \
  VL_SHARED_STATE(ByGroupOver, (n0) + 0x23); \
  VL_SHARED_STATE(ByGroupPassed, (n0) + 0x24); \
  VL_SHARED_STATE(NoGroupYet, (n0) + 0x26); \
  VL_SHARED_STATE(ByGroupPassEnd, (n0) + 0x25); \
  VL_SHARED_STATE(DelayGroup, (n0) + 0x2e); \
  VL_SHARED_STATE(WaitGroup, (n0) + 0x27); \
  VL_SHARED_STATE(GroupDelayOver, (n0) + 0x28); \
  VL_SHARED_STATE(CallGroup, (n0) + 0x29); \
  VL_SHARED_STATE(GroupDone, (n0) + 0x2a); \
  VL_SHARED_STATE(GroupOver, (n0) + 0x2b); \
  VL_SHARED_STATE(GroupPassEnd, (n0) + 0x2c); \
  VL_STATE(AfterPass, (n0) + 0x2d); \
  VL_SHARED_STATE(WaitAfterPass, (n0) + 0x2f); \
  VL_SHARED_STATE(NextPass, (n0) + 0x30); \
  VL_SHARED_STATE(TriggerLoopEnd, (n0) + 0x32); \
  VL_SHARED_STATE(SpawnDestroyable, (n0) + 0x40); \
  VL_SHARED_STATE(CallDestroyableInactive, (n0) + 0x41); \
  VL_SHARED_STATE(DestroyableStopped, (n0) + 0x42); \
  VL_SHARED_STATE(DestroyableInactive, (n0) + 0x33); \
  VL_SHARED_STATE(WaitForActivation, (n0) + 0x34); \
  VL_SHARED_STATE(Activated, (n0) + 0x35); \
  VL_SHARED_STATE(DestroyableActive, (n0) + 0x3d); \
  VL_SHARED_STATE(CallDestroyableLoop, (n0) + 0x3e); \
  VL_SHARED_STATE(Deactivated, (n0) + 0x3f); \
  VL_SHARED_STATE(DestroyableLoop, (n0) + 0x36); \
  VL_SHARED_STATE(DestroyableLoopHead, (n0) + 0x3b); \
  VL_SHARED_STATE(CallDestroyableGroup, (n0) + 0x37); \
  VL_SHARED_STATE(WaitDestroyableGroup, (n0) + 0x38); \
  VL_SHARED_STATE(DestroyableGroupOver, (n0) + 0x39); \
  VL_SHARED_STATE(DestroyableLoopNext, (n0) + 0x3a); \
  VL_SHARED_STATE(DestroyableLoopEnd, (n0) + 0x3c)
