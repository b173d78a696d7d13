/*
 * Holds the helpers that choose, copy, place and describe a spawned enemy, and those steps of the
 * spawner that are its own; the state table joins them to the shared ones. CheckSession decides
 * whether the spawner takes part at all, then RunType calls the procedure of its type and waits
 * for the event that ends it. Groups come down to SpawnOne, which makes one copy per visit and
 * decides whether the group goes on. Two counters steer this: m_ctTotal limits all attempts, and
 * m_iPendingRespawns is raised by HandleEvent on deaths and lowered by SpawnOne.
 */
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/Common/SpawnEvents.h>
#include <Vorlund/Enemies/Framework/EnemyBase.h>
#include <Vorlund/Enemies/Framework/EnemySpawner.h>
#include <Vorlund/Enemies/Framework/SpawnerProcedures.h>
#include <algorithm>
#include <cmath>
#include <cstddef>

VL_ENUM_DESCRIPTOR(EnemySpawnerType, VL_SPAWNER_TYPE_NAMES(EST_));

VL_PROPERTIES(CEnemySpawner,
  VL_SPAWNER_PROPERTIES(EnemySpawnerType, EST_SIMPLE))
VL_COMPONENTS(CEnemySpawner,
  VL_COMPONENT(MODEL, CEnemySpawner::MODEL_SPAWNER, "EFNMModels\\Editor\\EnemySpawner.mdl"),
  VL_COMPONENT(TEXTURE, CEnemySpawner::TEXTURE_SPAWNER, "EFNMModels\\Editor\\EnemySpawner.tex"),
  VL_COMPONENT(CLASS, CEnemySpawner::CLASS_BASIC_EFFECT, "EFNMClasses\\BasicEffect.ecl"))
