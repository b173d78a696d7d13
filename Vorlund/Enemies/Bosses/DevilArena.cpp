// The final boss in the open fight: it fights as a common enemy between its scripted phases, with its
// own versions of the common enemy's start, attack, fire, stomp and stop.
#include <Vorlund/Common/EntityInfo.h>
#include <Vorlund/Common/Steps.h>
#include <Vorlund/Enemies/Bosses/Devil.h>
#include <iterator>

// The common enemy's own loop runs once; every later phase's end goes back into its behaviour, at the
// player nearest if the one it fought is none.
BOOL CDevil::BehaveAsEnemy(const CEntityEvent &__eeInput) {
  SwitchToModel();
  if (m_bWasOnceInMainLoop) {
    CEntity *penPlayer = FixupCausedToPlayer(this, m_penEnemy, FALSE);
    if (penPlayer != m_penEnemy.ep_pen) SetTargetSoft(penPlayer);
    Jump(CEnemyBase::stStandardBehavior, FALSE, EVoid());
    return TRUE;
  }
  m_bWasOnceInMainLoop = TRUE;
  Jump(CEnemyBase::stMainLoop, FALSE, EVoid());
  return TRUE;
}

// ---- the start

namespace {

// A giant is heard across the arena: its voices and steps loud, its weapons at their own volume. Its
// first voice keeps what it has.
struct SoundReach {
  CSoundObject CDevil::*sr_pso;
  FLOAT sr_fVolume;
};
constexpr FLOAT fHeardFalloff = 1000.0f;
constexpr FLOAT fHeardHotSpot = 500.0f;
constexpr FLOAT fVoiceVolume = 2.0f;
constexpr FLOAT fWeaponVolume = 1.0f;
constexpr SoundReach asrFight[] = {
  {&CDevil::m_soSound, fVoiceVolume},    {&CDevil::m_soDevil2, fVoiceVolume},   {&CDevil::m_soDevil3, fVoiceVolume},
  {&CDevil::m_soDevil4, fVoiceVolume},   {&CDevil::m_soLeft, fVoiceVolume},     {&CDevil::m_soRight, fVoiceVolume},
  {&CDevil::m_soWeapon0, fWeaponVolume}, {&CDevil::m_soWeapon1, fWeaponVolume}, {&CDevil::m_soWeapon2, fWeaponVolume},
  {&CDevil::m_soWeapon3, fWeaponVolume}, {&CDevil::m_soWeapon4, fWeaponVolume},
};

}  // namespace

// Woken without an enemy (a phase's end, not a player's shot), it goes for the nearest player.
BOOL CDevil::PreMainLoop(const CEntityEvent &__eeInput) {
  for (const SoundReach &sr : asrFight) (this->*sr.sr_pso).Set3DParameters(fHeardFalloff, fHeardHotSpot, sr.sr_fVolume, 1.0f);
  SetNormalPhysics();
  if (m_penEnemy == nullptr) {
    CEntity *penPlayer = FixupCausedToPlayer(this, nullptr, FALSE);
    if (penPlayer != m_penEnemy.ep_pen) SetTargetSoft(penPlayer);
  }
  return vl::Done(*this);
}

BOOL CDevil::InitializeAttack(const CEntityEvent &__eeInput) {
  Jump(CEnemyBase::stInitializeAttack, FALSE, EVoid());
  return TRUE;
}

// ---- the ranged attack: the volley by the attack power, then one of the weapons

namespace {

// The volley an attack power fires: shots counted, the base of the pause before the next attack (the
// framework has read this one already: it applies to the following attack), the pause between shots.
struct PowerRow {
  DevilAttackPower pr_dap;
  INDEX pr_ctShots;
  FLOAT pr_tmAttackFire;
  FLOAT pr_fPauseStretcher;
};

// Hunting players it roars instead of firing; not attacking, it still goes through an attack's motions
// with nothing to fire. A value no row has fires as not attacking.
constexpr PowerRow aprPower[] = {
  {.pr_dap = DAP_PLAYER_HUNT, .pr_ctShots = 0, .pr_tmAttackFire = 10.0f, .pr_fPauseStretcher = 1.0f},
  {.pr_dap = DAP_LOW_POWER_ATTACK, .pr_ctShots = 2, .pr_tmAttackFire = 5.0f, .pr_fPauseStretcher = 1.0f},
  {.pr_dap = DAP_MEDIUM_POWER_ATTACK, .pr_ctShots = 3, .pr_tmAttackFire = 0.1f, .pr_fPauseStretcher = 0.5f},
  {.pr_dap = DAP_FULL_POWER_ATTACK, .pr_ctShots = 4, .pr_tmAttackFire = 0.1f, .pr_fPauseStretcher = 0.1f},
  {.pr_dap = DAP_NOT_ATTACKING, .pr_ctShots = 0, .pr_tmAttackFire = 10.0f, .pr_fPauseStretcher = 1.0f},
};
constexpr const PowerRow &prQuiet = aprPower[std::size(aprPower) - 1];
static_assert(std::size(aprPower) == DAP_NOT_ATTACKING && prQuiet.pr_dap == DAP_NOT_ATTACKING);

// At medium power it walks a while between its volleys: once more than this has passed since the last
// break, the break holds its fire for as long, and the next comes no sooner than twice that.
constexpr TIME tmWalkBreak = 6.0f;
// Hunting, it roars at most this often; the pause after a roar lasts from its base to its base and span.
constexpr TIME tmBetweenRoars = 10.0f;
constexpr FLOAT tmRoarPauseBase = 7.5f;
constexpr FLOAT tmRoarPauseSpan = 5.0f;

// The weapon attacks by their draw; without the upper weapons only the first three can be drawn.
constexpr SLONG aslWeaponAttacks[] = {CDevil::stLavaBombAttack, CDevil::stLaserAttack, CDevil::stFireBreathAttack,
                                      CDevil::stRocketAttack, CDevil::stElectricityAttack};
constexpr ULONG ctLowerAttacks = 3;

void SetVolley(CDevil &en, const PowerRow &pr) {
  en.m_iToFireProjectiles = pr.pr_ctShots;
  en.m_fAttackFireTime = pr.pr_tmAttackFire;
  en.m_fPauseStretcher = pr.pr_fPauseStretcher;
}

}  // namespace

