#include <Vorlund/Movers/SurveillanceBrush.h>
#include <cmath>

namespace {
constexpr TIME tmStartUpWait = 0.1f;
// A speed of 0 or below would divide the turn by nothing.
constexpr FLOAT fSpeedIfNone = 0.1f;
// A brush that turns in step with the game clock and pushes what it turns into.
constexpr ULONG ulPhysics = EPF_ONBLOCK_PUSH | EPF_RT_SYNCHRONIZED | EPF_ABSOLUTETRANSLATE | EPF_MOVABLE;
static_assert(ulPhysics == 0x80000230);
}  // namespace

VL_PROPERTIES(CSurveillanceBrush,
  VL_PROPERTY(STRING, 1, m_strName, "Name", 'N', CTString("Surveillance Brush")),
  VL_PROPERTY(BOOL, 2, m_bAutostart, "Autostart", 0, TRUE),
  VL_PROPERTY(FLOAT, 4, m_fRotationSpeed, "Rotation speed", 0, 0.5f),
  VL_PROPERTY(FLOAT, 5, m_fRotationLatency, "Rotation latency", 0, 0.5f),
  VL_PROPERTY(BOOL, 6, m_bDynamicShadows, "Dynamic Shadows", 0, FALSE),
  VL_PROPERTY_FLAGS(ClasificationBits, 7, m_cbClassificationBits, "Clasification bits", 'C', 0u),
  VL_PROPERTY_FLAGS(VisibilityBits, 8, m_vbVisibilityBits, "Visibility bits", 'V', 0u),
  VL_PROPERTY(BOOL, 9, m_bHeadingOnly, "Heading only", 0, TRUE))
VL_NO_COMPONENTS(CSurveillanceBrush)
VL_STATES(CSurveillanceBrush,
  VL_PROCEDURE(Main, 1),
  VL_STEP(StartUpWait, 0x102d0000),
  VL_STEP(JoinMovers, 0x102d0001),
  VL_STEP(Watch, 0x102d0002),
  VL_STEP(NextAim, 0x102d0003),
  VL_STEP(WatchLoop, 0x102d0004),
  VL_STEP(EndMain, 0x102d0005))
VL_CLASS_RECORD(CSurveillanceBrush, vl::names::SurveillanceBrush, "Thumbnails\\MovingBrush.tbn")

ULONG CSurveillanceBrush::GetVisTweaks() { return m_cbClassificationBits | m_vbVisibilityBits; }

CEntity *CSurveillanceBrush::ChoosePlayer() {
  INDEX ctPlayers = 0;
  for (INDEX i = 0; i < GetMaxPlayers(); i++) {
    if (GetPlayerEntity(i) != nullptr) ctPlayers++;
  }
  if (ctPlayers == 0) return GetPlayerEntity(0);
  INDEX iChosen = (INDEX)(IRnd() % (ULONG)ctPlayers);
  for (INDEX i = 0; i < GetMaxPlayers(); i++) {
    CEntity *pen = GetPlayerEntity(i);
    if (pen != nullptr && iChosen-- == 0) return pen;
  }
  return nullptr;
}

// Slot 0 empty means no aim at all, whoever else plays: the brush turns on as it turned.
void CSurveillanceBrush::Aim() {
  if (!m_bAutostart || GetPlayerEntity(0) == nullptr) return;
  CEntity *penPlayer = ChoosePlayer();
  if (penPlayer == nullptr) return;
  CPlacement3D plPlayer = penPlayer->GetPlacement();
  plPlayer.AbsoluteToRelative(GetPlacement());
  const FLOAT fDistance = plPlayer.pl_PositionVector.Length();
  // A player inside the brush's origin gives no way to turn.
  if (!(fDistance > 0)) return;
  ANGLE3D a;
  DirectionVectorToAngles(plPlayer.pl_PositionVector / fDistance, a);
  const FLOAT fRate = 1.0f / m_fRotationSpeed;
  SetDesiredRotation(m_bHeadingOnly ? ANGLE3D(a(1) * fRate, 0, 0) : a * fRate);
}

BOOL CSurveillanceBrush::Main(const CEntityEvent &__eeInput) {
  InitAsBrush();
  SetPhysicsFlags(ulPhysics);
  SetCollisionFlags(ECF_BRUSH_SOLID);
  SetFlags(GetFlags() & ~ENF_ZONING);
  SetFlags(m_bDynamicShadows ? GetFlags() | ENF_DYNAMICSHADOWS : GetFlags() & ~ENF_DYNAMICSHADOWS);
  if (!(m_fRotationSpeed > 0)) m_fRotationSpeed = fSpeedIfNone;
  ForceFullStop();
  return vl::WaitFor(*this, tmStartUpWait, stStartUpWait);
}

BOOL CSurveillanceBrush::StartUpWait(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stJoinMovers); }

BOOL CSurveillanceBrush::JoinMovers(const CEntityEvent &__eeInput) {
  AddToMovers();
  return vl::GoOn(*this, stWatchLoop);
}

// A latency of 0 or below would set a timer already due: the brush aims once a tick at most.
BOOL CSurveillanceBrush::WatchLoop(const CEntityEvent &__eeInput) {
  const TIME tmLatency = m_fRotationLatency > CTimer::TickQuantum ? (TIME)m_fRotationLatency : CTimer::TickQuantum;
  return vl::WaitFor(*this, tmLatency, stWatch);
}

// Each wait begins with an aim; every event is taken.
BOOL CSurveillanceBrush::Watch(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<EBegin>()) {
    Aim();
  } else if (__eeInput.Is<EStop>()) {
    ForceFullStop();
    m_bAutostart = FALSE;
  } else if (__eeInput.Is<EStart>()) {
    m_bAutostart = TRUE;
  } else {
    vl::OnTimer(*this, __eeInput, stNextAim);
  }
  return TRUE;
}

BOOL CSurveillanceBrush::NextAim(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stWatchLoop); }

// The watch never ends.
BOOL CSurveillanceBrush::EndMain(const CEntityEvent &__eeInput) { return vl::Done(*this); }
