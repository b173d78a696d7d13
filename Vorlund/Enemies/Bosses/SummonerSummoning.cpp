// The summoner's measure of the fighting in its arena (the fuss) and its Fire procedure: a full summoning
// by the summoning table, or a small one in a busy arena, each enemy a copy of a template carried by a
// lobbed spawner projectile to a point near a spawn marker.
#include <Vorlund/Common/Steps.h>
#include <Vorlund/Enemies/Bosses/Summoner.h>
#include <Vorlund/Enemies/Framework/EnemyMarker.h>
#include <Vorlund/Logic/AreaMarker.h>
#include <Vorlund/Logic/MusicHolder.h>
#include <Vorlund/Player/Player.h>
#include <Vorlund/Projectiles/SpawnerProjectile.h>
#include <cmath>
#include <vector>

namespace {

// Where the summoned leave its hand, in its model's units; the lob's pitch is drawn above the least.
const FLOAT3D vLaunchOffset(0.131292f, 1.61069f, -0.314068f);
constexpr ANGLE aLeastPitch = 25.0f;
constexpr ANGLE aPitchSpread = 10.0f;
constexpr FLOAT fSpawnLift = 0.05f;
constexpr TIME tmBeforeSummon = 1.9;
constexpr TIME tmLaugh = 1.0;
constexpr TIME tmAfterSmallSummon = 1.0;
constexpr TIME tmTeleportAfter = 3.0;
// The fuss band: a full summoning again below this share of the limit, or after this share of the
// health lost since the last one.
constexpr FLOAT fCalmShare = 0.4f;
constexpr FLOAT fHurtShare = 0.07f;
// A small summoning fills the arena up to this many.
constexpr INDEX ctSmallCrowd = 6;
constexpr INDEX iSmallStepFrom = 3;
constexpr ULONG ulCutIn = AOF_IMMEDIATE;
static_assert(ulCutIn == 32);

}  // namespace

// The lists grow in steps of 256.
namespace vl::summoner {
std::vector<CEntity *> &ArenaList(INDEX iList) {
  static std::vector<CEntity *> aapen[2];
  return aapen[iList];
}
void FillArenaList(std::vector<CEntity *> &apen, CEntity *penArea) {
  constexpr size_t ctStep = 256;
  apen.clear();
  if (apen.capacity() < ctStep) apen.reserve(ctStep);
  auto *pam = vl::DerivedOf<CAreaMarker>(penArea);
  if (pam == nullptr) return;
  FLOATaabbox3D box;
  pam->GetWorldAreaBox(box);
  pam->GetWorld()->FindEntitiesInBox(box, apen);
  // Room for a step more than this crowd, so that the next check of about the same crowd fits.
  if (apen.size() + ctStep > apen.capacity()) apen.reserve((apen.size() / ctStep + 2) * ctStep);
}
}  // namespace vl::summoner

BOOL CSummoner::IsArenaEnemy(CEntity *pen) {
  const CEnemyBase *penEnemy = vl::DerivedOf<CEnemyBase>(pen);
  return penEnemy != nullptr && !pen->IsOfClass(vl::names::Summoner) && !penEnemy->m_bTemplate &&
         (pen->GetFlags() & ENF_ALIVE) && !(pen->GetFlags() & ENF_DELETED);
}

void CSummoner::CountEnemiesInArea(INDEX &ctEnemies, FLOAT &fScore) {
  ctEnemies = 0;
  fScore = 0;
  std::vector<CEntity *> &apen = vl::summoner::ArenaList(0);
  vl::summoner::FillArenaList(apen, m_penControlArea);
  for (CEntity *pen : apen) {
    if (!IsArenaEnemy(pen)) continue;
    ctEnemies++;
    fScore += static_cast<CEnemyBase *>(pen)->m_iScore;
  }
}

// Many small enemies weigh more than their scores.
FLOAT CSummoner::FussFactor(INDEX ctEnemies) { return (FLOAT)(0.995 + 0.005 * std::pow((DOUBLE)ctEnemies, 2.8)); }

void CSummoner::UpdateFussStatus() {
  INDEX ct = 0;
  FLOAT fScore = 0;
  CountEnemiesInArea(ct, fScore);
  m_fFuss = fScore * FussFactor(ct);
  if (m_fFuss > m_fCurrentMaxFuss) {
    m_bFullSummon = FALSE;
  } else if (m_fFuss < fCalmShare * m_fCurrentMaxFuss) {
    m_bFullSummon = TRUE;
  } else if (m_fDamageSinceSummon > fHurtShare * m_fMaxHealth) {
    m_bFullSummon = TRUE;
  }
}

