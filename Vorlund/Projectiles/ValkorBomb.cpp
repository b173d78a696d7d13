/*
 * Plays out a bomb as a fixed series of timed states around an invisible entity. Main starts the
 * sound, the glare and the growing shake; the first blow follows at 1.5 s, the second at 1.75 s
 * and the end at 3.5 s. Both blows use the same damage search, made afresh each time. An event
 * without an owner skips all this and goes straight to Finish.
 */
#include <Vorlund/Enemies/Framework/EnemyBase.h>
#include <Vorlund/Projectiles/ValkorBomb.h>
#include <Vorlund/World/WorldSettingsController.h>

// The owner is used only to find the player whose device gets the force feedback; the damage isn't
// dealt in the owner's name.
VL_PROPERTIES(CValkorBomb,
  VL_PROPERTY(ENTITYPTR, 1, m_penOwner, "", 0, nullptr),
  VL_PROPERTY(SOUNDOBJECT, 20, m_soBlow, "", 0))
VL_COMPONENTS(CValkorBomb, VL_COMPONENT(SOUND, CValkorBomb::SOUND_BLOW, "EFNMSoundsMP\\Weapons\\ValkorBombBlow.wav"))
VL_STATES(CValkorBomb,
  VL_PROCEDURE(Main, 1),
  VL_STEP(WaitBeforeFirstBlow, 0x01620001),
  VL_STEP(FirstBlow, 0x01620002),
  VL_STEP(WaitBeforeSecondBlow, 0x01620003),
  VL_STEP(SecondBlow, 0x01620004),
  VL_STEP(WaitBeforeEnd, 0x01620005),
  VL_STEP(WaitOver, 0x01620006),
  VL_STEP(Finish, 0x01620007))

static void CValkorBomb_Precache(CDLLEntityClass *pdec, INDEX) { pdec->PrecacheSound(CValkorBomb::SOUND_BLOW); }
VL_CLASS_RECORD(CValkorBomb, vl::names::ValkorBomb, "", .dec_OnPrecache = &CValkorBomb_Precache)

template VL_API void ClearToDefault<EValkorBomb>(EValkorBomb &);

namespace {
// An enemy at exactly this distance is still hit.
constexpr FLOAT fBlowRange = 250.0f;
// Over its remaining health: enough to kill whatever its body makes of the damage.
constexpr FLOAT fExtraDamage = 100.0f;
constexpr COLOR colGlare = 0xFFFFFF00;
constexpr FLOAT fShakeFallOff = 450.0f;
}  // namespace

// A blow's shake; the first one builds up, the second dies away.
void CValkorBomb::StartShaking(FLOAT tmStart, FLOAT fScale, FLOAT fFade, BOOL bFadeIn) {
  vl::StartScreenShake(*this, vl::BlowShake{.tmBegin = tmStart,
                                            .fPower = fScale,
                                            .fRange = fShakeFallOff,
                                            .fDecay = fFade,
                                            .bGrows = bFadeIn});
}

void CValkorBomb::StartGlaring(FLOAT tmDelay, FLOAT tmDuration, FLOAT fRise, FLOAT fFall) {
  CWorldSettingsController *pwsc = GetWSC(this);
  // Without a controller there is no glare, but the sound, shakes and blows go on.
  if (pwsc == nullptr) return;
  pwsc->m_colGlare = colGlare;
  // The controller holds one set of glare values, so a later bomb replaces the glare of an earlier
  // one. As the times are absolute and kept there, the glare doesn't need the bomb to live on.
  pwsc->m_tmGlareOn = (FLOAT)_pTimer->CurrentTick() + tmDelay;
  pwsc->m_tmGlareOff = pwsc->m_tmGlareOn + tmDuration;
  pwsc->m_fGlareRiseRatio = fRise;
  pwsc->m_fGlareFallRatio = fFall;
}

// The bomb is the inflictor; each enemy weighs the damage by its own body.
void CValkorBomb::DamageEnemiesInRange() {
  const FLOAT3D vCentre = GetPlacement().pl_PositionVector;
  const FLOAT3D vReach(fBlowRange, fBlowRange, fBlowRange);
  std::vector<CEntity *> apen;
  // The box is only a coarse first pick: its corners lie about 433 units away, so the true
  // distance is checked below for each enemy.
  GetWorld()->FindEntitiesInBox(FLOATaabbox3D(vCentre - vReach, vCentre + vReach), apen);
  for (CEntity *pen : apen) {
    CEnemyBase *penEnemy = vl::DerivedOf<CEnemyBase>(pen);
    // Whatever isn't derived from the enemy base goes unhurt.
    if (penEnemy == nullptr) continue;
    const FLOAT3D &vEnemy = penEnemy->GetPlacement().pl_PositionVector;
    if (penEnemy->m_bBoss || (vEnemy - vCentre).Length() > fBlowRange) continue;
    // An enemy with 80 health takes 180. The hit point is its own position and the direction is
    // straight up.
    InflictDirectDamage(penEnemy, this, DMT_EXPLOSION, penEnemy->GetHealth() + fExtraDamage, vEnemy, FLOAT3D(0, 1, 0));
  }
}

BOOL CValkorBomb::Main(const CEntityEvent &__eeInput) {
  InitAsVoid();
  const EValkorBomb &eBomb = vl::InitEvent<EValkorBomb>(__eeInput);
  // Finish destroys the bomb before any sound or effect has started.
  if (eBomb.penOwner == nullptr) return vl::GoOn(*this, stFinish);
  m_penOwner = eBomb.penOwner;
  m_soBlow.Set3DParameters(500.0f, 250.0f, 3.0f, 1.0f);
  PlaySound(m_soBlow, SOUND_BLOW, SOF_3D);
  if (_pNetwork->IsPlayerLocal(m_penOwner)) IFeel_PlayEffect("ValkorBombBlow");
  // On at 1 s and off at 3.8 s, so it spans both blows and ends shortly after the bomb is gone.
  StartGlaring(1.0f, 2.8f, 0.3f, 0.3f);
  StartShaking((FLOAT)_pTimer->CurrentTick(), 4.0f, 1.0f, TRUE);
  return vl::WaitFor(*this, 1.5f, stWaitBeforeFirstBlow);
}

BOOL CValkorBomb::WaitBeforeFirstBlow(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stFirstBlow); }

BOOL CValkorBomb::FirstBlow(const CEntityEvent &__eeInput) {
  // Twice the power of the first shake, and dying away where that one grew.
  StartShaking((FLOAT)_pTimer->CurrentTick(), 8.0f, 2.0f, FALSE);
  DamageEnemiesInRange();
  return vl::WaitFor(*this, 0.25f, stWaitBeforeSecondBlow);
}

BOOL CValkorBomb::WaitBeforeSecondBlow(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stSecondBlow); }

BOOL CValkorBomb::SecondBlow(const CEntityEvent &__eeInput) {
  // The new search also catches enemies that came into range in the last quarter second. This blow
  // starts no shake of its own.
  DamageEnemiesInRange();
  return vl::WaitFor(*this, 1.75f, stWaitBeforeEnd);
}

BOOL CValkorBomb::WaitBeforeEnd(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stWaitOver); }

BOOL CValkorBomb::WaitOver(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stFinish); }

BOOL CValkorBomb::Finish(const CEntityEvent &__eeInput) {
  Destroy();
  return vl::Done(*this, EVoid());
}
