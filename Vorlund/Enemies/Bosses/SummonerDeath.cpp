// The summoner's death: the arena cleared, a last teleport to its death marker, the build-up, the body
// bursting into cloth and flesh, nineteen shrinking explosions, a long wait and the common enemy's death.
#include <Vorlund/Common/EntityInfo.h>
#include <Vorlund/Common/EventRouting.h>
#include <Vorlund/Common/SpawnHelpers.h>
#include <Vorlund/Common/Steps.h>
#include <Vorlund/Enemies/Bosses/Summoner.h>
#include <Vorlund/Logic/MusicHolder.h>
#include <vector>

namespace {

constexpr ULONG ulCutIn = AOF_IMMEDIATE;
constexpr TIME tmLastWords = 4.0;
// Taken off the build-up animation's length, so the body bursts a quarter of a second before that
// animation would end.
constexpr TIME tmBuildUpEarly = 0.25;
constexpr TIME tmDeathHidden = 2.0;
constexpr TIME tmDeathArrival = 0.5;
constexpr FLOAT fPostExplosionWait = 12.0f;
constexpr INDEX ctExplosions = 20;  // the countdown's start: nineteen explosions
constexpr INDEX ctPieces = 15;
constexpr INDEX ctCloths = 3;
constexpr FLOAT fPieceSpread = 1.5f;
constexpr FLOAT fPieceSpeed = 70.0f;
constexpr FLOAT fFleshShare = 0.33f;
constexpr FLOAT fExplosionShrink = 0.333f;
constexpr FLOAT fSweepDamage = 10000.0f;
constexpr FLOAT fInFlightBlast = 2.0f;
// The shakes of the death: the tremors growing in, the body's blast, each explosion a quarter of its
// number.
constexpr FLOAT fTremors = 0.25f;
// Just above the strongest of the explosions that follow, whose shake is 19 / 4 = 4.75.
constexpr FLOAT fBodyBlast = 5.0f;

}  // namespace

// Builds a fresh death event from the inflictor that Die stored, since the event Die received
// belongs to that one call. Only the inflictor is filled in; the second sweep and the common
// enemy's death use it.
EDeath CSummoner::DeathByInflictor() const {
  EDeath eDeath;
  eDeath.eLastDamage.penInflictor = m_penDeathInflictor;
  return eDeath;
}

// The arena's fighters die by the summoner's killer; enemies still in flight burst in the air, and the
// totals they were counted into lose them again.
void CSummoner::KillAllEnemies(const EDeath &eDeath) {
  // List 1 belongs to this sweep. CountEnemiesInArea refills list 0, so a count made while the
  // loop runs can't clear the vector being walked.
  std::vector<CEntity *> &apen = vl::summoner::ArenaList(1);
  vl::summoner::FillArenaList(apen, m_penControlArea);
  CMusicHolder *pmh = nullptr;
  BOOL bMusicHolderLooked = FALSE;
  for (CEntity *pen : apen) {
    // The list is a snapshot, so an entity deleted since it was filled is passed over.
    if (pen->IsDeleted()) continue;
    if (IsArenaEnemy(pen)) {
      EDeath eSweep;
      eSweep.eLastDamage.penInflictor = eDeath.eLastDamage.penInflictor;
      eSweep.eLastDamage.vDirection = pen->GetPlacement().pl_PositionVector;
      eSweep.eLastDamage.vHitPoint = pen->GetPlacement().pl_PositionVector;
      eSweep.eLastDamage.fAmount = fSweepDamage;
      eSweep.eLastDamage.dmtType = DMT_CLOSERANGE;
      pen->SendEvent(eSweep);
    } else if (pen->IsOfClass(vl::names::SpawnerProjectile)) {
      ESpawnEffect ese;
      ese.betType = BEF_CANNON;
      ese.vStretch = FLOAT3D(fInFlightBlast, fInFlightBlast, fInFlightBlast);
      ese.colMuliplier = 0xFFFFFFFF;
      SpawnBasicEffect(CPlacement3D(pen->GetPlacement().pl_PositionVector, ANGLE3D(0, 0, 0)), ese);
      pen->Destroy();
      // The music holder is looked up at the first projectile found, and the flag remembers a
      // failed search too, so it is made at most once a sweep.
      if (!bMusicHolderLooked) {
        pmh = FindMusicHolder();
        bMusicHolderLooked = TRUE;
      }
      // LaunchOne raised this count and the players' totals when the projectile left. Its enemy
      // will never land, so both are taken back here; otherwise they would include an enemy nobody
      // can kill.
      if (pmh != nullptr) pmh->m_ctEnemiesInWorld--;
      ChangeEnemyTotals(-1);
    }
  }
}