VL_STATES_SHARING(CEnemySpawner, vl::spawner,
  VL_SHARED_STEP(SpawnGroup, 0x01300000),
  VL_STEP(WaitSingle, 0x01300001),
  VL_SHARED_STEP(NextSingle, 0x01300002),
  VL_STEP(SpawnOne, 0x01300003),
  VL_SHARED_STEP(SpawnGroupEnd, 0x01300004),
  VL_SHARED_STEP(SpawnSimple, 0x01300005),
  VL_SHARED_STEP(WaitSimpleStart, 0x01300006),
  VL_SHARED_STEP(DelaySimpleStart, 0x01300007),
  VL_SHARED_STEP(WaitSimpleDelay, 0x01300008),
  VL_SHARED_STEP(SimpleDelayOver, 0x01300009),
  VL_SHARED_STEP(SimpleLoop, 0x0130000a),
  VL_SHARED_STEP(CallSimpleGroup, 0x0130000b),
  VL_SHARED_STEP(DelaySimpleGroup, 0x0130000c),
  VL_SHARED_STEP(WaitSimpleGroup, 0x0130000d),
  VL_SHARED_STEP(SimpleGroupOver, 0x0130000e),
  VL_SHARED_STEP(SimpleLoopNext, 0x0130000f),
  VL_SHARED_STEP(SimpleLoopEnd, 0x01300010),
  VL_SHARED_STEP(SpawnTeleport, 0x01300011),
  VL_SHARED_STEP(WaitTeleportStart, 0x01300012),
  VL_SHARED_STEP(DelayTeleport, 0x01300013),
  VL_SHARED_STEP(WaitTeleportDelay, 0x01300014),
  VL_SHARED_STEP(TeleportDelayOver, 0x01300015),
  VL_STEP(TeleportEnemy, 0x01300016),
  VL_SHARED_STEP(SpawnOnTrigger, 0x01300017),
  VL_STEP(WaitForTrigger, 0x01300018),
  VL_SHARED_STEP(DelayFirstTrigger, 0x01300019),
  VL_SHARED_STEP(WaitFirstDelay, 0x0130001a),
  VL_SHARED_STEP(FirstDelayOver, 0x0130001b),
  VL_SHARED_STEP(ChooseGroup, 0x0130001c),
  VL_SHARED_STEP(CallFirstGroup, 0x0130001d),
  VL_SHARED_STEP(FirstGroupDone, 0x0130001e),
  VL_SHARED_STEP(DelayByGroup, 0x0130001f),
  VL_SHARED_STEP(WaitByGroup, 0x01300020),
  VL_SHARED_STEP(CallByGroup, 0x01300021),
  VL_SHARED_STEP(ByGroupDone, 0x01300022),
  VL_SHARED_STEP(ByGroupOver, 0x01300023),
  VL_SHARED_STEP(ByGroupPassed, 0x01300024),
  VL_SHARED_STEP(ByGroupPassEnd, 0x01300025),
  VL_SHARED_STEP(NoGroupYet, 0x01300026),
  VL_SHARED_STEP(WaitGroup, 0x01300027),
  VL_SHARED_STEP(GroupDelayOver, 0x01300028),
  VL_SHARED_STEP(CallGroup, 0x01300029),
  VL_SHARED_STEP(GroupDone, 0x0130002a),
  VL_SHARED_STEP(GroupOver, 0x0130002b),
  VL_SHARED_STEP(GroupPassEnd, 0x0130002c),
  VL_STEP(AfterPass, 0x0130002d),
  VL_SHARED_STEP(DelayGroup, 0x0130002e),
  VL_SHARED_STEP(WaitAfterPass, 0x0130002f),
  VL_SHARED_STEP(NextPass, 0x01300030),
  VL_SHARED_STEP(TriggerLoop, 0x01300031),
  VL_SHARED_STEP(TriggerLoopEnd, 0x01300032),
  VL_SHARED_STEP(DestroyableInactive, 0x01300033),
  VL_SHARED_STEP(WaitForActivation, 0x01300034),
  VL_SHARED_STEP(Activated, 0x01300035),
  VL_SHARED_STEP(DestroyableLoop, 0x01300036),
  VL_SHARED_STEP(CallDestroyableGroup, 0x01300037),
  VL_SHARED_STEP(WaitDestroyableGroup, 0x01300038),
  VL_SHARED_STEP(DestroyableGroupOver, 0x01300039),
  VL_SHARED_STEP(DestroyableLoopNext, 0x0130003a),
  VL_SHARED_STEP(DestroyableLoopHead, 0x0130003b),
  VL_SHARED_STEP(DestroyableLoopEnd, 0x0130003c),
  VL_SHARED_STEP(DestroyableActive, 0x0130003d),
  VL_SHARED_STEP(CallDestroyableLoop, 0x0130003e),
  VL_SHARED_STEP(Deactivated, 0x0130003f),
  VL_SHARED_STEP(SpawnDestroyable, 0x01300040),
  VL_SHARED_STEP(CallDestroyableInactive, 0x01300041),
  VL_SHARED_STEP(DestroyableStopped, 0x01300042),
  VL_SHARED_STEP(Main, 1),
  VL_STEP(WaitStartTick, 0x01300043),
  VL_STEP(CheckSession, 0x01300044),
  VL_STEP(RunType, 0x01300045),
  VL_SHARED_STEP(Finish, 0x01300046))
VL_CLASS_RECORD(CEnemySpawner, vl::names::EnemySpawner, "Thumbnails\\EnemySpawner.tbn")

namespace {
// The ring lies this far above the spawner, so that what stands on its floor lands on it.
constexpr FLOAT fRingLift = 0.05f;
// A copy is made far out of the way, then teleported into the ring.
constexpr FLOAT fAsideCorner = -32000.0f;
// Both floor coordinates are drawn from -32000 to -31800, which keeps copies made close together
// in time from all starting at one point.
constexpr FLOAT fAsideSpread = 200.0f;
constexpr FLOAT fPassPause = 0.1f;
}  // namespace

// ---- what both spawners share

