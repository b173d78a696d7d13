// The summoner's start (set-up, dormancy until triggered, first appearance), its own main loop under the
// common enemy's, which checks the arena every second and takes its teleport requests, and the teleport
// between its markers.
#include <Vorlund/Common/EntityInfo.h>
#include <Vorlund/Common/SpawnHelpers.h>
#include <Vorlund/Common/Steps.h>
#include <Vorlund/Effects/Effector.h>
#include <Vorlund/Enemies/Bosses/Summoner.h>
#include <Vorlund/Enemies/Bosses/SummonerMarker.h>
#include <Vorlund/World/WorldSettingsController.h>
#include <vector>

namespace {

constexpr FLOAT fDensity = 10000.0f;
constexpr FLOAT fHealth = 15000.0f;
constexpr FLOAT fRotateSpeed = 270.0f;
constexpr ULONG ulCutIn = AOF_IMMEDIATE;
constexpr TIME tmFussCheck = 1.0;
constexpr TIME tmDisappearEarly = 0.2;
constexpr INDEX ctDestinationDraws = 10;
constexpr FLOAT fDestinationLift = 0.05f;
constexpr FLOAT fPlayerClearance = 1.0f;
constexpr FLOAT fShakeRange = 450.0f;
constexpr FLOAT fShakeDecay = 3.0f;
static_assert(EPF_WALKER == 0x40000207 && ECF_MODEL == 0x00037C02);
// Intangible, it has no ground to stand on: it hangs where it is until it shows again, or it would fall
// out of its arena while it waits for its trigger or hides between markers.
constexpr ULONG ulHanging = EPF_WALKER & ~EPF_TRANSLATEDBYGRAVITY;

// The teleport's flash: three coloured debris bursts, then a cannon blast.
constexpr COLOR acolTeleportDebris[] = {0xFF7FFFFFu, 0xFF00FFFFu, 0x7FFFFFFFu};
constexpr COLOR colTeleportBlast = 0x00FFFFFFu;
constexpr FLOAT fTeleportStretch = 5.0f;
constexpr FLOAT fLightningReach = 512.0f;
constexpr FLOAT fLightningSpread = 30.0f;
constexpr FLOAT fLightningLife = 0.5f;
constexpr FLOAT fLightningSize = 24.0f;
constexpr INDEX ctLightningRays = 32;
// Dust falls from above it at these heights.
constexpr FLOAT afDustHeights[] = {4.0f, 8.0f, 12.0f};
constexpr FLOAT fDustStretch = 3.0f;

// The sounds' reach: its voice and effects, and the materialisation a little louder.
constexpr FLOAT fSoundFallOff = 1500.0f, fSoundHotSpot = 1000.0f, fSoundVolume = 2.0f, fLoudVolume = 3.0f, fSoundPitch = 1.0f;

}  // namespace

// ---- start-up

BOOL CSummoner::Main(const CEntityEvent &__eeInput) {
  InitAsEditorModel();
  SetCollisionFlags(ECF_IMMATERIAL);
  SetFlags(GetFlags() | ENF_ALIVE);
  en_fDensity = fDensity;

  m_fWoundThreshold = 1000000.0f;
  m_iDebrisCount = 0;
  m_bBoss = TRUE;
  m_sptSprayType = SPT_BLOOD;
  SetHealth(fHealth);
  m_fMaxHealth = fHealth;
  m_fWalkSpeed = m_fAttackRunSpeed = m_fCloseRunSpeed = 0.0f;
  m_aWalkRotateSpeed = m_aAttackRotateSpeed = m_aCloseRotateSpeed = fRotateSpeed;
  m_fAttackDistance = 500.0f;
  m_fCloseDistance = 50.0f;
  m_fStopDistance = 500.0f;
  m_fIgnoreRange = 600.0f;
  m_iScore = 1000000.0f;
  m_fAttackFireTime = m_fCloseFireTime = m_fAttackPeriod;

  SetPhysicsFlags(ulHanging);
  StandingAnim();
  CModelObject &mo = *GetModelObject();
  SetComponents(this, mo, MODEL_SUMMONER, TEXTURE_SUMMONER, 0, 0, 0);
  AddAttachmentToModel(this, mo, ATT_STAFF, MODEL_STAFF, TEXTURE_STAFF, 0, 0, 0);
  mo.StretchModel(FLOAT3D(m_fStretch, m_fStretch, m_fStretch));
  ModelChangeNotify();
  AddToMovers();
  return vl::WaitFor(*this, _pTimer->TickQuantum, stWaitSetUpTick);
}

