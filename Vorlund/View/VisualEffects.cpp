/*
 * Runs a short chain of states: Main sets up the marker and starts a wait, the timer leads to
 * LevelStarted, and that hands over to Report, which prints once on EBegin and then stays.
 * RenderGameView and GetUsedMemory are called from outside this chain, and both read m_strName.
 */
#include <Vorlund/View/VisualEffects.h>

VL_PROPERTIES(CVisualEffects,
  VL_PROPERTY(STRING, 7, m_strName, "Name", 'N', CTString("VisualEffects")),
  VL_PROPERTY(ENTITYPTR, 8, m_penUnused, "", 0, nullptr))
VL_COMPONENTS(CVisualEffects,
  VL_COMPONENT(MODEL, CVisualEffects::MODEL_MARKER, "EFNMModelsMP\\Editor\\EnvironmentParticlesHolder.mdl"),
  VL_COMPONENT(TEXTURE, CVisualEffects::TEXTURE_MARKER, "EFNMModelsMP\\Editor\\EnvironmentParticlesHolder.tex"),
  VL_COMPONENT(CLASS, CVisualEffects::CLASS_WEAPONS, "EFNMClasses\\AdvancedPlayerWeapons.ecl"))
VL_STATES(CVisualEffects,
  VL_PROCEDURE(Main, 1),
  VL_STEP(WaitForLevelStart, 0x7d630000),
  VL_STEP(LevelStarted, 0x7d630001),
  VL_STEP(Report, 0x7d630002))
VL_CLASS_RECORD(CVisualEffects, vl::names::VisualEffects, "Thumbnails\\EnvironmentParticlesHolder.tbn")

namespace {
constexpr TIME tmLevelStart = 0.1;
// The engine counts the entity; the class adds its own part, a word per level of its procedure stack
// and its name.
constexpr SLONG slOwnMemory = 40;
// With three levels on the stack the class adds 40 + 3 * 4 = 52, plus the length of the name.
constexpr SLONG slPerStackLevel = 4;
constexpr FLOAT fScreenHeight = 360.0f;
}  // namespace

SLONG CVisualEffects::GetUsedMemory() {
  return CRationalEntity::GetUsedMemory() + slOwnMemory + slPerStackLevel * (SLONG)en_stslStateStack.size() +
         m_strName.Length();
}

// The name goes out without alpha: nothing of it shows.
void CVisualEffects::RenderGameView(CDrawPort *pdp, void *pvUserData) {
  CPrintF("Rendering\n");
  if (pdp == nullptr) return;
  // The port is expected locked on entry and is left locked again at the end.
  pdp->Unlock();
  pdp->Lock();
  pdp->SetFont(_pfdDisplayFont);
  // The scale is 1 on a port 360 high and 2 on one 720 high, so the text keeps its share of the
  // height.
  pdp->SetTextScaling((FLOAT)pdp->GetHeight() / fScreenHeight);
  pdp->SetTextAspect(1.0f);
  pdp->PutTextCXY(m_strName, 1, 1, 0xFFFFFF00u);
  pdp->Unlock();
  pdp->Lock();
}

BOOL CVisualEffects::Main(const CEntityEvent &__eeInput) {
  vl::InitAsEditorOnly(*this, MODEL_MARKER, TEXTURE_MARKER);
  return vl::WaitFor(*this, tmLevelStart, stWaitForLevelStart);
}

BOOL CVisualEffects::WaitForLevelStart(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stLevelStarted); }

BOOL CVisualEffects::LevelStarted(const CEntityEvent &__eeInput) { return vl::WaitForEvents(*this, stReport); }

// Takes every event, so that none goes further.
BOOL CVisualEffects::Report(const CEntityEvent &__eeInput) {
  // Later events fall through to the return without printing.
  if (__eeInput.Is<EBegin>()) CPrintF("%s", _pGfx->gl_strDescription);
  return TRUE;
}