BOOL vl::spawn::IsTemplateValid(CEntity *pen, INDEX iType) {
  // Anything that is not an enemy fails for every type, which is what allows the plain casts in
  // CopyTemplate and SpawnEntity.
  const CEnemyBase *penEnemy = vl::DerivedOf<CEnemyBase>(pen);
  if (penEnemy == nullptr) return FALSE;
  const BOOL bTemplate = penEnemy->m_bTemplate;
  return iType == EST_TELEPORTER ? !bTemplate : bTemplate;
}

CEnemyBase *vl::spawn::CopyTemplate(CEntity &enSpawner, CEntity *penTemplate) {
  // Two statements keep the order of the draws fixed; as arguments of one call they could be
  // evaluated in either order, and the same random stream would give other places.
  const FLOAT fX = fAsideCorner + fAsideSpread * enSpawner.FRnd();
  const FLOAT fY = fAsideCorner + fAsideSpread * enSpawner.FRnd();
  CEntity *penCopy = enSpawner.GetWorld()->CopyEntityInWorld(*penTemplate, CPlacement3D(FLOAT3D(fX, fY, 0), ANGLE3D(0, 0, 0)), TRUE);
  // The copy is ended before anything is changed on it, so that the caller can set its fields and
  // then initialize it afresh.
  penCopy->End();
  auto *penEnemy = static_cast<CEnemyBase *>(penCopy);
  penEnemy->m_bTemplate = FALSE;
  return penEnemy;
}

// The floor radius: how far the body's box reaches from its axis across the floor; 0 without a box.
static FLOAT FloorRadius(CEntity *pen) {
  FLOATaabbox3D box;
  if (!pen->GetOwnCollisionBox(box)) return 0.0f;
  // The farthest side counts, whichever it is: a box from -0.5 to 0.8 across and from -1.2 to 0.4
  // in depth gives 1.2. Height plays no part.
  return std::max({std::fabs(box.minvect(1)), std::fabs(box.maxvect(1)), std::fabs(box.minvect(3)), std::fabs(box.maxvect(3))});
}

void vl::spawn::PlaceInRing(CEntity &enSpawner, CEntity *penSpawned, FLOAT fInner, FLOAT fOuter, BOOL bTelefrag, BOOL bEffect,
                            SLONG idEffect) {
  // The ring is narrowed by the body's radius at both edges so that the body, not just its centre,
  // keeps within it: 5 to 10 with a radius of 1 leaves 6 to 9.
  const FLOAT fRadius = FloorRadius(penSpawned);
  // A ring reaches no farther than the world does: an enemy placed beyond it would measure every
  // distance to it as infinite.
  const FLOAT fOut = std::clamp(fOuter - fRadius, 0.0f, WORLD_RANGE);
  // Needs fOut first, as its upper limit. In a ring too narrow for the body the edges meet: 5 to 6
  // with a radius of 1 gives 5 for both, and the enemy stands at exactly that distance.
  const FLOAT fIn = std::clamp(fInner + fRadius, -WORLD_RANGE, fOut);
  // Even along the radius, not over the area, so places near the inner edge are filled more
  // densely.
  const FLOAT fR = fIn + enSpawner.FRnd() * (fOut - fIn);
  const FLOAT fAngle = enSpawner.FRnd() * 360.0f;
  CPlacement3D pl(FLOAT3D(fR * std::cos(fAngle * (FLOAT)M_PI / 180.0f), fRingLift, fR * std::sin(fAngle * (FLOAT)M_PI / 180.0f)),
                  ANGLE3D(0, 0, 0));
  // The point was drawn in the spawner's own space; this turns and moves it into the world, so a
  // tilted spawner tilts its ring and the enemy takes over the spawner's heading.
  pl.RelativeToAbsolute(enSpawner.GetPlacement());
  penSpawned->Teleport(pl, bTelefrag);
  if (!bEffect) return;
  FLOATaabbox3D box;
  penSpawned->GetBoundingBox(box);
  const FLOAT3D vSize = box.Size();
  // Twice the longest side, equal in all directions: a body of 1 by 2.5 by 1 gets an effect
  // stretched by 5.
  const FLOAT fStretch = 2.0f * std::max({std::fabs(vSize(1)), std::fabs(vSize(2)), std::fabs(vSize(3))});
  ESpawnEffect eSpawn;
  eSpawn.betType = BEF_TELEPORT;
  eSpawn.vNormal = FLOAT3D(0, 1, 0);
  eSpawn.vStretch = FLOAT3D(fStretch, fStretch, fStretch);
  eSpawn.colMuliplier = 0xFFFFFFFF;
  CEntity *penEffect = enSpawner.CreateEntity(pl, idEffect);
  penEffect->Initialize(eSpawn);
}

