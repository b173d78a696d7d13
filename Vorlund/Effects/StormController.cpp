#include <Vorlund/Effects/StormController.h>
#include <Vorlund/Common/EventRouting.h>
#include <Vorlund/World/WorldSettingsController.h>
#include <cfloat>

// The lightnings as one array member: "Lightning 1" to "Lightning 20" on IDs running from n 10, the
// first six with shortcuts.
#define VL_STORM_LIGHTNING(n, i, strName, chKey) \
  VL_PROPERTY_AT(ENTITYPTR, nullptr, n, m_apenLightnings, i, strName, chKey, vl::DefaultColor(strName), nullptr)

VL_PROPERTIES(CStormController,
  VL_PROPERTY_PTR(CWorldSettingsController, 0x01, m_penWSC, "", 0),
  VL_PROPERTY(STRING, 0x02, m_strName, "Name", 'N', CTString("Storm controller")),
  VL_PROPERTY(FLOAT, 0x03, m_fReserved, "", 0, 0.0f),
  VL_PROPERTY(BOOL, 0x04, m_bStormActive, "", 0, FALSE),
  VL_PROPERTY(FLOAT, 0x05, m_tmNextLightning, "", 0, 0.0f),
  VL_STORM_LIGHTNING(0x0A, 0, "Lightning 1", 'T'),
  VL_STORM_LIGHTNING(0x0B, 1, "Lightning 2", 'Y'),
  VL_STORM_LIGHTNING(0x0C, 2, "Lightning 3", 'U'),
  VL_STORM_LIGHTNING(0x0D, 3, "Lightning 4", 'I'),
  VL_STORM_LIGHTNING(0x0E, 4, "Lightning 5", 'O'),
  VL_STORM_LIGHTNING(0x0F, 5, "Lightning 6", 'P'),
  VL_STORM_LIGHTNING(0x10, 6, "Lightning 7", 0),
  VL_STORM_LIGHTNING(0x11, 7, "Lightning 8", 0),
  VL_STORM_LIGHTNING(0x12, 8, "Lightning 9", 0),
  VL_STORM_LIGHTNING(0x13, 9, "Lightning 10", 0),
  VL_STORM_LIGHTNING(0x14, 10, "Lightning 11", 0),
  VL_STORM_LIGHTNING(0x15, 11, "Lightning 12", 0),
  VL_STORM_LIGHTNING(0x16, 12, "Lightning 13", 0),
  VL_STORM_LIGHTNING(0x17, 13, "Lightning 14", 0),
  VL_STORM_LIGHTNING(0x18, 14, "Lightning 15", 0),
  VL_STORM_LIGHTNING(0x19, 15, "Lightning 16", 0),
  VL_STORM_LIGHTNING(0x1A, 16, "Lightning 17", 0),
  VL_STORM_LIGHTNING(0x1B, 17, "Lightning 18", 0),
  VL_STORM_LIGHTNING(0x1C, 18, "Lightning 19", 0),
  VL_STORM_LIGHTNING(0x1D, 19, "Lightning 20", 0),
  VL_PROPERTY(FLOAT, 0x28, m_tmStormAppear, "Storm appear time", 0, 10.0f),
  VL_PROPERTY(FLOAT, 0x29, m_tmStormDisappear, "Storm disappear time", 0, 10.0f),
  VL_PROPERTY(FLOAT, 0x2A, m_tmFirstLightningDelay, "First lightning delay", 0, 10.0f),
  VL_PROPERTY(FLOAT, 0x2B, m_tmMaxLightningPeriod, "Max lightning period", 0, 10.0f),
  VL_PROPERTY(FLOAT, 0x2C, m_tmMinLightningPeriod, "Min lightning period", 0, 1.0f),
  VL_PROPERTY(FLOAT, 0x2D, m_tmMaxStormPowerTime, "Max storm power time", 0, 120.0f),
  VL_PROPERTY(COLOR, 0x32, m_colBlendStart, "Color blend start", 'B', 0xFFFFFF00u),
  VL_PROPERTY(COLOR, 0x33, m_colBlendStop, "Color blend stop", 0, 0xFFFFFFFFu),
  VL_PROPERTY(COLOR, 0x34, m_colShadeStart, "Color shade start", 'S', 0xFFFFFFFFu),
  VL_PROPERTY(COLOR, 0x35, m_colShadeStop, "Color shade stop", 0, 0x7F7F7FFFu))
