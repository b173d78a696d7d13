/*
 * Runs an enemy spawner in rounds. A start keeps or brings back the editor's counts, then a main
 * wait calls the procedure for the spawner's type, which ends with EEnd once the total is used up
 * or the teleport is over. HandleMainEvent closes the round on that event and goes back to idling,
 * where an active spawner calls its procedure again. The steps share the counts left to spawn, the
 * places taken in the group and the flag for the round's trigger, so whatever ends or restarts a
 * round must put all of them back together.
 */
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/Common/SpawnEvents.h>
#include <Vorlund/Enemies/Framework/EnemyBase.h>
#include <Vorlund/Enemies/Framework/EnemySpawner2.h>
#include <Vorlund/Enemies/Framework/SpawnerProcedures.h>
#include <cstddef>

VL_ENUM_DESCRIPTOR(EnemySpawner2Type, VL_SPAWNER_TYPE_NAMES(EST2_));

// m_bFirstStart has to begin as TRUE: the saved counts begin at 0, and restoring them before
// StartRound has filled them would leave a total of 0, with which SpawnOne ends at once.
VL_PROPERTIES(CEnemySpawner2,
  VL_SPAWNER_PROPERTIES(EnemySpawner2Type, EST2_SIMPLE),
  VL_PROPERTY(BOOL, 62, m_bFirstStart, "", 0, TRUE),
  VL_PROPERTY(INDEX, 63, m_iSavedCountGroup, "", 0, 0),
  VL_PROPERTY(INDEX, 64, m_iSavedCountTotal, "", 0, 0),
  VL_PROPERTY(INDEX, 65, m_iMinPlayers, "Min. Players for Spawner", 0, 0),
  VL_PROPERTY(BOOL, 66, m_bActive, "Active", 0, TRUE),
  VL_PROPERTY(BOOL, 67, m_bSavedActive, "", 0, TRUE),
  VL_PROPERTY(BOOL, 78, m_bRoundTriggered, "", 0, FALSE),
  VL_PROPERTY(BOOL, 79, m_bRoundEnded, "", 0, FALSE),
  VL_PROPERTY(BOOL, 80, m_bSpawnBetweenRounds, "Spawn between rounds", 0, FALSE),
  VL_PROPERTY(ENTITYPTR, 81, m_penSpawnTarget, "Spawn Target", 0, nullptr))
VL_COMPONENTS(CEnemySpawner2,
  VL_COMPONENT(MODEL, CEnemySpawner2::MODEL_SPAWNER, "EFNMModels\\Editor\\EnemySpawner.mdl"),
  VL_COMPONENT(TEXTURE, CEnemySpawner2::TEXTURE_SPAWNER, "EFNMModels\\Editor\\EnemySpawner.tex"),
  VL_COMPONENT(CLASS, CEnemySpawner2::CLASS_BASIC_EFFECT, "EFNMClasses\\BasicEffect.ecl"))