void vl::spawn::Describe(CTString &strDescription, const CEntityPropertyEnumType &enumType, INDEX iType, CEntity *penTemplate,
                         CEntity *penValkor) {
  // A value without a name in the enumeration gives null, which is shown as an empty name. When
  // the template is missing, the one for Valkor is not mentioned even if it is set.
  const char *strType = enumType.NameForValue(iType);
  strDescription = strType != nullptr ? strType : "";
  if (penTemplate == nullptr) {
    strDescription += "-><none>";
  } else if (penValkor == nullptr) {
    strDescription += CTString::Format("->%s", penTemplate->GetName().c_str());
  } else {
    strDescription += CTString::Format("->%s, %s", penTemplate->GetName().c_str(), penValkor->GetName().c_str());
  }
}

BOOL vl::spawn::FillStatistics(CEntityStatistics *pes, CEntity *penTemplate, INDEX ctTotal, BOOL bValkor) {
  if (penTemplate == nullptr) return FALSE;
  penTemplate->FillEntityStatistics(pes);
  // Must follow the template's own filling, which describes a single enemy; the count is replaced
  // by the number of spawns still to come.
  pes->es_ctCount = ctTotal;
  pes->es_strName += " (spawned)";
  if (bValkor) pes->es_strName += " (has valkor)";
  return TRUE;
}

void vl::spawn::CheckTemplateClass(CEntityPointer &pen) {
  // An empty slot is allowed and passes without a warning. The warning reads the name through the
  // pointer, so it has to come before the clearing.
  if (pen == nullptr || pen->IsDerivedFromClass(vl::names::EnemyBase)) return;
  WarningMessage("Target '%s' is of wrong class!", pen->GetName().c_str());
  pen = nullptr;
}

// ---- the spawner's own operations

void CEnemySpawner::Precache() { PrecacheClass(CLASS_BASIC_EFFECT, BEF_TELEPORT); }

SLONG CEnemySpawner::GetUsedMemory() {
  // The base reports its own part, so only what this class adds to the size is counted, and then
  // the text of the two strings.
  return CRationalEntity::GetUsedMemory() + (SLONG)(sizeof(*this) - sizeof(CRationalEntity)) + (SLONG)m_strName.Length() +
         (SLONG)m_strDescription.Length();
}

// Whoever sends it, the first start or trigger starts a simple or teleporting spawner and each one a pass.
BOOL CEnemySpawner::StartsSpawning(const CEntityEvent &ee) { return ee.Is<EStart>() || ee.Is<ETrigger>(); }

BOOL CEnemySpawner::CopiesReport() const {
  return m_estType == EST_RESPAWNER || m_estType == EST_MAINTAINGROUP || m_estType == EST_RESPAWNERBYGROUP;
}

BOOL CEnemySpawner::HandleEvent(const CEntityEvent &ee) {
  // Counted before the event is passed on, so a state that reacts to this trigger already sees the
  // new number. Only triggers caused by an enemy count as deaths; one caused by a player can start
  // a pass but adds nothing here. A plain respawner keeps no count, since each trigger simply
  // starts a pass.
  if (ee.Is<ETrigger>() && (m_estType == EST_MAINTAINGROUP || m_estType == EST_RESPAWNERBYGROUP)) {
    CEntity *penCaused = ee.As<ETrigger>().penCaused;
    if (penCaused != nullptr && penCaused->IsDerivedFromClass(vl::names::EnemyBase)) m_iPendingRespawns++;
  }
  return CRationalEntity::HandleEvent(ee);
}

