/*
 * Runs the launcher as a state machine with three stages: waiting, firing, and a last stage that
 * holds until its turds are gone. Main brings the editor's values into range first; then EStart
 * and EStop switch between waiting and firing, and EEnvironmentStop leads from either to the last
 * stage. While firing, FiringLoop throws through FireTurd and then sleeps on a timer of random
 * length. The live count is shared with the turds, which add themselves at launch and take
 * themselves off at their end; both the limit on firing and the final removal depend on it.
 */
#include <Vorlund/Common/EntityInfo.h>
#include <Vorlund/Projectiles/ShitgunStationery.h>
#include <Vorlund/Projectiles/Turd.h>
#include <algorithm>

VL_PROPERTIES(CShitgunStationery,
  VL_PROPERTY(STRING, 1, m_strName, "Name", 'N', CTString("Shitgun")),
  VL_PROPERTY(STRING, 2, m_strDescription, "", 0, CTString("")),
  VL_PROPERTY_X(ENTITYPTR, nullptr, 3, m_penTarget, "Target", 'T', 0x007F00FFu, 0, nullptr),
  VL_PROPERTY(FLOAT, 4, m_fFireRate, "Fire rate", 0, 0.2f),
  VL_PROPERTY(FLOAT, 6, m_fFireAngle, "Fire angle", 0, 45.0f),
  VL_PROPERTY(FLOAT, 7, m_fFireRateRandomizer, "Fire rate randomizer", 0, 0.5f),
  VL_PROPERTY(FLOAT, 8, m_fTurdSizeRandomizer, "Turd size randomizer", 0, 0.5f),
  VL_PROPERTY(BOOL, 9, m_bTargetToPlayer, "Target to player", 0, TRUE),
  VL_PROPERTY(FILENAME, 10, m_fnmSound, "Sound", 0, CTFileName("Sounds\\Default.wav")),
  VL_PROPERTY(RANGE, 11, m_fSoundFallOff, "Sound fall-off", 'F', 100.0f),
  VL_PROPERTY(RANGE, 12, m_fSoundHotSpot, "Sound hot-spot", 'H', 50.0f),
  VL_PROPERTY(FLOAT, 13, m_fSoundVolume, "Sound volume", 'V', 1.0f),
  VL_PROPERTY(SOUNDOBJECT, 14, m_soSound, "", 0),
  VL_PROPERTY(FLOAT, 15, m_fRandomSpread, "Random spread", 0, 20.0f),
  VL_PROPERTY(INDEX, 16, m_iMaxTurds, "Max shit", 0, 100),
  VL_PROPERTY(INDEX, 17, m_iLiveTurds, "", 0, 0),
  VL_PROPERTY(ENTITYPTR, 18, m_penOwner, "Owner", 0, nullptr),
  VL_PROPERTY(FLOAT, 19, m_fTurdSize, "Shit size", 0, 0.1f),
  VL_PROPERTY(BOOL, 20, m_bWaitingForTurds, "", 0, TRUE),
  VL_PROPERTY(BOOL, 21, m_bDirect, "Direct", 0, FALSE),
  VL_PROPERTY(FLOAT, 22, m_fAutoStopTime, "Auto stop time", 0, 0.0f),
  VL_PROPERTY(FLOAT, 23, m_tmFireStart, "", 0, 0.0f))
VL_COMPONENTS(CShitgunStationery,
  VL_COMPONENT(MODEL, CShitgunStationery::MODEL_GUN, "EFNMModels\\Weapons\\Colt\\ColtMain.mdl"),
  VL_COMPONENT(TEXTURE, CShitgunStationery::TEXTURE_GUN, "EFNMModels\\Weapons\\Colt\\ColtMain.tex"),
  VL_COMPONENT(CLASS, CShitgunStationery::CLASS_TURD, "EFNMClasses\\Turd.ecl"))
VL_STATES(CShitgunStationery,
  VL_PROCEDURE(Firing, 0x07eb0000),
  VL_STEP(WaitFiringPeriod, 0x07eb0001),
  VL_STEP(NextPeriod, 0x07eb0002),
  VL_STEP(FiringLoop, 0x07eb0003),
  VL_STEP(FiringEnd, 0x07eb0004),
  VL_PROCEDURE(Waiting, 0x07eb0005),
  VL_STEP(WaitForStart, 0x07eb0006),
  VL_STEP(WaitingEnd, 0x07eb0007),
  VL_PROCEDURE(WaitForTurdsAndDie, 0x07eb0008),
  VL_STEP(WaitTurdsCheck, 0x07eb0009),
  VL_STEP(NextTurdsCheck, 0x07eb000a),
  VL_STEP(TurdsLoop, 0x07eb000b),
  VL_STEP(TurdsGone, 0x07eb000c),
  VL_PROCEDURE(Main, 1),
  VL_STEP(RunLauncher, 0x07eb000d),
  VL_STEP(Finish, 0x07eb000e))
VL_CLASS_RECORD(CShitgunStationery, vl::names::ShitgunStationery, "Thumbnails\\WeaponItem.tbn")