VL_STATES_SHARING(CEnemySpawner2, vl::spawner,
  VL_SHARED_STEP(Main, 1),
  VL_SHARED_STEP(SpawnGroup, 0x5aae0001),
  VL_STEP(WaitSingle, 0x5aae0002),
  VL_SHARED_STEP(NextSingle, 0x5aae0003),
  VL_STEP(SpawnOne, 0x5aae0004),
  VL_SHARED_STEP(SpawnGroupEnd, 0x5aae0005),
  VL_SHARED_STEP(SpawnSimple, 0x5aae0006),
  VL_SHARED_STEP(WaitSimpleStart, 0x5aae0007),
  VL_SHARED_STEP(DelaySimpleStart, 0x5aae0008),
  VL_SHARED_STEP(WaitSimpleDelay, 0x5aae0009),
  VL_SHARED_STEP(SimpleDelayOver, 0x5aae000a),
  VL_SHARED_STEP(SimpleLoop, 0x5aae000b),
  VL_SHARED_STEP(CallSimpleGroup, 0x5aae000c),
  VL_SHARED_STEP(DelaySimpleGroup, 0x5aae000d),
  VL_SHARED_STEP(WaitSimpleGroup, 0x5aae000e),
  VL_SHARED_STEP(SimpleGroupOver, 0x5aae000f),
  VL_SHARED_STEP(SimpleLoopNext, 0x5aae0010),
  VL_SHARED_STEP(SimpleLoopEnd, 0x5aae0011),
  VL_SHARED_STEP(SpawnTeleport, 0x5aae0012),
  VL_SHARED_STEP(WaitTeleportStart, 0x5aae0013),
  VL_SHARED_STEP(DelayTeleport, 0x5aae0014),
  VL_SHARED_STEP(WaitTeleportDelay, 0x5aae0015),
  VL_SHARED_STEP(TeleportDelayOver, 0x5aae0016),
  VL_STEP(TeleportEnemy, 0x5aae0017),
  VL_SHARED_STEP(SpawnOnTrigger, 0x5aae0018),
  VL_STEP(WaitForTrigger, 0x5aae0019),
  VL_SHARED_STEP(DelayFirstTrigger, 0x5aae001a),
  VL_SHARED_STEP(WaitFirstDelay, 0x5aae001b),
  VL_SHARED_STEP(FirstDelayOver, 0x5aae001c),
  VL_SHARED_STEP(ChooseGroup, 0x5aae001d),
  VL_SHARED_STEP(CallFirstGroup, 0x5aae001e),
  VL_SHARED_STEP(FirstGroupDone, 0x5aae001f),
  VL_SHARED_STEP(DelayByGroup, 0x5aae0020),
  VL_SHARED_STEP(WaitByGroup, 0x5aae0021),
  VL_SHARED_STEP(CallByGroup, 0x5aae0022),
  VL_SHARED_STEP(ByGroupDone, 0x5aae0023),
  VL_SHARED_STEP(ByGroupOver, 0x5aae0024),
  VL_SHARED_STEP(ByGroupPassed, 0x5aae0025),
  VL_SHARED_STEP(ByGroupPassEnd, 0x5aae0026),
  VL_SHARED_STEP(NoGroupYet, 0x5aae0027),
  VL_SHARED_STEP(WaitGroup, 0x5aae0028),
  VL_SHARED_STEP(GroupDelayOver, 0x5aae0029),
  VL_SHARED_STEP(CallGroup, 0x5aae002a),
  VL_SHARED_STEP(GroupDone, 0x5aae002b),
  VL_SHARED_STEP(GroupOver, 0x5aae002c),
  VL_SHARED_STEP(GroupPassEnd, 0x5aae002d),
  VL_STEP(AfterPass, 0x5aae002e),
  VL_SHARED_STEP(DelayGroup, 0x5aae002f),
  VL_SHARED_STEP(WaitAfterPass, 0x5aae0030),
  VL_SHARED_STEP(NextPass, 0x5aae0031),
  VL_SHARED_STEP(TriggerLoop, 0x5aae0032),
  VL_SHARED_STEP(TriggerLoopEnd, 0x5aae0033),
  VL_SHARED_STEP(DestroyableInactive, 0x5aae0034),
  VL_SHARED_STEP(WaitForActivation, 0x5aae0035),
  VL_SHARED_STEP(Activated, 0x5aae0036),
  VL_SHARED_STEP(DestroyableLoop, 0x5aae0037),
  VL_SHARED_STEP(CallDestroyableGroup, 0x5aae0038),
  VL_SHARED_STEP(WaitDestroyableGroup, 0x5aae0039),
  VL_SHARED_STEP(DestroyableGroupOver, 0x5aae003a),
  VL_SHARED_STEP(DestroyableLoopNext, 0x5aae003b),
  VL_SHARED_STEP(DestroyableLoopHead, 0x5aae003c),
  VL_SHARED_STEP(DestroyableLoopEnd, 0x5aae003d),
  VL_SHARED_STEP(DestroyableActive, 0x5aae003e),
  VL_SHARED_STEP(CallDestroyableLoop, 0x5aae003f),
  VL_SHARED_STEP(Deactivated, 0x5aae0040),
  VL_SHARED_STEP(SpawnDestroyable, 0x5aae0041),
  VL_SHARED_STEP(CallDestroyableInactive, 0x5aae0042),
  VL_SHARED_STEP(DestroyableStopped, 0x5aae0043),
  VL_STEP(WaitStartTick, 0x5aae0044),
  VL_STEP(StartRound, 0x5aae0045),
  VL_STEP(RunningWait, 0x5aae0046),
  VL_STEP(LeaveRunningWait, 0x5aae0047),
  VL_STEP(IdleAgain, 0x5aae0048),
  VL_STEP(IdleLoop, 0x5aae0049),
  VL_STEP(IdleWait, 0x5aae004a),
  VL_SHARED_STEP(Finish, 0x5aae004b))
VL_CLASS_RECORD(CEnemySpawner2, vl::names::EnemySpawner2, "Thumbnails\\EnemySpawner.tbn")

template VL_API void ClearToDefault<EReset>(EReset &);

namespace {
constexpr FLOAT fPassPause = 0.1f;
}  // namespace

// ---- the spawner's own operations