// The r-th filled slot of the group, empty slots between them skipped.
CEntity *CSummoner::ChooseTemplate(INDEX iGroup) {
  const ULONG ulCount = (ULONG)GroupCount(iGroup);
  if (ulCount == 0) return nullptr;
  ULONG r = IRnd() % ulCount + 1;
  CEntityPointer *apen = GroupSlots(iGroup);
  for (INDEX i = 0; i < ctSlots; i++) {
    if (apen[i] != nullptr && --r == 0) return apen[i];
  }
  return nullptr;
}

FLOAT3D CSummoner::RandomSpawnPosition() {
  CEntity *penMarker = m_penSpawnMarker;
  const ULONG ulLinks = m_iSpawnMarkers > 0 ? IRnd() % (ULONG)m_iSpawnMarkers : 0;
  for (ULONG i = 0; i < ulLinks && penMarker != nullptr; i++) {
    CEntity *penNext = penMarker->GetTarget();
    if (penNext == nullptr) break;
    penMarker = penNext;
  }
  if (penMarker == nullptr) return GetPlacement().pl_PositionVector;
  const auto *pem = vl::DerivedOf<CEnemyMarker>(penMarker);
  const FLOAT fRange = pem != nullptr ? pem->m_fMarkerRange : 0.0f;
  const FLOAT r = FRnd() * fRange;
  const FLOAT a = FRnd() * 360.0f;
  return penMarker->GetPlacement().pl_PositionVector + FLOAT3D(Cos(a) * r, fSpawnLift, Sin(a) * r);
}

void CSummoner::LaunchTemplate(const FLOAT3D &vTarget, CEntity *penTemplate) {
  const FLOAT3D vOffset = vLaunchOffset * m_fStretch;
  const FLOAT3D vLaunch = GetPlacement().pl_PositionVector + GetRotationMatrix() * vOffset;
  const ANGLE aPitch = FRnd() * aPitchSpread + aLeastPitch;
  FLOAT fSpeed = 0;
  ANGLE aHeading = 0;
  CalculateAngularLaunchParams(vLaunch, 0, vTarget, FLOAT3D(0, 0, 0), aPitch, fSpeed, aHeading);
  CPlacement3D pl;
  PrepareFreeFlyingProjectile(pl, vTarget, vOffset, ANGLE3D(aHeading, aPitch, 0));
  CEntity *pen = CreateEntity(pl, CLASS_SPAWNER_PROJECTILE);
  if (pen == nullptr) return;
  ESpawnerProjectile esp;
  esp.penOwner = this;
  esp.penTemplate = penTemplate;
  pen->Initialize(esp);
  if (auto *penMovable = dynamic_cast<CMovableEntity *>(pen)) penMovable->LaunchAsFreeProjectile(FLOAT3D(0, 0, -fSpeed), this);
}

// The summoned count into every player's level and game totals the moment they leave.
void CSummoner::ChangeEnemyTotals(INDEX iAmount) {
  for (INDEX i = 0; i < GetMaxPlayers(); i++) {
    auto *ppl = vl::DerivedOf<CPlayer>(GetPlayerEntity(i));
    if (ppl == nullptr) continue;
    ppl->m_psLevelTotal.ps_iKills += iAmount;
    ppl->m_psGameTotal.ps_iKills += iAmount;
  }
}

CMusicHolder *CSummoner::FindMusicHolder() {
  return vl::OfClass<CMusicHolder>(GetWorld()->EntityWithName(vl::names::MusicHolder));
}

FLOAT CSummoner::LaunchOne(INDEX iGroup, CMusicHolder *pmh) {
  CEntity *penTemplate = ChooseTemplate(iGroup);
  const FLOAT3D vTarget = RandomSpawnPosition();
  LaunchTemplate(vTarget, penTemplate);
  if (pmh != nullptr) pmh->m_ctEnemiesInWorld++;
  ChangeEnemyTotals(1);
  const CEnemyBase *penEnemy = vl::DerivedOf<CEnemyBase>(penTemplate);
  return penEnemy != nullptr ? penEnemy->m_iScore : 0.0f;
}

// Each group of the row by its drawn number; a group stops once the arena with the new ones would be
// past the limit, but the test follows a launch, so a group drawn above 0 sends one at least.
void CSummoner::FullSummoning() {
  PlaySound(m_soChannel2, SOUND_FIRE, SOF_3D);
  INDEX ctArena = 0;
  FLOAT fArenaScore = 0;
  CountEnemiesInArea(ctArena, fArenaScore);
  CMusicHolder *pmh = FindMusicHolder();
  const SummonRow &sr = asrSummoning[Clamp(m_iSummonStep, (INDEX)0, ctSummonRows - 1)];
  FLOAT fSpawned = 0;
  INDEX ctSpawned = 0;
  for (INDEX g = 0; g < ctGroups; g++) {
    const INDEX iMin = sr.sr_aiMin[g];
    const INDEX iMax = sr.sr_aiMax[g];
    const INDEX ct = iMin + (INDEX)(IRnd() % (ULONG)(iMax - iMin + 1));
    for (INDEX i = 0; i < ct; i++) {
      fSpawned += LaunchOne(g, pmh);
      ctSpawned++;
      if (FussFactor(ctSpawned + ctArena) * (fSpawned + fArenaScore) > m_fCurrentMaxFuss) break;
    }
  }
  m_fDamageSinceSummon = 0;
}