// An attack that fires nothing still returns as an attack returns: the framework's fire step goes on only
// at EReturn, and would otherwise wait out its whole move period.
BOOL CDevil::Fire(const CEntityEvent &__eeInput) {
  SetVolley(*this, prQuiet);
  const TIME tmNow = _pTimer->CurrentTick();
  if (m_dapAttackPower == DAP_MEDIUM_POWER_ATTACK && tmNow - m_fLastWalkTime > tmWalkBreak) {
    m_fAttackFireTime = tmWalkBreak;
    m_fLastWalkTime = (FLOAT)(tmNow + tmWalkBreak);
    return vl::Done(*this);
  }
  if (m_dapAttackPower == DAP_PLAYER_HUNT) {
    if (tmNow - m_tmLastAngry <= tmBetweenRoars) return vl::Done(*this);
    m_fAttackFireTime = tmRoarPauseBase + tmRoarPauseSpan * FRnd();
    m_tmLastAngry = (FLOAT)tmNow;
    ChooseAngryAnim();
    Jump(stRoar, FALSE, EVoid());
    return TRUE;
  }
  for (const PowerRow &pr : aprPower) {
    if (pr.pr_dap == m_dapAttackPower) SetVolley(*this, pr);
  }
  // Without the upper weapons a second draw replaces the first, which still moves the random stream.
  ULONG ulAttack = IRnd() % std::size(aslWeaponAttacks);
  if (!m_bHasUpperWeapons) ulAttack = IRnd() % ctLowerAttacks;
  Jump(aslWeaponAttacks[ulAttack], FALSE, EVoid());
  return TRUE;
}

// ---- the stomp

namespace {

// The foot comes down this long after the stomp's sound; the stomp then lasts for the length of another
// animation than its own, the upper weapon's aim, less a tick: its timing rests on that length.
constexpr TIME tmStompLands = 1.4f;
constexpr INDEX iAnimAfterStomp = CDevil::ANIM_AIM_UPPER_WEAPON;
constexpr FLOAT fStompShake = 5.0f;
// What stands within the close distance takes the foot itself; around the foot everything takes the
// stomp's range damage.
constexpr FLOAT fStompDamage = 1000.0f;
const FLOAT3D vStompFoot = FLOAT3D(-0.149021f, 0.084463f, -0.294425f) * CDevil::STRETCH;
constexpr ULONG ulStompAnim = AOF_SMOOTHCHANGE;
constexpr SLONG slStompVoice = SOF_3D;
static_assert(ulStompAnim == 8 && slStompVoice == 2 && DMT_IMPACT == 6);

}  // namespace

BOOL CDevil::Hit(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stStompAfterCurrentAnim); }

BOOL CDevil::StompAfterCurrentAnim(const CEntityEvent &__eeInput) {
  return vl::CallThen(*this, __eeInput, stWaitCurrentAnim, [&] {
    GetModelObject()->PlayAnim(ANIM_ATTACK_CLOSE, ulStompAnim);
    return vl::GoOn(*this, stAwaitStompStart);
  });
}

BOOL CDevil::AwaitStompStart(const CEntityEvent &__eeInput) {
  return vl::CallThen(*this, __eeInput, stWaitUntilScheduledAnimStarts, [&] {
    PlaySound(m_soSound, SOUND_ATTACKCLOSE, slStompVoice);
    return vl::WaitFor(*this, tmStompLands, stStompLands);
  });
}

// The enemy may be gone by the time the foot lands: then only the range damage falls.
BOOL CDevil::StompLands(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, [&] {
    ShakeGroundNear((FLOAT)_pTimer->CurrentTick(), fStompShake);
    if (m_penEnemy != nullptr && CalcDist(m_penEnemy) < GetPropA(m_fCloseDistance)) {
      InflictDirectDamage(m_penEnemy, this, DMT_IMPACT, fStompDamage, m_penEnemy->GetPlacement().pl_PositionVector,
                          FLOAT3D(0, 1, 0));
    }
    StompRangeDamage(vStompFoot);
    return vl::WaitFor(*this, GetModelObject()->GetAnimLength(iAnimAfterStomp) - CTimer::TickQuantum, stStompEnds);
  });
}

BOOL CDevil::StompEnds(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, [&] { return vl::Done(*this); });
}

// ---- the attack's end: with no enemy left it cheers first

namespace {
BOOL StopAsAnEnemy(CDevil &en) {
  en.Jump(CEnemyBase::stStopAttack, FALSE, EVoid());
  return TRUE;
}
}  // namespace

BOOL CDevil::StopAttack(const CEntityEvent &__eeInput) {
  if (m_penEnemy != nullptr) return StopAsAnEnemy(*this);
  return vl::GoOn(*this, stCelebrateBeforeStopping);
}

BOOL CDevil::CelebrateBeforeStopping(const CEntityEvent &__eeInput) {
  return vl::CallThen(*this, __eeInput, stCelebrate, [&] { return StopAsAnEnemy(*this); });
}