void CEnemySpawner2::Precache() { PrecacheClass(CLASS_BASIC_EFFECT, BEF_TELEPORT); }

// The base class has already counted its own part of the object, so only the size this class adds
// is put on top, followed by the characters of its two strings.
SLONG CEnemySpawner2::GetUsedMemory() {
  return CRationalEntity::GetUsedMemory() + (SLONG)(sizeof(*this) - sizeof(CRationalEntity)) + (SLONG)m_strName.Length() +
         (SLONG)m_strDescription.Length();
}

// The text is made anew at each call and kept in a mutable member, so a reference from an earlier
// call shows the newer text.
const CTString &CEnemySpawner2::GetDescription() const {
  vl::spawn::Describe(m_strDescription, EnemySpawner2Type_enum, m_estType, m_penTarget, m_penValkorTarget);
  return m_strDescription;
}

BOOL CEnemySpawner2::IsTargetValid(SLONG slPropertyOffset, CEntity *penTarget) {
  return vl::spawner::IsTargetValid(*this, slPropertyOffset, penTarget);
}

// The total handed over is the one left at the moment of the call, since SpawnOne counts m_ctTotal
// down.
BOOL CEnemySpawner2::FillEntityStatistics(CEntityStatistics *pes) {
  return vl::spawn::FillStatistics(pes, m_penTarget, m_ctTotal, m_penValkorTarget != nullptr);
}

// For these types SpawnEntity makes the copy point back to this spawner, and SpawnOne holds
// spawning to the places free in the group. EST2_TRIGGERED shares their procedure but not this
// bookkeeping.
BOOL CEnemySpawner2::CopiesReport() const {
  return m_estType == EST2_RESPAWNER || m_estType == EST2_MAINTAINGROUP || m_estType == EST2_RESPAWNERBYGROUP;
}

// The spawn target hears of every spawn just before it, and of none when the template fails. A spawner
// that is its own would start its next round on hearing of the last spawn of this one, for ever within
// the tick: it is refused, as a template of the wrong class is.
void CEnemySpawner2::SpawnEntity(BOOL bCopy) {
  // SpawnOne lowers its counts whether or not an enemy appears, so a spawner with a refused
  // template still uses up its total and ends its round.
  if (!IsTemplateValid(m_penTarget)) return;
  if (m_penSpawnTarget.ep_pen == this) {
    CTString strWhere;
    if (en_strLevelFile != nullptr) strWhere = CTString::Format("%s: ", FileLine(en_strLevelFile, en_iLevelLine).c_str());
    WarningMessage("%sspawner \"%s\" is its own spawn target; it is told of no spawn\n", strWhere.c_str(), m_strName.c_str());
    // With the pointer cleared, the warning comes once and later spawns pass straight on.
    m_penSpawnTarget = nullptr;
  }
  if (m_penSpawnTarget != nullptr) m_penSpawnTarget->SendEvent(ETrigger());
  CEnemyBase *penSpawned;
  // A copy leaves the template in place for further spawns. Without bCopy the template itself is
  // moved, and the spawner gives up its reference to it.
  if (bCopy) {
    penSpawned = vl::spawn::CopyTemplate(*this, m_penTarget);
    // The spawner and the patrol marker are set before Initialize, so that the enemy has both when
    // it starts.
    if (CopiesReport()) penSpawned->m_penSpawner = this;
    if (m_penPatrol != nullptr) penSpawned->m_penMarker = m_penPatrol;
    penSpawned->Initialize(EVoid());
  } else {
    penSpawned = static_cast<CEnemyBase *>(m_penTarget.ep_pen);
    m_penTarget = nullptr;
  }
  vl::spawn::PlaceInRing(*this, penSpawned, m_fInnerCircle, m_fOuterCircle, m_bTelefrag, m_bSpawnEffect, CLASS_BASIC_EFFECT);
}

// Empty player slots may lie between used ones, so all are looked at: with only slots 0 and 2
// filled the result is 2.
INDEX CEnemySpawner2::CountPlayers() const {
  INDEX ct = 0;
  for (INDEX i = 0; i < GetMaxPlayers(); i++) ct += GetPlayerEntity(i) != nullptr ? 1 : 0;
  return ct;
}

// The spawner keeps no list of its copies, so the whole world is searched for enemies that point
// back to it. Templates keep their link.
void CEnemySpawner2::DetachSpawned() {
  GetWorld()->ForEachEntity([&](CEntity *pen) {
    CEnemyBase *penEnemy = vl::DerivedOf<CEnemyBase>(pen);
    if (penEnemy == nullptr) return;
    if (penEnemy->m_penSpawner.ep_pen == this && !penEnemy->m_bTemplate) penEnemy->m_penSpawner = nullptr;
  });
}