namespace {
// Stands in for a fire rate of zero or less; a small positive rate such as 0.01 is kept as it is.
constexpr FLOAT fMinFireRate = 0.05f;
constexpr FLOAT fMaxVolume = 4.0f;
constexpr FLOAT fTurdsCheck = 1.0f;
}  // namespace

void CShitgunStationery::Read_t(CTStream *istr) {
  CRationalEntity::Read_t(istr);
  // The reset has to follow the base read, or a count restored from the stream would replace the
  // zero and hold back shots for turds that no longer report their end.
  m_iLiveTurds = 0;
}

void CShitgunStationery::Precache() {
  PrecacheClass(CLASS_TURD, -1);
  PrecacheModel(MODEL_GUN);
  PrecacheTexture(TEXTURE_GUN);
}

SLONG CShitgunStationery::GetUsedMemory() {
  return CRationalEntity::GetUsedMemory() + (SLONG)(sizeof(*this) - sizeof(CRationalEntity)) + (SLONG)m_strName.Length() +
         (SLONG)m_strDescription.Length();
}

const CTString &CShitgunStationery::GetDescription() const {
  // The text is kept in a mutable member because a reference to it is returned; the next call
  // overwrites it.
  m_strDescription = m_penTarget == nullptr ? CTString("-><none>") : CTString::Format("->%s", m_penTarget->GetName().c_str());
  return m_strDescription;
}

BOOL CShitgunStationery::DropsMarker(CTFileName &fnmMarkerClass, CTString &strTargetProperty) const {
  fnmMarkerClass = CTFileName("Classes\\Marker.ecl");
  strTargetProperty = "Target";
  return TRUE;
}

void CShitgunStationery::MirrorAndStretch(FLOAT fStretch, BOOL bMirrorX) {
  // Both radii scale together, so under a positive stretch a hot-spot inside the fall-off stays
  // inside it.
  m_fSoundFallOff *= fStretch;
  m_fSoundHotSpot *= fStretch;
}

// The aim is the body's target point when it gives one; with nothing to aim at no turd goes.
void CShitgunStationery::FireTurd() {
  CEntity *penAim = m_bTargetToPlayer ? GetPlayerEntity(0) : m_penTarget.ep_pen;
  if (penAim == nullptr) return;
  ELaunchTurd eLaunch;
  // A turd ignores contact with its launcher, so naming the owner lets turds get clear of the
  // enemy that carries the gun.
  eLaunch.penLauncher = m_penOwner != nullptr ? m_penOwner.ep_pen : this;
  auto *pei = static_cast<EntityInfo *>(penAim->GetEntityInfo());
  FLOAT3D vAim;
  if (pei != nullptr) GetEntityInfoPosition(penAim, pei->eil_afTargetOffset, vAim);
  else vAim = penAim->GetPlacement().pl_PositionVector;
  eLaunch.fLaunchPitch = m_fFireAngle;
  eLaunch.fSizeRandomizer = m_fTurdSizeRandomizer;
  FLOAT3D vSpread;
  // Each axis, height included, shifts on its own: with a spread of 20, a draw of 0.75 gives (0.75
  // - 0.5) * 2 * 20 = 10 units.
  for (INDEX i = 1; i <= 3; i++) vSpread(i) = (FRnd() - 0.5f) * 2.0f * m_fRandomSpread;
  eLaunch.vTarget = vAim + vSpread * (m_bDirect ? 0.0f : 1.0f);
  eLaunch.fSize = m_fTurdSize;
  eLaunch.bDirect = m_bDirect;
  // The count comes to this station even when an owner is named as launcher, since the limit is
  // tested here.
  eLaunch.penTurdCounter = this;
  CEntity *penTurd = CreateEntity(CPlacement3D(GetPlacement().pl_PositionVector, ANGLE3D(0, 0, 0)), CLASS_TURD);
  // The turd's Main takes its whole setup from this event and throws itself, so every field must
  // be filled by now.
  penTurd->Initialize(eLaunch);
}

BOOL CShitgunStationery::Main(const CEntityEvent &__eeInput) {
  // The hot-spot is settled first because the fall-off is then raised to at least that radius: a
  // hot-spot of 50 with a fall-off of 30 ends as 50 and 50.
  m_fSoundHotSpot = std::max(m_fSoundHotSpot, 0.0f);
  m_fSoundFallOff = std::max(m_fSoundFallOff, m_fSoundHotSpot);
  m_fSoundVolume = std::clamp(m_fSoundVolume, 0.0f, fMaxVolume);
  vl::InitAsEditorOnly(*this, MODEL_GUN, TEXTURE_GUN);
  GetModelObject()->StretchModel(FLOAT3D(4, 4, 4));
  ModelChangeNotify();
  // The rate is a period in seconds, not a number of shots: 0.2 means about five turds a second.
  if (m_fFireRate <= 0) m_fFireRate = fMinFireRate;
  return vl::GoOn(*this, stRunLauncher);
}

BOOL CShitgunStationery::RunLauncher(const CEntityEvent &__eeInput) {
  // Waiting is entered as a call. From there the stages replace one another through Jump instead
  // of calling each other, so repeated starts and stops don't pile up states.
  return vl::CallThen<EEnd>(*this, __eeInput, stWaiting, stFinish);
}