BOOL CSummoner::WaitSetUpTick(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stSetUp); }

BOOL CSummoner::SetUp(const CEntityEvent &__eeInput) {
  m_emEmiter.Initialize(this);
  m_emEmiter.em_iType = ET_SUMMONER_STAFF;
  for (INDEX g = 0; g < ctGroups; g++) {
    const CEntityPointer *apen = GroupSlots(g);
    INDEX ct = 0;
    for (INDEX i = 0; i < ctSlots; i++) ct += apen[i] != nullptr;
    GroupCount(g) = ct;
  }
  if (!ValidateSetup()) {
    Destroy();
    return vl::Done(*this, EVoid());
  }
  m_iSpawnMarkers = CountChain(m_penSpawnMarker, "spawn");
  m_iTeleportMarkers = CountChain(m_penTeleportMarker, "teleport");
  m_iSummonStep = 0;
  m_fCurrentMaxFuss = m_fMaxBeginFuss;
  m_bDying = FALSE;
  m_fPostExplosionWait = 0;
  m_bImmaterial = TRUE;
  m_bExploded = FALSE;
  return vl::WaitForEvents(*this, stDormant);
}

// A chain ends at a marker without target, or where it comes back to a marker it passed: a level's
// loop would otherwise never end the count.
INDEX CSummoner::CountChain(CEntity *penFirst, const char *strChain) {
  std::vector<CEntity *> apenSeen;
  for (CEntity *pen = penFirst; pen != nullptr; pen = pen->GetTarget()) {
    for (CEntity *penSeen : apenSeen) {
      if (penSeen != pen) continue;
      WarningMessage("Summoner's %s marker chain comes back to '%s': it ends there.\n", strChain, pen->GetName().c_str());
      return (INDEX)apenSeen.size();
    }
    apenSeen.push_back(pen);
  }
  return (INDEX)apenSeen.size();
}

// Dormant: unseen, intangible and unhurt, it takes nothing but the trigger.
BOOL CSummoner::Dormant(const CEntityEvent &__eeInput) {
  if (!__eeInput.Is<ETrigger>()) return TRUE;
  UnsetTimer();
  return vl::GoOn(*this, stFirstAppearance);
}

BOOL CSummoner::FirstAppearance(const CEntityEvent &__eeInput) {
  for (CSoundObject *pso : {&m_soChannel1, &m_soChannel2, &m_soChannel3}) {
    pso->Set3DParameters(fSoundFallOff, fSoundHotSpot, fSoundVolume, fSoundPitch);
  }
  m_soChannel4.Set3DParameters(fSoundFallOff, fSoundHotSpot, fLoudVolume, fSoundPitch);
  m_iQuote = 0;
  SpawnTeleportEffect();
  Show();
  PlaySound(m_soChannel4, SOUND_MATERIALIZE, SOF_3D);
  PlayAnim(ANIM_APPEAR, ulCutIn);
  return vl::WaitFor(*this, AnimLength(ANIM_APPEAR), stWaitFirstAppear);
}

BOOL CSummoner::WaitFirstAppear(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stEnterLoop); }

BOOL CSummoner::EnterLoop(const CEntityEvent &__eeInput) {
  Jump(stSummonerLoop, TRUE, EVoid());
  return TRUE;
}

// ---- the main loop: the lowest wait, under the common enemy's main loop

BOOL CSummoner::SummonerLoop(const CEntityEvent &__eeInput) {
  SpawnReminder(this, tmFussCheck, REMINDER_FUSS_CHECK);
  return vl::WaitForEvents(*this, stLoopWait);
}

// Everything the procedures above leave ends here; only a teleport reminder while dying is not taken, so
// that it drops.
BOOL CSummoner::LoopWait(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<EBegin>()) {
    Call(CEnemyBase::stMainLoop, FALSE, EVoid());
    return TRUE;
  }
  if (__eeInput.Is<EReminder>()) {
    const INDEX iValue = __eeInput.As<EReminder>().iValue;
    if (iValue == REMINDER_FUSS_CHECK) {
      UpdateFussStatus();
      SpawnReminder(this, tmFussCheck, REMINDER_FUSS_CHECK);
      return TRUE;
    }
    if (iValue == REMINDER_TELEPORT && !m_bDying) {
      Call(stStartTeleport, TRUE, EVoid());
      return TRUE;
    }
    return FALSE;
  }
  if (const auto *pest = dynamic_cast<const ESummonerTeleport *>(&__eeInput)) {
    SpawnReminder(this, pest->fWait, REMINDER_TELEPORT);
  }
  // The common enemy's loop is not always there to take a death: it waits a tick as it starts, and an
  // appearance runs without it. Swallowed here, the death would leave it standing at no health.
  if (__eeInput.Is<EDeath>() && !m_bDying) {
    Call(stDie, TRUE, __eeInput);
    return TRUE;
  }
  return TRUE;
}

