/*
 * Moves a brush by asking the physics for speeds instead of placing it. Main sets the flags; after
 * a 0.1 s wait the brush joins the movers and enters a loop of three steps: arm a timer, wait on
 * it while answering events, copy the settings to the engine. The desired speeds are written both
 * in PreMoving and in LoopUpdate, and both go through SetDesiredSpeeds, so m_bActive is obeyed on
 * either path.
 */
#include <Vorlund/Movers/MovableBrush.h>
#include <Vorlund/Common/ActiveProcedures.h>

namespace {
constexpr TIME tmStartUpWait = 0.1f;
constexpr TIME tmLoop = 0.05f;
// Pushes what is in its way, in step with the game clock, speeding up by its acceleration; with world
// axes when its translation is not relative.
constexpr ULONG ulPhysicsRelative = EPF_ONBLOCK_PUSH | EPF_RT_SYNCHRONIZED | EPF_MOVABLE;
constexpr ULONG ulPhysicsAbsolute = ulPhysicsRelative | EPF_ABSOLUTETRANSLATE;
// The two words differ by 0x20 alone, the absolute-translate bit.
static_assert(ulPhysicsRelative == 0x80000210 && ulPhysicsAbsolute == 0x80000230);
}  // namespace

// Ids 2 to 7 and 12 to 17 run in the same order, ten apart: Z translation is 4 and its start copy
// 14. The header's nFirstSpeed and nFirstStartSpeed rely on this.
VL_PROPERTIES(CMovableBrush,
  VL_PROPERTY(STRING, 1, m_strName, "Name", 'N', CTString("Movable Brush")),
  VL_PROPERTY(FLOAT, 2, m_fXTranslation, "X Translation", 0, 0.0f),
  VL_PROPERTY(FLOAT, 3, m_fYTranslation, "Y Translation", 0, 0.0f),
  VL_PROPERTY(FLOAT, 4, m_fZTranslation, "Z Translation", 0, 0.0f),
  VL_PROPERTY(FLOAT, 5, m_fHeadingRotation, "Heading Rotation", 0, 0.0f),
  VL_PROPERTY(FLOAT, 6, m_fPitchRotation, "Pitch Rotation", 0, 0.0f),
  VL_PROPERTY(FLOAT, 7, m_fBankingRotation, "Banking Rotation", 0, 0.0f),
  VL_PROPERTY(BOOL, 8, m_bActive, "Active", 0, TRUE),
  VL_PROPERTY(BOOL, 9, m_bZoning, "Zoning", 0, FALSE),
  VL_PROPERTY(BOOL, 10, m_bDynamicShadows, "Dynamic Shadows", 0, FALSE),
  VL_PROPERTY(BOOL, 11, m_bRelativeTranslation, "Relative Translation", 0, TRUE),
  VL_PROPERTY(FLOAT, 12, m_fStartXTranslation, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 13, m_fStartYTranslation, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 14, m_fStartZTranslation, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 15, m_fStartHeadingRotation, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 16, m_fStartPitchRotation, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 17, m_fStartBankingRotation, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 18, m_fAcceleration, "Acceleration", 0, 1000.0f),
  VL_PROPERTY(FLOAT, 19, m_fDeceleration, "Deceleration", 0, 1000.0f),
  VL_PROPERTY_FLAGS(ClasificationBits, 81, m_cbClassificationBits, "Clasification bits", 'C', 0u),
  VL_PROPERTY_FLAGS(VisibilityBits, 82, m_vbVisibilityBits, "Visibility bits", 'V', 0u))
VL_NO_COMPONENTS(CMovableBrush)
VL_STATES(CMovableBrush,
  VL_PROCEDURE(Main, 1),
  VL_STEP(StartUpWait, 0x08350000),
  VL_STEP(JoinMovers, 0x08350001),
  VL_STEP(LoopTimer, 0x08350004),
  VL_STEP(LoopWait, 0x08350002),
  VL_STEP(LoopUpdate, 0x08350003),
  VL_STEP(EndMain, 0x08350005))