const CTString &CEnemySpawner::GetDescription() const {
  // Built anew on every call into the mutable member, so the text follows changes of the type and
  // the templates.
  vl::spawn::Describe(m_strDescription, EnemySpawnerType_enum, m_estType, m_penTarget, m_penValkorTarget);
  return m_strDescription;
}

BOOL CEnemySpawner::IsTargetValid(SLONG slPropertyOffset, CEntity *penTarget) {
  return vl::spawner::IsTargetValid(*this, slPropertyOffset, penTarget);
}

BOOL CEnemySpawner::FillEntityStatistics(CEntityStatistics *pes) {
  return vl::spawn::FillStatistics(pes, m_penTarget, m_ctTotal, m_penValkorTarget != nullptr);
}

void CEnemySpawner::SpawnEntity(BOOL bCopy) {
  // Leaves without a word; SpawnOne counts the attempt all the same, so a bad template uses up the
  // total instead of holding the spawner for ever.
  if (!IsTemplateValid(m_penTarget)) return;
  CEnemyBase *penSpawned;
  if (bCopy) {
    penSpawned = vl::spawn::CopyTemplate(*this, m_penTarget);
    // The link to the spawner and the first marker must be in place before Initialize starts the
    // copy. Without a patrol marker here the copy's own is left as it is.
    if (CopiesReport()) penSpawned->m_penSpawner = this;
    if (m_penPatrol != nullptr) penSpawned->m_penMarker = m_penPatrol;
    penSpawned->Initialize(EVoid());
  } else {
    penSpawned = static_cast<CEnemyBase *>(m_penTarget.ep_pen);
    // Emptied so that the same enemy is not moved twice; a later call finds no target and does
    // nothing.
    m_penTarget = nullptr;
  }
  vl::spawn::PlaceInRing(*this, penSpawned, m_fInnerCircle, m_fOuterCircle, m_bTelefrag, m_bSpawnEffect, CLASS_BASIC_EFFECT);
  // Holds for copies and for a teleported enemy alike; a holder of another class is ignored.
  if (m_penTacticsHolder != nullptr && m_penTacticsHolder->IsOfClass(vl::names::TacticsHolder)) {
    penSpawned->m_penTacticsHolder = m_penTacticsHolder;
    if (m_bTacticsAutostart) penSpawned->StartTacticsNow();
  }
}

// ---- Main


BOOL CEnemySpawner::WaitStartTick(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stCheckSession); }

BOOL CEnemySpawner::CheckSession(const CEntityEvent &__eeInput) {
  // In a game for several players a spawner not marked for it removes itself, unless the session
  // asks for extra enemies.
  if (!SP_BOOL(SP_EXTRA_ENEMIES) && !SP_BOOL(SP_SINGLE_PLAYER) && !(en_ulSpawnFlags & SPF_MULTIPLAYER)) {
    return vl::GoOn(*this, stFinish);
  }
  vl::spawner::TakeTheDifficulty(*this);
  // The group starts out owing its full size. This has to be read before RunType sets the group
  // size to 1: with a size of 4, the first pass makes four enemies by working the debt down from 4
  // to 0, and after that each death owes one more.
  if (m_estType == EST_MAINTAINGROUP) m_iPendingRespawns = m_ctGroupSize;
  m_bFirstGroup = TRUE;
  return vl::WaitForEvents(*this, stRunType);
}