// It has nothing to do before the common enemy's loop starts.
BOOL CSummoner::PreMainLoop(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stCallEmpty); }
BOOL CSummoner::CallEmpty(const CEntityEvent &__eeInput) { return vl::CallThen(*this, __eeInput, stEmpty, stPreMainLoopDone); }
BOOL CSummoner::PreMainLoopDone(const CEntityEvent &__eeInput) { return vl::Done(*this); }
BOOL CSummoner::Empty(const CEntityEvent &__eeInput) { return vl::Done(*this); }

// ---- the teleport

BOOL CSummoner::StartTeleport(const CEntityEvent &__eeInput) {
  m_bImmaterial = TRUE;
  PlayAnim(ANIM_DISAPPEAR, 0);
  m_tmDisappearStart = (FLOAT)_pTimer->CurrentTick();
  PlaySound(m_soChannel2, SOUND_TELEPORT, SOF_3D);
  return vl::WaitFor(*this, AnimLength(ANIM_DISAPPEAR) - tmDisappearEarly, stWaitDisappear);
}

BOOL CSummoner::WaitDisappear(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stDisappeared); }

BOOL CSummoner::Disappeared(const CEntityEvent &__eeInput) {
  Jump(stTeleportToMarker, TRUE, EVoid());
  return TRUE;
}

BOOL CSummoner::TeleportToMarker(const CEntityEvent &__eeInput) {
  SpawnDustFall();
  Hide();
  // One draw, doubled: hidden for the mean time plus or minus a second.
  const FLOAT r = FRnd();
  return vl::WaitFor(*this, 2 * r + m_fImmaterialDuration - 1, stWaitHidden);
}

BOOL CSummoner::WaitHidden(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stReappear); }

BOOL CSummoner::Reappear(const CEntityEvent &__eeInput) {
  const FLOAT3D vDestination = TeleportDestination();
  Teleport(CPlacement3D(vDestination, FacingFrom(vDestination)), TRUE);
  SpawnTeleportEffect();
  Show();
  m_bSummonedSinceTeleport = FALSE;
  PlaySound(m_soChannel4, SOUND_MATERIALIZE, SOF_3D);
  PlayAnim(ANIM_APPEAR, ulCutIn);
  return vl::WaitFor(*this, AnimLength(ANIM_APPEAR), stWaitReappear);
}

BOOL CSummoner::WaitReappear(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stReappeared); }

// The teleport took the common enemy's loop down with it: the EBegin brings it back in the loop's wait.
BOOL CSummoner::Reappeared(const CEntityEvent &__eeInput) {
  SendEvent(EBegin());
  return vl::Done(*this);
}

// Up to ten draws of a marker of the chain and a point within its range; the first no player stands on
// is taken, else the tenth, and whoever stands there is telefragged.
FLOAT3D CSummoner::TeleportDestination() {
  FLOAT3D vCandidate = GetPlacement().pl_PositionVector;
  for (INDEX iDraw = 0; iDraw < ctDestinationDraws; iDraw++) {
    CEntity *penMarker = m_penTeleportMarker;
    const ULONG ulLinks = m_iTeleportMarkers > 0 ? IRnd() % (ULONG)m_iTeleportMarkers : 0;
    for (ULONG i = 0; i < ulLinks && penMarker != nullptr && penMarker->GetTarget() != nullptr; i++) {
      penMarker = penMarker->GetTarget();
    }
    if (penMarker == nullptr) break;
    const auto *psm = vl::DerivedOf<CSummonerMarker>(penMarker);
    const FLOAT fRange = psm != nullptr ? psm->m_fMarkerRange : 0.0f;
    const FLOAT r = FRnd() * fRange;
    const FLOAT a = FRnd() * 360.0f;
    vCandidate = penMarker->GetPlacement().pl_PositionVector + FLOAT3D(Cos(a) * r, fDestinationLift, Sin(a) * r);
    if (AllPlayersFartherThan(vCandidate, fPlayerClearance)) break;
  }
  return vCandidate;
}