BOOL CSummoner::Die(const CEntityEvent &__eeInput) {
  const EDeath &eDeath = vl::InitEvent<EDeath>(__eeInput);
  // Teleports still pending are dropped from now on.
  m_bDying = TRUE;
  // Kept in a member because the later steps run on other events: the second sweep and the final
  // jump both need it.
  m_penDeathInflictor = eDeath.eLastDamage.penInflictor;
  CEntity *penInflictor = m_penDeathInflictor;
  // The player who gets the credit is the inflictor if it is a player, else the current enemy if
  // that is one, else whatever FixupCausedToPlayer finds. The three death targets are triggered in
  // this player's name.
  if (penInflictor != nullptr && penInflictor->IsOfClass(vl::names::Player)) {
    m_penKillerPlayer = penInflictor;
  } else if (m_penEnemy != nullptr && m_penEnemy->IsOfClass(vl::names::Player)) {
    m_penKillerPlayer = m_penEnemy;
  } else {
    m_penKillerPlayer = FixupCausedToPlayer(this, m_penEnemy, FALSE);
  }
  SetDesiredRotation(ANGLE3D(0, 0, 0));
  KillAllEnemies(eDeath);
  PlayAnim(ANIM_DYING, ulCutIn);
  PlaySound(m_soChannel1, SOUND_LAST_WORDS, SOF_3D);
  return vl::WaitFor(*this, tmLastWords, stWaitLastWords);
}

BOOL CSummoner::WaitLastWords(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stLastWordsOver); }
BOOL CSummoner::LastWordsOver(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stCallDeathTeleport); }

BOOL CSummoner::CallDeathTeleport(const CEntityEvent &__eeInput) {
  // The teleport runs as a called procedure; when DeathTeleportDone ends it, control comes back
  // here and goes on to stFinalSequence.
  return vl::CallThen(*this, __eeInput, stTeleportToDeathMarker, stFinalSequence);
}

// Enemies that landed meanwhile die in a second sweep.
BOOL CSummoner::FinalSequence(const CEntityEvent &__eeInput) {
  KillAllEnemies(DeathByInflictor());
  StartWorldShake((FLOAT)_pTimer->CurrentTick(), fTremors, TRUE);
  PlaySound(m_soChannel1, SOUND_TREMORS, SOF_3D);
  if (m_penBeginDeathTarget != nullptr) SendToTarget(m_penBeginDeathTarget, EET_TRIGGER, m_penKillerPlayer);
  // On the second channel, so that it sounds together with the tremors on the first.
  PlaySound(m_soChannel2, SOUND_DEATH, SOF_3D);
  PlayAnim(ANIM_BUILD_UP, ulCutIn);
  return vl::WaitFor(*this, AnimLength(ANIM_BUILD_UP) - tmBuildUpEarly, stWaitBuildUp);
}

BOOL CSummoner::WaitBuildUp(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stBodyExplosion); }

BOOL CSummoner::BodyExplosion(const CEntityEvent &__eeInput) {
  ExplodeBody();
  return vl::GoOn(*this, stDeathExplosions);
}