// The copies are let go along with the count reset, so that the death of an enemy from this round
// frees no place in the next. m_bActive is left alone: it decides whether idling starts another
// round.
void CEnemySpawner2::EndRound() {
  DetachSpawned();
  m_bFirstGroup = TRUE;
  m_iGroupSpawned = 0;
  m_iPendingRespawns = 0;
  m_ctGroupSize = m_iSavedCountGroup;
  m_ctTotal = m_iSavedCountTotal;
  m_bRoundTriggered = FALSE;
}

// Four types share one procedure and differ later, in SpawnOne and WaitSingle. A type without a
// case calls nothing, and the spawner stays in its wait.
void CEnemySpawner2::CallTypeProcedure() {
  switch (m_estType) {
    case EST2_SIMPLE: Call(stSpawnSimple, TRUE, EVoid()); break;
    case EST2_TELEPORTER: Call(stSpawnTeleport, TRUE, EVoid()); break;
    case EST2_RESPAWNER:
    case EST2_TRIGGERED:
    case EST2_MAINTAINGROUP:
    case EST2_RESPAWNERBYGROUP: Call(stSpawnOnTrigger, TRUE, EVoid()); break;
    case EST2_DESTROYABLE: Call(stSpawnDestroyable, TRUE, EVoid()); break;
    default: break;
  }
}

BOOL CEnemySpawner2::TakeRoundTrigger() {
  if (m_bRoundTriggered) return FALSE;
  m_bRoundTriggered = TRUE;
  return TRUE;
}

// Asking this about an ETrigger uses up the round's trigger, so ask once per event. EStart leaves
// the flag as it is.
BOOL CEnemySpawner2::StartsSpawning(const CEntityEvent &ee) { return ee.Is<ETrigger>() ? TakeRoundTrigger() : ee.Is<EStart>(); }

// EReset reaches these waits from wherever the spawner stands and restarts it from the bottom.
BOOL CEnemySpawner2::HandleMainEvent(const CEntityEvent &ee) {
  switch (ee.ee_slEvent) {
    case EStop::Code:
    case EDeactivate::Code:
      // Cleared before idling is entered again; otherwise IdleWait would call the type's procedure
      // at once and the stop would have no effect.
      m_bActive = FALSE;
      EndRound();
      return vl::GoOn(*this, stIdleAgain);
    case EEnd::Code:
      // m_bActive keeps its value here, so an active spawner goes from a used-up round into the
      // next.
      EndRound();
      m_bRoundEnded = TRUE;
      return vl::GoOn(*this, stIdleAgain);
    case EReset::Code:
      Jump(stMain, FALSE, EVoid());
      return TRUE;
    default: return FALSE;
  }
}

// ---- Main


BOOL CEnemySpawner2::WaitStartTick(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stStartRound); }

// The editor's counts are kept at the first start, before any doubling, and brought back at every later one.
BOOL CEnemySpawner2::StartRound(const CEntityEvent &__eeInput) {
  if (m_bFirstStart) {
    m_iSavedCountGroup = m_ctGroupSize;
    m_iSavedCountTotal = m_ctTotal;
    m_bSavedActive = m_bActive;
    m_bFirstStart = FALSE;
  } else {
    // A restart can come in the middle of a round, with copies alive and places taken, so the
    // round's state is cleared here as well as in EndRound.
    DetachSpawned();
    m_bFirstGroup = TRUE;
    m_iGroupSpawned = 0;
    m_iPendingRespawns = 0;
    m_ctGroupSize = m_iSavedCountGroup;
    m_ctTotal = m_iSavedCountTotal;
    // EndRound does not do this: only a restart brings back the editor's switch, which a stop or
    // an activation may have changed.
    m_bActive = m_bSavedActive;
    m_bRoundTriggered = FALSE;
    m_bRoundEnded = FALSE;
  }
  // Follows the keeping or restoring of the counts so that it works from the editor's figures. If
  // it doubles a total of 10, the spawner runs with 20 while m_iSavedCountTotal stays 10, and a
  // later start comes to 20 again.
  vl::spawner::TakeTheDifficulty(*this);
  m_iPendingRespawns = 0;
  m_bFirstGroup = TRUE;
  return vl::WaitForEvents(*this, stRunningWait);
}

BOOL CEnemySpawner2::RunningWait(const CEntityEvent &__eeInput) {
  if (vl::IsStepEntry(__eeInput)) {
    if (!m_bActive) return vl::GoOn(*this, stLeaveRunningWait);
    CallTypeProcedure();
    return TRUE;
  }
  // The answer is dropped on purpose of the TRUE below: an event that HandleMainEvent leaves is
  // still taken here and goes no further.
  HandleMainEvent(__eeInput);
  return TRUE;
}