// Toward its enemy, or where a player was last seen; as it stands when that is where it arrives.
ANGLE3D CSummoner::FacingFrom(const FLOAT3D &vFrom) {
  const FLOAT3D vToward = m_penEnemy != nullptr ? m_penEnemy->GetPlacement().pl_PositionVector : m_vPlayerSpotted;
  FLOAT3D vDir = vToward - vFrom;
  ANGLE3D a = GetPlacement().pl_OrientationAngle;
  if (vDir.Length() > 1e-6f) DirectionVectorToAngles(vDir.Normalize(), a);
  return a;
}

// Unseen and intangible, and no longer burning.
void CSummoner::Hide() {
  SwitchToEditorModel();
  SetCollisionFlags(ECF_IMMATERIAL);
  SetPhysicsFlags(ulHanging);
  ForceStopTranslation();
  if (CEntity *penFlame = GetChildOfClass(vl::names::Flame)) penFlame->Destroy();
}

void CSummoner::Show() {
  SwitchToModel();
  SetCollisionFlags(ECF_MODEL);
  SetPhysicsFlags(EPF_WALKER);
  m_bImmaterial = FALSE;
}

void CSummoner::StartWorldShake(FLOAT tmStart, FLOAT fIntensity, BOOL bFadeIn) {
  vl::StartScreenShake(*this, vl::BlowShake{.tmBegin = tmStart,
                                            .fPower = fIntensity,
                                            .fRange = fShakeRange,
                                            .fDecay = fShakeDecay,
                                            .bGrows = bFadeIn});
}

void CSummoner::SpawnBasicEffect(const CPlacement3D &pl, const ESpawnEffect &eSpawn) {
  if (CEntity *pen = CreateEntity(pl, CLASS_BASIC_EFFECT)) pen->Initialize(eSpawn);
}

void CSummoner::SpawnDustFall() {
  for (FLOAT fHeight : afDustHeights) {
    CPlacement3D pl = GetPlacement();
    pl.pl_PositionVector(2) += fHeight;
    ESpawnEffect ese;
    ese.betType = BEF_DUSTFALL;
    ese.vNormal = FLOAT3D(0, 1, 0);
    ese.vStretch = FLOAT3D(fDustStretch, fDustStretch, fDustStretch);
    ese.colMuliplier = 0xFFFFFFFF;
    SpawnBasicEffect(pl, ese);
  }
}

void CSummoner::SpawnTeleportEffect() {
  ESpawnEffect ese;
  ese.vNormal = FLOAT3D(0, 1, 0);
  ese.vStretch = FLOAT3D(fTeleportStretch, fTeleportStretch, fTeleportStretch);
  ese.betType = BEF_EXPLOSION_DEBRIS;
  for (COLOR col : acolTeleportDebris) {
    ese.colMuliplier = col;
    SpawnBasicEffect(GetPlacement(), ese);
  }
  ese.betType = BEF_CANNON;
  ese.colMuliplier = colTeleportBlast;
  SpawnBasicEffect(GetPlacement(), ese);

  // A lightning up into the sky, leaning a little; the banking is drawn first.
  const ANGLE aBanking = (FRnd() - 0.5f) * fLightningSpread;
  const ANGLE aPitch = 90.0f + (FRnd() - 0.5f) * fLightningSpread;
  FLOAT3D vUp;
  AnglesToDirectionVector(ANGLE3D(0, aPitch, aBanking), vUp);
  ESpawnEffector eff;
  eff.eetType = ET_LIGHTNING;
  eff.vDestination = GetPlacement().pl_PositionVector + vUp * fLightningReach;
  eff.tmLifeTime = fLightningLife;
  eff.fSize = fLightningSize;
  eff.ctCount = ctLightningRays;
  if (CEntity *pen = CreateEntity(GetPlacement(), CLASS_EFFECTOR)) pen->Initialize(eff);
}

BOOL CSummoner::AllPlayersFartherThan(const FLOAT3D &vPoint, FLOAT fDistance) {
  for (INDEX i = 0; i < GetMaxPlayers(); i++) {
    CEntity *pen = GetPlayerEntity(i);
    if (pen != nullptr && (pen->GetPlacement().pl_PositionVector - vPoint).Length() < fDistance) return FALSE;
  }
  return TRUE;
}