VL_CLASS_RECORD(CMovableBrush, vl::names::MovableBrush, "Thumbnails\\MovingBrush.tbn")

void CMovableBrush::SetDesiredSpeeds() {
  if (m_bActive) {
    SetDesiredTranslation(FLOAT3D(m_fXTranslation, m_fYTranslation, m_fZTranslation));
    SetDesiredRotation(ANGLE3D(m_fHeadingRotation, m_fPitchRotation, m_fBankingRotation));
  } else {
    // An inactive brush is asked for zero speed, so it slows by its deceleration instead of
    // keeping the last speeds asked for.
    SetDesiredTranslation(FLOAT3D(0, 0, 0));
    SetDesiredRotation(ANGLE3D(0, 0, 0));
  }
}

// Every tick, so that a change of a speed acts on the next one.
void CMovableBrush::PreMoving() {
  SetDesiredSpeeds();
  CMovableBrushEntity::PreMoving();
}

BOOL CMovableBrush::Main(const CEntityEvent &__eeInput) {
  InitAsBrush();
  SetPhysicsFlags(ulPhysicsRelative);
  SetCollisionFlags(ECF_BRUSH_SOLID);
  // Copied once, before the loop runs, so later changes of the speeds leave the start values
  // intact.
  m_fStartXTranslation = m_fXTranslation;
  m_fStartYTranslation = m_fYTranslation;
  m_fStartZTranslation = m_fZTranslation;
  m_fStartHeadingRotation = m_fHeadingRotation;
  m_fStartPitchRotation = m_fPitchRotation;
  m_fStartBankingRotation = m_fBankingRotation;
  // Zoning and dynamic shadows are read here and not in the loop; each bit is set or cleared
  // explicitly, whatever the flags held before.
  SetFlags(m_bZoning ? GetFlags() | ENF_ZONING : GetFlags() & ~ENF_ZONING);
  SetFlags(m_bDynamicShadows ? GetFlags() | ENF_DYNAMICSHADOWS : GetFlags() & ~ENF_DYNAMICSHADOWS);
  ForceFullStop();
  return vl::WaitFor(*this, tmStartUpWait, stStartUpWait);
}

BOOL CMovableBrush::StartUpWait(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stJoinMovers); }

BOOL CMovableBrush::JoinMovers(const CEntityEvent &__eeInput) {
  // Kept out of the loop, which returns to LoopTimer, so the brush joins once per run of Main.
  AddToMovers();
  return vl::GoOn(*this, stLoopTimer);
}

BOOL CMovableBrush::LoopTimer(const CEntityEvent &__eeInput) { return vl::WaitFor(*this, tmLoop, stLoopWait); }

BOOL CMovableBrush::LoopWait(const CEntityEvent &__eeInput) {
  // An event that Switched takes ends here; the rest go to OnTimer, which leads on to LoopUpdate.
  if (vl::active::Switched(*this, __eeInput)) return TRUE;
  return vl::OnTimer(*this, __eeInput, stLoopUpdate);
}

// The settings that are not read every tick take effect here, within 0.05 s.
BOOL CMovableBrush::LoopUpdate(const CEntityEvent &__eeInput) {
  en_fAcceleration = m_fAcceleration;
  en_fDeceleration = m_fDeceleration;
  // Replaces the whole flag word, so a physics flag added elsewhere is lost here. Main starts with
  // the relative word; the setting is first read here, about 0.15 s later (0.1 + 0.05).
  SetPhysicsFlags(m_bRelativeTranslation ? ulPhysicsRelative : ulPhysicsAbsolute);
  SetDesiredSpeeds();
  return vl::GoOn(*this, stLoopTimer);
}

BOOL CMovableBrush::EndMain(const CEntityEvent &__eeInput) { return vl::Done(*this); }
