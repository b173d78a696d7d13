#include <Vorlund/Logic/TestEntity.h>
#include <Vorlund/View/RenderTarget.h>
#include <Vorlund/World/Marker.h>

VL_PROPERTIES(CTestEntity,
  VL_PROPERTY(STRING, 1, m_strName, "Name", 'N', CTString("Test")),
  VL_PROPERTY(STRING, 3, m_strDescription, "", 0, CTString("")),
  VL_PROPERTY_X(ENTITYPTR, nullptr, 2, m_penTarget, "Target", 'T', 0x007F00FFu, 0, nullptr))
VL_COMPONENTS(CTestEntity,
  VL_COMPONENT(MODEL, CTestEntity::MODEL_TEST, "EFNMModels\\Editor\\Axis.mdl"),
  VL_COMPONENT(TEXTURE, CTestEntity::TEXTURE_TEST, "EFNMModels\\Editor\\Vector.tex"))
VL_STATES(CTestEntity, VL_PROCEDURE(Main, 1))
// The alternate player it makes draws through the off-screen render target, whose GL entry points are
// loaded here when a context is current (the target's first prepare loads them otherwise).
VL_CLASS_RECORD(CTestEntity, vl::names::TestEntity, "Thumbnails\\Marker.tbn", .dec_OnInitClass = &RenderTarget_InitGLEWWhereLoaded)

namespace {
constexpr char strAltPlayerClass[] = "Classes\\AltPlayer.ecl";
}  // namespace

SLONG CTestEntity::GetUsedMemory() {
  SLONG slUsed = CEntity::GetUsedMemory() + (SLONG)(sizeof(CTestEntity) - sizeof(CEntity));
  return slUsed + m_strName.Length() + m_strDescription.Length();
}

const CTString &CTestEntity::GetDescription() const { return CMarker::DescribeTarget(m_strDescription, m_penTarget); }

BOOL CTestEntity::Main(const CEntityEvent &__eeInput) {
  vl::InitAsEditorOnly(*this, MODEL_TEST, TEXTURE_TEST);
  return TRUE;
}

BOOL CTestEntity::HandleEvent(const CEntityEvent &ee) {
  if (ee.Is<ETrigger>()) CreateAltPlayer();
  return CEntity::HandleEvent(ee);
}

// Without player 0 there is nowhere to put one. A class that cannot be made is told on the console.
void CTestEntity::CreateAltPlayer() {
  try {
    CEntity *penPlayer = GetPlayerEntity(0);
    if (penPlayer == nullptr || GetWorld() == nullptr) return;
    CEntity *penAlt = GetWorld()->CreateEntity_t(penPlayer->GetPlacement(), CTFileName(strAltPlayerClass));
    penAlt->Initialize(EVoid());
  } catch (const CEngineError &err) {
    CPrintF("%s\n", err.what());
  }
}
