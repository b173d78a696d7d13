#include <Vorlund/Enemies/Framework/NavigationMarker.h>
#include <Vorlund/Enemies/Framework/PathFinding.h>
#include <Vorlund/World/Marker.h>
#include <algorithm>

VL_PROPERTIES(CNavigationMarker,
  VL_PROPERTY(STRING, 1, m_strName, "Name", 'N', "Marker"),
  VL_PROPERTY(RANGE, 2, m_fMarkerRange, "Marker Range", 'M', 1.0f),
  VL_PROPERTY_ARRAY(ENTITYPTR, 100, m_apenTarget, "Target", 'T', 6, nullptr))
VL_COMPONENTS(CNavigationMarker,
  VL_COMPONENT(MODEL, CNavigationMarker::MODEL_MARKER, "EFNMModels\\Editor\\NavigationMarker.mdl"),
  VL_COMPONENT(TEXTURE, CNavigationMarker::TEXTURE_MARKER, "EFNMModels\\Editor\\NavigationMarker.tex"))
VL_STATES(CNavigationMarker, VL_PROCEDURE(Main, 1))
VL_CLASS_RECORD(CNavigationMarker, vl::names::NavigationMarker, "Thumbnails\\NavigationMarker.tbn")

namespace {
// Every marker is a rock that is seen and aimed at one unit up its own axis.
EntityInfo _eiNavigationMarker = {EIBT_ROCK, 10.0f, {0, 1.0f, 0}, {0, 1.0f, 0}};
constexpr FLOAT fEditorStretch = 0.25f;
}  // namespace

CNavigationMarker::~CNavigationMarker() {
  if (m_ppnNode != nullptr) m_ppnNode->pn_pnmMarker = nullptr;
  NavigationMarkersChanged();
}

// A node lives only within one search, so a loaded marker has none.
void CNavigationMarker::Read_t(CTStream *istr) {
  CEntity::Read_t(istr);
  m_ppnNode = nullptr;
  NavigationMarkersChanged();
}

// Creation places a marker too, so the index learns of new markers here.
void CNavigationMarker::SetPlacement_internal(const CPlacement3D &plNew, const FLOATmatrix3D &mRotation, BOOL bNear) {
  CEntity::SetPlacement_internal(plNew, mRotation, bNear);
  NavigationMarkersChanged();
}

// A marker that is destroyed ends first.
void CNavigationMarker::OnEnd() {
  NavigationMarkersChanged();
  CEntity::OnEnd();
}

const CTString &CNavigationMarker::GetName() const { return m_strName; }
const CTString &CNavigationMarker::GetDescription() const { return m_strName; }
CEntity *CNavigationMarker::GetTarget() const { return m_apenTarget[0].ep_pen; }
BOOL CNavigationMarker::IsTargetable() const { return TRUE; }
BOOL CNavigationMarker::IsMarker() const { return TRUE; }

BOOL CNavigationMarker::MovesByTargetedRoute(CTString &strTargetProperty) const {
  return CMarker::TargetedRoute(strTargetProperty, "Target 0");
}

BOOL CNavigationMarker::DropsMarker(CTFileName &fnmMarkerClass, CTString &strTargetProperty) const {
  return CMarker::TargetedRoute(fnmMarkerClass, strTargetProperty, "Classes\\NavigationMarker.ecl", "Target 0");
}

void *CNavigationMarker::GetEntityInfo() { return &_eiNavigationMarker; }

CEntityPointer &CNavigationMarker::TargetPointer(INDEX i) { return m_apenTarget[i]; }

CNavigationMarker *CNavigationMarker::Target(INDEX i) const { return vl::OfClass<CNavigationMarker>(m_apenTarget[i]); }

// Known by its class record: a search asks this for every link it follows.
CNavigationMarker *CNavigationMarker::GetLink(INDEX i) const {
  if (i < 0 || i >= ctLinks) return nullptr;
  CEntity *pen = m_apenTarget[i].ep_pen;
  if (pen == nullptr || pen->GetClass() != &ClassRecord() || pen->IsDeleted()) return nullptr;
  return static_cast<CNavigationMarker *>(pen);
}

CPathNode *CNavigationMarker::GetPathNode() {
  if (m_ppnNode == nullptr) m_ppnNode = NewPathNode(this);
  return m_ppnNode;
}

// Links to other markers become two-way where the other has room; a slot naming anything else is
// cleared. Then the marker has nothing more to do.
BOOL CNavigationMarker::Main(const CEntityEvent &__eeInput) {
  vl::InitAsEditorOnly(*this, MODEL_MARKER, TEXTURE_MARKER);
  GetModelObject()->StretchModel(FLOAT3D(fEditorStretch, fEditorStretch, fEditorStretch));
  ModelChangeNotify();
  for (CEntityPointer &penTarget : m_apenTarget) {
    if (penTarget == nullptr) continue;
    if (!penTarget->IsOfClass(vl::names::NavigationMarker)) {
      penTarget = nullptr;
      continue;
    }
    auto *pnmOther = dynamic_cast<CNavigationMarker *>(penTarget.ep_pen);
    if (pnmOther == nullptr) continue;
    CEntityPointer *apenOther = pnmOther->m_apenTarget;
    if (std::find(apenOther, apenOther + ctLinks, this) != apenOther + ctLinks) continue;
    CEntityPointer *ppenFree = std::find(apenOther, apenOther + ctLinks, nullptr);
    if (ppenFree != apenOther + ctLinks) *ppenFree = this;
  }
  // Its box is the model's from now on.
  NavigationMarkersChanged();
  return TRUE;
}