void CSummoner::ExplodeBody() {
  // The body disappears here, and the debris spawned below takes its place.
  SwitchToEditorModel();
  ESpawnEffect eStar;
  eStar.betType = BEF_SUMMONER_STAR_EXPLOSION;
  eStar.colMuliplier = 0xFFFFFFFF;
  SpawnBasicEffect(GetPlacement(), eStar);
  // DeathExplosions reads this once its countdown has run out; SetUp left it at zero.
  m_fPostExplosionWait = fPostExplosionWait;
  m_bExploded = TRUE;
  StartWorldShake((FLOAT)_pTimer->CurrentTick(), fBodyBlast, FALSE);
  PlaySound(m_soChannel1, SOUND_EXPLODE, SOF_3D);

  Debris_Begin(EIBT_FLESH, DPT_BLOODTRAIL, BEF_BLOODSTAIN, 1.0f, FLOAT3D(0, 10, 0), FLOAT3D(0, 0, 0), 5.0f, 2.0f,
               0xFFFFFF00);
  for (INDEX i = 0; i < ctPieces; i++) {
    // Each draw in its own statement: their order is part of the behaviour.
    const FLOAT fX = 0.1f * FRnd() + 0.3f;
    const FLOAT fY = 0.5f * FRnd() + 1.0f;
    const FLOAT fZ = 0.1f * FRnd() + 0.3f;
    // With FRnd between 0 and 1, the offset at stretch 1 is 0.45 to 0.6 sideways and 1.5 to 2.25
    // up.
    const FLOAT3D vOffset = FLOAT3D(fX, fY, fZ) * fPieceSpread * m_fStretch;
    const FLOAT a = FRnd() * 360.0f;
    const FLOAT b = FRnd() * 360.0f;
    const FLOAT c = FRnd() * 360.0f;
    const ANGLE3D aSpin(c, b, a);
    const CPlacement3D pl(GetPlacement().pl_PositionVector + vOffset, aSpin);
    FLOAT3D vSpeed = vOffset;
    vSpeed.Normalize();
    // Squaring a component below 1 lowers it, so pieces fly a little flatter and slower than the
    // full speed. An offset along (0.3, 1, 0.3) normalizes to about (0.28, 0.92, 0.28); its height
    // becomes 0.85, and the speed about (19, 59, 19).
    vSpeed(2) = vSpeed(2) * vSpeed(2);
    vSpeed *= fPieceSpeed;
    // The remainder steps through three consecutive cloth model numbers, so fifteen pieces make
    // five of each. Those numbers must stay adjacent.
    Debris_Spawn_Independent(this, this, MODEL_CLOTH01 + i % ctCloths, TEXTURE_SUMMONER, 0, 0, 0, 0, m_fStretch, pl, vSpeed,
                             aSpin);
    // Each cloth has a piece of flesh with the same placement, speed and spin, at a third of the
    // size.
    Debris_Spawn_Independent(this, this, MODEL_FLESH, TEXTURE_FLESH, 0, 0, 0, 0, fFleshShare * m_fStretch, pl, vSpeed, aSpin);
  }
  if (m_penExplodeTarget != nullptr) SendToTarget(m_penExplodeTarget, EET_TRIGGER, m_penKillerPlayer);
  PlaySound(m_soChannel2, SOUND_CHIMES, SOF_3D);
  m_iExplosionsLeft = ctExplosions;
}

BOOL CSummoner::DeathExplosions(const CEntityEvent &__eeInput) {
  // The value before the decrement decides, the one after it numbers the explosion: 20 gives
  // explosion 19, 2 gives explosion 1, and 1 ends the series with the long wait.
  const INDEX iTaken = m_iExplosionsLeft--;
  if (iTaken <= 1) return vl::WaitFor(*this, m_fPostExplosionWait, stWaitPostExplosion);
  DeathExplosion(m_iExplosionsLeft);
  // Between 0.05 and 0.25 seconds, drawn anew after each explosion; NextExplosion then leads back
  // into this step.
  return vl::WaitFor(*this, 0.2f * FRnd() + 0.05f, stWaitNextExplosion);
}

