/*
 * Turns the passes, touches and blocks of a field brush into events for other entities. While
 * active, ActiveWait gives passers to Enter and touching or blocked bodies to PushEnemy. With an
 * exit check, Enter moves on to a loop that looks inside at intervals until nobody is left, sends
 * the exit event and jumps back to Active. m_penLastIn carries the watched entity through that
 * loop. Switching on and off goes through the handlers in vl::active, which the waiting states
 * call.
 */
#include <Vorlund/Logic/TouchField.h>
#include <Vorlund/Common/EventRouting.h>
#include <Vorlund/Common/ActiveProcedures.h>
#include <Vorlund/Projectiles/Projectile.h>

namespace {
constexpr ULONG colEnterLink = 0x8C2717FFu;
constexpr COLOR colField = 0xFFFFFFFFu;

// Accepts classes derived from the player too. The pointer must not be null. Being a plain
// function, it can also be handed to TouchingEntity as the filter.
BOOL IsPlayer(CEntity *pen) { return pen->IsDerivedFromClass(vl::names::Player); }
}  // namespace

VL_PROPERTIES(CTouchField,
  VL_PROPERTY(STRING, 1, m_strName, "Name", 'N', CTString("Touch Field")),
  VL_PROPERTY_X(ENTITYPTR, nullptr, 2, m_penEnter, "Enter Target", 'T', colEnterLink, 0, nullptr),
  VL_PROPERTY_ENUM(EventEType, 3, m_eetEnter, "Enter Event", 'E', EET_TRIGGER),
  VL_PROPERTY(ENTITYPTR, 7, m_penExit, "Exit Target", 0, nullptr),
  VL_PROPERTY_ENUM(EventEType, 8, m_eetExit, "Exit Event", 0, EET_TRIGGER),
  VL_PROPERTY(BOOL, 4, m_bActive, "Active", 'A', TRUE),
  VL_PROPERTY(BOOL, 5, m_bPlayersOnly, "Players only", 'P', TRUE),
  VL_PROPERTY(FLOAT, 6, m_tmExitCheck, "Exit check time", 'X', 0.0f),
  VL_PROPERTY(BOOL, 9, m_bBlockNonPlayers, "Block non-players", 'B', FALSE),
  VL_PROPERTY(ENTITYPTR, 100, m_penLastIn, "", 0, nullptr),
  VL_PROPERTY(BOOL, 1000, m_bBlockGroundEnemiesOnly, "Block ground enemies only", 0, FALSE),
  VL_PROPERTY(BOOL, 2000, m_bBlockEnemyProjectiles, "Block Enemy Projectiles", 0, TRUE),
  VL_PROPERTY(BOOL, 3000, m_bTakeJetpack, "Take Jetpack", 0, FALSE))
VL_COMPONENTS(CTouchField,
  VL_COMPONENT(TEXTURE, CTouchField::TEXTURE_FIELD, "EFNMModels\\Editor\\CollisionBox.tex"))
VL_STATES(CTouchField,
  VL_PROCEDURE(Main, 1),
  VL_PROCEDURE(Active, 0x00ce0000),
  VL_STEP(ActiveWait, 0x00ce0001),
  VL_PROCEDURE(ExitCheck, 0x00ce0003),
  VL_STEP(ExitCheckLoop, 0x00ce0006),
  VL_STEP(ExitCheckWait, 0x00ce0004),
  VL_STEP(StillInside, 0x00ce0005),
  VL_PROCEDURE(Inactive, 0x00ce0008),
  VL_STEP(InactiveWait, 0x00ce0009))
VL_CLASS_RECORD(CTouchField, vl::names::TouchField, "Thumbnails\\TouchField.tbn")

SLONG CTouchField::GetUsedMemory() {
  SLONG slUsed = CRationalEntity::GetUsedMemory() + (SLONG)(sizeof(CTouchField) - sizeof(CRationalEntity));
  return slUsed + m_strName.Length();
}

CFieldSettings *CTouchField::GetFieldSettings() {
  // The texture pointer doubles as the mark that the settings are filled, so later calls skip
  // this. The result points into the entity and must not outlive it.
  if (m_fsField.fs_toTexture.GetData() == nullptr) {
    m_fsField.fs_toTexture.SetData(GetTextureDataForComponent(TEXTURE_FIELD));
    m_fsField.fs_colColor = colField;
  }
  return &m_fsField;
}

// ---- Main

// Blocking, the engine reports the passes of players and shots and stops every other body (a touch or a
// block); else every body passes and is reported.
BOOL CTouchField::Main(const CEntityEvent &__eeInput) {
  InitAsFieldBrush();
  SetPhysicsFlags(0);
  SetCollisionFlags(m_bBlockNonPlayers ? ECF_FIELD_BLOCKNONPLAYERS : ECF_FIELD_PASSALL);
  return vl::active::Start(*this, __eeInput);
}

// ---- active: entering and pushing

BOOL CTouchField::Active(const CEntityEvent &__eeInput) {
  // Set on every entry, since the end of an exit check comes back through here as well as the
  // start.
  m_bActive = TRUE;
  return vl::WaitForEvents(*this, stActiveWait);
}

