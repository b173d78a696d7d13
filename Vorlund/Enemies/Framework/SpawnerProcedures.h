#pragma once
// The procedures both enemy spawners run alike, step by step, each class with its own state IDs: the
// end, the steps of a group, the first start of the simple and teleporting types and their delays, the
// passes of the types started by triggers, and the destroyable type. Each class's state table names
// them for its states (VL_STATES_SHARING); a class answers StartsSpawning for the first start.
#include <Vorlund/Common/ClassNames.h>
#include <Vorlund/Common/Saturated.h>
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/Common/Steps.h>
#include <Vorlund/Enemies/Framework/EnemySpawner.h>

#include <cstddef>

namespace vl::spawner {

// Which entities the spawner's pointers take: enemies that fit the type, enemy markers, tactics holders.
template <class S> BOOL IsTargetValid(S &en, SLONG slPropertyOffset, CEntity *penTarget) {
  if (slPropertyOffset == (SLONG)offsetof(S, m_penTarget) || slPropertyOffset == (SLONG)offsetof(S, m_penValkorTarget)) {
    return en.IsTemplateValid(penTarget);
  }
  if (slPropertyOffset == (SLONG)offsetof(S, m_penPatrol)) {
    return penTarget != nullptr && penTarget->IsDerivedFromClass(vl::names::EnemyMarker);
  }
  if (slPropertyOffset == (SLONG)offsetof(S, m_penTacticsHolder)) {
    return penTarget != nullptr && penTarget->IsOfClass(vl::names::TacticsHolder);
  }
  return en.CRationalEntity::IsTargetValid(slPropertyOffset, penTarget);
}

// Seen in the editor only, the delays and radii made sane, the templates checked, then one tick of
// waiting.
template <class S> BOOL Main(S &en, const CEntityEvent &__eeInput) {
  constexpr FLOAT fMinDelay = 0.05f;
  InitAsEditorOnly(en, S::MODEL_SPAWNER, S::TEXTURE_SPAWNER);
  if (en.m_tmSingleWait <= 0) en.m_tmSingleWait = fMinDelay;
  if (en.m_tmGroupWait <= 0) en.m_tmGroupWait = fMinDelay;
  if (en.m_fInnerCircle > en.m_fOuterCircle) en.m_fInnerCircle = en.m_fOuterCircle;
  if ((INDEX)en.m_estType == (INDEX)EST_RESPAWNERBYONE) en.m_estType = (decltype(en.m_estType))EST_MAINTAINGROUP;
  vl::spawn::CheckTemplateClass(en.m_penTarget);
  vl::spawn::CheckTemplateClass(en.m_penValkorTarget);
  return vl::WaitFor(en, CTimer::TickQuantum, S::stWaitStartTick);
}

// At the highest difficulty the counts may double and the template for Valkor takes over.
template <class S> void TakeTheDifficulty(S &en) {
  const BOOL bValkor = SP_Difficulty() == GD_VALKOR;
  if (bValkor && en.m_bDoubleInValkorMode) {
    // A count a level gives near the ends of an INDEX stops there.
    en.m_ctGroupSize = vl::SaturatedSum(en.m_ctGroupSize, en.m_ctGroupSize);
    en.m_ctTotal = vl::SaturatedSum(en.m_ctTotal, en.m_ctTotal);
  }
  if (bValkor && en.m_penValkorTarget != nullptr) en.m_penTarget = en.m_penValkorTarget;
}

template <class S> BOOL Finish(S &en, const CEntityEvent &__eeInput) {
  en.Destroy();
  return vl::Done(en, EVoid());
}

// One group: each class spawns its own way in SpawnOne and waits "Delay single" in WaitSingle.
template <class S> BOOL SpawnGroup(S &en, const CEntityEvent &__eeInput) {
  en.m_iGroupSpawned = 0;
  return vl::GoOn(en, S::stSpawnOne);
}
template <class S> BOOL NextSingle(S &en, const CEntityEvent &__eeInput) { return vl::GoOn(en, S::stSpawnOne); }
// The group's loop ends only by returning from SpawnOne.
template <class S> BOOL SpawnGroupEnd(S &en, const CEntityEvent &__eeInput) { return TRUE; }

// The simple and the teleporting types wait for their first start, then for "Delay initial" when there is one.
template <class S> BOOL WaitFirstStart(S &en, const CEntityEvent &ee, SLONG slDelay, SLONG slNoDelay) {
  if (vl::IsStepEntry(ee)) return TRUE;
  if (!en.StartsSpawning(ee)) return FALSE;
  return vl::GoOn(en, en.m_tmDelay > 0 ? slDelay : slNoDelay);
}
template <class S> BOOL SpawnSimple(S &en, const CEntityEvent &__eeInput) { return vl::WaitForEvents(en, S::stWaitSimpleStart); }
template <class S> BOOL WaitSimpleStart(S &en, const CEntityEvent &__eeInput) {
  return WaitFirstStart(en, __eeInput, S::stDelaySimpleStart, S::stSimpleLoop);
}
template <class S> BOOL SpawnTeleport(S &en, const CEntityEvent &__eeInput) { return vl::WaitForEvents(en, S::stWaitTeleportStart); }
template <class S> BOOL WaitTeleportStart(S &en, const CEntityEvent &__eeInput) {
  return WaitFirstStart(en, __eeInput, S::stDelayTeleport, S::stTeleportEnemy);
}
// The types started by triggers wait for each pass in their WaitForTrigger.
template <class S> BOOL SpawnOnTrigger(S &en, const CEntityEvent &__eeInput) { return vl::GoOn(en, S::stTriggerLoop); }
template <class S> BOOL TriggerLoop(S &en, const CEntityEvent &__eeInput) { return vl::WaitForEvents(en, S::stWaitForTrigger); }

template <class S> BOOL DelaySimpleStart(S &en, const CEntityEvent &__eeInput) { return vl::WaitFor(en, en.m_tmDelay, S::stWaitSimpleDelay); }
template <class S> BOOL WaitSimpleDelay(S &en, const CEntityEvent &__eeInput) { return vl::OnTimer(en, __eeInput, S::stSimpleDelayOver); }
template <class S> BOOL SimpleDelayOver(S &en, const CEntityEvent &__eeInput) { return vl::GoOn(en, S::stSimpleLoop); }
template <class S> BOOL SimpleLoop(S &en, const CEntityEvent &__eeInput) { return vl::GoOn(en, S::stCallSimpleGroup); }
template <class S> BOOL CallSimpleGroup(S &en, const CEntityEvent &__eeInput) {
  return vl::CallThen(en, __eeInput, S::stSpawnGroup, S::stDelaySimpleGroup);
}
template <class S> BOOL DelaySimpleGroup(S &en, const CEntityEvent &__eeInput) { return vl::WaitFor(en, en.m_tmGroupWait, S::stWaitSimpleGroup); }
template <class S> BOOL WaitSimpleGroup(S &en, const CEntityEvent &__eeInput) { return vl::OnTimer(en, __eeInput, S::stSimpleGroupOver); }
template <class S> BOOL SimpleGroupOver(S &en, const CEntityEvent &__eeInput) { return vl::GoOn(en, S::stSimpleLoopNext); }
template <class S> BOOL SimpleLoopNext(S &en, const CEntityEvent &__eeInput) { return vl::GoOn(en, S::stSimpleLoop); }
// The simple loop never ends: Main ends it.
template <class S> BOOL SimpleLoopEnd(S &en, const CEntityEvent &__eeInput) { return TRUE; }
template <class S> BOOL DelayTeleport(S &en, const CEntityEvent &__eeInput) { return vl::WaitFor(en, en.m_tmDelay, S::stWaitTeleportDelay); }
template <class S> BOOL WaitTeleportDelay(S &en, const CEntityEvent &__eeInput) { return vl::OnTimer(en, __eeInput, S::stTeleportDelayOver); }
template <class S> BOOL TeleportDelayOver(S &en, const CEntityEvent &__eeInput) { return vl::GoOn(en, S::stTeleportEnemy); }
template <class S> BOOL DelayFirstTrigger(S &en, const CEntityEvent &__eeInput) { return vl::WaitFor(en, en.m_tmDelay, S::stWaitFirstDelay); }
template <class S> BOOL WaitFirstDelay(S &en, const CEntityEvent &__eeInput) { return vl::OnTimer(en, __eeInput, S::stFirstDelayOver); }
template <class S> BOOL FirstDelayOver(S &en, const CEntityEvent &__eeInput) { return vl::GoOn(en, S::stChooseGroup); }
template <class S> BOOL ChooseGroup(S &en, const CEntityEvent &__eeInput) {
  if ((INDEX)en.m_estType == (INDEX)EST_RESPAWNERBYGROUP) {
    if (en.m_bFirstGroup) return vl::GoOn(en, S::stCallFirstGroup);
    if (en.m_iPendingRespawns < en.m_ctGroupSize) return vl::GoOn(en, S::stNoGroupYet);
    return vl::GoOn(en, en.m_tmGroupWait > 0 ? S::stDelayByGroup : S::stCallByGroup);
  }
  return vl::GoOn(en, en.m_tmGroupWait > 0 && !en.m_bFirstGroup ? S::stDelayGroup : S::stCallGroup);
}
template <class S> BOOL CallFirstGroup(S &en, const CEntityEvent &__eeInput) {
  return vl::CallThen(en, __eeInput, S::stSpawnGroup, S::stFirstGroupDone);
}
template <class S> BOOL FirstGroupDone(S &en, const CEntityEvent &__eeInput) { return vl::GoOn(en, S::stByGroupPassEnd); }
template <class S> BOOL DelayByGroup(S &en, const CEntityEvent &__eeInput) { return vl::WaitFor(en, en.m_tmGroupWait, S::stWaitByGroup); }
template <class S> BOOL WaitByGroup(S &en, const CEntityEvent &__eeInput) { return vl::OnTimer(en, __eeInput, S::stCallByGroup); }
template <class S> BOOL CallByGroup(S &en, const CEntityEvent &__eeInput) {
  return vl::CallThen(en, __eeInput, S::stSpawnGroup, S::stByGroupDone);
}
template <class S> BOOL ByGroupDone(S &en, const CEntityEvent &__eeInput) { return vl::GoOn(en, S::stByGroupOver); }
template <class S> BOOL ByGroupOver(S &en, const CEntityEvent &__eeInput) { return vl::GoOn(en, S::stByGroupPassed); }
template <class S> BOOL NoGroupYet(S &en, const CEntityEvent &__eeInput) { return vl::GoOn(en, S::stByGroupPassed); }
template <class S> BOOL ByGroupPassed(S &en, const CEntityEvent &__eeInput) { return vl::GoOn(en, S::stByGroupPassEnd); }
template <class S> BOOL ByGroupPassEnd(S &en, const CEntityEvent &__eeInput) { return vl::GoOn(en, S::stAfterPass); }
template <class S> BOOL DelayGroup(S &en, const CEntityEvent &__eeInput) { return vl::WaitFor(en, en.m_tmGroupWait, S::stWaitGroup); }
template <class S> BOOL WaitGroup(S &en, const CEntityEvent &__eeInput) { return vl::OnTimer(en, __eeInput, S::stGroupDelayOver); }
template <class S> BOOL GroupDelayOver(S &en, const CEntityEvent &__eeInput) { return vl::GoOn(en, S::stCallGroup); }
template <class S> BOOL CallGroup(S &en, const CEntityEvent &__eeInput) {
  return vl::CallThen(en, __eeInput, S::stSpawnGroup, S::stGroupDone);
}
template <class S> BOOL GroupDone(S &en, const CEntityEvent &__eeInput) { return vl::GoOn(en, S::stGroupOver); }
template <class S> BOOL GroupOver(S &en, const CEntityEvent &__eeInput) { return vl::GoOn(en, S::stGroupPassEnd); }
template <class S> BOOL GroupPassEnd(S &en, const CEntityEvent &__eeInput) { return vl::GoOn(en, S::stAfterPass); }
template <class S> BOOL WaitAfterPass(S &en, const CEntityEvent &__eeInput) { return vl::OnTimer(en, __eeInput, S::stNextPass); }
template <class S> BOOL NextPass(S &en, const CEntityEvent &__eeInput) { return vl::GoOn(en, S::stTriggerLoop); }
// The passes never end: Main ends them.
template <class S> BOOL TriggerLoopEnd(S &en, const CEntityEvent &__eeInput) { return TRUE; }
template <class S> BOOL SpawnDestroyable(S &en, const CEntityEvent &__eeInput) { return vl::GoOn(en, S::stCallDestroyableInactive); }
// EStop ends the type, and with it the spawner.
template <class S> BOOL CallDestroyableInactive(S &en, const CEntityEvent &__eeInput) {
  return vl::CallThen<EStop>(en, __eeInput, S::stDestroyableInactive, S::stDestroyableStopped);
}
template <class S> BOOL DestroyableStopped(S &en, const CEntityEvent &__eeInput) { return vl::Done(en, EEnd()); }
template <class S> BOOL DestroyableInactive(S &en, const CEntityEvent &__eeInput) { return vl::WaitForEvents(en, S::stWaitForActivation); }
template <class S> BOOL WaitForActivation(S &en, const CEntityEvent &__eeInput) {
  return vl::OnEvent<EActivate>(en, __eeInput, S::stActivated);
}
template <class S> BOOL Activated(S &en, const CEntityEvent &__eeInput) {
  en.Jump(S::stDestroyableActive, TRUE, EVoid());
  return TRUE;
}
template <class S> BOOL DestroyableActive(S &en, const CEntityEvent &__eeInput) { return vl::GoOn(en, S::stCallDestroyableLoop); }
// EDeactivate ends the loop wherever it stands, a wait between groups included.
template <class S> BOOL CallDestroyableLoop(S &en, const CEntityEvent &__eeInput) {
  return vl::CallThen<EDeactivate>(en, __eeInput, S::stDestroyableLoop, [&] {
    en.UnsetTimer();
    return vl::GoOn(en, S::stDeactivated);
  });
}
template <class S> BOOL Deactivated(S &en, const CEntityEvent &__eeInput) {
  en.Jump(S::stDestroyableInactive, TRUE, EVoid());
  return TRUE;
}
template <class S> BOOL DestroyableLoop(S &en, const CEntityEvent &__eeInput) { return vl::GoOn(en, S::stDestroyableLoopHead); }
template <class S> BOOL DestroyableLoopHead(S &en, const CEntityEvent &__eeInput) { return vl::GoOn(en, S::stCallDestroyableGroup); }
template <class S> BOOL CallDestroyableGroup(S &en, const CEntityEvent &__eeInput) {
  return vl::CallThen(en, __eeInput, S::stSpawnGroup, [&] { return vl::WaitFor(en, en.m_tmGroupWait, S::stWaitDestroyableGroup); });
}
template <class S> BOOL WaitDestroyableGroup(S &en, const CEntityEvent &__eeInput) {
  return vl::OnTimer(en, __eeInput, S::stDestroyableGroupOver);
}
template <class S> BOOL DestroyableGroupOver(S &en, const CEntityEvent &__eeInput) { return vl::GoOn(en, S::stDestroyableLoopNext); }
template <class S> BOOL DestroyableLoopNext(S &en, const CEntityEvent &__eeInput) { return vl::GoOn(en, S::stDestroyableLoopHead); }
// The destroyable loop never ends: EDeactivate or Main ends it.
template <class S> BOOL DestroyableLoopEnd(S &en, const CEntityEvent &__eeInput) { return TRUE; }

}  // namespace vl::spawner