// The k-th from the end: each smaller and weaker than the one before.
void CSummoner::DeathExplosion(INDEX k) {
  const FLOAT fX = 0.1f * FRnd() + 0.3f;
  const FLOAT fY = 0.5f * FRnd() + 1.0f;
  const FLOAT fZ = 0.1f * FRnd() + 0.3f;
  // At stretch 1 this runs from 19 * 0.333, about 6.3, down to 0.333.
  const FLOAT s = (FLOAT)k * m_fStretch * fExplosionShrink;
  ESpawnEffect ese;
  ese.betType = BEF_CANNON;
  ese.colMuliplier = 0xFFFFFFFF;
  ese.vStretch = FLOAT3D(s, s, s);
  SpawnBasicEffect(CPlacement3D(GetPlacement().pl_PositionVector + FLOAT3D(fX, fY, fZ) * m_fStretch, ANGLE3D(0, 0, 0)), ese);
  StartWorldShake((FLOAT)_pTimer->CurrentTick(), (FLOAT)k / 4.0f, FALSE);
}

BOOL CSummoner::WaitNextExplosion(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stNextExplosion); }
BOOL CSummoner::NextExplosion(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stDeathExplosions); }
BOOL CSummoner::WaitPostExplosion(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stPostExplosionOver); }
BOOL CSummoner::PostExplosionOver(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stDeathSequenceEnd); }

// The common enemy's death follows: the score and kill, its death target and the end of the entity.
BOOL CSummoner::DeathSequenceEnd(const CEntityEvent &__eeInput) {
  // Sent before the jump, because the common death ends the entity.
  if (m_penEndDeathTarget != nullptr) SendToTarget(m_penEndDeathTarget, EET_TRIGGER, m_penKillerPlayer);
  // This names the base class's own procedure, with FALSE for no override: the summoner's Die
  // would start the whole sequence again.
  Jump(CEnemyBase::stDie, FALSE, DeathByInflictor());
  return TRUE;
}

// ---- the last teleport, to the death marker, without the teleport's sounds and dissolve

BOOL CSummoner::TeleportToDeathMarker(const CEntityEvent &__eeInput) {
  m_bImmaterial = TRUE;
  PlayAnim(ANIM_DISAPPEAR, ulCutIn);
  return vl::WaitFor(*this, AnimLength(ANIM_DISAPPEAR), stWaitDeathDisappear);
}

BOOL CSummoner::WaitDeathDisappear(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stDeathHide); }

BOOL CSummoner::DeathHide(const CEntityEvent &__eeInput) {
  // The dust is placed by the summoner's position, so it must come before the move in DeathArrive.
  SpawnDustFall();
  Hide();
  return vl::WaitFor(*this, tmDeathHidden, stWaitDeathHidden);
}

BOOL CSummoner::WaitDeathHidden(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stDeathArrive); }

BOOL CSummoner::DeathArrive(const CEntityEvent &__eeInput) {
  // Without a death marker it reappears where it vanished.
  const FLOAT3D vDestination =
      m_penDeathMarker != nullptr ? m_penDeathMarker->GetPlacement().pl_PositionVector : GetPlacement().pl_PositionVector;
  Teleport(CPlacement3D(vDestination, FacingFrom(vDestination)), TRUE);
  // Follows the move, since the flash also uses the current position. Here it comes half a second
  // before the body shows, while Reappear does both at once.
  SpawnTeleportEffect();
  return vl::WaitFor(*this, tmDeathArrival, stWaitDeathArrived);
}

BOOL CSummoner::WaitDeathArrived(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stDeathShow); }

BOOL CSummoner::DeathShow(const CEntityEvent &__eeInput) {
  // Restores the model, collision and walking physics, and clears the m_bImmaterial set when the
  // teleport began.
  Show();
  PlayAnim(ANIM_APPEAR, ulCutIn);
  return vl::WaitFor(*this, AnimLength(ANIM_APPEAR), stWaitDeathAppear);
}

BOOL CSummoner::WaitDeathAppear(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stDeathTeleportDone); }
BOOL CSummoner::DeathTeleportDone(const CEntityEvent &__eeInput) { return vl::Done(*this); }