VL_COMPONENTS(CStormController,
  VL_COMPONENT(MODEL, CStormController::MODEL_STORM_CONTROLLER, "EFNMModels\\Editor\\StormController.mdl"),
  VL_COMPONENT(TEXTURE, CStormController::TEXTURE_STORM_CONTROLLER, "EFNMModels\\Editor\\StormController.tex"))
VL_STATES(CStormController,
  VL_PROCEDURE(Main, 1),
  VL_STEP(WaitSetUp, 0x025e0001),
  VL_STEP(MainLoop, 0x025e0002),
  VL_PROCEDURE(Storm, 0x025e0003),
  VL_STEP(WaitStormAppear, 0x025e0004),
  VL_STEP(StormLoop, 0x025e0005),
  VL_STEP(CheckLightningTime, 0x025e0006),
  VL_STEP(WaitLightningTime, 0x025e0007),
  VL_STEP(WaitLastTick, 0x025e0008))
VL_CLASS_RECORD(CStormController, vl::names::StormController, "Thumbnails\\StormController.tbn")

namespace {

using S = CStormController;

// The set-up waits for the level's other entities to start, the controller among them.
constexpr TIME SET_UP_WAIT = 0.1f;
// A storm that EStart begins waits this long, whatever its appear time, before it times its first strike.
constexpr TIME STORM_OPENING = 10.0f;
// A storm without an end yet.
constexpr FLOAT STORM_ENDLESS = 1000000.0f;
// After EEnvironmentStart, the first strike; EEnvironmentStop puts the next one off by this.
constexpr TIME FULL_STORM_FIRST_STRIKE = 2.0f;
constexpr TIME STRIKE_POSTPONED = 1.0f;
// A period varies by an eighth either way at random, and not at all at full power.
constexpr FLOAT PERIOD_SPREAD = 0.25f;

FLOAT Now() { return (FLOAT)_pTimer->CurrentTick(); }

}  // namespace

static_assert(S::MODEL_STORM_CONTROLLER == (606 << 8) + 1 && S::TEXTURE_STORM_CONTROLLER == (606 << 8) + 2);

INDEX CStormController::CountStormLightnings() const {
  INDEX ct = 0;
  while (ct < ctLightnings && m_apenLightnings[ct] != nullptr) ct++;
  return ct;
}

CWorldSettingsController *CStormController::Controller() const {
  return vl::OfClass<CWorldSettingsController>(m_penWSC.ep_pen);
}

BOOL CStormController::StormGoesOn() const {
  const CWorldSettingsController *pwsc = Controller();
  return m_bStormActive && pwsc != nullptr && Now() < pwsc->m_tmStormFinish + m_tmStormDisappear;
}

// The power ramps up from "First lightning delay" after the storm's start over "Max storm power time".
void CStormController::StrikeOrEnd() {
  const CWorldSettingsController *pwsc = Controller();
  const FLOAT tmNow = Now();
  if (pwsc == nullptr || tmNow > pwsc->m_tmStormFinish - m_tmStormDisappear) {
    m_bStormActive = FALSE;
    return;
  }
  const FLOAT tmRampFrom = pwsc->m_tmStormBegin + m_tmFirstLightningDelay;
  const FLOAT tmRampTo = tmRampFrom + m_tmMaxStormPowerTime;
  FLOAT fPower = 0.0f;
  if (tmNow >= tmRampTo) fPower = 1.0f;
  else if (tmNow > tmRampFrom) fPower = (tmNow - tmRampFrom) / (tmRampTo - tmRampFrom);
  const DOUBLE fSpread = (FRnd() - 0.5f) * PERIOD_SPREAD + 1.0f;
  const DOUBLE tmPeriod = fSpread * ((DOUBLE)m_tmMaxLightningPeriod - m_tmMinLightningPeriod) * (1.0f - fPower) +
                          m_tmMinLightningPeriod;
  // Periods near the largest floats would overflow the time into infinity, which no save can hold: such a
  // storm strikes no more, at the latest time a float holds.
  m_tmNextLightning = (FLOAT)Clamp(tmNow + tmPeriod, -(DOUBLE)FLT_MAX, (DOUBLE)FLT_MAX);
  const INDEX ct = CountStormLightnings();
  if (ct <= 0) return;
  // IRnd is unsigned: the remainder is taken of the unsigned value.
  SendToTarget(m_apenLightnings[IRnd() % (ULONG)ct], EET_TRIGGER, nullptr);
}