BOOL CShitgunStationery::Finish(const CEntityEvent &__eeInput) {
  Destroy();
  return vl::Done(*this, EVoid());
}

BOOL CShitgunStationery::Waiting(const CEntityEvent &__eeInput) { return vl::WaitForEvents(*this, stWaitForStart); }

// Whatever else comes while it waits is taken and dropped.
BOOL CShitgunStationery::WaitForStart(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<EStart>()) {
    // The auto stop is measured from here. An EStart that comes during firing doesn't reach this
    // branch, so it doesn't extend the time.
    m_tmFireStart = (FLOAT)_pTimer->CurrentTick();
    Jump(stFiring, TRUE, EVoid());
  } else if (__eeInput.Is<EEnvironmentStop>()) {
    Jump(stWaitForTurdsAndDie, TRUE, EVoid());
  }
  return TRUE;
}

BOOL CShitgunStationery::WaitingEnd(const CEntityEvent &__eeInput) { return vl::Done(*this); }

BOOL CShitgunStationery::Firing(const CEntityEvent &__eeInput) {
  // The sound loops across all periods of one round of firing, so it is set up and started here
  // and not with each shot.
  m_soSound.Set3DParameters(m_fSoundFallOff, m_fSoundHotSpot, m_fSoundVolume, 1.0f);
  PlaySound(m_soSound, m_fnmSound, SOF_3D | SOF_LOOP);
  return vl::GoOn(*this, stFiringLoop);
}

// A period: a turd unless there is nothing to aim at or too many are about (the sound is marked while it
// fires none), then the wait, unless the auto stop has come.
BOOL CShitgunStationery::FiringLoop(const CEntityEvent &__eeInput) {
  // With a rate of 0.2 and a randomizer of 0.5, the period falls between 0.1 and 0.3 seconds.
  const FLOAT tmPeriod = m_fFireRate * (1.0f + (FRnd() - 0.5f) * 2.0f * m_fFireRateRandomizer);
  // The count is compared before the shot: with a limit of 100, a turd goes at 99 alive and none
  // at 100.
  if ((m_penTarget != nullptr || m_bTargetToPlayer) && m_iLiveTurds < m_iMaxTurds) {
    m_soSound.so_ulFlags &= ~(ULONG)SOF_PAUSED;
    FireTurd();
  } else {
    m_soSound.so_ulFlags |= SOF_PAUSED;
  }
  // Tested after the shot, so the period that finds the time up has already had its turn. With a
  // start at 10 and a stop time of 3, the first period past 13 ends the firing; zero or less means
  // no auto stop.
  if (m_fAutoStopTime > 0 && m_tmFireStart + m_fAutoStopTime < (FLOAT)_pTimer->CurrentTick()) {
    m_soSound.Stop();
    Jump(stWaiting, TRUE, EVoid());
    return TRUE;
  }
  return vl::WaitFor(*this, tmPeriod, stWaitFiringPeriod);
}

// Whatever else comes while it fires is taken and dropped.
BOOL CShitgunStationery::WaitFiringPeriod(const CEntityEvent &__eeInput) {
  // Takes effect at once, without waiting for the period to run out, and leaves the launcher ready
  // for another EStart.
  if (__eeInput.Is<EStop>()) {
    m_soSound.Stop();
    Jump(stWaiting, TRUE, EVoid());
  } else if (__eeInput.Is<EEnvironmentStop>()) {
    Jump(stWaitForTurdsAndDie, TRUE, EVoid());
  } else {
    vl::OnTimer(*this, __eeInput, stNextPeriod);
  }
  return TRUE;
}

BOOL CShitgunStationery::NextPeriod(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stFiringLoop); }

BOOL CShitgunStationery::FiringEnd(const CEntityEvent &__eeInput) { return vl::Done(*this, EEnd()); }

BOOL CShitgunStationery::WaitForTurdsAndDie(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stTurdsLoop); }

BOOL CShitgunStationery::TurdsLoop(const CEntityEvent &__eeInput) {
  // The flag starts as TRUE and is cleared in WaitTurdsCheck, so at least one check period passes
  // even with no turd alive.
  if (!m_bWaitingForTurds) return vl::GoOn(*this, stTurdsGone);
  return vl::WaitFor(*this, fTurdsCheck, stWaitTurdsCheck);
}

// Whatever else comes while its turds are about is taken and dropped.
BOOL CShitgunStationery::WaitTurdsCheck(const CEntityEvent &__eeInput) {
  vl::OnTimer(*this, __eeInput, stNextTurdsCheck, [&] {
    // A turd that left a stain stays in the count until the stain has faded, some fifteen seconds
    // after its impact.
    if (m_iLiveTurds == 0) m_bWaitingForTurds = FALSE;
  });
  return TRUE;
}

BOOL CShitgunStationery::NextTurdsCheck(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stTurdsLoop); }

BOOL CShitgunStationery::TurdsGone(const CEntityEvent &__eeInput) {
  Destroy();
  return vl::Done(*this, EVoid());
}