// A shot of anybody but a player is told it hit the field; the handling of the pass goes on.
void CTouchField::StopEnemyProjectile(CEntity *penPassing) {
  // Both block options must be on; "Block Enemy Projectiles" alone does nothing.
  if (!m_bBlockEnemyProjectiles || !m_bBlockNonPlayers || !penPassing->IsOfClass(vl::names::Projectile)) return;
  // The cast relies on the class test just above. A shot without a launcher counts as an enemy's.
  CEntity *penLauncher = static_cast<CProjectile *>(penPassing)->m_penLauncher;
  if (penLauncher != nullptr && penLauncher->IsOfClass(vl::names::Player)) return;
  EPass ePass;
  ePass.penOther = this;
  penPassing->SendEvent(ePass);
}

BOOL CTouchField::Enter(CEntity *penPassing) {
  if (penPassing == nullptr) return TRUE;
  // Must come before the players-only test: a shot is no player, so it would be turned away there
  // and never told.
  StopEnemyProjectile(penPassing);
  if (m_bPlayersOnly && !IsPlayer(penPassing)) return TRUE;
  SendToTarget(m_penEnter, m_eetEnter, penPassing);
  // Without an exit check the field stays in ActiveWait and reports every further pass.
  if (m_tmExitCheck <= 0) return TRUE;
  // Stored before the state changes, because the exit check reads it and sends it as the causer.
  m_penLastIn = penPassing;
  return vl::GoOn(*this, stExitCheck);
}

// Away from the field's placement; an enemy standing right on it has no way out and is left alone.
void CTouchField::PushEnemy(CEntity *penOther) {
  if (penOther == nullptr || !penOther->IsDerivedFromClass(vl::names::EnemyBase)) return;
  auto *pmen = dynamic_cast<CMovableEntity *>(penOther);
  if (pmen == nullptr) return;
  // The height difference counts too, so an enemy above the field's placement is also pushed
  // upwards.
  const FLOAT3D vAway = penOther->GetPlacement().pl_PositionVector - GetPlacement().pl_PositionVector;
  const FLOAT fLength = vAway.Length();
  // Written as a negation so that a length that is not a number is caught as well; dividing by
  // such a length, or by 0, would spoil the impulse.
  if (!(fLength > 0) || !std::isfinite(fLength)) return;
  // The strength is the same at any distance: an offset of (3, 0, 4) has length 5 and gives an
  // impulse of (12, 0, 16).
  pmen->GiveImpulseTranslationAbsolute(vAway / fLength * fEnemyPush);
}

BOOL CTouchField::ActiveWait(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<EBegin>()) return TRUE;
  if (__eeInput.Is<EPass>()) return Enter(__eeInput.As<EPass>().penOther);
  if (__eeInput.Is<ETouch>()) {
    PushEnemy(__eeInput.As<ETouch>().penOther);
    return TRUE;
  }
  if (__eeInput.Is<EBlock>()) {
    PushEnemy(__eeInput.As<EBlock>().penOther);
    return TRUE;
  }
  return vl::active::ActiveWait(*this, __eeInput);
}

// ---- the exit check: while something is inside, nothing enters and nothing is pushed

BOOL CTouchField::ExitCheck(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stExitCheckLoop); }
BOOL CTouchField::ExitCheckLoop(const CEntityEvent &__eeInput) {
  // Enter comes here only with a check time above 0. The exit is noticed at the next look, so with
  // 0.5 the event may come about half a second late.
  return vl::WaitFor(*this, m_tmExitCheck, stExitCheckWait);
}

BOOL CTouchField::ExitCheckWait(const CEntityEvent &__eeInput) {
  // Tested before the timer, so the field can be switched off while somebody is inside.
  if (__eeInput.Is<EDeactivate>()) return vl::active::ActiveWait(*this, __eeInput);
  return vl::OnTimer(*this, __eeInput, [&] {
    CEntity *penInside = TouchingEntity(m_bPlayersOnly ? &IsPlayer : nullptr, m_penLastIn);
    if (penInside != nullptr) {
      // The watched entity may change: if A enters, B follows and A leaves, B is watched from then
      // on, and a single exit event names B.
      m_penLastIn = penInside;
      UnsetTimer();
      return vl::GoOn(*this, stStillInside);
    }
    SendToTarget(m_penExit, m_eetExit, m_penLastIn);
    // Active is entered afresh only after the exit event is sent, so new passes are taken from
    // here on.
    Jump(stActive, TRUE, EVoid());
    return TRUE;
  });
}

BOOL CTouchField::StillInside(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stExitCheckLoop); }

// ---- inactive

BOOL CTouchField::Inactive(const CEntityEvent &__eeInput) {
  m_bActive = FALSE;
  return vl::WaitForEvents(*this, stInactiveWait);
}

BOOL CTouchField::InactiveWait(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<EActivate>()) return vl::active::InactiveWait(*this, __eeInput);
  // Passes, touches and blocks are left unhandled while the field is off, so nothing is reported
  // or pushed.
  return __eeInput.Is<EBegin>();
}