// The highest group the row sends any of, as many as fill the arena toward six, one at least.
void CSummoner::SmallSummoning() {
  PlaySound(m_soChannel2, SOUND_FIRE, SOF_3D);
  INDEX ctArena = 0;
  FLOAT fUnused = 0;
  CountEnemiesInArea(ctArena, fUnused);
  const INDEX iStep = Clamp(m_iSummonStep, (INDEX)0, ctSummonRows - 1);
  const SummonRow &sr = asrSummoning[iStep];
  INDEX iGroup = 0;
  for (INDEX g = 0; g < ctGroups; g++) {
    if (sr.sr_aiMax[g] > 0) iGroup = g;
  }
  if (iStep > iSmallStepFrom) ctArena += iStep - iSmallStepFrom;
  const INDEX ct = ctArena >= ctSmallCrowd ? 1 : (ctSmallCrowd - ctArena + 1) / 2;
  CMusicHolder *pmh = FindMusicHolder();
  for (INDEX i = 0; i < ct; i++) LaunchOne(iGroup, pmh);
}

void CSummoner::RequestTeleport() {
  ESummonerTeleport est;
  est.fWait = (FLOAT)tmTeleportAfter + FRnd();
  SendEvent(est);
}

// ---- Fire, and Hit, which is the same

BOOL CSummoner::Fire(const CEntityEvent &__eeInput) {
  // At most one summoning between two appearances.
  if (m_bSummonedSinceTeleport) return vl::Done(*this);
  if (!m_bFullSummon) return vl::GoOn(*this, stLaugh);
  PlayNextQuote();
  PlayAnim(ANIM_SUMMON, ulCutIn);
  return vl::WaitFor(*this, tmBeforeSummon, stWaitFullSummon);
}

BOOL CSummoner::WaitFullSummon(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stFullSummon); }

BOOL CSummoner::FullSummon(const CEntityEvent &__eeInput) {
  FullSummoning();
  return vl::WaitFor(*this, AnimLength(ANIM_SUMMON) - tmBeforeSummon, stWaitFullAnimEnd);
}

BOOL CSummoner::WaitFullAnimEnd(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stFullSummonEnd); }

BOOL CSummoner::FullSummonEnd(const CEntityEvent &__eeInput) {
  PlayAnim(ANIM_STAND, ulCutIn);
  RequestTeleport();
  return vl::GoOn(*this, stSummoned);
}

BOOL CSummoner::Laugh(const CEntityEvent &__eeInput) {
  PlaySound(m_soChannel1, SOUND_LAUGH, SOF_3D);
  return vl::WaitFor(*this, tmLaugh, stWaitAfterLaugh);
}

BOOL CSummoner::WaitAfterLaugh(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stSmallQuote); }

BOOL CSummoner::SmallQuote(const CEntityEvent &__eeInput) {
  PlayAnim(ANIM_SUMMON, ulCutIn);
  PlayNextQuote();
  return vl::WaitFor(*this, tmBeforeSummon, stWaitSmallSummon);
}

BOOL CSummoner::WaitSmallSummon(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stSmallSummon); }

BOOL CSummoner::SmallSummon(const CEntityEvent &__eeInput) {
  SmallSummoning();
  RequestTeleport();
  return vl::WaitFor(*this, tmAfterSmallSummon, stWaitAfterSmallSummon);
}

BOOL CSummoner::WaitAfterSmallSummon(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, stSmallSummonOver);
}

BOOL CSummoner::SmallSummonOver(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stSmallSummonEnd); }
BOOL CSummoner::SmallSummonEnd(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stSummoned); }

BOOL CSummoner::Summoned(const CEntityEvent &__eeInput) {
  m_bSummonedSinceTeleport = TRUE;
  return vl::GoOn(*this, stFireDone);
}

BOOL CSummoner::FireDone(const CEntityEvent &__eeInput) { return vl::Done(*this); }

// Close combat is summoning too.
BOOL CSummoner::Hit(const CEntityEvent &__eeInput) {
  Jump(stFire, TRUE, __eeInput);
  return TRUE;
}
