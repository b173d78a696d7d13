// The flashlight: its tables, its switching on and off, and each tick of its reminder, which moves the
// light to the weapons' aim point and lights it by that point's distance from the player.
#include <Vorlund/CutScenes/PlayerAddOns.h>
#include <Vorlund/Common/SpawnHelpers.h>
#include <Vorlund/Weapons/PlayerWeapons.h>
#include <Vorlund/World/Light.h>
#include <algorithm>
#include <cstddef>

VL_PROPERTIES(CFlashlight,
  VL_PROPERTY(STRING, 1, m_strName, "Name", 'N', CTString("Flashlight")),
  VL_PROPERTY(ENTITYPTR, 2, m_penWeapons, "", 0, nullptr),
  VL_PROPERTY(ENTITYPTR, 3, m_penPlayer, "", 0, nullptr),
  VL_PROPERTY(ENTITYPTR, 4, m_penLight, "Light", 0, nullptr),
  VL_PROPERTY(ENTITYPTR, 5, m_penReminder, "", 0, nullptr),
  VL_PROPERTY(COLOR, 6, m_colNear, "Color near", 0, 0x7F7F7F00u),
  VL_PROPERTY(COLOR, 7, m_colFar, "Color far", 0, 0x3F3F3F00u),
  VL_PROPERTY(RANGE, 8, m_rNear, "Range near", 0, 8.0f),
  VL_PROPERTY(RANGE, 9, m_rFar, "Range far", 0, 20.0f),
  VL_PROPERTY(FLOAT, 10, m_fFallOffNear, "Fall off near", 0, 4.0f),
  VL_PROPERTY(FLOAT, 11, m_fFallOffFar, "Fall off far", 0, 10.0f),
  VL_PROPERTY(FLOAT, 12, m_fHotSpotNear, "Hot spot near", 0, 1.0f),
  VL_PROPERTY(FLOAT, 13, m_fHotSpotFar, "Hot spot far", 0, 4.0f))
VL_COMPONENTS(CFlashlight,
  VL_COMPONENT(MODEL, CFlashlight::MODEL_FLASHLIGHT, "EFNMModels\\Editor\\SpotLight.mdl"),
  VL_COMPONENT(TEXTURE, CFlashlight::TEXTURE_FLASHLIGHT, "EFNMModels\\Editor\\SpotLight.tex"))
VL_STATES_SHARING(CFlashlight, vl::addons,
  VL_PROCEDURE(Main, 1),
  VL_SHARED_STEP(WaitBeforeOrders, 0x106e0000),
  VL_SHARED_STEP(WaitForOrders, 0x106e0001))
VL_CLASS_RECORD(CFlashlight, vl::names::Flashlight, "Thumbnails\\Light.tbn")

namespace {

constexpr TIME TM_BEFORE_ORDERS = 0.1f;
constexpr FLOAT TM_TICK = 0.05f;
constexpr INDEX REMINDER_VALUE = 0;

// What the light is given at one distance.
struct Beam {
  COLOR b_col;
  FLOAT b_fFallOff;
  FLOAT b_fHotSpot;
};

// Each byte of the colour on its own, truncated toward zero.
COLOR BlendColor(COLOR colNear, COLOR colFar, FLOAT t) {
  COLOR col = 0;
  for (INDEX iShift = 0; iShift < 32; iShift += 8) {
    const FLOAT fNear = (FLOAT)((colNear >> iShift) & 0xFF);
    const FLOAT fFar = (FLOAT)((colFar >> iShift) & 0xFF);
    col |= (COLOR)(INDEX)(fNear + t * (fFar - fNear)) << iShift;
  }
  return col;
}

Beam Blend(const Beam &bNear, const Beam &bFar, FLOAT t) {
  return Beam{.b_col = BlendColor(bNear.b_col, bFar.b_col, t),
              .b_fFallOff = bNear.b_fFallOff + (bFar.b_fFallOff - bNear.b_fFallOff) * t,
              .b_fHotSpot = bNear.b_fHotSpot + (bFar.b_fHotSpot - bNear.b_fHotSpot) * t};
}

CLight *LightOf(const CEntityPointer &pen) { return vl::addons::IsGone(pen) ? nullptr : vl::OfClass<CLight>(pen); }

// The light takes its animations again and, when it has none, the colours, and rebuilds its source from
// its properties: that rebuild is what makes the new colour, fall-off and hot-spot shine.
void ChangeLight(CLight &li) {
  EChangeAnim eChange;
  eChange.iLightAnim = li.m_iLightAnimation;
  eChange.iAmbientLightAnim = li.m_iAmbientLightAnimation;
  eChange.bLightLoop = TRUE;
  eChange.bAmbientLightLoop = TRUE;
  eChange.colAmbient = li.m_colDirectionalAmbient;
  eChange.colDiffuse = li.m_colColor;
  li.SendEvent(eChange);
}

}  // namespace