// The editor names of both spawners' types, by the prefix of their enumeration's values.
#define VL_SPAWNER_TYPE_NAMES(P) \
  {P##SIMPLE, "Simple"}, {P##RESPAWNER, "Respawner"}, {P##DESTROYABLE, "Destroyable"}, {P##TRIGGERED, "Triggered"}, \
  {P##TELEPORTER, "Teleporter"}, {P##RESPAWNERBYONE, "OBSOLETE - Don't use!"}, {P##MAINTAINGROUP, "MaintainGroup"}, \
  {P##RESPAWNERBYGROUP, "RespawnerByGroup"}

// The rows both spawners' tables begin with, in table order; the type by the class's own enumeration.
#define VL_SPAWNER_PROPERTIES(EnumName, eSimple) \
  VL_PROPERTY_X(ENTITYPTR, nullptr, 1, m_penTarget, "Template Target", 'T', 0x0000FF20u, 0, nullptr), \
  VL_PROPERTY(STRING, 2, m_strDescription, "", 0, CTString("")), \
  VL_PROPERTY(STRING, 3, m_strName, "Name", 'N', CTString("Enemy spawner")), \
  VL_PROPERTY(RANGE, 6, m_fInnerCircle, "Circle inner", 'V', 0.0f), \
  VL_PROPERTY(RANGE, 7, m_fOuterCircle, "Circle outer", 'B', 0.0f), \
  VL_PROPERTY(FLOAT, 9, m_tmDelay, "Delay initial", 'W', 0.0f), \
  VL_PROPERTY(FLOAT, 16, m_tmSingleWait, "Delay single", 'O', 0.1f), \
  VL_PROPERTY(FLOAT, 5, m_tmGroupWait, "Delay group", 'G', 0.1f), \
  VL_PROPERTY(INDEX, 17, m_ctGroupSize, "Count group", 0, 1), \
  VL_PROPERTY(INDEX, 8, m_ctTotal, "Count total", 'C', 1), \
  VL_PROPERTY_X(ENTITYPTR, nullptr, 13, m_penPatrol, "Patrol target", 'P', 0x7FFF7FFFu, 0, nullptr), \
  VL_PROPERTY_ENUM(EnumName, 15, m_estType, "Type", 'Y', eSimple), \
  VL_PROPERTY(BOOL, 18, m_bTelefrag, "Telefrag", 'F', FALSE), \
  VL_PROPERTY(BOOL, 19, m_bSpawnEffect, "SpawnEffect", 'S', TRUE), \
  VL_PROPERTY(BOOL, 20, m_bDoubleInValkorMode, "Double in valkor mode", 0, FALSE), \
  VL_PROPERTY_X(ENTITYPTR, nullptr, 21, m_penValkorTarget, "Template for Valkor", 0, 0xFF000020u, 0, nullptr), \
  VL_PROPERTY(BOOL, 22, m_bFirstGroup, "", 0, TRUE), \
  VL_PROPERTY(SOUNDOBJECT, 50, m_soSound, "", 0), \
  VL_PROPERTY(INDEX, 51, m_iGroupSpawned, "", 0, 0), \
  VL_PROPERTY(INDEX, 52, m_iPendingRespawns, "", 0, 0), \
  VL_PROPERTY(ENTITYPTR, 60, m_penTacticsHolder, "Tactics Holder", 0, nullptr), \
  VL_PROPERTY(BOOL, 61, m_bTacticsAutostart, "Tactics autostart", 0, TRUE)