// ---- set-up and the main loop

BOOL CStormController::Main(const CEntityEvent &__eeInput) {
  for (CEntityPointer &pen : m_apenLightnings) {
    if (pen == nullptr || pen->IsOfClass(vl::names::Lightning)) continue;
    WarningMessage("Target '%s' is not of class Lightning!", pen->GetName().c_str());
    pen = nullptr;
  }
  InitAsEditorModel();
  SetPhysicsFlags(0);
  SetCollisionFlags(0);
  SetModel(MODEL_STORM_CONTROLLER);
  SetModelMainTexture(TEXTURE_STORM_CONTROLLER);
  return vl::WaitFor(*this, SET_UP_WAIT, stWaitSetUp);
}

// Without the controller there is no sky to darken: the storm stays inert, and says nothing.
BOOL CStormController::WaitSetUp(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, [&] {
    m_penWSC = GetWSC(this);
    CWorldSettingsController *pwsc = Controller();
    if (pwsc == nullptr) return vl::Done(*this);
    pwsc->m_colSkyBlendFrom = m_colBlendStart;
    pwsc->m_colSkyBlendTo = m_colBlendStop;
    pwsc->m_colSkyShadeFrom = m_colShadeStart;
    pwsc->m_colSkyShadeTo = m_colShadeStop;
    pwsc->m_tmStormFadeIn = m_tmStormAppear;
    pwsc->m_tmStormFadeOut = m_tmStormDisappear;
    m_bStormActive = FALSE;
    return vl::WaitForEvents(*this, stMainLoop);
  });
}

// The storm's waits pass their other events down here. A call made here ends the storm procedure under
// way first, so a storm started at full strength during a storm replaces it and is not nested in it.
BOOL CStormController::MainLoop(const CEntityEvent &__eeInput) {
  CWorldSettingsController *pwsc = Controller();
  if (pwsc == nullptr) return TRUE;
  const FLOAT tmNow = Now();
  if (__eeInput.Is<EStop>()) {
    if (m_bStormActive) pwsc->m_tmStormFinish = tmNow;
  } else if (__eeInput.Is<EStart>()) {
    if (!m_bStormActive) {
      pwsc->m_tmStormBegin = tmNow;
      pwsc->m_tmStormFinish = STORM_ENDLESS;
      m_bStormActive = TRUE;
      Call(stStorm, TRUE, EVoid());
    }
  } else if (__eeInput.Is<EEnvironmentStart>()) {
    // The sky is fully dark at once.
    pwsc->m_tmStormBegin = tmNow - m_tmStormAppear;
    pwsc->m_tmStormFinish = STORM_ENDLESS;
    m_bStormActive = TRUE;
    m_tmNextLightning = tmNow + FULL_STORM_FIRST_STRIKE;
    Call(stStormLoop, TRUE, EVoid());
  }
  return TRUE;
}

// ---- the storm

BOOL CStormController::Storm(const CEntityEvent &__eeInput) {
  return vl::WaitFor(*this, STORM_OPENING, stWaitStormAppear);
}

// The first strike is counted from now: as a game time of its own the sum would lie in the past in any
// level that has run longer than it.
BOOL CStormController::WaitStormAppear(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, [&] {
    m_tmNextLightning = Now() + m_tmStormAppear + m_tmFirstLightningDelay;
    return vl::GoOn(*this, stStormLoop);
  });
}

BOOL CStormController::StormLoop(const CEntityEvent &__eeInput) {
  if (StormGoesOn()) return vl::GoOn(*this, stCheckLightningTime);
  m_bStormActive = FALSE;
  return vl::Done(*this);
}

// Tick by tick until the next strike is due or the storm is over, then one tick more.
BOOL CStormController::CheckLightningTime(const CEntityEvent &__eeInput) {
  const SLONG slWait = Now() < m_tmNextLightning && StormGoesOn() ? stWaitLightningTime : stWaitLastTick;
  return vl::WaitFor(*this, CTimer::TickQuantum, slWait);
}

BOOL CStormController::WaitLightningTime(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<EEnvironmentStop>()) {
    m_tmNextLightning += STRIKE_POSTPONED;
    return TRUE;
  }
  return vl::OnTimer(*this, __eeInput, stCheckLightningTime);
}

BOOL CStormController::WaitLastTick(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, [&] {
    StrikeOrEnd();
    return vl::GoOn(*this, stStormLoop);
  });
}
