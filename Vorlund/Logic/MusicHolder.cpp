#include <Vorlund/Logic/MusicHolder.h>

VL_PROPERTIES(CMusicHolder,
  VL_PROPERTY(STRING, 1, m_strName, "", 0, CTString("MusicHolder")),
  VL_PROPERTY(ENTITYPTR, 100, m_penBoss, "", 0, nullptr),
  VL_PROPERTY(ENTITYPTR, 102, m_penCounter, "", 0, nullptr),
  VL_PROPERTY(INDEX, 104, m_ctEnemiesInWorld, "", 0, 0),
  VL_PROPERTY(ENTITYPTR, 105, m_penRespawnMarker, "", 0, nullptr),
  VL_PROPERTY(INDEX, 106, m_ctSecretsInWorld, "", 0, 0))
VL_COMPONENTS(CMusicHolder,
  VL_COMPONENT(MODEL, CMusicHolder::MODEL_MUSICHOLDER, "EFNMModels\\Editor\\MusicHolder.mdl"),
  VL_COMPONENT(TEXTURE, CMusicHolder::TEXTURE_MUSICHOLDER, "EFNMModels\\Editor\\MusicHolder.tex"))
VL_STATES(CMusicHolder, VL_PROCEDURE(Main, 1), VL_STEP(WaitForever, 0x00de0001))
VL_CLASS_RECORD(CMusicHolder, vl::names::MusicHolder, "Thumbnails\\MusicHolder.tbn")

namespace {

// A BOOL, INDEX or FLOAT property of another class by its editor name, 0 when it has none.
FLOAT NumberProperty(CEntity *pen, const char *strName) {
  CEntityProperty *pep = pen->PropertyForName(strName);
  if (pep == nullptr) return 0;
  switch (pep->ep_eptType) {
    case CEntityProperty::EPT_BOOL: return (FLOAT)pen->PropertyValue<BOOL>(pep);
    case CEntityProperty::EPT_INDEX: return (FLOAT)pen->PropertyValue<INDEX>(pep);
    case CEntityProperty::EPT_FLOAT: return pen->PropertyValue<FLOAT>(pep);
    default: return 0;
  }
}

}  // namespace

void CMusicHolder::CountEnemiesAndSecrets() {
  m_ctEnemiesInWorld = 0;
  m_ctSecretsInWorld = 0;
  GetWorld()->ForEachEntity([this](CEntity *pen) {
    if (pen->IsDeleted()) return;
    if (pen->IsDerivedFromClass(vl::names::EnemyBase)) {
      if (NumberProperty(pen, "Template") == 0) m_ctEnemiesInWorld++;
    } else if (pen->IsDerivedFromClass(vl::names::Trigger)) {
      if (NumberProperty(pen, "Score") > 0) m_ctSecretsInWorld++;
    }
  });
}

void CMusicHolder::AddFussMaker(CEntity *pen) {
  if (m_cenFussMakers.size() == m_cenFussMakers.capacity()) m_cenFussMakers.reserve(m_cenFussMakers.size() + ctFussGrowth);
  m_cenFussMakers.push_back(pen);
}

void CMusicHolder::RemoveFussMaker(CEntity *pen) {
  for (size_t i = 0; i < m_cenFussMakers.size(); i++) {
    if (m_cenFussMakers[i] != pen) continue;
    m_cenFussMakers[i] = m_cenFussMakers.back();
    m_cenFussMakers.pop_back();
    return;
  }
}

// Counts once at the start and waits; the music channels come with the level logic.
BOOL CMusicHolder::Main(const CEntityEvent &__eeInput) {
  vl::InitAsEditorOnly(*this, MODEL_MUSICHOLDER, TEXTURE_MUSICHOLDER);
  m_cenFussMakers.reserve(ctFussGrowth);
  CountEnemiesAndSecrets();
  return vl::WaitForever(*this);
}