// The type's procedure runs on; whatever ends it (its own EEnd, or one of these from outside) ends the
// spawner, and nothing else reaches further down.
BOOL CEnemySpawner::RunType(const CEntityEvent &__eeInput) {
  if (vl::IsStepEntry(__eeInput)) {
    switch (m_estType) {
      case EST_SIMPLE: Call(stSpawnSimple, TRUE, EVoid()); break;
      case EST_TELEPORTER: Call(stSpawnTeleport, TRUE, EVoid()); break;
      // From here on the debt alone decides how many enemies a pass makes; the size of 1 only
      // guarantees the first.
      case EST_MAINTAINGROUP: m_ctGroupSize = 1; [[fallthrough]];
      case EST_RESPAWNER:
      case EST_TRIGGERED:
      case EST_RESPAWNERBYGROUP: Call(stSpawnOnTrigger, TRUE, EVoid()); break;
      case EST_DESTROYABLE: Call(stSpawnDestroyable, TRUE, EVoid()); break;
      default: break;
    }
    return TRUE;
  }
  if (__eeInput.Is<EStop>() || __eeInput.Is<EDeactivate>() || __eeInput.Is<EEnd>()) return vl::GoOn(*this, stFinish);
  return TRUE;
}

// ---- SpawnGroup: every attempt counts against the total, a template that fails included

BOOL CEnemySpawner::SpawnOne(const CEntityEvent &__eeInput) {
  if (m_ctTotal <= 0) return vl::Done(*this, EEnd());  // a total of none (or below) spawns none
  SpawnEntity(TRUE);
  m_ctTotal--;
  // EEnd, unlike a plain return, ends the type's procedure as well and is what RunType waits for:
  // with a total of 3, the third attempt leaves 0 and finishes the spawner even in the middle of a
  // group.
  if (m_ctTotal <= 0) return vl::Done(*this, EEnd());
  m_iGroupSpawned++;
  // The first group of a RespawnerByGroup answers no deaths, so deaths reported while it is still
  // being made stay counted toward the next group. In later groups each spawn pays off one.
  if (m_iPendingRespawns > 0 && (m_estType != EST_RESPAWNERBYGROUP || !m_bFirstGroup)) m_iPendingRespawns--;
  // With a group size of 3 the first two spawns lead to another wait and the third returns. A
  // maintained group also goes on while anything is owed, so deaths that come in during the pass
  // are made good in it.
  if (m_iGroupSpawned < m_ctGroupSize || (m_estType == EST_MAINTAINGROUP && m_iPendingRespawns > 0)) {
    return vl::WaitFor(*this, m_tmSingleWait, stWaitSingle);
  }
  return vl::Done(*this);
}

BOOL CEnemySpawner::WaitSingle(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stNextSingle); }

// ---- Teleporter: moves its live enemy once

BOOL CEnemySpawner::TeleportEnemy(const CEntityEvent &__eeInput) {
  SpawnEntity(FALSE);
  // Ends the spawner even when the target was refused, so there is no second try.
  return vl::Done(*this, EEnd());
}

// ---- Respawner, Triggered, MaintainGroup, RespawnerByGroup: a pass per start, or per owed deaths

// Deaths counted meanwhile are taken up on entering the wait.
BOOL CEnemySpawner::WaitForTrigger(const CEntityEvent &__eeInput) {
  if (vl::IsStepEntry(__eeInput)) {
    // The first pass waits for a start or trigger even if enemies are already owed, as they are in
    // a maintained group. Later, a debt starts the next pass at once, without any event.
    if (m_bFirstGroup || m_iPendingRespawns <= 0) return TRUE;
  } else if (!StartsSpawning(__eeInput)) {
    // Passed on to the callers, so that a stop or deactivation reaches RunType during the wait.
    return FALSE;
  }
  // The delay belongs to the first pass only; later passes go straight to the choice of group.
  return vl::GoOn(*this, m_tmDelay > 0 && m_bFirstGroup ? stDelayFirstTrigger : stChooseGroup);
}
BOOL CEnemySpawner::AfterPass(const CEntityEvent &__eeInput) {
  if (m_estType == EST_MAINTAINGROUP) m_ctGroupSize = 1;
  // Changes three things for the passes to come: a debt may start one by itself, the first delay
  // is skipped, and a RespawnerByGroup begins to pay off deaths.
  m_bFirstGroup = FALSE;
  return vl::WaitFor(*this, fPassPause, stWaitAfterPass);
}