void CFlashlight::Write_t(CTStream *ostr) {
  vl::addons::WriteDeadChunk_t(*ostr);
  CRationalEntity::Write_t(ostr);
}

void CFlashlight::Read_t(CTStream *istr) {
  vl::addons::ReadDeadChunk_t(*istr);
  CRationalEntity::Read_t(istr);
}

SLONG CFlashlight::GetUsedMemory() {
  return CRationalEntity::GetUsedMemory() + (SLONG)(sizeof(CFlashlight) - sizeof(CRationalEntity)) + m_strName.Length();
}

BOOL CFlashlight::IsTargetValid(SLONG slPropertyOffset, CEntity *penTarget) {
  if (slPropertyOffset == (SLONG)offsetof(CFlashlight, m_penLight)) {
    return penTarget != nullptr && penTarget->IsOfClass(vl::names::Light);
  }
  return CRationalEntity::IsTargetValid(slPropertyOffset, penTarget);
}

// The far range is not tested on its own: a negative one follows the near range up to 0.
void CFlashlight::ValidateRanges() {
  m_rNear = std::max(m_rNear, 0.0f);
  if (m_rNear > m_rFar) m_rFar = m_rNear;
  for (FLOAT *pf : {&m_fFallOffNear, &m_fFallOffFar, &m_fHotSpotNear, &m_fHotSpotFar}) *pf = std::max(*pf, 0.0f);
}

void CFlashlight::SwitchOn() {
  const EStop eStop;
  GetWorld()->ForEachEntity([&](CEntity *pen) {
    if (pen != this && pen->IsOfClass(vl::names::Flashlight)) pen->SendEvent(eStop);
  });
  if (vl::addons::IsGone(m_penReminder)) m_penReminder = SpawnCyclicReminder(this, TM_TICK, REMINDER_VALUE);
}

// The light goes dark where it stands, its fall-off and hot-spot as last set.
void CFlashlight::SwitchOff() {
  if (m_penReminder != nullptr) {
    m_penReminder->Destroy();
    m_penReminder = nullptr;
  }
  if (CLight *pli = LightOf(m_penLight)) {
    pli->m_colColor = 0;
    ChangeLight(*pli);
  }
}

void CFlashlight::EnterOrders() {
  vl::addons::SearchIfGone(*this, m_penPlayer, m_penWeapons);
}

// A tick that has just found them goes on at once.
void CFlashlight::ReminderTick() {
  vl::addons::SearchIfGone(*this, m_penPlayer, m_penWeapons);
  CPlayerWeapons *ppw = vl::DerivedOf<CPlayerWeapons>(m_penWeapons);
  CLight *pli = LightOf(m_penLight);
  if (ppw == nullptr || vl::addons::IsGone(m_penWeapons) || vl::addons::IsGone(m_penPlayer) || pli == nullptr) return;

  const FLOAT3D vAim = ppw->m_vTargetHitPoint;
  const FLOAT fDistance = (vAim - m_penPlayer->GetPlacement().pl_PositionVector).Length();
  pli->SetPlacement(CPlacement3D(vAim, ANGLE3D(0, 0, 0)));

  const Beam bNear{.b_col = m_colNear, .b_fFallOff = m_fFallOffNear, .b_fHotSpot = m_fHotSpotNear};
  const Beam bFar{.b_col = m_colFar, .b_fFallOff = m_fFallOffFar, .b_fHotSpot = m_fHotSpotFar};
  // Between the ranges only when they differ: equal ones have no between, so nothing divides by 0.
  const Beam b = fDistance <= m_rNear  ? bNear
                 : fDistance >= m_rFar ? bFar
                                       : Blend(bNear, bFar, (fDistance - m_rNear) / (m_rFar - m_rNear));
  pli->m_colColor = b.b_col;
  pli->m_rFallOff = b.b_fFallOff;
  pli->m_rHotSpot = b.b_fHotSpot;
  ChangeLight(*pli);
}

BOOL CFlashlight::Main(const CEntityEvent &__eeInput) {
  vl::InitAsEditorOnly(*this, MODEL_FLASHLIGHT, TEXTURE_FLASHLIGHT);
  ValidateRanges();
  return vl::WaitFor(*this, TM_BEFORE_ORDERS, stWaitBeforeOrders);
}