BOOL CEnemySpawner2::LeaveRunningWait(const CEntityEvent &__eeInput) { return vl::WaitForEvents(*this, stIdleWait); }
// After a round the way leads through IdleLoop into IdleWait, whose entry starts the next round.
BOOL CEnemySpawner2::IdleAgain(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stIdleLoop); }
BOOL CEnemySpawner2::IdleLoop(const CEntityEvent &__eeInput) { return vl::WaitForEvents(*this, stIdleWait); }

BOOL CEnemySpawner2::IdleWait(const CEntityEvent &__eeInput) {
  if (vl::IsStepEntry(__eeInput)) {
    if (m_bActive) CallTypeProcedure();
    return TRUE;
  }
  if (__eeInput.Is<EActivate>()) {
    // Set as well as acted on, so that idling after this round finds the spawner active.
    m_bActive = TRUE;
    CallTypeProcedure();
    return TRUE;
  }
  HandleMainEvent(__eeInput);
  return TRUE;
}

// ---- SpawnGroup: the respawning types keep up to a group counted alive, and EStart frees a place

// The total is tested before the group, so that a last spawn that also completes a group ends the round.
BOOL CEnemySpawner2::SpawnOne(const CEntityEvent &__eeInput) {
  if (m_ctTotal <= 0) return vl::Done(*this, EEnd());  // a total of none (or below) spawns none
  if (CopiesReport()) {
    // With a full group nothing is spawned and the step only waits again. For a group of 3 and a
    // total of 5, three spawns leave 2, which wait until WaitSingle frees places.
    if (m_iGroupSpawned < m_ctGroupSize) {
      SpawnEntity(TRUE);
      m_iGroupSpawned++;
      m_ctTotal--;
    }
  } else {
    SpawnEntity(TRUE);
    m_ctTotal--;
    // Ending without an event means the group is complete and some of the total is left; EEnd
    // means the total is used up.
    if (m_ctTotal > 0 && m_iGroupSpawned >= m_ctGroupSize) return vl::Done(*this);
  }
  if (m_ctTotal <= 0) return vl::Done(*this, EEnd());
  return vl::WaitFor(*this, m_tmSingleWait, stWaitSingle);
}

BOOL CEnemySpawner2::WaitSingle(const CEntityEvent &__eeInput) {
  // EStart only changes the counts and stays in this step; the timer is what moves on to the next
  // single spawn.
  if (!__eeInput.Is<EStart>()) return vl::OnTimer(*this, __eeInput, stNextSingle);
  if (m_estType == EST2_RESPAWNERBYGROUP) {
    // Places come free a whole group at a time. With a group of 4, three EStarts only raise the
    // pending count to 3; the fourth takes 4 off m_iGroupSpawned and sets the pending count back
    // to 0.
    if (++m_iPendingRespawns >= m_ctGroupSize) {
      m_iGroupSpawned -= m_ctGroupSize;
      m_iPendingRespawns = 0;
    }
  } else {
    m_iGroupSpawned--;
  }
  return TRUE;
}

// ---- Teleporter: with too few players the round passes and nothing moves

BOOL CEnemySpawner2::TeleportEnemy(const CEntityEvent &__eeInput) {
  // FALSE moves the template itself instead of a copy. A minimum of 0 is met by any number of
  // players.
  if (CountPlayers() >= m_iMinPlayers) SpawnEntity(FALSE);
  return vl::Done(*this, EEnd());
}

// ---- Respawner, Triggered, MaintainGroup, RespawnerByGroup: one pass per round, on its first ETrigger

BOOL CEnemySpawner2::WaitForTrigger(const CEntityEvent &__eeInput) {
  // Only the entry and ETrigger are answered here. Other events return FALSE and are left to the
  // waits beneath, which is how a stop gets through.
  if (!__eeInput.Is<ETrigger>()) return vl::IsStepEntry(__eeInput);
  // A repeated trigger is taken without effect, so it does not travel on.
  if (!TakeRoundTrigger()) return TRUE;
  // The starting delay applies only before a round's first group; AfterPass clears m_bFirstGroup,
  // and EndRound sets it again.
  return vl::GoOn(*this, m_tmDelay > 0 && m_bFirstGroup ? stDelayFirstTrigger : stChooseGroup);
}
BOOL CEnemySpawner2::AfterPass(const CEntityEvent &__eeInput) {
  m_bFirstGroup = FALSE;
  return vl::WaitFor(*this, fPassPause, stWaitAfterPass);
}

